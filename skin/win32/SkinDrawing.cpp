/*
 * TOffscreen makes a bitmap and memory dc the size of the area in its constructor and copies them
 * onto the target in its destructor, so a painter draws into Dc() while the object lives. DrawLine
 * restores the font, background mode and text colour it set, leaving the caller's dc as it was.
 */
#include "SkinDrawing.h"

TOffscreen::TOffscreen(HDC target, const RECT &area) : target_(target), area_(area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // An empty or inverted area gets no bitmap: dc_ stays null, Dc() gives the target, and the
    // destructor copies nothing.
    if (width <= 0 || height <= 0)
        return;
    bitmap_ = CreateCompatibleBitmap(target, width, height);
    // Both must exist. If either fails, both stay null and drawing falls back to the target.
    dc_ = bitmap_ ? CreateCompatibleDC(target) : nullptr;
    if (!dc_) {
        if (bitmap_)
            DeleteObject(bitmap_);
        bitmap_ = nullptr;
        return;
    }
    // The dc's first bitmap is kept so the destructor can select it back before deleting ours.
    previousBitmap_ = SelectObject(dc_, bitmap_);
    // The drawing keeps the target's coordinates.
    SetWindowOrgEx(dc_, area.left, area.top, nullptr);
}

TOffscreen::~TOffscreen()
{
    if (!dc_)
        return;
    // The source is read at area.left/top too, because the window origin was moved there.
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_, area_.left,
           area_.top, SRCCOPY);
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

HFONT FontOf(HWND control)
{
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)))
        return font;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void DrawLine(HDC dc, const std::wstring &text, RECT area, HFONT font, COLORREF colour, UINT format)
{
    const HGDIOBJ previousFont = SelectObject(dc, font);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), int(text.size()), &area, format | DT_SINGLELINE);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

void TrackMouseLeave(HWND window)
{
    TRACKMOUSEEVENT track {sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
}
