#include "SkinSystemMenu.h"

#include "Controls.h"
#include "Guard.h"
#include "SkinDrawing.h"
#include "SkinPaint.h"
#include "SystemMenuEntries.h"

#include <commctrl.h>

#include <cwctype>
#include <string>
#include <string_view>

namespace {

// The skin's menu that this thread has open, if any.
struct TOpenMenu
{
    HMENU menu;
    const TSkin &skin;
    HFONT font;
};
thread_local TOpenMenu *openMenu = nullptr;

constexpr UINT_PTR menuWindowSubclass = 1;

std::wstring entryText(HMENU menu, UINT position)
{
    wchar_t text[64] {};
    GetMenuStringW(menu, position, text, int(std::size(text)), MF_BYPOSITION);
    return text;
}

// The entry's name, and the key that the menu names beside it ("Alt+F4"), if any.
std::pair<std::wstring, std::wstring> nameAndKey(const std::wstring &text)
{
    const size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos)
        return {text, std::wstring()};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

int textWidth(HDC dc, const std::wstring &text)
{
    RECT area {};
    DrawTextW(dc, text.c_str(), int(text.size()), &area, DT_SINGLELINE | DT_CALCRECT);
    return area.right;
}

void measure(const TOpenMenu &open, MEASUREITEMSTRUCT &entry)
{
    const TSkin &skin = open.skin;
    if (entry.itemID == 0) {
        entry.itemWidth = 0;
        entry.itemHeight = UINT(2 * skin.Size("Menu", "SeparatorSpacing") + skin.Size("Lines", "Width"));
        return;
    }
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, open.font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    wchar_t text[64] {};
    GetMenuStringW(open.menu, entry.itemID, text, int(std::size(text)), MF_BYCOMMAND);
    const auto [name, key] = nameAndKey(text);
    int width = skin.Size("Menu", "ItemPaddingLeft") + textWidth(dc, name) + skin.Size("Menu", "ItemPaddingRight");
    if (!key.empty())
        width += skin.Size("Menu", "ItemPaddingLeft") + textWidth(dc, key);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    entry.itemWidth = UINT(width);
    entry.itemHeight = UINT(metrics.tmHeight + 2 * skin.Size("Menu", "ItemPaddingTop"));
}

void draw(const TOpenMenu &open, const DRAWITEMSTRUCT &entry)
{
    const TSkin &skin = open.skin;
    HDC dc = entry.hDC;
    const RECT &area = entry.rcItem;
    const bool disabled = (entry.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    // A disabled entry shows the selection too: the keyboard passes over it.
    const bool selected = (entry.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, area, skin.Colour("Menu", selected ? "Selection" : "Background"));
    if (entry.itemID == 0) {
        const int inset = skin.Size("Menu", "SeparatorInset");
        const int top = area.top + skin.Size("Menu", "SeparatorSpacing");
        FillSolid(dc, {area.left + inset, top, area.right - inset, top + skin.Size("Lines", "Width")},
                  skin.Colour("Menu", "Separator"));
        return;
    }
    wchar_t text[64] {};
    GetMenuStringW(open.menu, entry.itemID, text, int(std::size(text)), MF_BYCOMMAND);
    const auto [name, key] = nameAndKey(text);
    const HGDIOBJ previous = SelectObject(dc, open.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, skin.Colour("Menu", disabled ? "DisabledText" : "Text"));
    const UINT flags = DT_SINGLELINE | DT_VCENTER | ((entry.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    RECT place {area.left + skin.Size("Menu", "ItemPaddingLeft"), area.top, area.right - skin.Size("Menu", "ItemPaddingRight"),
                area.bottom};
    DrawTextW(dc, name.c_str(), int(name.size()), &place, flags | DT_LEFT);
    DrawTextW(dc, key.c_str(), int(key.size()), &place, flags | DT_RIGHT | DT_NOPREFIX);
    SelectObject(dc, previous);
}

// The entry whose marked key ("&C") is that one, carried out as the system does with a
// plain menu's keys.
LRESULT entryByKey(HMENU menu, wchar_t key)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const std::wstring name = nameAndKey(entryText(menu, UINT(position))).first;
        const size_t mark = name.find(L'&');
        if (mark != std::wstring::npos && mark + 1 < name.size() && std::towupper(name[mark + 1]) == std::towupper(key))
            return MAKELRESULT(position, MNC_EXECUTE);
    }
    return MAKELRESULT(0, MNC_IGNORE);
}

// The menu's ground around its entries, with the outline where the system leaves the
// window no frame of its own.
void paintMenuGround(HWND window, HDC dc, const TOpenMenu &open)
{
    RECT client {};
    GetClientRect(window, &client);
    const int saved = SaveDC(dc);
    const int count = GetMenuItemCount(open.menu);
    for (int position = 0; position < count; ++position) {
        RECT entry {};
        if (GetMenuItemRect(nullptr, open.menu, UINT(position), &entry)) {
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&entry), 2);
            ExcludeClipRect(dc, entry.left, entry.top, entry.right, entry.bottom);
        }
    }
    FillSolid(dc, client, open.skin.Colour("Menu", "Background"));
    RestoreDC(dc, saved);
    RECT frame {};
    GetWindowRect(window, &frame);
    if (frame.right - frame.left == client.right && frame.bottom - frame.top == client.bottom) {
        HBRUSH outline = CreateSolidBrush(open.skin.Colour("Menu", "SystemBorder"));
        FrameRect(dc, &client, outline);
        DeleteObject(outline);
    }
}

