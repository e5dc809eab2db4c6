// The find box on Windows: a popup owned by the main window, with an edit, a line that says
// what was found and an owner-drawn list of the results. Its keys, and Ctrl+F and F3 in the
// main window, are taken from the thread's messages by a hook before the window's own
// keyboard rules see them, so that the window's code stays as it is.
#include "FindBox.h"

#include "FindBoxText.h"
#include "Forms.h"
#include "Palette.h"
#include "StdCtrls.h"
#include "StorySearch.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {


const wchar_t *const boxClass = L"VintrelFindBox";

// The box's size in lines of the window's font, and its distance from the window's top.
constexpr int widthInLines = 24;
constexpr int heightInLines = 17;
constexpr int topInLines = 2;

class FindBox
{
public:
    FindBox(TForm &form, TListBox &titles, const TListBox &keys) : form_(form), titles_(titles), keys_(keys) { }
    ~FindBox();
    FindBox(const FindBox &) = delete;
    FindBox &operator=(const FindBox &) = delete;

    // Takes the message when it is one of the box's keys; true when it has been handled.
    bool Take(const MSG &message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void create();
    void open();
    void close(bool focusBack);
    void showResults();
    void choose(int result);
    void drawResult(const DRAWITEMSTRUCT &item) const;
    void drawMarked(HDC dc, RECT rect, const String &text, const SearchMark &marked, bool selected) const;
    bool visible() const { return box_ && IsWindowVisible(box_); }

    TForm &form_;
    TListBox &titles_;
    const TListBox &keys_;
    std::optional<StorySearch> search_;
    std::vector<FoundStory> found_;
    HWND box_ = nullptr;
    HWND edit_ = nullptr;
    HWND count_ = nullptr;
    HWND list_ = nullptr;
    HWND focusBefore_ = nullptr;
    HFONT font_ = nullptr;
    HFONT bold_ = nullptr;
    HBRUSH paperBrush_ = nullptr;
    int line_ = 16;
};

std::unique_ptr<FindBox> theBox;
HHOOK hook = nullptr;

LRESULT CALLBACK takeMessage(int code, WPARAM removed, LPARAM lParam)
{
    if (code == HC_ACTION && removed == PM_REMOVE && theBox) {
        MSG &message = *reinterpret_cast<MSG *>(lParam);
        bool taken = false;
        DeliverEvent([&] { taken = theBox->Take(message); });
        if (taken)
            message.message = WM_NULL;
    }
    return CallNextHookEx(hook, code, removed, lParam);
}

FindBox::~FindBox()
{
    if (box_)
        DestroyWindow(box_);
    DeleteObject(bold_);
    DeleteObject(paperBrush_);
}

bool FindBox::Take(const MSG &message)
{
    const bool inBox = visible() && (message.hwnd == box_ || IsChild(box_, message.hwnd));
    if (message.message == WM_LBUTTONUP && inBox && message.hwnd == list_) {
        const LRESULT at = SendMessageW(list_, LB_ITEMFROMPOINT, 0, message.lParam);
        if (HIWORD(at) == 0)
            choose(LOWORD(at));
        // The list still gets the release, which ends the capture its press began.
        return false;
    }
    if (message.message != WM_KEYDOWN)
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool findKey = (message.wParam == 'F' && control && !alt) || (message.wParam == VK_F3 && !control && !alt);
    const HWND window = form_.Handle();
    if (findKey && (inBox || message.hwnd == window || IsChild(window, message.hwnd))) {
        open();
        return true;
    }
    if (!inBox)
        return false;
    switch (message.wParam) {
    case VK_ESCAPE:
        close(true);
        return true;
    case VK_RETURN:
        choose(int(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
        return true;
    case VK_TAB:
        // The focus stays in the box until it is closed.
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // The arrows move through the results while the caret stays in the edit.
        if (message.hwnd == edit_) {
            SendMessageW(list_, WM_KEYDOWN, message.wParam, message.lParam);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void FindBox::create()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = boxClass;
    RegisterClassExW(&windowClass);

    font_ = reinterpret_cast<HFONT>(SendMessageW(titles_.Handle(), WM_GETFONT, 0, 0));
    LOGFONTW bold {};
    GetObjectW(font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT), sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&bold);
    paperBrush_ = CreateSolidBrush(PaletteColour(TPaletteRole::Window));
    HDC dc = GetDC(titles_.Handle());
    HGDIOBJ before = SelectObject(dc, font_);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(titles_.Handle(), dc);
    line_ = metrics.tmHeight + metrics.tmExternalLeading;

    const String title = FindBoxText::editName;
    box_ = CreateWindowExW(WS_EX_TOOLWINDOW, boxClass, Wide(title), WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                           widthInLines * line_, heightInLines * line_, form_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(box_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const int margin = line_ / 2;
    const int width = widthInLines * line_ - 2 * margin;
    const int labelWidth = 5 * line_;
    // The label names the edit for screen readers; the count line, the list.
    const auto child = [&](const wchar_t *cls, const String &text, DWORD style, DWORD exStyle, int x, int y, int w, int h) {
        HWND window = CreateWindowExW(exStyle, cls, Wide(text), WS_CHILD | WS_VISIBLE | style, x, y, w, h, box_, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        SendMessageW(window, WM_SETFONT, WPARAM(font_), FALSE);
        return window;
    };
    const int editHeight = line_ + line_ / 2;
    child(L"STATIC", FindBoxText::editName, SS_LEFT | SS_CENTERIMAGE, 0, margin, margin, labelWidth, editHeight);
    edit_ = child(L"EDIT", String(), ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, margin + labelWidth, margin,
                  width - labelWidth, editHeight);
    SendMessageW(edit_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(Wide(String(FindBoxText::editHint))));
    const int countTop = margin + editHeight + margin / 2;
    count_ = child(L"STATIC", FindBoxText::listName, SS_LEFT | SS_NOPREFIX, 0, margin, countTop, width, line_);
    const int listTop = countTop + line_ + margin / 2;
    list_ = child(L"LISTBOX", FindBoxText::listName,
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                  margin, listTop, width, heightInLines * line_ - listTop - margin);
}

void FindBox::open()
{
    if (!box_)
        create();
    if (!visible()) {
        const HWND focus = GetFocus();
        focusBefore_ = IsChild(form_.Handle(), focus) ? focus : nullptr;
        // The lists are complete once start-up has run; the search is made on first use.
        if (!search_)
            search_.emplace(StoriesOfTitleList(*titles_.Items(), *keys_.Items()));
        RECT client;
        GetClientRect(form_.Handle(), &client);
        POINT origin {(client.right - widthInLines * line_) / 2, topInLines * line_};
        ClientToScreen(form_.Handle(), &origin);
        SetWindowPos(box_, HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE);
        ShowWindow(box_, SW_SHOW);
        showResults();
    }
    SetFocus(edit_);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void FindBox::close(bool focusBack)
{
    if (!visible())
        return;
    ShowWindow(box_, SW_HIDE);
    SetActiveWindow(form_.Handle());
    if (focusBack && IsWindow(focusBefore_))
        SetFocus(focusBefore_);
}

void FindBox::showResults()
{
    const String query = WindowTextOf(edit_);
    found_ = search_ ? search_->Find(query) : std::vector<FoundStory>();
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    // Each row holds what a screen reader reads; the drawing comes from found_.
    for (const FoundStory &story : found_) {
        const String spoken = FindBoxText::spoken(titles_.Items()->Strings(story.row), story);
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(spoken)));
    }
    if (!found_.empty())
        SendMessageW(list_, LB_SETCURSEL, 0, 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    const String count = FindBoxText::countLine(query, found_);
    SetWindowTextW(count_, Wide(String(FindBoxText::listName) + (count.empty() ? String() : u"：" + count)));
}

void FindBox::choose(int result)
{
    if (result < 0 || size_t(result) >= found_.size())
        return;
    const int row = found_[size_t(result)].row;
    close(false);
    // As a click on the title: the list has the focus and the row, then its click runs.
    SetFocus(titles_.Handle());
    titles_.SetSelected(row, true);
    if (titles_.OnClick)
        titles_.OnClick(&titles_);
}

void FindBox::drawMarked(HDC dc, RECT rect, const String &text, const SearchMark &marked, bool selected) const
{
    const size_t start = std::min(marked.start, text.size());
    const size_t end = std::min(marked.start + marked.length, text.size());
    const String pieces[] = {text.substr(0, start), text.substr(start, end - start), text.substr(end)};
    for (size_t i = 0; i < 3; ++i) {
        const String &piece = pieces[i];
        if (piece.empty())
            continue;
        SIZE size {};
        GetTextExtentPoint32W(dc, Wide(piece), int(piece.size()), &size);
        const bool isMark = i == 1;
        // On a selected row the row has the mark's colour already: the mark takes the dark one.
        const TPaletteRole ground = isMark ? (selected ? TPaletteRole::Dark : TPaletteRole::Highlight)
                                           : (selected ? TPaletteRole::Highlight : TPaletteRole::Base);
        const TPaletteRole ink = isMark ? (selected ? TPaletteRole::BrightText : TPaletteRole::HighlightedText)
                                        : (selected ? TPaletteRole::HighlightedText : TPaletteRole::Text);
        SetBkColor(dc, PaletteColour(ground));
        SetTextColor(dc, PaletteColour(ink));
        RECT pieceRect {rect.left, rect.top, std::min(rect.right, rect.left + size.cx), rect.bottom};
        ExtTextOutW(dc, rect.left, rect.top, ETO_CLIPPED | ETO_OPAQUE, &pieceRect, Wide(piece), UINT(piece.size()), nullptr);
        rect.left = pieceRect.right;
        if (rect.left >= rect.right)
            break;
    }
}

void FindBox::drawResult(const DRAWITEMSTRUCT &item) const
{
    if (item.itemID == UINT(-1) || item.itemID >= found_.size())
        return;
    const FoundStory &story = found_[item.itemID];
    const bool selected = item.itemState & ODS_SELECTED;
    HBRUSH background = CreateSolidBrush(PaletteColour(selected ? TPaletteRole::Highlight : TPaletteRole::Base));
    FillRect(item.hDC, &item.rcItem, background);
    DeleteObject(background);
    const int padding = line_ / 4;
    RECT title {item.rcItem.left + padding, item.rcItem.top + padding, item.rcItem.right - padding, item.rcItem.top + padding + line_};
    HGDIOBJ before = SelectObject(item.hDC, bold_);
    drawMarked(item.hDC, title, titles_.Items()->Strings(story.row), story.titleMark, selected);
    SelectObject(item.hDC, font_);
    RECT excerpt {title.left, title.bottom, title.right, title.bottom + line_};
    drawMarked(item.hDC, excerpt, story.excerpt, story.excerptMark, selected);
    SelectObject(item.hDC, before);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

LRESULT CALLBACK FindBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *box = reinterpret_cast<FindBox *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!box)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = UINT(2 * box->line_ + box->line_ / 2);
        return TRUE;
    case WM_DRAWITEM:
        DeliverEvent([&] { box->drawResult(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)); });
        return TRUE;
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == box->edit_ && HIWORD(wParam) == EN_CHANGE)
            DeliverEvent([&] { box->showResults(); });
        return 0;
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), PaletteColour(TPaletteRole::Window));
        SetTextColor(reinterpret_cast<HDC>(wParam), PaletteColour(TPaletteRole::WindowText));
        return reinterpret_cast<LRESULT>(box->paperBrush_);
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, box->paperBrush_);
        HBRUSH border = CreateSolidBrush(PaletteColour(TPaletteRole::Dark));
        FrameRect(reinterpret_cast<HDC>(wParam), &client, border);
        DeleteObject(border);
        return TRUE;
    }
    case WM_ACTIVATE:
        // A click anywhere else leaves the box.
        if (LOWORD(wParam) == WA_INACTIVE)
            ShowWindow(window, SW_HIDE);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

void AttachFindBox(TForm &form, TListBox &titles, const TListBox &keys)
{
    theBox = std::make_unique<FindBox>(form, titles, keys);
    if (!hook)
        hook = SetWindowsHookExW(WH_GETMESSAGE, takeMessage, nullptr, GetCurrentThreadId());
}
