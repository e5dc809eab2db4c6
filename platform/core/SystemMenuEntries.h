// The entries of a window's system menu, the same on every system: what each does, its words
// (the access key marked with "&"), the key named beside it, and whether the window as it is
// now lets it be chosen. A window without minimise and maximise buttons (a message box) can
// only be moved and closed; the program's windows all keep the size they were made with.
#pragma once

#include <vector>

enum class TSystemCommand { Restore, Move, Size, Minimize, Maximize, Close };

struct TSystemMenuEntry
{
    TSystemCommand command;
    const char16_t *caption;
    // The key that does the same, shown beside the words; null for none.
    const char16_t *key;
    bool enabled;
    // A separator line stands above the entry.
    bool separated;
};

struct TSystemMenuWindow
{
    bool minimizeBox;
    bool maximizeBox;
    bool minimized;
    bool maximized;
};

std::vector<TSystemMenuEntry> SystemMenuEntries(const TSystemMenuWindow &window);
