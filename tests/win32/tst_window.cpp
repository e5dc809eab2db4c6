// The real main window in this process, with the system's browser control: a selection
// switches Silent on and asks the control for the story file beside the program, a page's
// request for a new window is refused by the program's handler, and the position is saved
// in the ANSI code page.
#include "Check.h"
#include "NewWindowRequest.h"
#include "SkinService.h"
#include "Unit1.h"

#include <cstdlib>
#include <functional>
#include <iterator>

namespace {

std::wstring wide(const String &text)
{
    return std::wstring(text.begin(), text.end());
}

// The program directory of this test: a folder named with Chinese characters and a blank.
String programDir()
{
    wchar_t temporary[MAX_PATH];
    const std::wstring folder = std::wstring(temporary, GetTempPathW(MAX_PATH, temporary)) + L"寓言 窗口 "
        + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return String(folder.begin(), folder.end());
}

std::string fileBytes(const String &path)
{
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[64];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

// What the list control tells its parent when the user selects a row.
void selectAsUser(TListBox &list, int row)
{
    SendMessageW(list.Handle(), LB_SETCURSEL, WPARAM(row), 0);
    SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Handle()), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
}

// A small window of its own: a list of two rows on the one page of a page control that is
// hidden. The controls on a hidden container lay themselves out and fill themselves with it.
const TLayoutProperty hiddenPagesProperties[] = {{"ClientWidth", "200"}, {"ClientHeight", "150"}};
const TLayoutProperty pageControlProperties[] = {{"Visible", "False"}, {"Width", "200"}, {"Height", "150"}};
const TLayoutProperty rowsProperties[] = {{"Width", "100"}, {"Height", "80"}, {"Items", "甲\n乙"}};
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
        static const TPublished published({PublishedField("Rows", &THiddenPages::Rows)}, {});
        LoadLayout(hiddenPagesLayout, published);
    }
    TListBox *Rows = nullptr;
};

