// Reads the program's window from outside, as another program on the desktop would, and
// prints what it finds as JSON:
//   probe state        the main window: caption, client area, window, every control, the
//                      title list
//   probe item ROW     the screen rectangle of a row of the title list
//   probe boxes        the message boxes on the desktop: caption, texts, window and client area,
//                      whether active
//   probe menu         the open popup menu: where it is, and its entries' texts and states
//                      (null where the system lets no other process read them)
//   probe find         the find box: shown or not, its edit, its count line, its rows and
//                      where they are, where its edit and its list are
//   probe type TEXT    gives the find box's edit that text, as an input method commits it
//   probe parts        where the tabs of the page control and the panels of the status bar are
//   probe hold         keeps a hidden window until it is ended, so that Wine's desktop
//                      process stays up between the programs that tests start
// Rectangles are [left, top, width, height] in screen pixels. Exit code 1: nothing found.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string json(const std::wstring &text)
{
    std::string out = "\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            char bytes[4];
            const int length = WideCharToMultiByte(CP_UTF8, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
            out.append(bytes, size_t(length));
        }
    }
    return out + "\"";
}

std::string json(const RECT &r)
{
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) + ", "
        + std::to_string(r.bottom - r.top) + "]";
}

std::wstring classOf(HWND window)
{
    wchar_t name[256];
    return std::wstring(name, size_t(GetClassNameW(window, name, 256)));
}

// Asked of the window itself: the system keeps no copy of a control's text for other programs.
// A program busy for a while (bringing up its browser control) answers late, not never.
std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 30000, &length))
        return std::wstring();
    std::wstring text(size_t(length) + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 30000,
                        &got);
    text.resize(size_t(got));
    return text;
}

