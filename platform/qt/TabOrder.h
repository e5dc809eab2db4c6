// The order in which Tab moves through a form's controls.
#pragma once

#include <QList>

class QWidget;

// The controls that Tab moves through, in the order in which the stored layout creates them:
// each shown and enabled control that takes the focus by Tab, followed by the controls on its
// shown pages. The parts of a control are not stops of their own.
QList<QWidget *> TabStops(const QWidget &container);