// The colour the screen shows at a point, once it is the expected one; the last one seen else.
COLORREF screenColourOnce(POINT at, COLORREF expected)
{
    COLORREF seen = CLR_INVALID;
    check::pumpUntil([&] {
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
    info.cbSize = sizeof info;
    CHECK(GetScrollBarInfo(window, OBJID_VSCROLL, &info));
    return info;
}

} // namespace

int wmain()
{
    TApplication application("");
    check::run("the application object is the program's from its construction", [&] { CHECK(Application == &application); });
    const String dir = programDir();
    application.SetExeNameForTesting(dir + u"\\Vintrel.exe");
    std::vector<String> boxes;
    application.SetErrorBox([&](const String &, const String &message) { boxes.push_back(message); });
    application.Initialize();
    application.SetTitle(u"Vintrel");
    application.CreateForm(Form1);
    Form1->Show();

    std::vector<String> targets;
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
        const int middleX = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2;
        const int middleY = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2;
        CHECK(std::abs((frame.left + frame.right) / 2 - middleX) <= 1);
        CHECK(std::abs((frame.top + frame.bottom) / 2 - middleY) <= 1);
    });
    check::run("a selection switches Silent on and asks for the story beside the program", [&] {
        selectAsUser(*Form1->ListBox_Name, 5);
        CHECK(check::pumpUntil([&] { return !targets.empty(); }));
        CHECK_EQUAL(targets.empty() ? String() : targets.back(), dir + u"\\txt\\104.html");
        CHECK_EQUAL(Form1->WebBrowser1->Silent(), true);
        CHECK_EQUAL(fileBytes(dir + u"\\浏览记录.txt"), std::string("5"));
    });
    check::run("the last title asks for its own story", [&] {
        targets.clear();
        selectAsUser(*Form1->ListBox_Name, 630);
        CHECK(check::pumpUntil([&] { return !targets.empty(); }));
        CHECK_EQUAL(targets.empty() ? String() : targets.back(), dir + u"\\txt\\99.html");
        CHECK_EQUAL(fileBytes(dir + u"\\浏览记录.txt"), std::string("630"));
    });
    check::run("a page's request for a new window is refused", [&] {
        BrowserSite *site = BrowserSite::FromWindow(GetWindow(Form1->WebBrowser1->Handle(), GW_CHILD));
        CHECK(site != nullptr);
        if (site)
            CHECK_EQUAL(requestNewWindow(*site), VARIANT_TRUE);
    });
    // The title list in the skin's look: its frame, its rows and its scroll bar, over the
    // system's own list whose places and behaviour stay as they are.
    HWND titles = Form1->ListBox_Name->Handle();
    HDC screen = GetDC(nullptr);
    const TSkin *skin = SharedSkin(Form1->SkinData1->SkinStream(), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    CHECK(skin != nullptr);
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
        CHECK_EQUAL(client.right, frame.right - frame.left - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL));
        CHECK_EQUAL(client.bottom, frame.bottom - frame.top - 2 * GetSystemMetrics(SM_CYEDGE));
    });
    check::run("the title list's frame is the skin's line, darker while the list holds the focus", [&] {
        if (!skin)
            return;
        RECT frame {};
        GetWindowRect(titles, &frame);
        const POINT line {frame.left, (frame.top + frame.bottom) / 2};
        const POINT inside {frame.left + 1, line.y};
        SetFocus(titles);
        CHECK_EQUAL(screenColourOnce(line, skin->Colour("List", "FocusBorder")), skin->Colour("List", "FocusBorder"));
        CHECK_EQUAL(screenColourOnce(inside, skin->Colour("List", "Background")), skin->Colour("List", "Background"));
        SetFocus(Form1->Button1->Handle());
        CHECK_EQUAL(screenColourOnce(line, skin->Colour("List", "Border")), skin->Colour("List", "Border"));
    });
    check::run("a selected title shows the skin's selection, the rows beside it the list's ground", [&] {
        if (!skin)
            return;
        SendMessageW(titles, LB_SETTOPINDEX, 0, 0);
        selectAsUser(*Form1->ListBox_Name, 3);
        const auto rowEnd = [&](int row) {
            RECT place {};
            SendMessageW(titles, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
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
        const std::wstring before = wide(WindowTextOf(memo));
        SetWindowTextW(memo, L"1\r\n2\r\n3\r\n4\r\n5\r\n6");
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
            const LONG middle = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
            const COLORREF thumb = skin->Colour("ScrollBar", "Thumb");
            const COLORREF track = skin->Colour("ScrollBar", "Track");
            CHECK_EQUAL(screenColourOnce({x, middle}, thumb), thumb);
            if (bar.xyThumbTop - 1 >= bar.dxyLineButton)
                CHECK_EQUAL(screenColourOnce({x, bar.rcScrollBar.top + bar.xyThumbTop - 1}, track), track);
            const LONG length = bar.rcScrollBar.bottom - bar.rcScrollBar.top;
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
    TNotifyEvent listClick = Form1->ListBox_Name->OnClick;
    auto newWindow = Form1->WebBrowser1->OnNewWindow2;
    auto beforeNavigate = Form1->WebBrowser1->OnBeforeNavigate2;
    BrowserSite *site = BrowserSite::FromWindow(GetWindow(Form1->WebBrowser1->Handle(), GW_CHILD));
    const auto throwing = [](TObject *) { throw Exception(u"测试"); };
    const Throwing throwingCases[] = {
        {"the window's procedure: a button", [&] { Form1->Button1->OnClick = throwing; },
         [&] { SendMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0); }, [&] { Form1->Button1->OnClick = nullptr; }},
        {"a page's procedure: a list's selection", [&] { Form1->ListBox_Name->OnClick = throwing; },
         [&] { selectAsUser(*Form1->ListBox_Name, 3); }, [&] { Form1->ListBox_Name->OnClick = listClick; }},
        {"a subclass procedure: a title found by typing", [&] { Form1->ListBox_Name->OnClick = throwing; },
         [&] { SendMessageW(Form1->ListBox_Name->Handle(), WM_CHAR, L'神', 0); },
         [&] { Form1->ListBox_Name->OnClick = listClick; }},
        {"a method of the control's site: a new window", [&] {
             Form1->WebBrowser1->OnNewWindow2 = [](TObject *, IDispatch **, bool &) { throw Exception(u"测试"); };
         },
         [&] { CHECK_EQUAL(site ? requestNewWindow(*site) : VARIANT_FALSE, VARIANT_TRUE); },
         [&] { Form1->WebBrowser1->OnNewWindow2 = newWindow; }},
        {"a method of the control's site: a navigation", [&] {
             Form1->WebBrowser1->OnBeforeNavigate2 = [](TObject *, const String &) { throw Exception(u"测试"); };
         },
         [&] { selectAsUser(*Form1->ListBox_Name, 7); check::pumpUntil([&] { return !boxes.empty(); }); },
         [&] { Form1->WebBrowser1->OnBeforeNavigate2 = beforeNavigate; }},
    };
    for (const Throwing &entry : throwingCases) {
        check::run(entry.name, [&] {
            boxes.clear();
            entry.arrange();
            entry.trigger();
            entry.restore();
            CHECK_EQUAL(boxes.size(), size_t(1));
            CHECK_EQUAL(boxes.empty() ? String() : boxes.back(), String(u"测试"));
            CHECK(IsWindow(Form1->Handle()));
            CHECK_EQUAL(SendMessageW(Form1->ListBox_Name->Handle(), LB_GETCOUNT, 0, 0), LRESULT(631));
        });
    }
    check::run("an error box that fails itself leaves the window going on", [&] {
        application.SetErrorBox([](const String &, const String &) { throw Exception(u"box"); });
        Form1->Button1->OnClick = throwing;
        SendMessageW(Form1->Button1->Handle(), BM_CLICK, 0, 0);
        Form1->Button1->OnClick = nullptr;
        application.SetErrorBox([&](const String &, const String &message) { boxes.push_back(message); });
        CHECK(IsWindow(Form1->Handle()));
        CHECK_EQUAL(SendMessageW(Form1->ListBox_Name->Handle(), LB_GETCOUNT, 0, 0), LRESULT(631));
    });
    check::run("a list on a hidden page control has its rows and its selection in its window", [] {
        THiddenPages form;
        form.DoCreate();
        form.Show();
        CHECK(form.Rows != nullptr && form.Rows->Handle() != nullptr);
        if (!form.Rows || !form.Rows->Handle())
            return;
        CHECK(!IsWindowVisible(form.Rows->Handle()));
        CHECK_EQUAL(SendMessageW(form.Rows->Handle(), LB_GETCOUNT, 0, 0), LRESULT(2));
        form.Rows->SetSelected(1, true);
        CHECK_EQUAL(form.Rows->ItemIndex(), 1);
        CHECK_EQUAL(SendMessageW(form.Rows->Handle(), LB_GETCURSEL, 0, 0), LRESULT(1));
    });
    check::run("the browser control is released while the windows that hold it exist", [&] {
        CHECK(Form1->WebBrowser1->ControlOpen());
        DestroyWindow(Form1->PageControl1->Handle());
        CHECK(!Form1->WebBrowser1->ControlOpen());
    });
    DeleteFileW(wide(dir + u"\\浏览记录.txt").c_str());
    RemoveDirectoryW(wide(dir).c_str());
    return check::failures();
}
