#include "SkinFieldFrame.h"

#include "SkinPaint.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

namespace {

// The messages after which the system may have drawn a field's scroll bar or its focus anew,
// directly, outside the painting of its non-client area.
constexpr UINT repaintedBySystem[] = {
    WM_VSCROLL,     WM_HSCROLL,    WM_MOUSEWHEEL, WM_MOUSEHWHEEL,   WM_KEYDOWN,      WM_CHAR,
    WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_LBUTTONDBLCLK, WM_TIMER,      WM_SETFOCUS,     WM_KILLFOCUS,
    WM_ENABLE,      WM_SETTEXT,    WM_SIZE,       WM_SETREDRAW,     WM_STYLECHANGED, WM_NCLBUTTONDOWN,
    WM_NCLBUTTONDBLCLK,
};

// What the holder shows beneath the field's area (in the field's window coordinates), painted
// by the holder itself as it paints its ground, the skin's where the holder is skinned.
void paintHolderGround(HWND field, HDC dc, HRGN area)
{
    HWND holder = GetParent(field);
    if (!holder)
        return;
    RECT place;
    GetWindowRect(field, &place);
    MapWindowPoints(nullptr, holder, reinterpret_cast<POINT *>(&place), 2);
    const int saved = SaveDC(dc);
    ExtSelectClipRgn(dc, area, RGN_AND);
    OffsetViewportOrgEx(dc, -place.left, -place.top, nullptr);
    SendMessageW(holder, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
}

bool listed(const UINT *begin, const UINT *end, UINT message)
{
    return std::find(begin, end, message) != end;
}

} // namespace

TSkinFieldFrame::TSkinFieldFrame(const TSkin &skin, std::string_view part, bool bars, std::vector<UINT> repaintAfter)
    : skin_(skin), part_(part), drawsBars_(bars), repaintAfter_(std::move(repaintAfter)), bars_(skin)
{
    for (const TSkinValue &value : skin.Description().Values(part)) {
        if (value.first == "Radius")
            radius_ = skin.Size(part, "Radius");
    }
}

std::optional<LRESULT> TSkinFieldFrame::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCPAINT: {
        // Where the system gives no scroll bar's geometry, its own bar stays, drawn first.
        if (!drawsBars_ || !TSkinScrollBars::Known(window))
            DefSubclassProc(window, message, wParam, lParam);
        HDC dc = GetWindowDC(window);
        paint(window, dc);
        ReleaseDC(window, dc);
        return 0;
    }
    case WM_NCMOUSEMOVE:
    case WM_NCMOUSELEAVE: {
        // The system may light up its own bar under the pointer, and put it out again as the
        // pointer leaves: the skin's is painted over it each time.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (!drawsBars_)
            return result;
        const POINT at {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        bars_.Hover(window, message == WM_NCMOUSEMOVE ? &at : nullptr);
        if (message == WM_NCMOUSEMOVE)
            trackLeaving(window);
        Paint(window);
        return result;
    }
    default:
        return std::nullopt;
    }
}

bool TSkinFieldFrame::After(HWND window, UINT message, WPARAM wParam)
{
    if (message == WM_MOUSEMOVE)
        hover(window, nullptr);
    if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) {
        // The system's tracking of the bar has ended: the pointer may be elsewhere now, and is
        // watched for leaving again.
        POINT at;
        GetCursorPos(&at);
        bars_.Hover(window, &at);
        trackLeaving(window);
    }
    const bool dragging = message == WM_MOUSEMOVE && (wParam & MK_LBUTTON);
    const bool repainted = dragging || listed(std::begin(repaintedBySystem), std::end(repaintedBySystem), message)
        || listed(repaintAfter_.data(), repaintAfter_.data() + repaintAfter_.size(), message);
    if (repainted)
        Paint(window);
    return repainted;
}

void TSkinFieldFrame::Paint(HWND window)
{
    if (!IsWindowVisible(window))
        return;
    HDC dc = GetWindowDC(window);
    paint(window, dc);
    ReleaseDC(window, dc);
}

void TSkinFieldFrame::paint(HWND window, HDC dc)
{
    RECT frame;
    GetWindowRect(window, &frame);
    POINT origin {0, 0};
    ClientToScreen(window, &origin);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The edge is as deep on every side as on the left and at the top: the scroll bars lie
    // inside it.
    const RECT whole {0, 0, width, height};
    const RECT inner {origin.x - frame.left, origin.y - frame.top, width - (origin.x - frame.left),
                      height - (origin.y - frame.top)};
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    const COLORREF background = skin_.Colour(part_, "Background");
    const COLORREF border = skin_.Colour(part_, GetFocus() == window ? "FocusBorder" : "Border");
    const int line = std::min({skin_.Size("Lines", "Width"), int(inner.left), int(inner.top)});
    if (radius_ > 0 && line > 0) {
        // A region leaves out its right and bottom edges, so it reaches one pixel further.
        HRGN shape = CreateRoundRectRgn(0, 0, width + 1, height + 1, radius_ * 2, radius_ * 2);
        HRGN corners = CreateRectRgn(0, 0, width, height);
        CombineRgn(corners, corners, shape, RGN_DIFF);
        paintHolderGround(window, dc, corners);
        HBRUSH ground = CreateSolidBrush(background);
        HBRUSH outline = CreateSolidBrush(border);
        FillRgn(dc, shape, ground);
        FrameRgn(dc, shape, outline, line, line);
        DeleteObject(outline);
        DeleteObject(ground);
        DeleteObject(corners);
        DeleteObject(shape);
    } else {
        FillSolid(dc, whole, background);
        if (line > 0) {
            FillSolid(dc, {0, 0, width, line}, border);
            FillSolid(dc, {0, height - line, width, height}, border);
            FillSolid(dc, {0, 0, line, height}, border);
            FillSolid(dc, {width - line, 0, width, height}, border);
        }
    }
    RestoreDC(dc, saved);
    if (drawsBars_)
        bars_.Paint(window, dc);
}

void TSkinFieldFrame::trackLeaving(HWND window)
{
    TRACKMOUSEEVENT leave {sizeof leave, TME_LEAVE | TME_NONCLIENT, window, 0};
    TrackMouseEvent(&leave);
}

void TSkinFieldFrame::hover(HWND window, const POINT *screen)
{
    if (bars_.Hover(window, screen))
        Paint(window);
}
