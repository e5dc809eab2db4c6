// The colours a list or an edit field asks the window that holds it for (WM_CTLCOLORLISTBOX,
// WM_CTLCOLOREDIT, and WM_CTLCOLORSTATIC for a read-only or disabled edit): the field's text
// and its ground in the skin's colours. The holder answers them through a subclass of its own
// that only these fields' questions reach; every other control's it passes on.
#pragma once

#include "Skin.h"

#include <windows.h>

#include <string_view>

// From now on the holder answers the field with the Text and Background of that part of the
// skin ("List", "Edit"), until the field is destroyed.
void AnswerFieldColours(HWND field, const TSkin &skin, std::string_view part);
// Called as the field is destroyed.
void ForgetFieldColours(HWND field);
