// The story view's own context menu, the same on every system: what a reader does with the
// text of a story. A caption marks its access key with "&". Copy is offered only while some
// text is selected.
#pragma once

enum class TStoryCommand { Copy = 1, SelectAll = 2 };

struct TStoryMenuEntry
{
    TStoryCommand command;
    const char16_t *caption;
};

inline constexpr TStoryMenuEntry StoryMenuEntries[] = {
    {TStoryCommand::Copy, u"复制(&C)"},
    {TStoryCommand::SelectAll, u"全选(&A)"},
};
