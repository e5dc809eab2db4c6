#include "SkinFrame.h"

#include "Guard.h"
#include "SkinCaption.h"
#include "SkinCaptionHint.h"
#include "SkinSystemMenu.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr UINT_PTR frameSubclass = 1;
// The timer that shows a caption button's name once the pointer has rested on it.
constexpr UINT_PTR hintTimer = 0x5648;

struct TFrame
{
    TFrame(HWND w, const TSkin &s, const TSkinChoices &c) : window(w), skin(s), choices(c) {}
    ~TFrame()
    {
        if (captionFont)
            DeleteObject(captionFont);
        if (menuFont)
            DeleteObject(menuFont);
        if (icon)
            DestroyIcon(icon);
    }

    HWND window;
    const TSkin &skin;
    const TSkinChoices choices;
    // The skin's frame takes the system's place once the window is first shown, when the
    // system has given it the size its contents need.
    bool adopted = false;
    HFONT captionFont = nullptr;
    HFONT menuFont = nullptr;
    HICON icon = nullptr;
    TCaptionPart hovered = TCaptionPart::none;
    // The caption button held down by the left mouse button, which has the mouse captured.
    TCaptionPart pressed = TCaptionPart::none;
    bool trackingLeave = false;
    // When the icon was last pressed: a second press soon after closes the window.
    DWORD iconPressedAt = 0;
    bool iconPressedOnce = false;
    std::unique_ptr<TCaptionHint> hint;
};

// Iconic windows keep the system's look.
bool skinned(const TFrame &frame)
{
    return frame.adopted && !IsIconic(frame.window);
}

SIZE windowSize(HWND window)
{
    RECT area {};
    GetWindowRect(window, &area);
    return {area.right - area.left, area.bottom - area.top};
}

TCaptionLayout layoutOf(const TFrame &frame)
{
    return CaptionLayout(frame.skin, DWORD(GetWindowLongW(frame.window, GWL_STYLE)), windowSize(frame.window));
}

// A point of the screen in the window's own coordinates, its frame included.
POINT inWindow(HWND window, POINT onScreen)
{
    RECT area {};
    GetWindowRect(window, &area);
    return {onScreen.x - area.left, onScreen.y - area.top};
}

POINT pointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

std::wstring titleOf(HWND window)
{
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

void paint(const TFrame &frame)
{
    if (!skinned(frame))
        return;
    const TCaptionLayout layout = layoutOf(frame);
    HDC dc = GetWindowDC(frame.window);
    if (!dc)
        return;
    ExcludeClipRect(dc, layout.client.left, layout.client.top, layout.client.right, layout.client.bottom);
    PaintFrame(dc, frame.skin, layout, {frame.icon, frame.captionFont, titleOf(frame.window), frame.hovered, frame.pressed});
    ReleaseDC(frame.window, dc);
}

// The letters the window's texts are written in: its own font's, else its first control's,
// else the system's for message boxes.
LOGFONTW textFontOf(HWND window)
{
    LOGFONTW font {};
    auto *own = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (HWND control = GetWindow(window, GW_CHILD); !own && control)
        own = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (own && GetObjectW(own, sizeof font, &font))
        return font;
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfMessageFont;
}

// The window's own small icon, else its class's, at the size the caption shows it; null
// where it has none.
HICON iconOf(HWND window, int size)
{
    const HICON candidates[] = {
        reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)),
        reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM)),
        reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)),
        reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)),
    };
    for (HICON icon : candidates) {
        if (!icon)
            continue;
        // The image of the icon's resource made for that size, where it has one: crisp on
        // a screen of more dots per inch.
        if (auto *fitted = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, size, size, LR_COPYFROMRESOURCE)))
            return fitted;
        return static_cast<HICON>(CopyImage(icon, IMAGE_ICON, size, size, 0));
    }
    return nullptr;
}

void takeIcon(TFrame &frame)
{
    if (frame.icon)
        DestroyIcon(frame.icon);
    frame.icon = iconOf(frame.window, frame.skin.Size("Caption", "IconSize"));
}

