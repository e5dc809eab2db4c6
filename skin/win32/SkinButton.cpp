#include "SkinButtonDrawing.h"
#include "SkinControlPainters.h"
#include "SkinDrawing.h"
#include "SkinPaint.h"
#include "SkinSubclass.h"

#include <memory>

namespace {

bool isPushButton(LONG_PTR style)
{
    const LONG_PTR type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// A push button drawn by the window that holds it, through WM_DRAWITEM: the system paints
// none of its own look at any moment (pressed, focused, enabled or not). To the dialog
// manager the button stays the push button it was made as, default or not.
class TButtonLook
{
public:
    static constexpr const wchar_t *mark = L"VintrelSkinButton";

    TButtonLook(const TSkin &skin, const TSkinChoices &choices, bool defaultButton)
        : skin_(skin), choices_(choices), default_(defaultButton)
    {
    }

    LRESULT Respond(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_GETDLGCODE: {
            const LRESULT code = DefSubclassProc(button, message, wParam, lParam);
            return (code & ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
                | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        }
        case BM_SETSTYLE:
            // The dialog manager moves the default from button to button; the drawing stays ours.
            if (isPushButton(LONG_PTR(wParam))) {
                default_ = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
                wParam = (wParam & ~WPARAM(BS_TYPEMASK)) | BS_OWNERDRAW;
            }
            break;
        case WM_ERASEBKGND:
            // The drawing covers every pixel.
            return 1;
        case WM_MOUSEMOVE:
            if (!hovered_) {
                hovered_ = true;
                TrackMouseLeave(button);
                InvalidateRect(button, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            hovered_ = false;
            InvalidateRect(button, nullptr, FALSE);
            break;
        case WM_ENABLE:
            InvalidateRect(button, nullptr, FALSE);
            break;
        default:
            break;
        }
        return DefSubclassProc(button, message, wParam, lParam);
    }

    void Draw(const DRAWITEMSTRUCT &item) const
    {
        const bool disabled = item.itemState & ODS_DISABLED;
        const bool pressed = item.itemState & ODS_SELECTED;
        struct Look
        {
            const char *top, *bottom, *border;
        };
        const Look look = pressed            ? Look {"Pressed", "Pressed", "PressedBorder"}
            : hovered_ && !disabled ? Look {"HoverTop", "HoverBottom", "HoverBorder"}
                                    : Look {"Top", "Bottom", "Border"};
        const RECT &area = item.rcItem;
        TOffscreen screen(item.hDC, area);
        HDC dc = screen.Dc();
        // The ground shows at the rounded corners.
        FillSolid(dc, area, skin_.Colour("Palette", "Window"));
        PaintRoundedBox(dc, area, skin_.Size("Button", "Radius"), skin_.Colour("Button", look.top),
                        skin_.Colour("Button", look.bottom), skin_.Colour("Button", look.border));
        DrawLine(dc, textOf(item.hwndItem), area, FontOf(item.hwndItem),
                 skin_.Colour("Button", disabled ? "DisabledText" : "Text"),
                 DT_CENTER | DT_VCENTER | (item.itemState & ODS_NOACCEL ? DT_HIDEPREFIX : 0));
        if ((item.itemState & ODS_FOCUS) && choices_.focusRect) {
            // Around the caption, as far inside the box as the caption's padding.
            RECT focus = area;
            InflateRect(&focus, -skin_.Size("Button", "PaddingHorizontal"), -skin_.Size("Button", "PaddingVertical"));
            PaintFocusRect(dc, focus, skin_.Colour("Button", "Focus"));
        }
    }

private:
    static std::wstring textOf(HWND button)
    {
        std::wstring text(size_t(GetWindowTextLengthW(button)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(button, text.data(), int(text.size()))));
        return text;
    }

    const TSkin &skin_;
    const TSkinChoices choices_;
    bool default_;
    bool hovered_ = false;
};

} // namespace

void SkinButton(HWND button, const TSkin &skin, const TSkinChoices &choices)
{
    // Check boxes, radio buttons and group boxes keep the system's look.
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    if (!isPushButton(style) || !TSkinSubclass<TButtonLook>::Take(button, [&] {
            return std::make_unique<TButtonLook>(skin, choices, (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        }))
        return;
    // A button that is being made takes the style before its first message; one that exists
    // is drawn anew.
    SetWindowLongPtrW(button, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_OWNERDRAW);
    InvalidateRect(button, nullptr, TRUE);
}

bool DrawSkinnedButton(const DRAWITEMSTRUCT &item)
{
    const TButtonLook *look = item.CtlType == ODT_BUTTON ? TSkinSubclass<TButtonLook>::Of(item.hwndItem) : nullptr;
    if (!look)
        return false;
    look->Draw(item);
    return true;
}
