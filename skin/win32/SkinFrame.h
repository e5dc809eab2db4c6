// The skin's frame around a top-level window: its border, its caption bar with the small icon,
// the title and the caption buttons, and the system menu, drawn in place of the system's.
#pragma once

#include "Skin.h"
#include "SkinChoices.h"

#include <windows.h>

// Draws the window's frame with the skin from now on; a window without a caption (a popup, a
// menu, a tooltip) keeps its own.
void SkinFrame(HWND window, const TSkin &skin, const TSkinChoices &choices);
