/*
 * Works out a skinned frame's rectangles from the skin's sizes and the window's style and size,
 * finds the part under a point, and paints the frame off screen. Every rectangle comes from
 * CaptionLayout. CaptionPartAt and HitTestCode answer the system's hit testing from that layout,
 * and PaintFrame draws into the same rectangles. Both should therefore be given one layout made
 * from the same skin and window size, so that what is painted is what is hit.
 */
#include "SkinCaption.h"

#include "SkinDrawing.h"
#include "SkinPaint.h"

namespace {

bool inside(const RECT &area, POINT point)
{
    return PtInRect(&area, point) != FALSE;
}

int width(const RECT &area)
{
    return area.right - area.left;
}

int height(const RECT &area)
{
    return area.bottom - area.top;
}

// A box of that size in the middle of area.
RECT centred(const RECT &area, int boxWidth, int boxHeight)
{
    // Integer halving: a 16-pixel box in a 25-pixel area starts 4 in and leaves 5 on the far side.
    // A box larger than the area starts before it.
    const int left = area.left + (width(area) - boxWidth) / 2;
    const int top = area.top + (height(area) - boxHeight) / 2;
    return {left, top, left + boxWidth, top + boxHeight};
}

void paintButton(HDC dc, const TSkin &skin, const RECT &place, TCaptionPart part, const TCaptionLook &look)
{
    if (IsRectEmpty(&place))
        return;
    // Only the hovered button gets a fill. The close button has its own hover colour and never
    // shows a pressed fill; the other button shows pressed only while it is also hovered.
    if (look.hovered == part) {
        const char *fill = part == TCaptionPart::close ? "CloseHover"
            : look.pressed == part                      ? "ButtonPressed"
                                                        : "ButtonHover";
        // Takes the description's colour rather than Colour, so the fill keeps the opacity that
        // COLORREF would drop.
        FillRoundedTranslucent(dc, place, skin.Size("Caption", "ButtonRadius"), skin.Description().Colour("Caption", fill));
    }
    const TSkinPicture &picture = skin.Picture("Caption", part == TCaptionPart::close ? "Close" : "Minimize");
    // Pictures are sized at 96 dots per inch, so they are scaled to the screen before being
    // centred in the button.
    picture.Draw(dc, centred(place, skin.Scaled(picture.Width()), skin.Scaled(picture.Height())));
}

void paintIcon(HDC dc, const TSkin &skin, const TCaptionLayout &layout, HICON icon)
{
    const int size = skin.Size("Caption", "IconSize");
    const RECT place = centred(layout.icon, size, size);
    // The window's own icon when it has one, otherwise the skin's icon picture, both at the skin's
    // icon size.
    if (icon)
        DrawIconEx(dc, place.left, place.top, icon, size, size, 0, nullptr, DI_NORMAL);
    else
        skin.Picture("Caption", "Icon").Draw(dc, place);
}

} // namespace

RECT FrameInsets(const TSkin &skin)
{
    const int border = skin.Size("Frame", "Border");
    // The caption bar sits inside the top border, so the top inset is the border plus the
    // caption's height. A border of 4 and a caption of 30 give {4, 34, 4, 4}.
    return {border, border + skin.Size("Caption", "Height"), border, border};
}

