// The real main window in this process, with the system's browser control: a selection
// switches Silent on and asks the control for the story file beside the program, a page's
// request for a new window is refused by the program's handler, the position is saved
// in the ANSI code page, and the page keys switch pages from wherever the focus is.
#include "Check.h"
#include "NewWindowRequest.h"
#include "SkinCaption.h"
#include "SkinService.h"
#include "SkinSystemMenu.h"
#include "Unit1.h"

#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <thread>

namespace {

// Copies the String's code units one by one into a std::wstring for the W functions of the system.
// Text built from u"" literals keeps every unit unchanged, because wchar_t on Windows holds 16
// bits.
std::wstring wide(const String &text)
{
    return std::wstring(text.begin(), text.end());
}

// The program directory of this test: a folder named with Chinese characters and a blank.
String programDir()
{
    wchar_t temporary[MAX_PATH];
    // GetTempPathW returns the length it wrote, so the wstring takes exactly the path, which ends
    // in a backslash. The process id keeps two runs of the test from sharing one folder or one
    // history file.
    const std::wstring folder = std::wstring(temporary, GetTempPathW(MAX_PATH, temporary)) + L"寓言 窗口 "
        + std::to_wstring(GetCurrentProcessId());
    // A folder that already exists makes this call fail, and that failure is ignored, so the
    // folder is used either way.
    CreateDirectoryW(folder.c_str(), nullptr);
    return String(folder.begin(), folder.end());
}

// Reads at most 64 bytes, which is enough for the short history file. A file that won't open gives
// the text "(missing)", so a failed comparison prints a visible difference.
std::string fileBytes(const String &path)
{
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[64];
    DWORD got = 0;
    // If the read fails, got stays 0 and the result is an empty string.
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

// What the list control tells its parent when the user selects a row.
void selectAsUser(TListBox &list, int row)
{
    // LB_SETCURSEL changes the selection without notifying anyone, so the LBN_SELCHANGE that a
    // real click would send is passed to the parent by hand, with the list's control id and
    // handle.
    SendMessageW(list.Handle(), LB_SETCURSEL, WPARAM(row), 0);
    SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Handle()), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
}

// A control's own drawing of itself, as the system asks for it when printing the window.
class TPrinted
{
public:
    // Gives the window a 32-bit DIB section the size of its client area, through a memory DC, and
    // lets it paint itself there with WM_PRINTCLIENT. Pixel then reads that bitmap, so no window
    // over it on the screen changes the result.
    explicit TPrinted(HWND window)
    {
        RECT area {};
        GetClientRect(window, &area);
        width_ = area.right;
        height_ = area.bottom;
        BITMAPINFO info {};
        // The negative height makes the rows run top-down, so Pixel(x, 0) is the top row of the
        // client area.
        info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The DC's old bitmap is kept so the destructor can select it back before it deletes this
        // one.
        previous_ = SelectObject(dc_, bitmap_);
        SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc_), PRF_CLIENT);
    }
    ~TPrinted()
    {
        // The bitmap is selected out of the DC before DeleteObject, because GDI does not delete a
        // bitmap that is still selected into a DC.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would delete the same DC and bitmap a second time, so copying is ruled out.
    TPrinted(const TPrinted &) = delete;
    TPrinted &operator=(const TPrinted &) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    HDC Dc() const { return dc_; }

private:
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// The darkest pixel of an area: where a dark text is fully inked.
COLORREF darkest(HDC dc, const RECT &area)
{
    // Starts from white and keeps any pixel with a smaller R+G+B sum. An empty area therefore
    // returns white, and among equally dark pixels the first in row order wins. For example,
    // (10,10,10) with sum 30 beats (0,0,40) with sum 40.
    COLORREF found = RGB(255, 255, 255);
    const auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (sum(GetPixel(dc, x, y)) < sum(found))
                found = GetPixel(dc, x, y);
        }
    }
    return found;
}

// The darkest pixel of an area of a window as it shows on the screen.
COLORREF darkestShown(HWND window, const RECT &area)
{
    // Borrows the window's own DC, so the area is in client coordinates and the pixels are the
    // ones shown. The DC is released before returning.
    HDC dc = GetDC(window);
    const COLORREF found = darkest(dc, area);
    ReleaseDC(window, dc);
    return found;
}

// The same colour, give or take the rounding of a gradient.
bool closeColour(COLORREF a, COLORREF b)
{
    // Each channel may differ by up to 6. RGB(100,150,200) against RGB(105,144,200) differs by 5,
    // 6 and 0 and passes, while a red of 107 would fail. The BYTE channels are promoted to int
    // before subtracting, so std::abs sees negative differences.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 6 && std::abs(GetGValue(a) - GetGValue(b)) <= 6
        && std::abs(GetBValue(a) - GetBValue(b)) <= 6;
}

// A small window of its own: a list of two rows on the one page of a page control that is
// hidden. The controls on a hidden container lay themselves out and fill themselves with it.
const TLayoutProperty hiddenPagesProperties[] = {{"ClientWidth", "200"}, {"ClientHeight", "150"}};
// The page control starts hidden, so every control on it is created under a container that is not
// visible.
const TLayoutProperty pageControlProperties[] = {{"Visible", "False"}, {"Width", "200"}, {"Height", "150"}};
// The two rows of the list are separated by a newline in the Items value.
const TLayoutProperty rowsProperties[] = {{"Width", "100"}, {"Height", "80"}, {"Items", "甲\n乙"}};
// Read together with the comment above, each component gives the index of its parent in this
// array. The tab sheet goes in the page control and the list goes on the sheet, while -1 puts the
// page control on the form itself.
const TLayoutComponent hiddenPagesComponents[] = {
    {"TPageControl", "Pages", -1, {pageControlProperties, std::size(pageControlProperties)}, {}},
    {"TTabSheet", "Page", 0, {}, {}},
    {"TListBox", "Rows", 1, {rowsProperties, std::size(rowsProperties)}, {}},
};
const TFormLayout hiddenPagesLayout {"HiddenPages", {hiddenPagesProperties, std::size(hiddenPagesProperties)}, {},
                                    {hiddenPagesComponents, std::size(hiddenPagesComponents)}};

