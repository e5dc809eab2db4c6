/*
 * Maps a stored kind name to its bit by a linear search of the table. Names must match exactly,
 * case included, and unknown names give 0.
 */
#include "SkinChoices.h"

#include <utility>

unsigned SkinKindOf(std::string_view storedKind)
{
    static constexpr std::pair<std::string_view, TSkinKind> kinds[] = {
        {"xcButton", TSkinKind::button},       {"xcTab", TSkinKind::tab},
        {"xcStatusBar", TSkinKind::statusBar}, {"xcEdit", TSkinKind::edit},
        {"xcScrollbar", TSkinKind::scrollBar}, {"xcSystemMenu", TSkinKind::systemMenu},
    };
    for (const auto &[name, kind] : kinds) {
        if (name == storedKind)
            return unsigned(kind);
    }
    return 0;
}
