/*
 * Keeps one tracking tooltip owned by the caption's window. Show retargets its single tool with
 * new text and a screen position, and Hide switches it off. Each call builds, through tool(), the
 * same identity (owner, id 1) that the constructor registered, so every message addresses that
 * tool. If the tooltip window could not be made, every method does nothing and Delay is 0.
 */
#include "SkinCaptionHint.h"

#include <commctrl.h>

namespace {

TOOLINFOW tool(HWND owner, const wchar_t *text)
{
    TOOLINFOW info {};
    info.cbSize = sizeof info;
    // With tracking and absolute positions, the tip shows only while activated, at the point
    // TTM_TRACKPOSITION gives rather than near the pointer.
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = owner;
    info.uId = 1;
    info.lpszText = const_cast<wchar_t *>(text);
    return info;
}

} // namespace

TCaptionHint::TCaptionHint(HWND owner, const TSkin &skin) : owner_(owner)
{
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip_)
        return;
    TOOLINFOW info = tool(owner_, L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip_, TTM_SETTIPBKCOLOR, skin.Colour("ToolTip", "Background"), 0);
    SendMessageW(tip_, TTM_SETTIPTEXTCOLOR, skin.Colour("ToolTip", "Text"), 0);
}

TCaptionHint::~TCaptionHint()
{
    if (tip_)
        DestroyWindow(tip_);
}

void TCaptionHint::Show(const wchar_t *text, POINT at)
{
    if (!tip_)
        return;
    TOOLINFOW info = tool(owner_, text);
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

void TCaptionHint::Hide()
{
    if (!tip_)
        return;
    TOOLINFOW info = tool(owner_, nullptr);
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

UINT TCaptionHint::Delay() const
{
    return tip_ ? UINT(SendMessageW(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) : 0;
}
