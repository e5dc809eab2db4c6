#include "ComCtrls.h"

#include "TabStops.h"

#include <optional>

namespace {

std::vector<int> storedNumbers(std::string_view value)
{
    std::vector<int> numbers;
    for (const String &line : Utf8Lines(value))
        numbers.push_back(StrToInt(line));
    return numbers;
}

} // namespace

const wchar_t *TTabSheet::WindowClass() const
{
    return OwnWindowClass(L"TTabSheet", ContainerProcedure, GetSysColorBrush(COLOR_BTNFACE));
}

void TTabSheet::CreateHandle(TWinControl *parentControl, const TCreateContext &context)
{
    auto *pageControl = dynamic_cast<TPageControl *>(parentControl);
    if (!pageControl)
        throw EPropertyError(u"A tab sheet belongs on a page control");
    // Hidden until its page control shows the active page.
    SetProperty("Visible", "False");
    TWinControl::CreateHandle(parentControl, context);
    pageControl->AddPage(*this);
}

TTabSheet *TPageControl::ActivePage() const
{
    const LRESULT index = SendMessageW(handle_, TCM_GETCURSEL, 0, 0);
    return index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr;
}

RECT TPageControl::DisplayRect() const
{
    RECT area {};
    GetClientRect(handle_, &area);
    TabCtrl_AdjustRect(handle_, FALSE, &area);
    return area;
}

void TPageControl::AddPage(TTabSheet &page)
{
    String caption = page.Caption();
    TCITEMW item {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t *>(Wide(caption));
    SendMessageW(handle_, TCM_INSERTITEMW, WPARAM(pages_.size()), reinterpret_cast<LPARAM>(&item));
    pages_.push_back(&page);
}

void TPageControl::SetProperty(std::string_view name, std::string_view value)
{
    if (name == "ActivePage")
        activePage_ = value;
    else
        TWinControl::SetProperty(name, value);
}

void TPageControl::Loaded()
{
    for (size_t i = 0; i < pages_.size(); ++i) {
        const RECT area = DisplayRect();
        pages_[i]->SetBounds(area);
    }
    int active = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->Name() == activePage_)
            active = int(i);
    }
    SendMessageW(handle_, TCM_SETCURSEL, WPARAM(active), 0);
    ShowActivePage();
}

LRESULT TPageControl::Notify(const NMHDR &header)
{
    if (header.code == TCN_SELCHANGE)
        ShowActivePage();
    return 0;
}

void TPageControl::SelectPage(int index)
{
    const LRESULT current = SendMessageW(handle_, TCM_GETCURSEL, 0, 0);
    if (index < 0 || index >= PageCount() || index == current)
        return;
    const HWND parent = GetParent(handle_);
    NMHDR header {handle_, UINT_PTR(GetDlgCtrlID(handle_)), UINT(TCN_SELCHANGING)};
    if (SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)))
        return;
    const TTabSheet *leaving = ActivePage();
    const HWND focus = GetFocus();
    SendMessageW(handle_, TCM_SETCURSEL, WPARAM(index), 0);
    // A hidden window keeps the focus it had: it goes to the tab row before its page is hidden.
    if (leaving && focus && (focus == leaving->Handle() || IsChild(leaving->Handle(), focus)))
        SetFocus(handle_);
    header.code = UINT(TCN_SELCHANGE);
    SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

bool TPageControl::TakePageKey(const MSG &message)
{
    if (message.message != WM_KEYDOWN || !IsWindowVisible(handle_) || !IsWindowEnabled(handle_))
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_MENU) < 0)
        return false;
    std::optional<TPageKey> key;
    if (control && message.wParam == VK_TAB)
        key = shift ? TPageKey::Back : TPageKey::Onwards;
    else if (control && !shift && (message.wParam == VK_NEXT || message.wParam == VK_PRIOR))
        key = message.wParam == VK_NEXT ? TPageKey::Onwards : TPageKey::Back;
    else if (!control && !shift && message.hwnd == handle_ && (message.wParam == VK_RIGHT || message.wParam == VK_LEFT))
        key = message.wParam == VK_RIGHT ? TPageKey::Right : TPageKey::Left;
    if (!key)
        return false;
    SelectPage(PageAfterKey(*key, PageCount(), int(SendMessageW(handle_, TCM_GETCURSEL, 0, 0))));
    return true;
}

void TPageControl::ShowActivePage()
{
    const TTabSheet *active = ActivePage();
    for (TTabSheet *page : pages_)
        ShowWindow(page->Handle(), page == active ? SW_SHOW : SW_HIDE);
}

String TStatusPanel::Text() const
{
    const LRESULT length = LOWORD(SendMessageW(bar_, SB_GETTEXTLENGTHW, WPARAM(index_), 0));
    std::wstring text(size_t(length) + 1, L'\0');
    SendMessageW(bar_, SB_GETTEXTW, WPARAM(index_), reinterpret_cast<LPARAM>(text.data()));
    return String(text.begin(), text.begin() + length);
}

void TStatusPanel::SetText(const String &text)
{
    SendMessageW(bar_, SB_SETTEXTW, WPARAM(index_), reinterpret_cast<LPARAM>(Wide(text)));
}

TStatusPanel *TStatusBar::Panels(int index)
{
    if (index < 0 || index >= PanelCount())
        throw ListIndexError(index);
    return &panels_[size_t(index)];
}

void TStatusBar::SetProperty(std::string_view name, std::string_view value)
{
    if (name == "panelTexts")
        storedTexts_ = Utf8Lines(value);
    else if (name == "panelWidths")
        storedWidths_ = storedNumbers(value);
    else
        TWinControl::SetProperty(name, value);
}

void TStatusBar::Created(const TCreateContext &context)
{
    std::vector<int> widths;
    for (int width : storedWidths_)
        widths.push_back(context.scale(width));
    // The bar reaches the end of its window, however wide that is made later: its last edge is
    // the system's "to the end".
    std::vector<int> edges = StatusPanelEdges(widths, 0);
    if (!edges.empty())
        edges.back() = -1;
    SendMessageW(handle_, SB_SETPARTS, WPARAM(edges.size()), reinterpret_cast<LPARAM>(edges.data()));
    for (size_t i = 0; i < edges.size(); ++i) {
        panels_.emplace_back(handle_, int(i));
        if (i < storedTexts_.size())
            panels_.back().SetText(storedTexts_[i]);
    }
}
