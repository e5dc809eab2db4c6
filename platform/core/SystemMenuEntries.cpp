#include "SystemMenuEntries.h"

// Restore, when listed, is enabled only while minimised or maximised; Move only in the normal
// state. Size is always greyed. Minimize and Maximize need their box and a window not already in
// that state. Close is always enabled, below a separator.
std::vector<TSystemMenuEntry> SystemMenuEntries(const TSystemMenuWindow &window)
{
    const bool boxes = window.minimizeBox || window.maximizeBox;
    const bool normal = !window.minimized && !window.maximized;
    std::vector<TSystemMenuEntry> entries;
    if (boxes)
        entries.push_back({TSystemCommand::Restore, u"还原(&R)", nullptr, !normal, false});
    entries.push_back({TSystemCommand::Move, u"移动(&M)", nullptr, normal, false});
    if (boxes) {
        entries.push_back({TSystemCommand::Size, u"大小(&S)", nullptr, false, false});
        entries.push_back({TSystemCommand::Minimize, u"最小化(&N)", nullptr, window.minimizeBox && !window.minimized, false});
        entries.push_back({TSystemCommand::Maximize, u"最大化(&X)", nullptr, window.maximizeBox && !window.maximized, false});
    }
    entries.push_back({TSystemCommand::Close, u"关闭(&C)", u"Alt+F4", true, true});
    return entries;
}