TCaptionLayout CaptionLayout(const TSkin &skin, DWORD style, SIZE window)
{
    const RECT insets = FrameInsets(skin);
    TCaptionLayout layout;
    layout.window = {0, 0, window.cx, window.cy};
    layout.client = {insets.left, insets.top, window.cx - insets.right, window.cy - insets.bottom};
    // The caption's top is insets.left, which is the border width, because every side's inset
    // starts from the same border.
    layout.caption = {insets.left, insets.left, window.cx - insets.right, insets.top};
    const int buttonHeight = skin.Size("Caption", "ButtonHeight");
    // Buttons are centred vertically in the caption. A caption 30 high with buttons 20 high puts
    // them 5 below its top.
    const int top = layout.caption.top + (height(layout.caption) - buttonHeight) / 2;
    const int spacing = skin.Size("Caption", "ButtonSpacing");
    const int left = layout.caption.left + skin.Size("Caption", "MarginLeft");
    layout.icon = {left, top, left + skin.Size("Caption", "IconButtonWidth"), top + buttonHeight};
    // The buttons from the right: close, then minimise.
    int right = layout.caption.right - skin.Size("Caption", "MarginRight");
    // Each shown button is laid just left of the previous one and moves right past it and the
    // spacing. A hidden button keeps its empty rectangle and takes no room.
    const auto place = [&](bool shown, RECT &button) {
        if (!shown)
            return;
        button = {right - skin.Size("Caption", "ButtonWidth"), top, right, top + buttonHeight};
        right = button.left - spacing;
    };
    place((style & WS_SYSMENU) != 0, layout.close);
    place((style & WS_MINIMIZEBOX) != 0, layout.minimize);
    // The title ends wherever the last placed button left right, so with no buttons it reaches the
    // right margin.
    layout.title = {layout.icon.right + spacing, layout.caption.top, right, layout.caption.bottom};
    return layout;
}

TCaptionPart CaptionPartAt(const TCaptionLayout &layout, POINT inWindow)
{
    // Order matters. The icon and the buttons lie inside the caption, so they are tested before
    // it. Whatever is inside the window but on none of these is border.
    if (!inside(layout.window, inWindow))
        return TCaptionPart::none;
    if (inside(layout.client, inWindow))
        return TCaptionPart::client;
    if (inside(layout.close, inWindow))
        return TCaptionPart::close;
    if (inside(layout.minimize, inWindow))
        return TCaptionPart::minimize;
    if (inside(layout.icon, inWindow))
        return TCaptionPart::icon;
    if (inside(layout.caption, inWindow))
        return TCaptionPart::caption;
    return TCaptionPart::border;
}

LRESULT HitTestCode(TCaptionPart part)
{
    switch (part) {
    case TCaptionPart::client:
        return HTCLIENT;
    case TCaptionPart::border:
        // The program's windows keep the size they were made with.
        return HTBORDER;
    case TCaptionPart::caption:
        return HTCAPTION;
    case TCaptionPart::icon:
        return HTSYSMENU;
    case TCaptionPart::minimize:
        return HTMINBUTTON;
    case TCaptionPart::close:
        return HTCLOSE;
    case TCaptionPart::none:
        break;
    }
    // none, and any value outside the enumeration, answers HTNOWHERE.
    return HTNOWHERE;
}

void PaintFrame(HDC windowDc, const TSkin &skin, const TCaptionLayout &layout, const TCaptionLook &look)
{
    const TOffscreen offscreen(windowDc, layout.window);
    HDC dc = offscreen.Dc();
    // The ground under a frame picture that lets it show through.
    FillSolid(dc, layout.window, skin.Colour("Palette", "Window"));
    // The picture's border is given in its own 96-dots-per-inch pixels, and the frame's in screen
    // pixels, layout.caption.left being the scaled border.
    PaintPictureEdges(dc, skin.Picture("Frame", "Picture"), skin.Description().Number("Frame", "Border"), layout.window,
                      layout.caption.left);
    FillVertical(dc, layout.caption, skin.Colour("Caption", "Top"), skin.Colour("Caption", "Bottom"));
    paintIcon(dc, skin, layout, look.icon);
    // Without a font of the window's own, the title uses the stock GUI font. The previous font
    // goes back before the buttons are painted.
    const HGDIOBJ previousFont = SelectObject(dc, look.font ? look.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, skin.Colour("Caption", "Text"));
    RECT title = layout.title;
    DrawTextW(dc, look.title.c_str(), int(look.title.size()), &title,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, previousFont);
    // The buttons are painted last, so their hover fill lies over the caption's gradient. An empty
    // button rectangle draws nothing.
    paintButton(dc, skin, layout.minimize, TCaptionPart::minimize, look);
    paintButton(dc, skin, layout.close, TCaptionPart::close, look);
}
