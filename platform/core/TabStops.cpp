/*
 * Works out Tab order and page switching over the stored control rows: TabStopRows gives the
 * order, NextTabStop steps round it, and PageAfterKey steps between pages.
 */
#include "TabStops.h"

#include <cstddef>

namespace {

// Walks the children of parent in row order. After a control's own stop it descends into each
// later row that is a shown, enabled page of it, so a skipped control skips its whole subtree.
void collect(const std::vector<TTabNode> &nodes, int parent, std::vector<int> &stops)
{
    for (int row = 0; row < int(nodes.size()); ++row) {
        const TTabNode &node = nodes[std::size_t(row)];
        if (node.parent != parent || !node.shown || !node.enabled)
            continue;
        if (node.tabStop)
            stops.push_back(row);
        for (int page = row + 1; page < int(nodes.size()); ++page) {
            const TTabNode &candidate = nodes[std::size_t(page)];
            if (candidate.parent == row && candidate.page && candidate.shown && candidate.enabled)
                collect(nodes, page, stops);
        }
    }
}

} // namespace

std::vector<int> TabStopRows(const std::vector<TTabNode> &nodes)
{
    std::vector<int> stops;
    collect(nodes, -1, stops);
    return stops;
}

int NextTabStop(int count, int current, bool forward)
{
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return forward ? 0 : count - 1;
    // With count 3, forward from 2 goes to 0, and back from 0 goes to 2, because count is added
    // before the remainder.
    return forward ? (current + 1) % count : (current + count - 1) % count;
}

int PageAfterKey(TPageKey key, int count, int current)
{
    switch (key) {
    case TPageKey::Onwards:
    case TPageKey::Back:
        return NextTabStop(count, current, key == TPageKey::Onwards);
    case TPageKey::Right:
        return count <= 0 ? -1 : current < count - 1 ? current + 1 : count - 1;
    case TPageKey::Left:
        return count <= 0 ? -1 : current > 0 ? current - 1 : 0;
    }
    return -1;
}
