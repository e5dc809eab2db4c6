#include "Classes.h"

#include <algorithm>

void TComponent::SetEvent(std::string_view event, const TMethod &)
{
    throw EPropertyError(u"Unknown event " + Utf8Decode(event));
}

void TControl::SetEvent(std::string_view event, const TMethod &method)
{
    if (event == "OnClick")
        return AssignEvent(OnClick, method, event);
    TComponent::SetEvent(event, method);
}

void TControl::DoClick()
{
    if (OnClick)
        OnClick(this);
}

EListError ListIndexError(int index)
{
    return EListError(u"List index out of bounds (" + IntToStr(index) + u")");
}

String TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw ListIndexError(index);
    return Get(index);
}

int TStringList::Add(const String &text)
{
    rows_.push_back(text);
    return Count() - 1;
}

std::vector<String> Utf8Lines(std::string_view utf8)
{
    std::vector<String> lines;
    while (!utf8.empty()) {
        const size_t end = std::min(utf8.find('\n'), utf8.size());
        if (end > 0)
            lines.push_back(Utf8Decode(utf8.substr(0, end)));
        utf8.remove_prefix(std::min(end + 1, utf8.size()));
    }
    return lines;
}
