// The frame of a list or an edit field: in place of the sunken client edge, a one-line border
// in the part's Border colour (FocusBorder while the control holds the focus) with the part's
// Background inside it, and the skin's scroll bars. The system keeps the non-client area as it
// measured it, so the client area, and every row or line in it, stays where it was.
#pragma once

#include "Guard.h"
#include "Skin.h"
#include "SkinFieldColours.h"
#include "SkinScrollBar.h"

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSkinFieldFrame
{
public:
    // part: the skin's part whose colours the frame takes ("List", "Edit"). bars: the skin draws
    // the scroll bars too, else they keep the system's look. repaintAfter: the control's own
    // messages after which the system may have drawn its scroll bar directly.
    TSkinFieldFrame(const TSkin &skin, std::string_view part, bool bars, std::vector<UINT> repaintAfter);

    // The result of a message the frame handles whole (painting the non-client area, the
    // pointer over the scroll bars); none for every other.
    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // After the control's handling of a message: paints the frame again where the system may
    // have drawn its own; true when the message is one after which it may have.
    bool After(HWND window, UINT message, WPARAM wParam);
    void Paint(HWND window);

private:
    void paint(HWND window, HDC windowDc);
    void hover(HWND window, const POINT *screen);
    // The system says when the pointer leaves the non-client area.
    static void trackLeaving(HWND window);

    const TSkin &skin_;
    std::string part_;
    const bool drawsBars_;
    // The border's corners are rounded where the part says so (edit fields).
    int radius_ = 0;
    std::vector<UINT> repaintAfter_;
    TSkinScrollBars bars_;
};

// The subclass procedure of a skinned field whose painter, a Painter made with new, handles
// its messages (LRESULT Handle(HWND, UINT, WPARAM, LPARAM)); the painter goes with the field.
template <class Painter>
LRESULT CALLBACK SkinnedFieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR reference)
{
    return Guarded(LRESULT(0), [&]() -> LRESULT {
        auto *painter = reinterpret_cast<Painter *>(reference);
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(field, SkinnedFieldProcedure<Painter>, 0);
            ForgetFieldColours(field);
            delete painter;
            return DefSubclassProc(field, message, wParam, lParam);
        }
        return painter->Handle(field, message, wParam, lParam);
    });
}
