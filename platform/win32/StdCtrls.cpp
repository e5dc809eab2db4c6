#include "StdCtrls.h"

#include "Events.h"
#include "Guard.h"

#include <commctrl.h>


namespace {

COLORREF storedColor(std::string_view value)
{
    // "#RRGGBB"
    const int rgb = StrToInt(u"$" + Utf8Decode(value.substr(1)));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TButton::SetEvent(std::string_view event, const TMethod &method)
{
    SetClickEvent(OnClick, event, method);
}

void TButton::Command(WORD code)
{
    if (code == BN_CLICKED)
        DeliverEvent([this] { Click(); });
}

TLabel::~TLabel()
{
    if (handle_)
        RemoveWindowSubclass(handle_, Procedure, 0);
}

void TLabel::SetProperty(std::string_view name, std::string_view value)
{
    if (name == "Font.Color")
        color_ = storedColor(value);
    else if (name == "Cursor")
        handCursor_ = value == "crHandPoint";
    else
        TWinControl::SetProperty(name, value);
}

void TLabel::SetEvent(std::string_view event, const TMethod &method)
{
    if (event == "OnDblClick")
        return AssignEvent(OnDblClick, method, event);
    SetClickEvent(OnClick, event, method);
}

void TLabel::Created(const TCreateContext &context)
{
    SetWindowSubclass(handle_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    // The label is as large as its caption.
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, context.font);
    SIZE size {};
    GetTextExtentPoint32W(dc, Wide(Caption()), int(Caption().size()), &size);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    const RECT &bounds = Bounds();
    SetBounds({bounds.left, bounds.top, bounds.left + size.cx, bounds.top + metrics.tmHeight});
}

void TLabel::Command(WORD code)
{
    if (code == STN_CLICKED && OnClick)
        DeliverEvent([this] { OnClick(this); });
    else if (code == STN_DBLCLK && OnDblClick)
        DeliverEvent([this] { OnDblClick(this); });
}

HBRUSH TLabel::ControlColor(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color_.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK TLabel::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR reference)
{
    return Guarded(LRESULT(0), [&]() -> LRESULT {
        const auto *label = reinterpret_cast<const TLabel *>(reference);
        if (message == WM_SETCURSOR && label->handCursor_) {
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return TRUE;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

void TMemo::ShowText(const String &text)
{
    if (handle_)
        SetWindowTextW(handle_, Wide(text));
}

int TListBoxItems::Count() const
{
    return listBox_.Count();
}

int TListBoxItems::Add(const String &text)
{
    listBox_.rows_.push_back(text);
    if (listBox_.mirrored_
        && SendMessageW(listBox_.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text))) < 0) {
        listBox_.rows_.pop_back();
        throw EListError(u"Out of memory for the list's rows");
    }
    return listBox_.Count() - 1;
}

void TListBoxItems::Clear()
{
    listBox_.rows_.clear();
    listBox_.selected_ = -1;
    if (listBox_.mirrored_)
        SendMessageW(listBox_.Handle(), LB_RESETCONTENT, 0, 0);
}

String TListBoxItems::Get(int index) const
{
    return listBox_.rows_[size_t(index)];
}

TListBox::~TListBox()
{
    if (handle_)
        RemoveWindowSubclass(handle_, Procedure, 0);
}

int TListBox::ItemIndex() const
{
    if (!mirrored_)
        return selected_;
    const LRESULT row = SendMessageW(handle_, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : int(row);
}

void TListBox::SetSelected(int index, bool selected)
{
    if (index < 0 || index >= Count())
        throw ListIndexError(index);
    // A single-selection list has one selected row: selecting it is the only change.
    if (selected && mirrored_)
        SendMessageW(handle_, LB_SETCURSEL, WPARAM(index), 0);
    else if (selected)
        selected_ = index;
}

void TListBox::SetItemIndex(int index)
{
    const int row = index >= 0 && index < Count() ? index : -1;
    if (mirrored_)
        SendMessageW(handle_, LB_SETCURSEL, WPARAM(row), 0);
    else
        selected_ = row;
}

void TListBox::SetProperty(std::string_view name, std::string_view value)
{
    if (name == "Items")
        rows_ = Utf8Lines(value);
    else
        TWinControl::SetProperty(name, value);
}

void TListBox::SetEvent(std::string_view event, const TMethod &method)
{
    SetClickEvent(OnClick, event, method);
}

void TListBox::Created(const TCreateContext &context)
{
    SetWindowSubclass(handle_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(handle_, LB_SETITEMHEIGHT, 0, context.scale(19));
}

void TListBox::FormShown()
{
    if (!Visible())
        return;
    size_t characters = 0;
    for (const String &row : rows_)
        characters += row.size() + 1;
    // The rows go straight to the system's list, past every subclass of it (this control's,
    // a painter's): under Wine every message through a subclass costs about a tenth of a
    // millisecond, which for 631 rows held the window back by some 85 ms.
    const auto system = reinterpret_cast<WNDPROC>(GetClassLongPtrW(handle_, GCLP_WNDPROC));
    SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
    CallWindowProcW(system, handle_, LB_INITSTORAGE, rows_.size(), LPARAM(characters * sizeof(wchar_t)));
    for (const String &row : rows_)
        CallWindowProcW(system, handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row)));
    SendMessageW(handle_, LB_SETCURSEL, WPARAM(selected_), 0);
    SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
    mirrored_ = true;
}

void TListBox::Command(WORD code)
{
    if (code == LBN_SELCHANGE && OnClick)
        DeliverEvent([this] { OnClick(this); });
}

void TListBox::TypeAhead(wchar_t character)
{
    const int row = typeAhead_.Find(String(1, char16_t(character)), ItemIndex(), items_);
    if (row < 0)
        return;
    SendMessageW(handle_, LB_SETCURSEL, WPARAM(row), 0);
    // A title found by its start is chosen, also when it was selected already.
    if (OnClick)
        DeliverEvent([this] { OnClick(this); });
}

LRESULT CALLBACK TListBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR reference)
{
    return Guarded(LRESULT(0), [&]() -> LRESULT {
        auto *listBox = reinterpret_cast<TListBox *>(reference);
        switch (message) {
        case WM_CHAR:
            if (wParam >= L' ') {
                listBox->TypeAhead(wchar_t(wParam));
                return 0;
            }
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            // A right click leaves the selection as it is.
            return 0;
        default:
            break;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    });
}
