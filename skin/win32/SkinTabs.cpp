#include "SkinControlPainters.h"
#include "SkinDrawing.h"
#include "SkinPaint.h"
#include "SkinSubclass.h"

#include <windowsx.h>

#include <memory>

namespace {

// The row of tab buttons, drawn whole where the system puts each tab (so that a click lands
// on the tab it shows), with the tab under the mouse lit.
class TTabsLook
{
public:
    static constexpr const wchar_t *mark = L"VintrelSkinTabs";

    TTabsLook(const TSkin &skin, const TSkinChoices &choices) : skin_(skin), choices_(choices) {}

    LRESULT Respond(HWND tabs, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (const auto painted = PaintWhole(tabs, message, wParam, [&](HDC dc) { paint(tabs, dc); }))
            return *painted;
        switch (message) {
        case WM_MOUSEMOVE: {
            TCHITTESTINFO hit {{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0};
            light(tabs, TabCtrl_HitTest(tabs, &hit));
            break;
        }
        case WM_MOUSELEAVE:
            light(tabs, -1);
            break;
        default:
            break;
        }
        return DefSubclassProc(tabs, message, wParam, lParam);
    }

private:
    void light(HWND tabs, int tab)
    {
        if (tab == lit_)
            return;
        if (lit_ < 0)
            TrackMouseLeave(tabs);
        lit_ = tab;
        InvalidateRect(tabs, nullptr, FALSE);
    }

    void paint(HWND tabs, HDC target) const
    {
        RECT client {};
        GetClientRect(tabs, &client);
        RECT pages = client;
        TabCtrl_AdjustRect(tabs, FALSE, &pages);
        // Beneath the row the pages lie; whatever of the control they leave shows the ground.
        const COLORREF ground = skin_.Colour("Palette", "Window");
        FillSolid(target, {client.left, pages.top, client.right, client.bottom}, ground);
        const RECT row {client.left, client.top, client.right, pages.top};
        TOffscreen screen(target, row);
        HDC dc = screen.Dc();
        FillSolid(dc, row, ground);
        const int active = TabCtrl_GetCurSel(tabs);
        const int focused = GetFocus() == tabs && choices_.focusRect ? TabCtrl_GetCurFocus(tabs) : -1;
        const int count = TabCtrl_GetItemCount(tabs);
        for (int tab = 0; tab < count; ++tab) {
            RECT area {};
            if (TabCtrl_GetItemRect(tabs, tab, &area))
                paintTab(dc, area, textOf(tabs, tab), FontOf(tabs), tab == active, tab == lit_, tab == focused);
        }
    }

    void paintTab(HDC dc, const RECT &area, const std::wstring &text, HFONT font, bool active, bool lit,
                  bool focused) const
    {
        struct Look
        {
            const char *top, *bottom, *border, *text;
        };
        // The active tab keeps its look under the mouse.
        const Look look = active ? Look {"ActiveTop", "ActiveBottom", "ActiveBorder", "ActiveText"}
            : lit                ? Look {"HoverTop", "HoverBottom", "HoverBorder", "Text"}
                                 : Look {"Top", "Bottom", "Border", "Text"};
        const int radius = skin_.Size("Tab", "Radius");
        PaintRoundedBox(dc, area, radius, skin_.Colour("Tab", look.top), skin_.Colour("Tab", look.bottom),
                        skin_.Colour("Tab", look.border));
        DrawLine(dc, text, area, font, skin_.Colour("Tab", look.text), DT_CENTER | DT_VCENTER);
        if (focused) {
            // Clear of the rounded corners.
            RECT focus = area;
            InflateRect(&focus, -radius, -radius);
            PaintFocusRect(dc, focus, skin_.Colour("Tab", "Focus"));
        }
    }

    static std::wstring textOf(HWND tabs, int tab)
    {
        wchar_t text[256] {};
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = int(std::size(text));
        return TabCtrl_GetItem(tabs, tab, &item) ? std::wstring(item.pszText) : std::wstring();
    }

    const TSkin &skin_;
    const TSkinChoices choices_;
    // The tab under the mouse; -1 for none.
    int lit_ = -1;
};

} // namespace

void SkinTabs(HWND tabs, const TSkin &skin, const TSkinChoices &choices)
{
    if (TSkinSubclass<TTabsLook>::Take(tabs, [&] { return std::make_unique<TTabsLook>(skin, choices); }))
        InvalidateRect(tabs, nullptr, TRUE);
}
