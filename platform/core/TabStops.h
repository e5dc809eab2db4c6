// The order in which Tab moves through a form's controls.
#pragma once

#include <vector>

// What decides whether a control of the form is a tab stop, by its row in the stored layout.
struct TTabNode
{
    // The row of the control it is placed on; -1 for the form itself.
    int parent;
    bool shown;
    bool enabled;
    // It takes the focus by Tab.
    bool tabStop;
    // It is a page of a tab control: its controls follow that control in the order.
    bool page;
};

// The rows that Tab moves through, in stored order: each shown and enabled control that takes
// the focus by Tab, followed by the controls on its shown pages. A hidden or disabled control
// takes none of its controls with it.
std::vector<int> TabStopRows(const std::vector<TTabNode> &nodes);

// The position in a ring of count stops that Tab (forward) or Shift+Tab goes to from current;
// from no stop (-1) to the first or the last. -1 when there are none.
int NextTabStop(int count, int current, bool forward);

// The keys that move between the pages of a tab control: the window's page keys (Ctrl+Tab and
// Ctrl+PgDn onwards, Ctrl+Shift+Tab and Ctrl+PgUp back) go round the pages from anywhere in the
// window; the arrow keys on the focused tab row stop at the first and the last tab.
enum class TPageKey { Onwards, Back, Right, Left };

// The page that key leads to among count pages from the current one; -1 when there are none.
int PageAfterKey(TPageKey key, int count, int current);
