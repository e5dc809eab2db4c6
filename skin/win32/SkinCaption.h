// Where the parts of a skinned frame lie, which part a point falls on, and how the frame and
// its caption bar are painted: all from the skin's description, in window coordinates.
#pragma once

#include "Skin.h"

#include <windows.h>

#include <string>

enum class TCaptionPart { none, client, border, caption, icon, minimize, close };

struct TCaptionLayout
{
    RECT window {};
    RECT client {};
    RECT caption {};
    RECT icon {};
    RECT title {};
    // Empty where the window has no such button.
    RECT minimize {};
    RECT close {};
};

// How far the skin's frame reaches into a window on each side.
RECT FrameInsets(const TSkin &skin);
TCaptionLayout CaptionLayout(const TSkin &skin, DWORD style, SIZE window);
TCaptionPart CaptionPartAt(const TCaptionLayout &layout, POINT inWindow);
// What the system calls each part when it asks where the pointer is.
LRESULT HitTestCode(TCaptionPart part);

// What the caption shows besides the skin's own parts.
struct TCaptionLook
{
    HICON icon = nullptr;
    HFONT font = nullptr;
    std::wstring title;
    TCaptionPart hovered = TCaptionPart::none;
    TCaptionPart pressed = TCaptionPart::none;
};

// The border and the caption bar, drawn once off screen and then shown at once.
void PaintFrame(HDC windowDc, const TSkin &skin, const TCaptionLayout &layout, const TCaptionLook &look);
