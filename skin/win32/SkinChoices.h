// What the stored settings of the skin component choose: which kinds of control it draws, and
// how.
#pragma once

#include <string_view>

enum class TSkinKind : unsigned {
    button = 1 << 0,
    tab = 1 << 1,
    statusBar = 1 << 2,
    edit = 1 << 3,
    scrollBar = 1 << 4,
    systemMenu = 1 << 5,
};

struct TSkinChoices
{
    unsigned kinds = 0;
    // The caption buttons name themselves in a tooltip.
    bool buttonHints = false;
    // A skinned button draws a dotted rectangle while it holds the focus.
    bool focusRect = true;

    bool Draws(TSkinKind kind) const { return (kinds & unsigned(kind)) != 0; }
};

// The kind that a stored control kind ("xcButton") stands for in this program; 0 for the kinds
// that meet no control here.
unsigned SkinKindOf(std::string_view storedKind);
