// How controls aligned to an edge of their container take their place.
#pragma once

class QWidget;

// Places the controls that the stored layout aligns to an edge of container, by their property
// "Align": first "alTop" and "alBottom" across the full width, then "alLeft" over the height
// that is left. Other controls keep their place.
void AlignControls(QWidget &container);
