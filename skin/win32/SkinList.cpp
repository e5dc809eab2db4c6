#include "SkinControlPainters.h"

#include "SkinFieldFrame.h"
#include "SkinDrawing.h"
#include "SkinPaint.h"

#include <algorithm>
#include <string>

namespace {

// Messages after which the list may have drawn a row, its selection or its focus itself.
const std::vector<UINT> listChanges = {
    LB_SETCURSEL,   LB_SETSEL,       LB_SETTOPINDEX,   LB_SETCARETINDEX, LB_SELECTSTRING, LB_ADDSTRING,
    LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETITEMHEIGHT, LB_SELITEMRANGE, LB_SELITEMRANGEEX,
};

class TSkinnedList
{
public:
    // Lists are skinned with their scroll bars, the part they are chosen by.
    TSkinnedList(const TSkin &skin, bool rows) : skin_(skin), rows_(rows), frame_(skin, "List", true, listChanges) {}

    LRESULT Handle(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void paintRows(HWND list, HDC dc) const;

    const TSkin &skin_;
    // The skin draws the rows of a list that leaves them to the system; an owner-drawn list
    // keeps drawing its own.
    const bool rows_;
    TSkinFieldFrame frame_;
};

LRESULT TSkinnedList::Handle(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> result = frame_.Handle(list, message, wParam, lParam))
        return *result;
    if (rows_ && message == WM_ERASEBKGND)
        return TRUE;
    if (rows_ && message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(list, &paint);
        paintRows(list, dc);
        EndPaint(list, &paint);
        return 0;
    }
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (frame_.After(list, message, wParam) && rows_ && IsWindowVisible(list)) {
        HDC dc = GetDC(list);
        paintRows(list, dc);
        ReleaseDC(list, dc);
    }
    return result;
}

void TSkinnedList::paintRows(HWND list, HDC dc) const
{
    RECT client;
    GetClientRect(list, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    const TOffscreen offscreen(dc, client);
    HDC canvas = offscreen.Dc();
    // Asked of the system's list itself, past every subclass: under Wine each message through
    // a subclass costs a call to the server, and the rows are read at every change.
    const auto system = reinterpret_cast<WNDPROC>(GetClassLongPtrW(list, GCLP_WNDPROC));
    const auto ask = [&](UINT message, WPARAM wParam, LPARAM lParam) { return CallWindowProcW(system, list, message, wParam, lParam); };
    HGDIOBJ previousFont = SelectObject(canvas, reinterpret_cast<HFONT>(ask(WM_GETFONT, 0, 0)));
    FillSolid(canvas, client, skin_.Colour("List", "Background"));
    SetBkMode(canvas, TRANSPARENT);
    const bool enabled = IsWindowEnabled(list);
    // The rows' text keeps the same distance from the frame as an edit field's.
    const int inset = skin_.Size("Edit", "PaddingHorizontal");
    const auto count = int(ask(LB_GETCOUNT, 0, 0));
    std::wstring text;
    for (auto row = int(ask(LB_GETTOPINDEX, 0, 0)); row >= 0 && row < count; ++row) {
        RECT place;
        if (ask(LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place)) == LB_ERR
            || place.top >= client.bottom)
            break;
        const bool selected = ask(LB_GETSEL, WPARAM(row), 0) > 0;
        if (selected)
            FillSolid(canvas, place, skin_.Colour("List", "Selection"));
        const LRESULT length = ask(LB_GETTEXTLEN, WPARAM(row), 0);
        if (length <= 0)
            continue;
        text.assign(size_t(length) + 1, L'\0');
        text.resize(size_t(std::max<LRESULT>(0, ask(LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text.data())))));
        SetTextColor(canvas, !enabled ? GetSysColor(COLOR_GRAYTEXT) : skin_.Colour("List", selected ? "SelectionText" : "Text"));
        RECT words = place;
        words.left += inset;
        DrawTextW(canvas, text.data(), int(text.size()), &words, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    }
    SelectObject(canvas, previousFont);
}

} // namespace

void SkinList(HWND list, const TSkin &skin, const TSkinChoices &)
{
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    const bool rows = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_MULTICOLUMN)) == 0;
    if (rows)
        AnswerFieldColours(list, skin, "List");
    SetWindowSubclass(list, SkinnedFieldProcedure<TSkinnedList>, 0, reinterpret_cast<DWORD_PTR>(new TSkinnedList(skin, rows)));
}
