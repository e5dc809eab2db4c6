// The window's system menu as the skin draws it: the same entries, words and keys as the
// Linux program's, owner-drawn in the skin's menu colours, each carried out through the
// system's own WM_SYSCOMMAND path.
#pragma once

#include "Skin.h"

#include <windows.h>

// The system menu's entries for the window as it is now (minimised, maximised or neither).
// A window without minimise and maximise buttons (a message box) can only be moved and closed.
// Each entry keeps its words for screen readers; the caller destroys the menu.
HMENU MakeSystemMenu(HWND window);

// Opens the system menu at a point of the screen and carries out the entry chosen. With a
// skin, the skin's menu written in font; without one, the system's own menu of the window.
void OpenSystemMenu(HWND window, POINT at, const TSkin *skin, HFONT font);

// The owner's part in drawing the skin's menu while it is open: sizing and drawing its
// entries and finding an entry by its key. True when the message was the menu's.
bool SystemMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// The menu window that the system makes for the skin's menu while it opens gets the skin's
// ground and outline; false for every other window.
bool SkinSystemMenuWindow(HWND window);
