// The scroll bars in a control's non-client area (a list's, a memo's), drawn with the skin: the
// track, the arrows with their pictures and the rounded thumb, each exactly where the system's
// hit-testing puts it, so that every click and drag lands where it did before.
#pragma once

#include "Skin.h"

#include <windows.h>

class TSkinScrollBars
{
public:
    explicit TSkinScrollBars(const TSkin &skin) : skin_(skin) {}

    // The system gives the geometry of every bar that the window's style asks for. A bar
    // without it keeps the system's look.
    static bool Known(HWND window);
    // Paints each bar that the window shows and whose geometry is known into its window's
    // device context.
    void Paint(HWND window, HDC windowDc) const;
    // The pointer moved to that screen point (null: it left the bars); true when the part under
    // it changed, so that the bars need painting again.
    bool Hover(HWND window, const POINT *screen);

private:
    // What the pointer is over: a bar and a part of it, as the system's scroll-bar information
    // numbers them (1 the first arrow, 3 the thumb, 5 the last arrow).
    struct THovered
    {
        LONG bar = 0;
        int part = 0;
        bool operator==(const THovered &other) const { return bar == other.bar && part == other.part; }
    };

    void paintBar(HDC dc, const RECT &place, bool vertical, const SCROLLBARINFO &info, int hovered) const;

    const TSkin &skin_;
    THovered hovered_;
};