// The skin's frame in place of the system's, around the same client area, and centred
// where the window stood.
void adopt(TFrame &frame)
{
    frame.adopted = true;
    LOGFONTW font = textFontOf(frame.window);
    // Any face the system can write Chinese with serves where the window's cannot.
    font.lfCharSet = DEFAULT_CHARSET;
    frame.menuFont = CreateFontIndirectW(&font);
    font.lfHeight = -frame.skin.Size("Caption", "TextSize");
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    frame.captionFont = CreateFontIndirectW(&font);
    takeIcon(frame);

    RECT area {}, client {};
    GetWindowRect(frame.window, &area);
    GetClientRect(frame.window, &client);
    const RECT insets = FrameInsets(frame.skin);
    const int width = client.right + insets.left + insets.right;
    const int height = client.bottom + insets.top + insets.bottom;
    POINT place {area.left - (width - (area.right - area.left)) / 2, area.top - (height - (area.bottom - area.top)) / 2};
    if (HWND parent = GetAncestor(frame.window, GA_PARENT); parent && parent != GetDesktopWindow())
        ScreenToClient(parent, &place);
    SetWindowPos(frame.window, nullptr, place.x, place.y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

const wchar_t *hintText(TCaptionPart part)
{
    return part == TCaptionPart::close ? L"Close" : L"Minimize";
}

void showHint(TFrame &frame)
{
    KillTimer(frame.window, hintTimer);
    if (!frame.hint || frame.pressed != TCaptionPart::none)
        return;
    const TCaptionLayout layout = layoutOf(frame);
    const RECT &button = frame.hovered == TCaptionPart::close ? layout.close : layout.minimize;
    RECT area {};
    GetWindowRect(frame.window, &area);
    frame.hint->Show(hintText(frame.hovered), {area.left + button.left, area.top + button.bottom});
}

void setHovered(TFrame &frame, TCaptionPart part)
{
    const bool button = part == TCaptionPart::minimize || part == TCaptionPart::close;
    if (!button)
        part = TCaptionPart::none;
    if (part == frame.hovered)
        return;
    frame.hovered = part;
    if (frame.choices.buttonHints) {
        if (!frame.hint)
            frame.hint = std::make_unique<TCaptionHint>(frame.window, frame.skin);
        frame.hint->Hide();
        KillTimer(frame.window, hintTimer);
        if (button && frame.pressed == TCaptionPart::none)
            SetTimer(frame.window, hintTimer, frame.hint->Delay(), nullptr);
    }
    paint(frame);
}

void trackLeave(TFrame &frame)
{
    if (frame.trackingLeave)
        return;
    TRACKMOUSEEVENT track {sizeof track, TME_LEAVE | TME_NONCLIENT, frame.window, 0};
    frame.trackingLeave = TrackMouseEvent(&track) != FALSE;
}

void openMenu(TFrame &frame, POINT at)
{
    if (frame.hint)
        frame.hint->Hide();
    const bool skinsMenu = frame.choices.Draws(TSkinKind::systemMenu);
    OpenSystemMenu(frame.window, at, skinsMenu ? &frame.skin : nullptr, frame.menuFont);
}

// The menu opens below the icon.
void openMenuAtIcon(TFrame &frame)
{
    const TCaptionLayout layout = layoutOf(frame);
    RECT area {};
    GetWindowRect(frame.window, &area);
    openMenu(frame, {area.left + layout.icon.left, area.top + layout.icon.bottom});
}

void pressIcon(TFrame &frame, bool doubleClick)
{
    // The second press of a double click may reach the window as a plain press, once the
    // menu of the first one has closed.
    const DWORD now = GetTickCount();
    if (doubleClick || (frame.iconPressedOnce && now - frame.iconPressedAt <= GetDoubleClickTime())) {
        frame.iconPressedOnce = false;
        SendMessageW(frame.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    frame.iconPressedOnce = true;
    frame.iconPressedAt = now;
    openMenuAtIcon(frame);
}

void pressButton(TFrame &frame, TCaptionPart part)
{
    frame.pressed = part;
    frame.hovered = part;
    if (frame.hint)
        frame.hint->Hide();
    KillTimer(frame.window, hintTimer);
    SetCapture(frame.window);
    paint(frame);
}

void releaseButton(TFrame &frame, POINT inClient)
{
    const TCaptionPart pressed = frame.pressed;
    POINT onScreen = inClient;
    ClientToScreen(frame.window, &onScreen);
    const bool onSame = CaptionPartAt(layoutOf(frame), inWindow(frame.window, onScreen)) == pressed;
    frame.pressed = TCaptionPart::none;
    frame.hovered = onSame ? pressed : TCaptionPart::none;
    ReleaseCapture();
    paint(frame);
    // The system's own commands, so that the window's handling of them runs as without the skin.
    if (onSame)
        SendMessageW(frame.window, WM_SYSCOMMAND, pressed == TCaptionPart::close ? SC_CLOSE : SC_MINIMIZE,
                     MAKELPARAM(onScreen.x, onScreen.y));
}

// What the system does itself, then the skin's frame again over anything it painted.
LRESULT byDefaultThenPaint(TFrame &frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = frame.window;
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    // The window may be gone, and its frame with it.
    if (IsWindow(window))
        paint(frame);
    return result;
}

bool isCaptionButton(WPARAM hit)
{
    return hit == HTMINBUTTON || hit == HTCLOSE;
}

LRESULT respond(TFrame &frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = frame.window;
    if (message == WM_SHOWWINDOW && wParam && !frame.adopted)
        adopt(frame);
    if (!skinned(frame))
        return DefSubclassProc(window, message, wParam, lParam);
    LRESULT result = 0;
    if (SystemMenuMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_NCCALCSIZE: {
        RECT &area = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS *>(lParam)->rgrc[0] : *reinterpret_cast<RECT *>(lParam);
        const RECT insets = FrameInsets(frame.skin);
        area.left += insets.left;
        area.top += insets.top;
        area.right = std::max(area.left, area.right - insets.right);
        area.bottom = std::max(area.top, area.bottom - insets.bottom);
        return 0;
    }
    case WM_NCPAINT:
        paint(frame);
        return 0;
    case WM_NCACTIVATE:
        // The activation as the system keeps it, without its caption painted: the skin's
        // caption looks the same either way.
        return DefSubclassProc(window, message, wParam, -1);
    case WM_NCHITTEST:
        return HitTestCode(CaptionPartAt(layoutOf(frame), inWindow(window, pointOf(lParam))));
    case WM_SETICON:
        result = DefSubclassProc(window, message, wParam, lParam);
        takeIcon(frame);
        paint(frame);
        return result;
    case WM_NCMOUSEMOVE:
        trackLeave(frame);
        setHovered(frame, CaptionPartAt(layoutOf(frame), inWindow(window, pointOf(lParam))));
        break;
    case WM_NCMOUSELEAVE:
        frame.trackingLeave = false;
        if (frame.pressed == TCaptionPart::none)
            setHovered(frame, TCaptionPart::none);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (isCaptionButton(wParam)) {
            pressButton(frame, wParam == HTCLOSE ? TCaptionPart::close : TCaptionPart::minimize);
            return 0;
        }
        if (wParam == HTSYSMENU) {
            pressIcon(frame, message == WM_NCLBUTTONDBLCLK);
            return 0;
        }
        return byDefaultThenPaint(frame, message, wParam, lParam);
    case WM_NCLBUTTONUP:
        if (isCaptionButton(wParam) || wParam == HTSYSMENU)
            return 0;
        return byDefaultThenPaint(frame, message, wParam, lParam);
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        if (wParam == HTCAPTION || wParam == HTSYSMENU)
            return 0;
        break;
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION || wParam == HTSYSMENU) {
            openMenu(frame, pointOf(lParam));
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (frame.pressed != TCaptionPart::none) {
            POINT onScreen = pointOf(lParam);
            ClientToScreen(window, &onScreen);
            const bool onPressed = CaptionPartAt(layoutOf(frame), inWindow(window, onScreen)) == frame.pressed;
            const TCaptionPart shown = onPressed ? frame.pressed : TCaptionPart::none;
            if (shown != frame.hovered) {
                frame.hovered = shown;
                paint(frame);
            }
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (frame.pressed != TCaptionPart::none) {
            releaseButton(frame, pointOf(lParam));
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (frame.pressed != TCaptionPart::none) {
            frame.pressed = TCaptionPart::none;
            frame.hovered = TCaptionPart::none;
            paint(frame);
        }
        break;
    case WM_TIMER:
        if (wParam == hintTimer) {
            showHint(frame);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == L' ' && frame.choices.Draws(TSkinKind::systemMenu)) {
            openMenuAtIcon(frame);
            return 0;
        }
        return byDefaultThenPaint(frame, message, wParam, lParam);
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_STYLECHANGED:
        return byDefaultThenPaint(frame, message, wParam, lParam);
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto *frame = reinterpret_cast<TFrame *>(data);
    return Guarded(LRESULT(0), [&] {
        if (message != WM_NCDESTROY)
            return respond(*frame, message, wParam, lParam);
        RemoveWindowSubclass(window, frameProcedure, frameSubclass);
        KillTimer(window, hintTimer);
        delete frame;
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

} // namespace

void SkinFrame(HWND window, const TSkin &skin, const TSkinChoices &choices)
{
    if (SkinSystemMenuWindow(window))
        return;
    if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
        return;
    auto frame = std::make_unique<TFrame>(window, skin, choices);
    if (!SetWindowSubclass(window, frameProcedure, frameSubclass, reinterpret_cast<DWORD_PTR>(frame.get())))
        return;
    TFrame &adopted = *frame.release();
    if (IsWindowVisible(window))
        adopt(adopted);
}