RECT screenRect(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

HWND mainWindow()
{
    HWND found = FindWindowW(L"TForm1", nullptr);
    return found && IsWindowVisible(found) ? found : nullptr;
}

std::wstring rowText(HWND list, int row)
{
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(row), 0);
    if (length < 0)
        return std::wstring();
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(SendMessageW(list, LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The text of a status panel, read through a buffer in the other program, since the system
// carries no status-bar message's text between processes. Empty when this program cannot
// see the other's memory (a 32-bit program under qemu's user mode keeps it elsewhere than
// the system looks): the buffer then still holds what was put there before.
std::optional<std::wstring> panelText(HWND bar, int panel)
{
    DWORD process = 0;
    GetWindowThreadProcessId(bar, &process);
    HANDLE other = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (!other)
        return std::nullopt;
    const SIZE_T size = 1024 * sizeof(wchar_t);
    void *buffer = VirtualAllocEx(other, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    std::wstring text(1024, L'\0');
    const std::wstring marker = L"\xFFFF unread";
    WriteProcessMemory(other, buffer, marker.c_str(), (marker.size() + 1) * sizeof(wchar_t), nullptr);
    const LRESULT length = LOWORD(SendMessageW(bar, SB_GETTEXTW, WPARAM(panel), reinterpret_cast<LPARAM>(buffer)));
    ReadProcessMemory(other, buffer, text.data(), size, nullptr);
    VirtualFreeEx(other, buffer, 0, MEM_RELEASE);
    CloseHandle(other);
    // An empty panel may leave the buffer as it was.
    if (length > 0 && text.compare(0, marker.size() + 1, marker.c_str(), marker.size() + 1) == 0)
        return std::nullopt;
    text.resize(size_t(length));
    return text;
}

// A rectangle that a control of the other program writes where the message points (its tab's,
// its panel's), in screen pixels; none when the control has no such part.
std::optional<RECT> partRect(HWND control, UINT message, int part)
{
    DWORD process = 0;
    GetWindowThreadProcessId(control, &process);
    HANDLE other = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, process);
    if (!other)
        return std::nullopt;
    void *buffer = VirtualAllocEx(other, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    RECT r {};
    const bool found = buffer && SendMessageW(control, message, WPARAM(part), reinterpret_cast<LPARAM>(buffer))
        && ReadProcessMemory(other, buffer, &r, sizeof r, nullptr);
    if (buffer)
        VirtualFreeEx(other, buffer, 0, MEM_RELEASE);
    CloseHandle(other);
    if (!found)
        return std::nullopt;
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

BOOL CALLBACK collect(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> descendants(HWND parent)
{
    std::vector<HWND> windows;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND titleList(HWND form)
{
    for (HWND child : descendants(form)) {
        if (classOf(child) == L"ListBox" || classOf(child) == L"LISTBOX") {
            if (IsWindowVisible(child))
                return child;
        }
    }
    return nullptr;
}

int state()
{
    HWND form = mainWindow();
    if (!form)
        return 1;
    GUITHREADINFO thread {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    RECT client;
    GetClientRect(form, &client);
    POINT origin {0, 0};
    ClientToScreen(form, &origin);
    std::printf("{\"caption\": %s, \"client\": [%ld, %ld, %ld, %ld], \"window\": %s, \"active\": %s,\n",
                json(textOf(form)).c_str(), origin.x, origin.y, client.right, client.bottom, json(screenRect(form)).c_str(),
                thread.hwndActive == form ? "true" : "false");
    std::printf(" \"controls\": [");
    bool first = true;
    for (HWND child : descendants(form)) {
        const std::wstring kind = classOf(child);
        std::string text = json(textOf(child));
        if (kind == STATUSCLASSNAMEW) {
            const int panels = int(SendMessageW(child, SB_GETPARTS, 0, 0));
            text = "[";
            for (int i = 0; i < panels; ++i) {
                const std::optional<std::wstring> panel = panelText(child, i);
                text += (i ? ", " : "") + (panel ? json(*panel) : std::string("null"));
            }
            text += "]";
        }
        std::printf("%s\n  {\"class\": %s, \"text\": %s, \"rect\": %s, \"visible\": %s, \"focused\": %s}", first ? "" : ",",
                    json(kind).c_str(), text.c_str(), json(screenRect(child)).c_str(),
                    IsWindowVisible(child) ? "true" : "false", child == thread.hwndFocus ? "true" : "false");
        first = false;
    }
    std::printf("],\n");
    HWND list = titleList(form);
    const int count = list ? int(SendMessageW(list, LB_GETCOUNT, 0, 0)) : -1;
    std::printf(" \"titles\": {\"count\": %d, \"selected\": %d, \"top\": %d, \"first\": %s, \"last\": %s}}\n", count,
                list ? int(SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1,
                list ? int(SendMessageW(list, LB_GETTOPINDEX, 0, 0)) : -1, json(list ? rowText(list, 0) : L"").c_str(),
                json(list ? rowText(list, count - 1) : L"").c_str());
    return 0;
}

int item(int row)
{
    HWND form = mainWindow();
    HWND list = form ? titleList(form) : nullptr;
    RECT r;
    if (!list || SendMessageW(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return 1;
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT *>(&r), 2);
    std::printf("{\"rect\": %s, \"text\": %s}\n", json(r).c_str(), json(rowText(list, row)).c_str());
    return 0;
}

// The rectangles of a control's parts, asked one after another until one is missing.
std::string partRects(HWND control, UINT message)
{
    std::string list = "[";
    for (int part = 0; control; ++part) {
        const std::optional<RECT> r = partRect(control, message, part);
        if (!r)
            break;
        list += (part ? ", " : "") + json(*r);
    }
    return list + "]";
}

int parts()
{
    HWND form = mainWindow();
    if (!form)
        return 1;
    HWND tabs = nullptr;
    HWND bar = nullptr;
    for (HWND child : descendants(form)) {
        if (classOf(child) == WC_TABCONTROLW)
            tabs = child;
        else if (classOf(child) == STATUSCLASSNAMEW)
            bar = child;
    }
    std::printf("{\"tabs\": %s, \"panels\": %s}\n", partRects(tabs, TCM_GETITEMRECT).c_str(),
                partRects(bar, SB_GETRECT).c_str());
    return 0;
}

BOOL CALLBACK collectBox(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && classOf(window) == L"#32770")
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}

int boxes()
{
    std::vector<HWND> found;
    EnumWindows(collectBox, reinterpret_cast<LPARAM>(&found));
    std::printf("[");
    for (size_t i = 0; i < found.size(); ++i) {
        HWND button = FindWindowExW(found[i], nullptr, L"Button", nullptr);
        RECT client;
        GetClientRect(found[i], &client);
        MapWindowPoints(found[i], nullptr, reinterpret_cast<POINT *>(&client), 2);
        std::printf("%s{\"caption\": %s, \"button\": %s, \"window\": %s, \"client\": %s, \"texts\": [", i ? ", " : "",
                    json(textOf(found[i])).c_str(), json(button ? screenRect(button) : RECT {}).c_str(),
                    json(screenRect(found[i])).c_str(), json(client).c_str());
        bool first = true;
        for (HWND child : descendants(found[i])) {
            if (textOf(child).empty() || classOf(child) == L"Button")
                continue;
            std::printf("%s%s", first ? "" : ", ", json(textOf(child)).c_str());
            first = false;
        }
        bool icon = false;
        for (HWND child : descendants(found[i]))
            icon = icon || (classOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON);
        std::printf("], \"icon\": %s, \"active\": %s}", icon ? "true" : "false",
                    GetForegroundWindow() == found[i] ? "true" : "false");
    }
    std::printf("]\n");
    return found.empty() ? 1 : 0;
}

HWND findBox()
{
    return FindWindowW(L"VintrelFindBox", nullptr);
}

HWND findBoxChild(const wchar_t *cls, int nth = 0)
{
    for (HWND child : descendants(findBox())) {
        if (_wcsicmp(classOf(child).c_str(), cls) == 0 && nth-- == 0)
            return child;
    }
    return nullptr;
}

int find()
{
    HWND box = findBox();
    HWND list = findBoxChild(L"ListBox");
    if (!box || !list)
        return 1;
    std::printf("{\"visible\": %s, \"edit\": %s, \"count\": %s, \"rows\": [", IsWindowVisible(box) ? "true" : "false",
                json(textOf(findBoxChild(L"Edit"))).c_str(), json(textOf(findBoxChild(L"Static", 1))).c_str());
    const int rows = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        std::printf("%s%s", row ? ", " : "", json(rowText(list, row)).c_str());
    std::printf("], \"rects\": [");
    for (int row = 0; row < rows; ++row) {
        RECT r {};
        SendMessageW(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT *>(&r), 2);
        std::printf("%s%s", row ? ", " : "", json(r).c_str());
    }
    HWND edit = findBoxChild(L"Edit");
    std::printf("], \"selected\": %d, \"editRect\": %s, \"listRect\": %s}\n", int(SendMessageW(list, LB_GETCURSEL, 0, 0)),
                json(edit ? screenRect(edit) : RECT {}).c_str(), json(screenRect(list)).c_str());
    return 0;
}

int menu()
{
    HWND window = FindWindowW(L"#32768", nullptr);
    if (!window || !IsWindowVisible(window))
        return 1;
    auto *entries = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    const int count = entries ? GetMenuItemCount(entries) : -1;
    std::printf("{\"rect\": %s, \"items\": ", json(screenRect(window)).c_str());
    // Wine keeps a menu's entries in the process that made it: there they are unreadable.
    if (count < 0) {
        std::printf("null}\n");
        return 0;
    }
    std::printf("[");
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] {};
        GetMenuStringW(entries, UINT(i), text, 128, MF_BYPOSITION);
        const UINT state = GetMenuState(entries, UINT(i), MF_BYPOSITION);
        std::printf("%s{\"text\": %s, \"enabled\": %s}", i ? ", " : "", json(text).c_str(),
                    state & (MF_GRAYED | MF_DISABLED) ? "false" : "true");
    }
    std::printf("]}\n");
    return 0;
}

int type(const wchar_t *text)
{
    HWND edit = findBoxChild(L"Edit");
    return edit && SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"state")
        return state();
    if (command == L"item" && argc > 2)
        return item(_wtoi(argv[2]));
    if (command == L"parts")
        return parts();
    if (command == L"boxes")
        return boxes();
    if (command == L"find")
        return find();
    if (command == L"menu")
        return menu();
    if (command == L"type" && argc > 2)
        return type(argv[2]);
    if (command == L"hold") {
        CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        return 0;
    }
    std::fprintf(stderr, "usage: probe state | item ROW | boxes | menu | find | type TEXT | hold\n");
    return 2;
}
