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

// A control's own drawing of itself, as the system asks for it when printing the window.
class TPrinted
{
public:
    explicit TPrinted(HWND window)
    {
        RECT area {};
        GetClientRect(window, &area);
        width_ = area.right;
        height_ = area.bottom;
        BITMAPINFO info {};
        info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc_), PRF_CLIENT);
    }
    ~TPrinted()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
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
    HDC dc = GetDC(window);
    const COLORREF found = darkest(dc, area);
    ReleaseDC(window, dc);
    return found;
}

// The same colour, give or take the rounding of a gradient.
bool closeColour(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 6 && std::abs(GetGValue(a) - GetGValue(b)) <= 6
        && std::abs(GetBValue(a) - GetBValue(b)) <= 6;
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
    const TSkin *skin = SharedSkin(Form1->SkinData1->SkinStream(), [] {
        HDC screen = GetDC(nullptr);
        const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return dotsPerInch;
    }());
    check::run("the skin is active", [&] { CHECK(Form1->SkinData1->Active() && skin != nullptr); });
    check::run("a skinned push button is still a push button to the dialog manager and a screen reader", [&] {
        const HWND button = Form1->Button1->Handle();
        CHECK_EQUAL(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, LONG_PTR(BS_OWNERDRAW));
        CHECK_EQUAL(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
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
    const Press presses[] = {
        {"BM_CLICK", [](HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }},
        {"Space", [](HWND button) {
             SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
             SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
         }},
    };
    for (const Press &press : presses) {
        check::run((std::string("a skinned button takes ") + press.name).c_str(), [&] {
            int clicks = 0;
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
            state.arrange(button);
            const TPrinted printed(button);
            state.restore(button);
            const int inside = skin->Size("Button", "Radius");
            const int width = printed.Width();
            const int height = printed.Height();
            CHECK(closeColour(printed.Pixel(width / 2, 0), skin->Colour("Button", state.border)));
            CHECK(closeColour(printed.Pixel(width / 2, height - 1), skin->Colour("Button", state.border)));
            CHECK(closeColour(printed.Pixel(inside, 1), skin->Colour("Button", state.top)));
            CHECK(closeColour(printed.Pixel(inside, height - 2), skin->Colour("Button", state.bottom)));
            CHECK(closeColour(darkest(printed.Dc(), {width / 4, height / 4, width * 3 / 4, height * 3 / 4}),
                       skin->Colour("Button", state.text)));
        });
    }
    check::run("a status panel given a new text shows it", [&] {
        if (!skin)
            return;
        const HWND bar = Form1->StatusBar1->Handle();
        RECT panel {};
        SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&panel));
        InflateRect(&panel, -1, -1);
        const COLORREF ground = skin->Colour("StatusBar", "Background");
        const COLORREF ink = skin->Colour("StatusBar", "Text");
        CHECK(check::pumpUntil([&] { return closeColour(darkestShown(bar, panel), ground); }));
        Form1->StatusBar1->Panels(1)->SetText(u"测试");
        CHECK(check::pumpUntil([&] { return closeColour(darkestShown(bar, panel), ink); }));
        Form1->StatusBar1->Panels(1)->SetText(u"");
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
