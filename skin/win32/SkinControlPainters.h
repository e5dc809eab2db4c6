// The painter of each kind of control the skin draws. Each takes over the drawing of one
// control from now on and leaves every other message to the control's own handling.
#pragma once

#include "Skin.h"
#include "SkinChoices.h"

#include <windows.h>

// Push buttons: the skin's box in its normal, hovered, pressed and disabled states, with the
// dotted focus rectangle.
void SkinButton(HWND button, const TSkin &skin, const TSkinChoices &choices);
// The row of tab buttons above the pages.
void SkinTabs(HWND tabs, const TSkin &skin, const TSkinChoices &choices);
// The status bar and its lowered panels.
void SkinStatusBar(HWND bar, const TSkin &skin, const TSkinChoices &choices);
// Edit fields and memos: their frame, colours and, for a memo, its scroll bar.
void SkinEdit(HWND edit, const TSkin &skin, const TSkinChoices &choices);
// List boxes: their frame, rows and scroll bar.
void SkinList(HWND list, const TSkin &skin, const TSkinChoices &choices);
// The window that holds skinned controls (a form, a page, a dialog): the skin's ground, the
// colours of the labels on it, and the drawing it hands to the buttons it holds. Once per window.
void SkinGroundOf(HWND holder, const TSkin &skin);
