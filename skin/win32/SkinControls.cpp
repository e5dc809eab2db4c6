#include "SkinControls.h"

#include "SkinControlPainters.h"

#include <cwchar>

namespace {

struct Painter
{
    const wchar_t *windowClass;
    TSkinKind kind;
    void (*skin)(HWND, const TSkin &, const TSkinChoices &);
};

// The system's classes of the controls on the program's windows, and what draws each.
const Painter painters[] = {
    {L"Button", TSkinKind::button, SkinButton},
    {L"SysTabControl32", TSkinKind::tab, SkinTabs},
    {L"msctls_statusbar32", TSkinKind::statusBar, SkinStatusBar},
    {L"Edit", TSkinKind::edit, SkinEdit},
    {L"ListBox", TSkinKind::scrollBar, SkinList},
};

} // namespace

void SkinControl(HWND control, const TSkin &skin, const TSkinChoices &choices)
{
    wchar_t windowClass[64] {};
    GetClassNameW(control, windowClass, int(std::size(windowClass)));
    // Whatever holds a control that the skin draws gets the skin's ground around it.
    SkinGroundOf(GetParent(control), skin);
    for (const Painter &painter : painters) {
        if (_wcsicmp(windowClass, painter.windowClass) == 0 && choices.Draws(painter.kind))
            painter.skin(control, skin, choices);
    }
}
