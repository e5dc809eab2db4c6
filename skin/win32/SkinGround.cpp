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

    TGround(const TSkin &skin, bool dialog)
        : skin_(skin), dialog_(dialog), brush_(CreateSolidBrush(skin.Colour("Palette", "Window")))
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
            // The control's own answer sets its text colour; only the ground becomes the skin's.
            DefSubclassProc(holder, message, wParam, lParam);
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, skin_.Colour("Palette", "Window"));
            if (dialog_)
                SetTextColor(dc, skin_.Colour("Palette", "WindowText"));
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
    const bool dialog_;
    const HBRUSH brush_;
};

} // namespace

void SkinGroundOf(HWND holder, const TSkin &skin)
{
    if (!holder || !isHolder(holder))
        return;
    const bool dialog = _wcsicmp(classOf(holder).c_str(), L"#32770") == 0;
    if (TSkinSubclass<TGround>::Take(holder, [&] { return std::make_unique<TGround>(skin, dialog); }))
        InvalidateRect(holder, nullptr, TRUE);
}