class THiddenPages : public TForm
{
public:
    THiddenPages()
    {
        // The table is static, so one instance serves every THiddenPages. Its member pointer lets
        // LoadLayout store the list box it creates for "Rows" into the field below.
        static const TPublished published({PublishedField("Rows", &THiddenPages::Rows)}, {});
        LoadLayout(hiddenPagesLayout, published);
    }
    // The field stays null unless the layout fills it, and the test checks it before any use.
    TListBox *Rows = nullptr;
};

// A key pressed with the modifiers given, as the program's message loop hands it on: the
// window's keyboard rules first, then the focused control.
void press(TForm &form, WPARAM key, bool control, bool shift)
{
    // Saves the Ctrl and Shift bytes, then sets them to 0x80, the high bit that means "down" to
    // GetKeyState. This lets the form and the control read the modifiers as if they were really
    // held.
    BYTE keys[256] {};
    GetKeyboardState(keys);
    const BYTE before[] = {keys[VK_CONTROL], keys[VK_SHIFT]};
    keys[VK_CONTROL] = control ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // The message goes to whichever window has the focus, with a repeat count of 1 in lParam, like
    // a single key press.
    MSG message {GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    // PreTranslateMessage gets the first say. The message is translated and dispatched only if it
    // declines, which is the order a message loop follows.
    if (!form.PreTranslateMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Only the two modifier bytes are put back, so later presses and the real keyboard start from
    // their earlier state.
    keys[VK_CONTROL] = before[0];
    keys[VK_SHIFT] = before[1];
    SetKeyboardState(keys);
}

// The innermost window of the story view, where a click in the page leaves the focus.
HWND storyViewWindow(const TWebBrowser &view)
{
    HWND window = view.Handle();
    // Follows the first child at each level until there are none, and ends at the deepest window
    // under the browser control.
    while (HWND child = GetWindow(window, GW_CHILD))
        window = child;
    return window;
}

// A small window whose skin names a folder that is not built in: no skin, the system's frame.
const TLayoutProperty skinlessProperties[] = {{"ClientWidth", "200"}, {"ClientHeight", "150"}};
// The skin stream names a resource path that the layout turns on as an active skin.
const TLayoutProperty missingSkinProperties[] = {{"Active", "True"}, {"SkinStream", ":/skin/missing"}};
const TLayoutComponent skinlessComponents[] = {
    {"TSkinData", "Skin", -1, {missingSkinProperties, std::size(missingSkinProperties)}, {}},
};
const TFormLayout skinlessLayout {"Skinless", {skinlessProperties, std::size(skinlessProperties)}, {},
                                  {skinlessComponents, std::size(skinlessComponents)}};

class TSkinless : public TForm
{
public:
    // The form publishes no fields, so LoadLayout gets an empty table.
    TSkinless() { LoadLayout(skinlessLayout, TPublished({}, {})); }
};

SIZE clientSize(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    // A client rectangle always starts at 0,0, so its right and bottom are the width and height.
    return {client.right, client.bottom};
}

// How far the frame reaches into the window on each side.
RECT frameOf(HWND window)
{
    RECT area {}, client {};
    GetWindowRect(window, &area);
    GetClientRect(window, &client);
    // Maps the client rectangle's two corners to screen coordinates, so both rectangles are
    // measured from the same origin.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    // Gives the thickness of each side and not a rectangle. With the window at x 100..400 and the
    // client at 108..392, left and right are both 8.
    return {client.left - area.left, client.top - area.top, area.right - client.right, area.bottom - client.bottom};
}

bool sameRect(const RECT &a, const RECT &b)
{
    // EqualRect compares all four sides and returns a BOOL, which is turned into bool here.
    return EqualRect(&a, &b) != FALSE;
}

// The client area and frame of an error box that this thread shows, read while it is open and
// then closed with its button.
struct TBoxMeasure
{
    SIZE client {};
    RECT frame {};
};
// The pointer is thread_local so a box measured on another thread writes to that thread's measure.
// The timer callback runs on the thread that set the timer, so it reads the matching pointer.
thread_local TBoxMeasure *boxMeasure = nullptr;

// Looks among this thread's top-level windows for a visible window of the system dialog class
// "#32770", the one MessageBoxW creates. A box not yet shown is skipped, so a later tick finds it.
BOOL CALLBACK measureBox(HWND window, LPARAM)
{
    wchar_t name[16] {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    boxMeasure->client = clientSize(window);
    boxMeasure->frame = frameOf(window);
    // The IDOK is posted and not sent, so the box closes from its own modal loop after the
    // enumeration is done. Returning FALSE stops the enumeration at the first box found.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK lookForBox(HWND, UINT, UINT_PTR, DWORD)
{
    // Runs every 50 ms from inside the box's modal loop, because MessageBoxW does not return to
    // the caller while the box is open.
    EnumThreadWindows(GetCurrentThreadId(), measureBox, 0);
}

TBoxMeasure measureErrorBox()
{
    TBoxMeasure measure;
    // The pointer aims at this local only while the box is open. It is cleared after KillTimer, so
    // it never outlives measure.
    boxMeasure = &measure;
    // A timer with no window has its callback called through DispatchMessage, which MessageBoxW's
    // modal loop does for this thread.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, lookForBox);
    // MessageBoxW returns only after the posted IDOK closes the box, and by then measure holds the
    // sizes read while it was open.
    MessageBoxW(nullptr, L"目录的第二行缺少等号，无法展开。", L"Vintrel", MB_OK | MB_ICONERROR);
    KillTimer(nullptr, timer);
    boxMeasure = nullptr;
    return measure;
}

// Where the parts of the window's skinned frame lie; area: where the window lies.
TCaptionLayout captionLayoutOf(HWND window, const TSkin &skin, RECT &area)
{
    GetWindowRect(window, &area);
    // The layout is computed from the window's style and outer size, so its rectangles start at
    // the window's top-left. Callers add area.left and area.top to get screen points.
    return CaptionLayout(skin, DWORD(GetWindowLongW(window, GWL_STYLE)), {area.right - area.left, area.bottom - area.top});
}

std::vector<std::wstring> entriesOf(HMENU menu)
{
    std::vector<std::wstring> entries;
    // GetMenuItemCount returns -1 on failure, so the loop then never runs and the list stays
    // empty.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] {};
        GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
        const bool enabled = !(GetMenuState(menu, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
        // Each entry is "+" or "-" for enabled or greyed, followed by its text. A separator has no
        // text and becomes "+" alone, as in the expected lists below.
        entries.push_back(std::wstring(enabled ? L"+" : L"-") + text);
    }
    return entries;
}

// The colour the screen shows at a point, once it is the expected one; the last one seen else.
COLORREF screenColourOnce(POINT at, COLORREF expected)
{
    // Samples the screen pixel while pumping messages until it matches, which gives a repaint
    // after a change of state time to land. The last sample is returned, so a failed CHECK_EQUAL
    // shows the colour that was really there.
    COLORREF seen = CLR_INVALID;
    check::pumpUntil([&] {
        // The DC of the whole screen is used, so the point is in screen coordinates and the colour
        // is whatever is drawn on top there.
        HDC screen = GetDC(nullptr);
        seen = GetPixel(screen, at.x, at.y);
        ReleaseDC(nullptr, screen);
        return seen == expected;
    });
    return seen;
}

SCROLLBARINFO verticalBar(HWND window)
{
    SCROLLBARINFO info {};
    // GetScrollBarInfo requires cbSize to be set. On failure the CHECK reports it and the info
    // still comes back, with zeroed rectangles.
    info.cbSize = sizeof info;
    CHECK(GetScrollBarInfo(window, OBJID_VSCROLL, &info));
    return info;
}

} // namespace

int wmain()
{
    // The application object is built first, and the check confirms that the global Application
    // points at it.
    TApplication application("");
    check::run("the application object is the program's from its construction", [&] { CHECK(Application == &application); });
    const String dir = programDir();
    // The program's paths resolve against this executable name, so the story files and the history
    // file all live in the temporary folder.
    application.SetExeNameForTesting(dir + u"\\Vintrel.exe");
    std::vector<String> boxes;
    // Errors are collected as messages and not shown as modal boxes, and the later checks count
    // them.
    application.SetErrorBox([&](const String &, const String &message) { boxes.push_back(message); });
    application.Initialize();
    application.SetTitle(u"Vintrel");
    application.CreateForm(Form1);
    Form1->Show();

    std::vector<String> targets;
    // Every navigation's URL is recorded, and the tests read the latest one.
    Form1->WebBrowser1->OnBeforeNavigate2 = [&](TObject *, const String &url) { targets.push_back(url); };

    check::run("the window opens without an error and with nothing restored", [&] {
        CHECK(boxes.empty());
        CHECK_EQUAL(Form1->Caption(), String(u"Vintrel1.0.20131109"));
        CHECK_EQUAL(Form1->ListBox_Name->ItemIndex(), -1);
        CHECK_EQUAL(Form1->WebBrowser1->Silent(), false);
    });
    check::run("the hidden controls have their windows once the window is shown, and stay hidden", [&] {
        const TWinControl *hidden[] = {Form1->Edit_SoftVer, Form1->ListBoxPath, Form1->ListBox_List, Form1->Memo_Num,
                                       Form1->Button_Load};
        for (const TWinControl *control : hidden) {
            CHECK(control->Handle() != nullptr);
            CHECK(!IsWindowVisible(control->Handle()));
        }
        CHECK_EQUAL(WindowTextOf(Form1->Edit_SoftVer->Handle()), String(u"1.0.20131109"));
    });
    check::run("the window has the program's icon", [&] {
        CHECK(GetClassLongPtrW(Form1->Handle(), GCLP_HICON) != 0);
        CHECK(GetClassLongPtrW(Form1->Handle(), GCLP_HICONSM) != 0);
    });
    check::run("the window stands in the middle of the desktop", [&] {
        RECT frame {};
        GetWindowRect(Form1->Handle(), &frame);
        // The middle is taken over the virtual screen, which spans all monitors.
        const int middleX = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2;
        const int middleY = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2;
        // Halving in integers can lose a pixel, so one pixel of difference is allowed. For
        // example, a frame spanning 100..901 has its middle at 500.
        CHECK(std::abs((frame.left + frame.right) / 2 - middleX) <= 1);
        CHECK(std::abs((frame.top + frame.bottom) / 2 - middleY) <= 1);
    });
    HDC screen = GetDC(nullptr);
    // The skin is looked up from the form's skin stream and the screen's vertical dots per inch. A
    // null result means no skin, and every skin-dependent check below then returns early.
    const TSkin *skin = SharedSkin(Form1->SkinData1->SkinStream(), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    check::run("the skin's frame keeps the client area of the stored layout", [&] {
        CHECK(skin != nullptr);
        const SIZE client = clientSize(Form1->Handle());
        CHECK_EQUAL(client.cx, 798L);
        CHECK_EQUAL(client.cy, 611L);
        if (skin)
            CHECK(sameRect(frameOf(Form1->Handle()), FrameInsets(*skin)));
    });
    // The points come from the skin's caption layout, measured from the window's corner. Adding
    // area's origin makes them screen coordinates, which WM_NCHITTEST expects in lParam.
    check::run("each part of the frame answers the system's question of where the pointer is", [&] {
        if (!skin)
            return;
        RECT area {};
        const TCaptionLayout layout = captionLayoutOf(Form1->Handle(), *skin, area);
        const auto middle = [](const RECT &r) { return POINT {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
        // The point at the close button's x but on the caption's top row must answer HTCAPTION, so
        // only the button's own rectangle answers HTCLOSE. The borders and the corner answer
        // HTBORDER and no sizing code.
        const struct
        {
            const char *part;
            POINT at;
            LRESULT expected;
        } parts[] = {
            {"title", middle(layout.title), HTCAPTION},
            {"caption above a button", {middle(layout.close).x, layout.caption.top}, HTCAPTION},
            {"icon", middle(layout.icon), HTSYSMENU},
            {"minimise", middle(layout.minimize), HTMINBUTTON},
            {"close", middle(layout.close), HTCLOSE},
            {"left border", {0, middle(layout.window).y}, HTBORDER},
            {"top border", {middle(layout.window).x, 0}, HTBORDER},
            {"bottom right corner", {layout.window.right - 1, layout.window.bottom - 1}, HTBORDER},
            {"client", middle(layout.client), HTCLIENT},
        };
        for (const auto &part : parts) {
            const LRESULT hit = SendMessageW(Form1->Handle(), WM_NCHITTEST, 0,
                                             MAKELPARAM(area.left + part.at.x, area.top + part.at.y));
            // The part's name is printed before the check, so a failure says where the pointer
            // was.
            if (hit != part.expected)
                std::printf("  at the %s\n", part.part);
            CHECK_EQUAL(hit, part.expected);
        }
    });
    // Each style gets a hidden STATIC window, since the main window's style has WS_VISIBLE masked
    // out. The menu MakeSystemMenu builds for it is compared entry by entry, enabled state
    // included.
    check::run("the system menu names what the window can do now", [&] {
        struct
        {
            const char *window;
            DWORD style;
            std::vector<std::wstring> entries;
        } windows[] = {
            {"the main window", DWORD(GetWindowLongW(Form1->Handle(), GWL_STYLE)) & ~WS_VISIBLE,
             {L"-还原(&R)", L"+移动(&M)", L"-大小(&S)", L"+最小化(&N)", L"-最大化(&X)", L"+", L"+关闭(&C)\tAlt+F4"}},
            {"a box", WS_POPUP | WS_CAPTION | WS_SYSMENU, {L"+移动(&M)", L"+", L"+关闭(&C)\tAlt+F4"}},
            {"a window that maximises", WS_OVERLAPPEDWINDOW,
             {L"-还原(&R)", L"+移动(&M)", L"-大小(&S)", L"+最小化(&N)", L"+最大化(&X)", L"+", L"+关闭(&C)\tAlt+F4"}},
        };
        for (const auto &shown : windows) {
            // The window exists only so MakeSystemMenu has a style to read, and it is destroyed at
            // the end of the same pass.
            HWND window = CreateWindowExW(0, L"STATIC", L"", shown.style, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
            HMENU menu = MakeSystemMenu(window);
            const std::vector<std::wstring> entries = entriesOf(menu);
            if (entries != shown.entries)
                std::printf("  for %s\n", shown.window);
            CHECK(entries == shown.entries);
            MENUITEMINFOW entry {};
            entry.cbSize = sizeof entry;
            entry.fMask = MIIM_FTYPE;
            // Only the first entry's type is read, and it must be owner-drawn, meaning the skin
            // draws the menu and not the system.
            GetMenuItemInfoW(menu, 0, TRUE, &entry);
            CHECK(entry.fType & MFT_OWNERDRAW);
            DestroyMenu(menu);
            DestroyWindow(window);
        }
    });
    // The system box is measured on another thread and the skinned box on this one, and both must
    // have the same client area. The frames must differ, or the equal client sizes would prove
    // nothing about the skin.
    check::run("an error box keeps the client area the system gives it, in the skin's frame", [&] {
        TBoxMeasure plain;
        // A thread of its own has no skin: the system's frame.
        std::thread([&plain] { plain = measureErrorBox(); }).join();
        // On this thread the form's skin is in use, so the box gets the skin's frame.
        const TBoxMeasure skinned = measureErrorBox();
        CHECK(plain.client.cx > 0);
        CHECK_EQUAL(skinned.client.cx, plain.client.cx);
        CHECK_EQUAL(skinned.client.cy, plain.client.cy);
        if (skin)
            CHECK(sameRect(skinned.frame, FrameInsets(*skin)));
        // The plain frame must differ from the skinned one, which shows the skin really replaced
        // the frame.
        CHECK(!sameRect(plain.frame, skinned.frame));
    });
    check::run("a caption button names itself while the pointer rests on it", [&] {
        if (!skin)
            return;
        RECT area {};
        const TCaptionLayout layout = captionLayoutOf(Form1->Handle(), *skin, area);
        // The middle of the close button in screen coordinates is where both the real cursor and
        // the message say the pointer rests.
        const POINT close {area.left + (layout.close.left + layout.close.right) / 2,
                           area.top + (layout.close.top + layout.close.bottom) / 2};
        SetCursorPos(close.x, close.y);
        SendMessageW(Form1->Handle(), WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(close.x, close.y));
        HWND tip = nullptr;
        // Walks every tooltip window until it finds a visible one owned by the form, pumping
        // messages so the tip has time to appear.
        CHECK(check::pumpUntil([&] {
            tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
            while (tip && !(IsWindowVisible(tip) && GetWindow(tip, GW_OWNER) == Form1->Handle()))
                tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr);
            return tip != nullptr;
        }));
        wchar_t text[32] {};
        TOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        tool.hwnd = Form1->Handle();
        tool.uId = 1;
        tool.lpszText = text;
        if (tip)
            SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        CHECK_EQUAL(std::wstring(text), std::wstring(L"Close"));
        // Once the pointer leaves the non-client area, the tip must be hidden, or have never been
        // found.
        SendMessageW(Form1->Handle(), WM_NCMOUSELEAVE, 0, 0);
        CHECK(!tip || !IsWindowVisible(tip));
    });
    check::run("a window whose skin yields nothing keeps the system's frame", [] {
        RECT frame {}, expected {0, 0, 200, 150};
        // On a thread of its own, where no other window's skin serves.
        std::thread([&] {
            TSkinless form;
            form.DoCreate();
            form.Show();
            frame = frameOf(form.Handle());
            // AdjustWindowRectEx grows the 200 by 150 client rectangle by the frame the system
            // gives this style. Left and top become negative, and right and bottom grow past 200
            // and 150.
            AdjustWindowRectEx(&expected, DWORD(GetWindowLongW(form.Handle(), GWL_STYLE)), FALSE,
                               DWORD(GetWindowLongW(form.Handle(), GWL_EXSTYLE)));
        }).join();
        // Turns the adjusted rectangle into side thicknesses. With the result {-8,-31,208,158},
        // the expected frame is 8, 31, 8, 8.
        CHECK(sameRect(frame, {-expected.left, -expected.top, expected.right - 200, expected.bottom - 150}));
    });
    check::run("a selection switches Silent on and asks for the story beside the program", [&] {
        // The row index and the story's file name differ, as row 5 gives 104 and row 630 gives 99,
        // so the name comes from the list's own data and not from its position.
        selectAsUser(*Form1->ListBox_Name, 5);
        // Waits with messages pumped until the browser reports a navigation.
        CHECK(check::pumpUntil([&] { return !targets.empty(); }));
        CHECK_EQUAL(targets.empty() ? String() : targets.back(), dir + u"\\txt\\104.html");
        CHECK_EQUAL(Form1->WebBrowser1->Silent(), true);
        // The history file holds the selected row's index as text, with nothing after it.
        CHECK_EQUAL(fileBytes(dir + u"\\浏览记录.txt"), std::string("5"));
    });
    check::run("the last title asks for its own story", [&] {
        // Cleared so that back() is this selection's request and not the earlier one.
        targets.clear();
        selectAsUser(*Form1->ListBox_Name, 630);
        CHECK(check::pumpUntil([&] { return !targets.empty(); }));
        CHECK_EQUAL(targets.empty() ? String() : targets.back(), dir + u"\\txt\\99.html");
        CHECK_EQUAL(fileBytes(dir + u"\\浏览记录.txt"), std::string("630"));
    });
    check::run("a page's request for a new window is refused", [&] {
        // The site is found from the browser control's first child window, the same one
        // storyViewWindow starts its walk from.
        BrowserSite *site = BrowserSite::FromWindow(GetWindow(Form1->WebBrowser1->Handle(), GW_CHILD));
        CHECK(site != nullptr);
        if (site)
            CHECK_EQUAL(requestNewWindow(*site), VARIANT_TRUE);
    });
    // The title list in the skin's look: its frame, its rows and its scroll bar, over the
    // system's own list whose places and behaviour stay as they are.
    HWND titles = Form1->ListBox_Name->Handle();
    // Moves the pointer to the screen's corner, away from the centred window, so no hover look
    // appears in the colours read below.
    SetCursorPos(0, 0);
    check::run("the skinned title list keeps its client area where the sunken edge and scroll bar leave it", [&] {
        RECT frame {};
        GetWindowRect(titles, &frame);
        RECT client {};
        GetClientRect(titles, &client);
        POINT origin {0, 0};
        ClientToScreen(titles, &origin);
        CHECK_EQUAL(origin.x - frame.left, LONG(GetSystemMetrics(SM_CXEDGE)));
        CHECK_EQUAL(origin.y - frame.top, LONG(GetSystemMetrics(SM_CYEDGE)));
        // The client width leaves out both sunken edges and the vertical scroll bar, while the
        // height leaves out only the two edges.
        CHECK_EQUAL(client.right, frame.right - frame.left - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL));
        CHECK_EQUAL(client.bottom, frame.bottom - frame.top - 2 * GetSystemMetrics(SM_CYEDGE));
    });
    check::run("the title list's frame is the skin's line, darker while the list holds the focus", [&] {
        if (!skin)
            return;
        RECT frame {};
        GetWindowRect(titles, &frame);
        // The list's leftmost column at mid-height is the frame line, and the pixel one step right
        // of it is the inside.
        const POINT line {frame.left, (frame.top + frame.bottom) / 2};
        const POINT inside {frame.left + 1, line.y};
        SetFocus(titles);
        CHECK_EQUAL(screenColourOnce(line, skin->Colour("List", "FocusBorder")), skin->Colour("List", "FocusBorder"));
        CHECK_EQUAL(screenColourOnce(inside, skin->Colour("List", "Background")), skin->Colour("List", "Background"));
        // Moving the focus to the exit button takes it from the list, so the line must change to
        // the plain border colour.
        SetFocus(Form1->Button1->Handle());
        CHECK_EQUAL(screenColourOnce(line, skin->Colour("List", "Border")), skin->Colour("List", "Border"));
    });
    check::run("a selected title shows the skin's selection, the rows beside it the list's ground", [&] {
        if (!skin)
            return;
        // Scrolls the list to the top so rows 3 and 4 are both on screen.
        SendMessageW(titles, LB_SETTOPINDEX, 0, 0);
        selectAsUser(*Form1->ListBox_Name, 3);
        const auto rowEnd = [&](int row) {
            RECT place {};
            SendMessageW(titles, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
            // Samples two pixels in from the row's right end, away from the text, where only the
            // ground or the selection shows.
            POINT at {place.right - 2, (place.top + place.bottom) / 2};
            ClientToScreen(titles, &at);
            return at;
        };
        CHECK_EQUAL(screenColourOnce(rowEnd(3), skin->Colour("List", "Selection")), skin->Colour("List", "Selection"));
        CHECK_EQUAL(screenColourOnce(rowEnd(4), skin->Colour("List", "Background")), skin->Colour("List", "Background"));
    });
    check::run("the memo, once shown, has the list's frame, ground and the skin's scroll bar", [&] {
        if (!skin)
            return;
        HWND memo = Form1->Memo_Num->Handle();
        // The memo's text is saved here and put back at the end, along with its hidden state, so
        // later checks see it as before.
        const std::wstring before = wide(WindowTextOf(memo));
        SetWindowTextW(memo, L"1\r\n2\r\n3\r\n4\r\n5\r\n6");
        // SWP_SHOWWINDOW both shows the memo and raises it, without moving or sizing it.
        SetWindowPos(memo, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        RECT frame {};
        GetWindowRect(memo, &frame);
        const COLORREF border = skin->Colour("List", "Border");
        CHECK_EQUAL(screenColourOnce({frame.left, (frame.top + frame.bottom) / 2}, border), border);
        RECT client {};
        GetClientRect(memo, &client);
        POINT corner {client.right - 2, client.bottom - 2};
        ClientToScreen(memo, &corner);
        CHECK_EQUAL(screenColourOnce(corner, skin->Colour("List", "Background")), skin->Colour("List", "Background"));
        const SCROLLBARINFO bar = verticalBar(memo);
        // The top row of the scroll bar, at its middle, lies on the upper arrow.
        const POINT arrow {(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2, bar.rcScrollBar.top};
        CHECK_EQUAL(screenColourOnce(arrow, skin->Colour("ScrollBar", "Arrow")), skin->Colour("ScrollBar", "Arrow"));
        ShowWindow(memo, SW_HIDE);
        SetWindowTextW(memo, before.c_str());
    });
    struct Scrolling
    {
        const char *name;
        UINT message;
        WPARAM wParam;
    };
    // Each entry scrolls the title list by a different route. WORD(-WHEEL_DELTA) in the high word
    // is one wheel notch toward the user, and 300 in the high word is the thumb position.
    const Scrolling scrollings[] = {
        {"a wheel turn", WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA))},
        {"a page down", WM_VSCROLL, SB_PAGEDOWN},
        {"the arrow down", WM_VSCROLL, SB_LINEDOWN},
        {"the thumb dragged", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300)},
        {"the thumb let go", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300)},
        {"the End key", WM_KEYDOWN, VK_END},
        {"the top row set", LB_SETTOPINDEX, 0},
    };
    for (const Scrolling &scrolling : scrollings) {
        check::run((std::string("the thumb is drawn where the system hit-tests it after ") + scrolling.name).c_str(), [&] {
            if (!skin)
                return;
            SendMessageW(titles, scrolling.message, scrolling.wParam, 0);
            const SCROLLBARINFO bar = verticalBar(titles);
            const LONG x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
            // xyThumbTop and xyThumbBottom are measured from the bar's top, so the thumb's middle
            // is offset from rcScrollBar.top.
            const LONG middle = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
            const COLORREF thumb = skin->Colour("ScrollBar", "Thumb");
            const COLORREF track = skin->Colour("ScrollBar", "Track");
            CHECK_EQUAL(screenColourOnce({x, middle}, thumb), thumb);
            // The pixel just above the thumb is checked as track only if it lies below the upper
            // arrow. With an arrow of 17 and a thumb starting at 17, row 16 is on the arrow and is
            // skipped.
            if (bar.xyThumbTop - 1 >= bar.dxyLineButton)
                CHECK_EQUAL(screenColourOnce({x, bar.rcScrollBar.top + bar.xyThumbTop - 1}, track), track);
            const LONG length = bar.rcScrollBar.bottom - bar.rcScrollBar.top;
            // The row at xyThumbBottom is checked as track only if it comes before the lower
            // arrow, which starts at length - dxyLineButton.
            if (bar.xyThumbBottom < length - bar.dxyLineButton)
                CHECK_EQUAL(screenColourOnce({x, bar.rcScrollBar.top + bar.xyThumbBottom}, track), track);
        });
    }
    // A handler that throws, reached through each kind of entry from the system: the error
    // box shows its message, the request it answered gets the safe answer, and the window
    // goes on taking messages.
    struct Throwing
    {
        const char *name;
        std::function<void()> arrange;
        std::function<void()> trigger;
        std::function<void()> restore;
    };
    // The list's click handler and the browser's handlers are saved, so each case's restore puts
    // back exactly what was there.
    TNotifyEvent listClick = Form1->ListBox_Name->OnClick;
    auto newWindow = Form1->WebBrowser1->OnNewWindow2;
    auto beforeNavigate = Form1->WebBrowser1->OnBeforeNavigate2;
    // The site is looked up once, and the new-window case checks it for null before use.
    BrowserSite *site = BrowserSite::FromWindow(GetWindow(Form1->WebBrowser1->Handle(), GW_CHILD));
    // Every throwing handler uses the same message, which the cases compare against the collected
    // boxes.
    const auto throwing = [](TObject *) { throw Exception(u"测试"); };
    // Each case installs a handler that throws, reaches it through a different entry from the
    // system, and then puts the old handler back.
    const Throwing throwingCases[] = {
        {"the window's procedure: a button", [&] { Form1->Button1->OnClick = throwing; },
         [&] { SendMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0); }, [&] { Form1->Button1->OnClick = nullptr; }},
        {"a page's procedure: a list's selection", [&] { Form1->ListBox_Name->OnClick = throwing; },
         [&] { selectAsUser(*Form1->ListBox_Name, 3); }, [&] { Form1->ListBox_Name->OnClick = listClick; }},
        {"a subclass procedure: a title found by typing", [&] { Form1->ListBox_Name->OnClick = throwing; },
         [&] { SendMessageW(Form1->ListBox_Name->Handle(), WM_CHAR, L'神', 0); },
         [&] { Form1->ListBox_Name->OnClick = listClick; }},
        {"a method of the control's site: a new window", [&] {
             // Even when the handler throws, the site must still answer VARIANT_TRUE, so the page
             // gets no new window.
             Form1->WebBrowser1->OnNewWindow2 = [](TObject *, IDispatch **, bool &) { throw Exception(u"测试"); };
         },
         [&] { CHECK_EQUAL(site ? requestNewWindow(*site) : VARIANT_FALSE, VARIANT_TRUE); },
         [&] { Form1->WebBrowser1->OnNewWindow2 = newWindow; }},
        {"a method of the control's site: a navigation", [&] {
             // The navigation is reported later, so the trigger pumps messages until the error box
             // has arrived.
             Form1->WebBrowser1->OnBeforeNavigate2 = [](TObject *, const String &) { throw Exception(u"测试"); };
         },
         [&] { selectAsUser(*Form1->ListBox_Name, 7); check::pumpUntil([&] { return !boxes.empty(); }); },
         [&] { Form1->WebBrowser1->OnBeforeNavigate2 = beforeNavigate; }},
    };
    for (const Throwing &entry : throwingCases) {
        check::run(entry.name, [&] {
            // The boxes are cleared first, so the count below holds only what this case produced.
            boxes.clear();
            entry.arrange();
            entry.trigger();
            entry.restore();
            // Exactly one box means the exception was reported once, at the entry where it left
            // the handler, and not again further out.
            CHECK_EQUAL(boxes.size(), size_t(1));
            CHECK_EQUAL(boxes.empty() ? String() : boxes.back(), String(u"测试"));
            CHECK(IsWindow(Form1->Handle()));
            // The title list still holds its 631 rows, so the error disturbed neither the window
            // nor its contents.
            CHECK_EQUAL(SendMessageW(Form1->ListBox_Name->Handle(), LB_GETCOUNT, 0, 0), LRESULT(631));
        });
    }
    check::run("an error box that fails itself leaves the window going on", [&] {
        // The error box itself throws, so the exception raised while reporting must also stop
        // short of the message loop.
        application.SetErrorBox([](const String &, const String &) { throw Exception(u"box"); });
        Form1->Button1->OnClick = throwing;
        SendMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0);
        Form1->Button1->OnClick = nullptr;
        // The collecting box is restored before the checks, so the boxes of later cases are
        // counted again.
        application.SetErrorBox([&](const String &, const String &message) { boxes.push_back(message); });
        CHECK(IsWindow(Form1->Handle()));
        CHECK_EQUAL(SendMessageW(Form1->ListBox_Name->Handle(), LB_GETCOUNT, 0, 0), LRESULT(631));
    });
    // A page key from a start page with the focus somewhere: the page it shows, and where the
    // focus is then (a control of the page that went leaves it to the tab row). They come after
    // the cases that count navigations: under Wine, the control whose page is shown again
    // loads its story once more.
    enum class Focus { TitleList, StoryView, TabRow, Exit };
    // Each case holds the start page, where the focus starts, the key and its modifiers, the page
    // that must show afterwards, and where the focus must end up.
    struct PageKeyCase
    {
        const char *name;
        int start;
        Focus focus;
        WPARAM key;
        bool control;
        bool shift;
        int page;
        Focus focusAfter;
    };
    const PageKeyCase pageKeyCases[] = {
        {"Ctrl+Tab in the title list shows About", 0, Focus::TitleList, VK_TAB, true, false, 1, Focus::TabRow},
        {"Ctrl+Tab in the story view shows About", 0, Focus::StoryView, VK_TAB, true, false, 1, Focus::TabRow},
        {"Ctrl+Tab on About goes round to the stories", 1, Focus::TabRow, VK_TAB, true, false, 0, Focus::TabRow},
        {"Ctrl+Shift+Tab on Exit goes back round", 1, Focus::Exit, VK_TAB, true, true, 0, Focus::Exit},
        {"Ctrl+Shift+Tab in the story view goes round", 0, Focus::StoryView, VK_TAB, true, true, 1, Focus::TabRow},
        {"Ctrl+PgDn on Exit shows About", 0, Focus::Exit, VK_NEXT, true, false, 1, Focus::Exit},
        {"Ctrl+PgUp on the tab row goes back", 1, Focus::TabRow, VK_PRIOR, true, false, 0, Focus::TabRow},
        {"Right on the tab row shows About", 0, Focus::TabRow, VK_RIGHT, false, false, 1, Focus::TabRow},
        {"Right on the last tab stays", 1, Focus::TabRow, VK_RIGHT, false, false, 1, Focus::TabRow},
        {"Left on the tab row goes back", 1, Focus::TabRow, VK_LEFT, false, false, 0, Focus::TabRow},
        {"Right in the title list moves no page", 0, Focus::TitleList, VK_RIGHT, false, false, 0, Focus::TitleList},
        {"Tab alone moves the focus, not the page", 0, Focus::TabRow, VK_TAB, false, false, 0, Focus::TitleList},
    };
    // Exit falls out of the switch and returns the exit button's window, the same one any unlisted
    // value would give.
    const auto focusWindow = [&](Focus focus) {
        switch (focus) {
        case Focus::TitleList:
            return Form1->ListBox_Name->Handle();
        case Focus::StoryView:
            return storyViewWindow(*Form1->WebBrowser1);
        case Focus::TabRow:
            return Form1->PageControl1->Handle();
        case Focus::Exit:
            break;
        }
        return Form1->Button1->Handle();
    };
    for (const PageKeyCase &c : pageKeyCases) {
        check::run(c.name, [&] {
            TPageControl &pages = *Form1->PageControl1;
            // The start page is chosen and the focus is checked, because SetFocus on a hidden
            // window fails and the case would then start from the wrong place.
            pages.SelectPage(c.start);
            CHECK(pages.ActivePage() == pages.Pages(c.start));
            SetFocus(focusWindow(c.focus));
            CHECK(GetFocus() == focusWindow(c.focus));
            press(*Form1, c.key, c.control, c.shift);
            CHECK(pages.ActivePage() == pages.Pages(c.page));
            // IsWindowVisible returns a BOOL, compared here as bool, and exactly one of the two
            // sheets must be visible.
            CHECK_EQUAL(IsWindowVisible(Form1->TabSheet1->Handle()) != FALSE, c.page == 0);
            CHECK_EQUAL(IsWindowVisible(Form1->TabSheet2->Handle()) != FALSE, c.page == 1);
            CHECK(GetFocus() == focusWindow(c.focusAfter));
        });
    }
    // Page 0 is shown again so the checks after this see the story page.
    Form1->PageControl1->SelectPage(0);
    check::run("the skin is active", [&] { CHECK(Form1->SkinData1->Active() && skin != nullptr); });
    check::run("a skinned push button is still a push button to the dialog manager and a screen reader", [&] {
        const HWND button = Form1->Button1->Handle();
        // The button is owner-drawn for the skin, yet WM_GETDLGCODE still has to report
        // push-button codes so that the dialog manager handles Enter and the default button as
        // usual.
        CHECK_EQUAL(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, LONG_PTR(BS_OWNERDRAW));
        CHECK_EQUAL(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
        // BM_SETSTYLE with a default push style only changes the code the button reports. The
        // style's type bits stay BS_OWNERDRAW, as the next check shows.
        SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
        CHECK_EQUAL(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
        CHECK_EQUAL(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, LONG_PTR(BS_OWNERDRAW));
        SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
        CHECK_EQUAL(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
        CHECK_EQUAL(WindowTextOf(button), String(u"退出"));
    });
    struct Press
    {
        const char *name;
        std::function<void(HWND)> press;
    };
    // Each way of pressing the button must fire OnClick exactly once.
    const Press presses[] = {
        {"BM_CLICK", [](HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }},
        {"Space", [](HWND button) {
             // The keys are sent straight to the button and not through press(), so no form-level
             // key handling takes part.
             SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
             SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
         }},
    };
    for (const Press &press : presses) {
        check::run((std::string("a skinned button takes ") + press.name).c_str(), [&] {
            int clicks = 0;
            // The counter is scoped to one case, and the handler is removed before the check.
            Form1->Button3->OnClick = [&](TObject *) { ++clicks; };
            press.press(Form1->Button3->Handle());
            Form1->Button3->OnClick = nullptr;
            CHECK_EQUAL(clicks, 1);
        });
    }
    // Each state of a button as the skin draws it: its gradient just inside the border at the
    // top and at the bottom, its border and its caption's ink.
    struct ButtonState
    {
        const char *name;
        std::function<void(HWND)> arrange;
        std::function<void(HWND)> restore;
        const char *top, *bottom, *border, *text;
    };
    // Each state names the skin's colour keys for the top and bottom of its gradient, its border
    // and its text. The pressed state uses one flat colour for both ends of the gradient.
    const ButtonState buttonStates[] = {
        {"normal", [](HWND) {}, [](HWND) {}, "Top", "Bottom", "Border", "Text"},
        {"hovered", [](HWND button) { SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); },
         [](HWND button) { SendMessageW(button, WM_MOUSELEAVE, 0, 0); }, "HoverTop", "HoverBottom", "HoverBorder", "Text"},
        {"pressed", [](HWND button) { SendMessageW(button, BM_SETSTATE, TRUE, 0); },
         [](HWND button) { SendMessageW(button, BM_SETSTATE, FALSE, 0); }, "Pressed", "Pressed", "PressedBorder", "Text"},
        {"disabled", [](HWND button) { EnableWindow(button, FALSE); }, [](HWND button) { EnableWindow(button, TRUE); },
         "Top", "Bottom", "Border", "DisabledText"},
    };
    for (const ButtonState &state : buttonStates) {
        check::run((std::string("a button drawn ") + state.name).c_str(), [&] {
            if (!skin)
                return;
            const HWND button = Form1->Button3->Handle();
            // The button is printed while the state holds, and the state is undone before any
            // check, so a failing check never leaves the button hovered, pressed or disabled.
            state.arrange(button);
            const TPrinted printed(button);
            state.restore(button);
            // At x equal to the corner radius, the rounded corner is past, so rows 1 and height-2,
            // just inside the border, show the gradient's two ends.
            const int inside = skin->Size("Button", "Radius");
            const int width = printed.Width();
            const int height = printed.Height();
            CHECK(closeColour(printed.Pixel(width / 2, 0), skin->Colour("Button", state.border)));
            CHECK(closeColour(printed.Pixel(width / 2, height - 1), skin->Colour("Button", state.border)));
            CHECK(closeColour(printed.Pixel(inside, 1), skin->Colour("Button", state.top)));
            CHECK(closeColour(printed.Pixel(inside, height - 2), skin->Colour("Button", state.bottom)));
            // The darkest pixel of the middle half is where the caption's ink is fully laid, since
            // the gradient is lighter than the text.
            CHECK(closeColour(darkest(printed.Dc(), {width / 4, height / 4, width * 3 / 4, height * 3 / 4}),
                       skin->Colour("Button", state.text)));
        });
    }
    check::run("a status panel given a new text shows it", [&] {
        if (!skin)
            return;
        const HWND bar = Form1->StatusBar1->Handle();
        RECT panel {};
        // Panel 1's rectangle is shrunk by a pixel on each side, so its border doesn't count as
        // text.
        SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&panel));
        InflateRect(&panel, -1, -1);
        const COLORREF ground = skin->Colour("StatusBar", "Background");
        const COLORREF ink = skin->Colour("StatusBar", "Text");
        // Before any text, the darkest pixel of the panel must be its ground. After SetText, the
        // check waits until the text's ink shows.
        CHECK(check::pumpUntil([&] { return closeColour(darkestShown(bar, panel), ground); }));
        Form1->StatusBar1->Panels(1)->SetText(u"测试");
        CHECK(check::pumpUntil([&] { return closeColour(darkestShown(bar, panel), ink); }));
        // The panel's text is cleared again, so the status bar is left as it was found.
        Form1->StatusBar1->Panels(1)->SetText(u"");
    });
    check::run("a list on a hidden page control has its rows and its selection in its window", [] {
        // The form lives only in this case, and LoadLayout builds its controls while the page
        // control is still hidden.
        THiddenPages form;
        form.DoCreate();
        form.Show();
        CHECK(form.Rows != nullptr && form.Rows->Handle() != nullptr);
        if (!form.Rows || !form.Rows->Handle())
            return;
        CHECK(!IsWindowVisible(form.Rows->Handle()));
        CHECK_EQUAL(SendMessageW(form.Rows->Handle(), LB_GETCOUNT, 0, 0), LRESULT(2));
        // SetSelected must reach the window, so LB_GETCURSEL reports the same row as ItemIndex.
        form.Rows->SetSelected(1, true);
        CHECK_EQUAL(form.Rows->ItemIndex(), 1);
        CHECK_EQUAL(SendMessageW(form.Rows->Handle(), LB_GETCURSEL, 0, 0), LRESULT(1));
    });
    check::run("the browser control is released while the windows that hold it exist", [&] {
        CHECK(Form1->WebBrowser1->ControlOpen());
        // Destroying the page control's window also destroys the browser's window under it, and
        // the control must be released by then.
        DestroyWindow(Form1->PageControl1->Handle());
        CHECK(!Form1->WebBrowser1->ControlOpen());
    });
    // RemoveDirectoryW removes only an empty folder, so the history file is deleted first. The
    // failure count becomes the process's exit code.
    DeleteFileW(wide(dir + u"\\浏览记录.txt").c_str());
    RemoveDirectoryW(wide(dir).c_str());
    return check::failures();
}
