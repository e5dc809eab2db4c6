#include "SkinButtonDrawing.h"
#include "SkinControlPainters.h"
#include "SkinPaint.h"
#include "SkinSubclass.h"

#include <cwchar>
#include <iterator>
#include <memory>

namespace {

// The windows that hold skinned controls: the program's form, its pages and the dialogs the
// system makes for it (message boxes). The browser control's host and the windows inside it,
// and any window of a class the program does not make, keep their own ground.
const wchar_t *const holderClasses[] = {L"TForm1", L"TTabSheet", L"#32770"};

std::wstring classOf(HWND window)
{
    wchar_t name[64] {};
    return std::wstring(name, size_t(GetClassNameW(window, name, int(std::size(name)))));
}

bool isHolder(HWND window)
{
    const std::wstring name = classOf(window);
    for (const wchar_t *holder : holderClasses) {
        if (_wcsicmp(name.c_str(), holder) == 0)
            return true;
    }
    return false;
}

// Labels and buttons lie on the ground; an edit that asks as a static (read-only) keeps its own.
bool liesOnGround(HWND control)
{
    const std::wstring name = classOf(control);
    return _wcsicmp(name.c_str(), L"Static") == 0 || _wcsicmp(name.c_str(), L"Button") == 0;
}

class TGround
{
public:
    static constexpr const wchar_t *mark = L"VintrelSkinGround";

    explicit TGround(const TSkin &skin) : skin_(skin), brush_(CreateSolidBrush(skin.Colour("Palette", "Window")))
    {
    }
    ~TGround() { DeleteObject(brush_); }
    TGround(const TGround &) = delete;
    TGround &operator=(const TGround &) = delete;

    LRESULT Respond(HWND holder, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_ERASEBKGND: {
            RECT client {};
            GetClientRect(holder, &client);
            FillSolid(reinterpret_cast<HDC>(wParam), client, skin_.Colour("Palette", "Window"));
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (!liesOnGround(reinterpret_cast<HWND>(lParam)))
                break;
            [[fallthrough]];
        case WM_CTLCOLORDLG: {
            // Text is in the skin's ink unless the control answers with a colour of its own
            // (a link label); the ground is the skin's either way.
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, skin_.Colour("Palette", "WindowText"));
            DefSubclassProc(holder, message, wParam, lParam);
            SetBkColor(dc, skin_.Colour("Palette", "Window"));
            return reinterpret_cast<LRESULT>(brush_);
        }
        case WM_DRAWITEM:
            if (DrawSkinnedButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)))
                return TRUE;
            break;
        default:
            break;
        }
        return DefSubclassProc(holder, message, wParam, lParam);
    }

private:
    const TSkin &skin_;
    const HBRUSH brush_;
};

} // namespace

void SkinGroundOf(HWND holder, const TSkin &skin)
{
    if (!holder || !isHolder(holder))
        return;
    if (TSkinSubclass<TGround>::Take(holder, [&] { return std::make_unique<TGround>(skin); }))
        InvalidateRect(holder, nullptr, TRUE);
}
