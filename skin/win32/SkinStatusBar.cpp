/*
 * Draws a status bar with the skin: its ground, each panel lowered into it and the panel's text.
 * TSkinSubclass attaches one TStatusBarLook to a bar under its mark; PaintWhole sends the bar's
 * paint messages to paint, and every other message goes on to the bar's own procedure. Each paint
 * reads the panels' places and texts back from the bar itself.
 */
#include "SkinControlPainters.h"
#include "SkinDrawing.h"
#include "SkinPaint.h"
#include "SkinSubclass.h"

#include <memory>

namespace {

// The bar's ground with each panel lowered into it and its text; a new text makes the bar
// repaint that panel, which comes here.
class TStatusBarLook
{
public:
    static constexpr const wchar_t *mark = L"VintrelSkinStatusBar";

    explicit TStatusBarLook(const TSkin &skin) : skin_(skin) {}

    LRESULT Respond(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // PaintWhole answers only the paint messages it handles; an empty result means the message
        // is not one of them.
        if (const auto painted = PaintWhole(bar, message, wParam, [&](HDC dc) { paint(bar, dc); }))
            return *painted;
        return DefSubclassProc(bar, message, wParam, lParam);
    }

private:
    void paint(HWND bar, HDC target) const
    {
        RECT client {};
        GetClientRect(bar, &client);
        TOffscreen screen(target, client);
        HDC dc = screen.Dc();
        FillSolid(dc, client, skin_.Colour("StatusBar", "Background"));
        const int line = skin_.Size("Lines", "Width");
        const int padding = skin_.Size("StatusBar", "Padding");
        const HFONT font = FontOf(bar);
        const int panels = int(SendMessageW(bar, SB_GETPARTS, 0, 0));
        for (int panel = 0; panel < panels; ++panel) {
            RECT area {};
            // A panel for which the bar gives no rectangle is skipped.
            if (!SendMessageW(bar, SB_GETRECT, WPARAM(panel), reinterpret_cast<LPARAM>(&area)))
                continue;
            PaintEdges(dc, area, line, skin_.Colour("StatusBar", "Shadow"), skin_.Colour("StatusBar", "Light"));
            RECT text = area;
            // The text stays inside the lowered edges, with the padding on its left only.
            InflateRect(&text, -line, -line);
            text.left += padding;
            DrawLine(dc, textOf(bar, panel), text, font, skin_.Colour("StatusBar", "Text"),
                     DT_LEFT | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }

    static std::wstring textOf(HWND bar, int panel)
    {
        // The low word of the answer is the text's length, and one more character holds the
        // terminator; the high word is not part of it.
        std::wstring text(size_t(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, WPARAM(panel), 0))) + 1, L'\0');
        text.resize(LOWORD(SendMessageW(bar, SB_GETTEXTW, WPARAM(panel), reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }

    const TSkin &skin_;
};

} // namespace

void SkinStatusBar(HWND bar, const TSkin &skin, const TSkinChoices &)
{
    // The bar is repainted once it takes the look, so a bar already on screen shows the skin at
    // once.
    if (TSkinSubclass<TStatusBarLook>::Take(bar, [&] { return std::make_unique<TStatusBarLook>(skin); }))
        InvalidateRect(bar, nullptr, TRUE);
}
