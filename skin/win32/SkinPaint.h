// The shapes every skinned part is made of, drawn with the system's drawing calls.
#pragma once

#include "SkinDescription.h"

#include <windows.h>

class TSkinPicture;

void FillSolid(HDC dc, const RECT &area, COLORREF colour);
// A gradient from top to bottom.
void FillVertical(HDC dc, const RECT &area, COLORREF top, COLORREF bottom);
// A colour that lets what lies beneath show through as much as its opacity says.
void FillTranslucent(HDC dc, const RECT &area, const TSkinColour &colour);
// A colour, translucent as FillTranslucent, over a box with rounded corners of that radius.
void FillRoundedTranslucent(HDC dc, const RECT &area, int radius, const TSkinColour &colour);
// The edges of a picture around area, as a border image: the sourceEdge pixels along each
// side of the picture become edge pixels on screen, each corner whole, each side stretched
// along its length. The middle stays as it was.
void PaintPictureEdges(HDC dc, const TSkinPicture &picture, int sourceEdge, const RECT &area, int edge);
// A box with rounded corners of that radius: a gradient inside a one-pixel outline.
void PaintRoundedBox(HDC dc, const RECT &area, int radius, COLORREF top, COLORREF bottom, COLORREF border);
// The dotted one-pixel rectangle around a part that holds the keyboard focus.
void PaintFocusRect(HDC dc, const RECT &area, COLORREF colour);
// Edges of that width around the area: the top and left ones in one colour, the bottom and
// right ones in another (a lowered panel: shadow, then light).
void PaintEdges(HDC dc, const RECT &area, int width, COLORREF topLeft, COLORREF bottomRight);

