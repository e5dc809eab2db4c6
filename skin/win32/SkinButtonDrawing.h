// What the window holding a skinned push button hands it to draw.
#pragma once

#include <windows.h>

// Draws the item if it is a push button the skin draws; false for any other.
bool DrawSkinnedButton(const DRAWITEMSTRUCT &item);
