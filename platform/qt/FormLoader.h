// How a form's stored layout becomes Qt widgets: the components are created by class name,
// given their stored properties, stored in the form's fields and wired to its handlers.
#pragma once

#include "Classes.h"
#include "FormLayout.h"
#include "Published.h"

#include <vector>

class QObject;
class QWidget;

// Gives object the stored properties, in their order. Places, sizes, visibility, alignment,
// fonts, the cursor and linked row lists are applied here; every other name is the object's
// Qt property of that name. A name the object lacks, or a value it cannot take, throws
// EPropertyError.
void ApplyProperties(QObject &object, const TLayoutList<TLayoutProperty> &properties);

// Creates the components of form (a QWidget and a TComponent at once) in layout order, each with its parent and properties, stores
// each in the published field of its name and wires its events. Returns them in that order.
std::vector<TComponent *> LoadComponents(QWidget &form, TComponent &formComponent, const TFormLayout &layout,
                                         const TPublished &published);

// Wires each stored event of component to the form's handler of the stored name.
void WireEvents(TComponent &component, TObject &form, const TLayoutList<TLayoutEvent> &events,
                const TPublished &published);
