// The skin's look for the controls of a skinned window, by the system's class of each: push
// buttons, tabs, the status bar, edits, and the scroll bars and frames of lists and memos, and
// the ground of the windows that hold them.
#pragma once

#include "Skin.h"
#include "SkinChoices.h"

#include <windows.h>

// Draws the control with the skin from now on, if its class is one the skin draws and its
// kind is chosen; any other keeps its own look.
void SkinControl(HWND control, const TSkin &skin, const TSkinChoices &choices);
