// What the painters of the controls share beyond the shapes: drawing off the screen first, a
// control's own font, its texts, and following the mouse over it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// A bitmap as large as the area that takes the drawing, put on the screen in one step when it
// ends: a control repainted as the mouse passes never shows a half-drawn state. Where no
// bitmap can be had, the drawing goes straight to the target.
class TOffscreen
{
public:
    TOffscreen(HDC target, const RECT &area);
    ~TOffscreen();
    TOffscreen(const TOffscreen &) = delete;
    TOffscreen &operator=(const TOffscreen &) = delete;

    HDC Dc() const { return dc_ ? dc_ : target_; }

private:
    HDC target_;
    RECT area_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
};

// The font the control was given, else the system's font for dialogs.
HFONT FontOf(HWND control);

// Text in one line in that colour, placed by format (DT_ flags), in the font.
void DrawLine(HDC dc, const std::wstring &text, RECT area, HFONT font, COLORREF colour, UINT format);

// Asks for WM_MOUSELEAVE once the mouse leaves the window.
void TrackMouseLeave(HWND window);

// The answer to a message that asks the window to paint, where paint(dc) draws every pixel
// of it (so the erasing is left out): WM_PAINT paints the invalid part, WM_PRINTCLIENT the
// whole into the given dc. None for any other message.
template <class Paint>
std::optional<LRESULT> PaintWhole(HWND window, UINT message, WPARAM wParam, Paint &&paint)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(window, &ps))
            paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    default:
        return std::nullopt;
    }
}
