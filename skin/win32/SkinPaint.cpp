#include "SkinPaint.h"

#include "Skin.h"

void FillSolid(HDC dc, const RECT &area, COLORREF colour)
{
    const COLORREF previous = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

void FillVertical(HDC dc, const RECT &area, COLORREF top, COLORREF bottom)
{
    if (top == bottom) {
        FillSolid(dc, area, top);
        return;
    }
    TRIVERTEX corners[2] = {
        {area.left, area.top, COLOR16(GetRValue(top) << 8), COLOR16(GetGValue(top) << 8), COLOR16(GetBValue(top) << 8), 0},
        {area.right, area.bottom, COLOR16(GetRValue(bottom) << 8), COLOR16(GetGValue(bottom) << 8),
         COLOR16(GetBValue(bottom) << 8), 0},
    };
    GRADIENT_RECT shape {0, 1};
    GradientFill(dc, corners, 2, &shape, 1, GRADIENT_FILL_RECT_V);
}

void FillTranslucent(HDC dc, const RECT &area, const TSkinColour &colour)
{
    if (colour.alpha == 255) {
        FillSolid(dc, area, RGB(colour.red, colour.green, colour.blue));
        return;
    }
    // One premultiplied pixel, stretched over the area.
    const auto premultiplied = [&colour](std::uint8_t channel) { return BYTE((channel * colour.alpha + 127) / 255); };
    BITMAPINFO info {};
    info.bmiHeader = {sizeof info.bmiHeader, 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HDC source = CreateCompatibleDC(dc);
    HBITMAP pixel = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (pixel && bits) {
        auto *bgra = static_cast<BYTE *>(bits);
        bgra[0] = premultiplied(colour.blue);
        bgra[1] = premultiplied(colour.green);
        bgra[2] = premultiplied(colour.red);
        bgra[3] = colour.alpha;
        HGDIOBJ previous = SelectObject(source, pixel);
        const BLENDFUNCTION blend {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, 1, 1, blend);
        SelectObject(source, previous);
    }
    if (pixel)
        DeleteObject(pixel);
    DeleteDC(source);
}

namespace {

// The rounded shape over area, in the drawing's own coordinates. The region's corners follow an
// ellipse whose size is twice the radius; a region leaves out its right and bottom edges, so it
// reaches one pixel further.
HRGN roundedShape(const RECT &area, int radius)
{
    return CreateRoundRectRgn(area.left, area.top, area.right + 1, area.bottom + 1, radius * 2, radius * 2);
}

// Keeps what is drawn next inside the shape. A clip region is given in the device's pixels,
// which an off-screen drawing with an origin of its own does not share with its shapes.
void clipTo(HDC dc, HRGN shape)
{
    POINT corner {0, 0};
    LPtoDP(dc, &corner, 1);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(clip, shape, nullptr, RGN_COPY);
    OffsetRgn(clip, corner.x, corner.y);
    ExtSelectClipRgn(dc, clip, RGN_AND);
    DeleteObject(clip);
}

} // namespace

void FillRoundedTranslucent(HDC dc, const RECT &area, int radius, const TSkinColour &colour)
{
    HRGN shape = roundedShape(area, radius);
    const int saved = SaveDC(dc);
    clipTo(dc, shape);
    FillTranslucent(dc, area, colour);
    RestoreDC(dc, saved);
    DeleteObject(shape);
}

void PaintPictureEdges(HDC dc, const TSkinPicture &picture, int sourceEdge, const RECT &area, int edge)
{
    const int w = picture.Width();
    const int h = picture.Height();
    const int s = sourceEdge;
    // Columns and rows of the picture and of the screen: the near edge, the middle, the far edge.
    const int fromX[4] = {0, s, w - s, w};
    const int fromY[4] = {0, s, h - s, h};
    const int toX[4] = {area.left, area.left + edge, area.right - edge, area.right};
    const int toY[4] = {area.top, area.top + edge, area.bottom - edge, area.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue;
            picture.Draw(dc, {fromX[column], fromY[row], fromX[column + 1], fromY[row + 1]},
                         {toX[column], toY[row], toX[column + 1], toY[row + 1]});
        }
    }
}

void PaintRoundedBox(HDC dc, const RECT &area, int radius, COLORREF top, COLORREF bottom, COLORREF border)
{
    HRGN shape = roundedShape(area, radius);
    const int saved = SaveDC(dc);
    clipTo(dc, shape);
    FillVertical(dc, area, top, bottom);
    RestoreDC(dc, saved);
    HBRUSH outline = CreateSolidBrush(border);
    FrameRgn(dc, shape, outline, 1, 1);
    DeleteObject(outline);
    DeleteObject(shape);
}

void PaintFocusRect(HDC dc, const RECT &area, COLORREF colour)
{
    for (int x = area.left; x < area.right; x += 2) {
        SetPixelV(dc, x, area.top, colour);
        SetPixelV(dc, x, area.bottom - 1, colour);
    }
    for (int y = area.top; y < area.bottom; y += 2) {
        SetPixelV(dc, area.left, y, colour);
        SetPixelV(dc, area.right - 1, y, colour);
    }
}

void PaintEdges(HDC dc, const RECT &area, int width, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolid(dc, {area.left, area.bottom - width, area.right, area.bottom}, bottomRight);
    FillSolid(dc, {area.right - width, area.top, area.right, area.bottom}, bottomRight);
    FillSolid(dc, {area.left, area.top, area.right, area.top + width}, topLeft);
    FillSolid(dc, {area.left, area.top, area.left + width, area.bottom}, topLeft);
}

