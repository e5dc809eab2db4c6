/*
 * Paints a window's non-client scroll bars with the skin, taking every rectangle from the system's
 * scroll-bar information so that each drawn part sits where the system hit-tests it. Known checks
 * that each bar the style asks for reports its geometry. Paint reads each bar's information, moves
 * it from screen to window coordinates and hands it to paintBar, which draws the track, the arrows
 * and the thumb on an off-screen canvas. Hover maps a screen point to a bar and part, keeps it in
 * hovered_ and reports a change, and Paint then highlights that part.
 */
#include "SkinScrollBar.h"

#include "SkinDrawing.h"
#include "SkinPaint.h"

#include <algorithm>
#include <iterator>

namespace {

// The parts of a bar as the system's scroll-bar information numbers its states.
constexpr int firstArrow = 1;
constexpr int thumb = 3;
constexpr int lastArrow = 5;

struct TBar
{
    LONG object;
    bool vertical;
};
// The order matters: Paint keeps the vertical bar's place in places[0] and the horizontal one's in
// places[1], and the corner fill reads them that way.
constexpr TBar bars[] = {{OBJID_VSCROLL, true}, {OBJID_HSCROLL, false}};

// The bar's geometry as the system hit-tests it; none when the system gives none.
bool barInfo(HWND window, LONG object, SCROLLBARINFO &info)
{
    // Cleared before cbSize is set, so a failed call leaves no fields from an earlier bar.
    info = {};
    info.cbSize = sizeof info;
    return GetScrollBarInfo(window, object, &info) != FALSE;
}

bool shown(const SCROLLBARINFO &info)
{
    // rgstate[0] describes the bar as a whole; a bar with an empty rectangle counts as not shown
    // too.
    return (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0 && info.rcScrollBar.right > info.rcScrollBar.left
        && info.rcScrollBar.bottom > info.rcScrollBar.top;
}

bool hasThumb(const SCROLLBARINFO &info)
{
    // xyThumbTop and xyThumbBottom are offsets along the bar from its start; a disabled bar or a
    // thumb of zero length gets no thumb drawn.
    return (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0 && info.xyThumbBottom > info.xyThumbTop;
}

// A rectangle along a bar: from..to along it, across it whole, in the bar's own coordinates.
RECT along(int from, int to, int across, bool vertical)
{
    return vertical ? RECT {0, from, across, to} : RECT {from, 0, to, across};
}

} // namespace

bool TSkinScrollBars::Known(HWND window)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    for (const TBar &bar : bars) {
        SCROLLBARINFO info;
        // Only the bars the style asks for are checked; one bar without information makes the
        // whole window unknown.
        if ((style & (bar.vertical ? WS_VSCROLL : WS_HSCROLL)) && !barInfo(window, bar.object, info))
            return false;
    }
    return true;
}

void TSkinScrollBars::Paint(HWND window, HDC windowDc) const
{
    RECT frame;
    GetWindowRect(window, &frame);
    RECT places[2] {};
    for (size_t i = 0; i < std::size(bars); ++i) {
        SCROLLBARINFO info;
        if (!barInfo(window, bars[i].object, info) || !shown(info))
            continue;
        places[i] = info.rcScrollBar;
        // rcScrollBar is in screen coordinates; subtracting the window rectangle's corner puts it
        // in the window device context's coordinates.
        OffsetRect(&places[i], -frame.left, -frame.top);
        // Only the bar under the pointer gets its hovered part; the other gets 0, which matches no
        // part.
        paintBar(windowDc, places[i], bars[i].vertical, info, hovered_.bar == bars[i].object ? hovered_.part : 0);
    }
    // Where both bars show, the corner between them takes the track's colour.
    const RECT &vertical = places[0];
    const RECT &horizontal = places[1];
    // A bar that is not shown leaves its place empty from the zero start, so the corner is filled
    // only when both bars were painted: the vertical bar's columns across the horizontal bar's
    // rows.
    if (!IsRectEmpty(&vertical) && !IsRectEmpty(&horizontal))
        FillSolid(windowDc, {vertical.left, horizontal.top, vertical.right, horizontal.bottom}, skin_.Colour("ScrollBar", "Track"));
}

void TSkinScrollBars::paintBar(HDC dc, const RECT &place, bool vertical, const SCROLLBARINFO &info, int hovered) const
{
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const int length = vertical ? height : width;
    const int across = vertical ? width : height;
    const TOffscreen offscreen(dc, place);
    HDC canvas = offscreen.Dc();
    // The parts are measured from the bar's own corner.
    const auto onBar = [&place](RECT part) {
        OffsetRect(&part, place.left, place.top);
        return part;
    };
    FillSolid(canvas, place, skin_.Colour("ScrollBar", "Track"));

    // The system's line-button size, capped at half the bar so the two arrows never overlap: a
    // 30-pixel bar with 17-pixel buttons gets 15-pixel arrows.
    const int arrow = std::min(int(info.dxyLineButton), length / 2);
    const auto paintArrow = [&](int part, const RECT &area, std::string_view picture) {
        FillSolid(canvas, area, skin_.Colour("ScrollBar", hovered == part ? "ArrowHover" : "Arrow"));
        const TSkinPicture &image = skin_.Picture("ScrollBar", picture);
        // The picture is scaled for the screen, cut down to the arrow's area if larger, and
        // centred in it.
        const int w = std::min(skin_.Scaled(image.Width()), int(area.right - area.left));
        const int h = std::min(skin_.Scaled(image.Height()), int(area.bottom - area.top));
        const int left = (area.left + area.right - w) / 2;
        const int top = (area.top + area.bottom - h) / 2;
        image.Draw(canvas, {left, top, left + w, top + h});
    };
    paintArrow(firstArrow, onBar(along(0, arrow, across, vertical)), vertical ? "Up" : "Left");
    paintArrow(lastArrow, onBar(along(length - arrow, length, across, vertical)), vertical ? "Down" : "Right");

    if (hasThumb(info)) {
        // The thumb keeps its insets from the long edges and from its own ends, as long as it
        // stays longer than it is wide; its place along the bar is the system's.
        const int inset = std::min(skin_.Size("ScrollBar", "ThumbInset"), across / 4);
        const int spanned = info.xyThumbBottom - info.xyThumbTop;
        // The end inset shrinks so the thumb stays at least as long as its narrowed width: with
        // across 16 and inset 3 the thumb is 10 wide; a 20-pixel span allows up to 5, a 12-pixel
        // span 1, an 8-pixel span 0.
        const int endInset = std::max(0, std::min(skin_.Size("ScrollBar", "ThumbEndInset"), (spanned - (across - 2 * inset)) / 2));
        RECT shape = onBar(along(info.xyThumbTop + endInset, info.xyThumbBottom - endInset, across, vertical));
        if (vertical)
            InflateRect(&shape, -inset, 0);
        else
            InflateRect(&shape, 0, -inset);
        // Capped at half the thumb's shorter side, so the rounded corners never cross.
        const int radius = std::min(skin_.Size("ScrollBar", "ThumbRadius"),
                                    int(std::min(shape.right - shape.left, shape.bottom - shape.top) / 2));
        const COLORREF colour = skin_.Colour("ScrollBar", hovered == thumb ? "ThumbHover" : "Thumb");
        // One colour for both gradient ends and the outline, so the thumb is flat.
        PaintRoundedBox(canvas, shape, radius, colour, colour, colour);
    }
}

bool TSkinScrollBars::Hover(HWND window, const POINT *screen)
{
    THovered now;
    for (const TBar &bar : bars) {
        SCROLLBARINFO info;
        // A null point leaves now at zero for bar and part, which clears the hover.
        if (!screen || !barInfo(window, bar.object, info) || !shown(info) || !PtInRect(&info.rcScrollBar, *screen))
            continue;
        const int length = bar.vertical ? info.rcScrollBar.bottom - info.rcScrollBar.top : info.rcScrollBar.right - info.rcScrollBar.left;
        const int at = bar.vertical ? screen->y - info.rcScrollBar.top : screen->x - info.rcScrollBar.left;
        now.bar = bar.object;
        // Measured from the bar's start, as the thumb offsets are; the arrows are tested first,
        // and a point on the bare track keeps the bar but part 0.
        if (at < info.dxyLineButton)
            now.part = firstArrow;
        else if (at >= length - info.dxyLineButton)
            now.part = lastArrow;
        else if (hasThumb(info) && at >= info.xyThumbTop && at < info.xyThumbBottom)
            now.part = thumb;
    }
    const bool changed = !(now == hovered_);
    hovered_ = now;
    return changed;
}
