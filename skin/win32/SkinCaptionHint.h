// The tooltip that names the caption button under the pointer, in the skin's tooltip colours.
#pragma once

#include "Skin.h"

#include <windows.h>

class TCaptionHint
{
public:
    TCaptionHint(HWND owner, const TSkin &skin);
    ~TCaptionHint();
    TCaptionHint(const TCaptionHint &) = delete;
    TCaptionHint &operator=(const TCaptionHint &) = delete;

    // Shows text with its top left corner at a point of the screen.
    void Show(const wchar_t *text, POINT at);
    void Hide();
    // How long the pointer rests on a button before its name shows, in milliseconds.
    UINT Delay() const;

private:
    HWND owner_;
    HWND tip_ = nullptr;
};