// The system's drawing of the menu, made off screen, with the skin's ground laid around the
// entries before it is shown.
void paintMenuWindow(HWND window, const TOpenMenu &open)
{
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window, &paint);
    RECT client {};
    GetClientRect(window, &client);
    {
        const TOffscreen offscreen(screen, client);
        DefSubclassProc(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(offscreen.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
        paintMenuGround(window, offscreen.Dc(), open);
    }
    EndPaint(window, &paint);
}

// Where the system gives the menu window a frame, the skin's outline and ground take its place.
void paintMenuFrame(HWND window, const TOpenMenu &open)
{
    RECT frame {}, client {};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    OffsetRect(&client, -frame.left, -frame.top);
    OffsetRect(&frame, -frame.left, -frame.top);
    HDC dc = GetWindowDC(window);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillSolid(dc, frame, open.skin.Colour("Menu", "Background"));
    HBRUSH outline = CreateSolidBrush(open.skin.Colour("Menu", "SystemBorder"));
    FrameRect(dc, &frame, outline);
    DeleteObject(outline);
    ReleaseDC(window, dc);
}

LRESULT CALLBACK menuWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    return Guarded(LRESULT(0), [&]() -> LRESULT {
        switch (message) {
        case WM_PAINT:
            if (openMenu) {
                paintMenuWindow(window, *openMenu);
                return 0;
            }
            break;
        case WM_NCPAINT:
            if (openMenu) {
                paintMenuFrame(window, *openMenu);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, menuWindowProcedure, menuWindowSubclass);
            break;
        default:
            break;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

// The system's own command for an entry, which the window's default handling carries out.
UINT systemCommand(TSystemCommand command)
{
    switch (command) {
    case TSystemCommand::Restore:
        return SC_RESTORE;
    case TSystemCommand::Move:
        return SC_MOVE;
    case TSystemCommand::Size:
        return SC_SIZE;
    case TSystemCommand::Minimize:
        return SC_MINIMIZE;
    case TSystemCommand::Maximize:
        return SC_MAXIMIZE;
    case TSystemCommand::Close:
        return SC_CLOSE;
    }
    return 0;
}

} // namespace

HMENU MakeSystemMenu(HWND window)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const TSystemMenuWindow shown {(style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0, IsIconic(window) != FALSE,
                                   IsZoomed(window) != FALSE};
    HMENU menu = CreatePopupMenu();
    const auto add = [menu](UINT command, const wchar_t *text, bool enabled) {
        MENUITEMINFOW entry {};
        entry.cbSize = sizeof entry;
        entry.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | (text ? MIIM_STRING : 0);
        entry.fType = MFT_OWNERDRAW | (text ? 0 : MFT_SEPARATOR);
        entry.fState = enabled ? MFS_ENABLED : MFS_DISABLED;
        entry.wID = command;
        entry.dwTypeData = const_cast<wchar_t *>(text);
        InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &entry);
    };
    for (const TSystemMenuEntry &entry : SystemMenuEntries(shown)) {
        if (entry.separated)
            add(0, nullptr, true);
        // The key stands after a tab, where screen readers take it as the entry's key.
        String text = entry.caption;
        if (entry.key)
            text += u"\t" + String(entry.key);
        add(systemCommand(entry.command), Wide(text), entry.enabled);
    }
    return menu;
}

void OpenSystemMenu(HWND window, POINT at, const TSkin *skin, HFONT font)
{
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN;
    UINT command = 0;
    if (!skin) {
        command = UINT(TrackPopupMenuEx(GetSystemMenu(window, FALSE), flags, at.x, at.y, window, nullptr));
    } else {
        TOpenMenu open {MakeSystemMenu(window), *skin, font};
        TOpenMenu *outer = openMenu;
        openMenu = &open;
        command = UINT(TrackPopupMenuEx(open.menu, flags, at.x, at.y, window, nullptr));
        openMenu = outer;
        DestroyMenu(open.menu);
    }
    if (command)
        SendMessageW(window, WM_SYSCOMMAND, command, 0);
}

bool SystemMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    if (!openMenu)
        return false;
    switch (message) {
    case WM_MEASUREITEM: {
        auto &entry = *reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        if (entry.CtlType != ODT_MENU)
            return false;
        measure(*openMenu, entry);
        result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const auto &entry = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (entry.CtlType != ODT_MENU || reinterpret_cast<HMENU>(entry.hwndItem) != openMenu->menu)
            return false;
        draw(*openMenu, entry);
        result = TRUE;
        return true;
    }
    case WM_MENUCHAR:
        if (reinterpret_cast<HMENU>(lParam) != openMenu->menu)
            return false;
        result = entryByKey(openMenu->menu, wchar_t(LOWORD(wParam)));
        return true;
    default:
        return false;
    }
}

bool SkinSystemMenuWindow(HWND window)
{
    wchar_t windowClass[16] {};
    GetClassNameW(window, windowClass, int(std::size(windowClass)));
    if (!openMenu || std::wstring_view(windowClass) != L"#32768")
        return false;
    SetWindowSubclass(window, menuWindowProcedure, menuWindowSubclass, 0);
    return true;
}
