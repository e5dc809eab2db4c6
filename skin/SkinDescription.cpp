#include "SkinDescription.h"

#include "SysUtils.h"

#include <algorithm>
#include <stdexcept>

namespace {

enum class Kind { colour, number, picture };

struct Required
{
    std::string_view part;
    Kind kind;
    std::initializer_list<std::string_view> names;
};

// What the painters draw with. A description that lacks one of these, or writes one in another
// form, yields no skin rather than a window half drawn.
const Required required[] = {
    {"Lines", Kind::number, {"Width"}},
    {"Palette", Kind::colour, {"Window", "WindowText", "Base", "Text", "Button", "ButtonText", "Highlight", "HighlightedText"}},
    {"Frame", Kind::number, {"Border"}},
    {"Frame", Kind::picture, {"Picture"}},
    {"Caption", Kind::number, {"Height", "TextSize", "IconButtonWidth", "IconSize", "ButtonWidth", "ButtonHeight",
                               "ButtonRadius", "ButtonSpacing", "MarginLeft", "MarginRight"}},
    {"Caption", Kind::colour, {"Top", "Bottom", "Text", "ButtonHover", "ButtonPressed", "CloseHover"}},
    {"Caption", Kind::picture, {"Icon", "Minimize", "Close"}},
    {"Button", Kind::colour, {"Text", "Top", "Bottom", "Border", "HoverTop", "HoverBottom", "HoverBorder", "Pressed",
                              "PressedBorder", "Focus", "DisabledText"}},
    {"Button", Kind::number, {"Radius", "PaddingVertical", "PaddingHorizontal"}},
    {"Edit", Kind::colour, {"Text", "Background", "Border", "FocusBorder", "Selection", "SelectionText"}},
    {"Edit", Kind::number, {"Radius", "PaddingVertical", "PaddingHorizontal"}},
    {"List", Kind::colour, {"Text", "Background", "Border", "FocusBorder", "Selection", "SelectionText"}},
    {"ScrollBar", Kind::number, {"Width", "ThumbRadius", "ThumbMinimum", "ThumbInset", "ThumbEndInset"}},
    {"ScrollBar", Kind::colour, {"Track", "Thumb", "ThumbHover", "Arrow", "ArrowHover"}},
    {"ScrollBar", Kind::picture, {"Up", "Down", "Left", "Right"}},
    {"Tab", Kind::colour, {"Text", "Top", "Bottom", "Border", "HoverTop", "HoverBottom", "HoverBorder", "ActiveText",
                           "ActiveTop", "ActiveBottom", "ActiveBorder", "Focus"}},
    {"Tab", Kind::number, {"Radius"}},
    {"StatusBar", Kind::colour, {"Text", "Background", "Shadow", "Light"}},
    {"StatusBar", Kind::number, {"Padding"}},
    {"Menu", Kind::colour, {"Text", "Background", "Border", "SystemBorder", "Selection", "DisabledText", "Separator"}},
    {"Menu", Kind::number, {"ItemPaddingTop", "ItemPaddingLeft", "ItemPaddingRight", "Padding", "SeparatorSpacing",
                            "SeparatorInset"}},
    {"ToolTip", Kind::colour, {"Text", "Background", "Border"}},
    {"ToolTip", Kind::number, {"PaddingVertical", "PaddingHorizontal"}},
};

// Sizes stay within what a window part can be: a description cannot make a painter allocate
// or draw without bound.
constexpr int largestNumber = 256;

std::optional<int> parseNumber(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int number = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number > largestNumber)
        return std::nullopt;
    return number;
}

// A picture is a PNG file beside the description: a plain name, never a path.
bool isPictureName(std::string_view text)
{
    constexpr std::string_view suffix = ".png";
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.';
    }) && text.front() != '.';
}

bool valid(Kind kind, std::string_view text)
{
    switch (kind) {
    case Kind::colour:
        return ParseSkinColour(text).has_value();
    case Kind::number:
        return parseNumber(text).has_value();
    case Kind::picture:
        return isPictureName(text);
    }
    return false;
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

const std::vector<TSkinValue> noValues;

} // namespace

std::optional<TSkinColour> ParseSkinColour(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigitValue(char32_t(text[i]));
        const int low = HexDigitValue(char32_t(text[i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[channel] = std::uint8_t(high * 16 + low);
    }
    return TSkinColour {channels[0], channels[1], channels[2], channels[3]};
}

std::string SkinColourText(const TSkinColour &colour)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    const auto add = [&text](std::uint8_t channel) {
        text += digits[channel >> 4];
        text += digits[channel & 15];
    };
    add(colour.red);
    add(colour.green);
    add(colour.blue);
    if (colour.alpha != 255)
        add(colour.alpha);
    return text;
}

std::optional<TSkinDescription> TSkinDescription::Parse(std::string_view text)
{
    TSkinDescription skin;
    std::vector<TSkinValue> *part = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return std::nullopt;
            // A part written twice is one part: its later values add to the earlier ones.
            const std::string name(trimmed(line.substr(1, line.size() - 2)));
            const auto known = std::find_if(skin.parts_.begin(), skin.parts_.end(),
                                            [&name](const auto &existing) { return existing.first == name; });
            part = known != skin.parts_.end() ? &known->second : &skin.parts_.emplace_back(name, std::vector<TSkinValue> {}).second;
            continue;
        }
        const size_t equals = line.find('=');
        if (!part || equals == std::string_view::npos)
            return std::nullopt;
        part->emplace_back(std::string(trimmed(line.substr(0, equals))), std::string(trimmed(line.substr(equals + 1))));
    }
    for (const Required &row : required) {
        for (std::string_view name : row.names) {
            try {
                if (!valid(row.kind, skin.value(row.part, name)))
                    return std::nullopt;
            } catch (const std::out_of_range &) {
                return std::nullopt;
            }
        }
    }
    return skin;
}

const std::vector<TSkinValue> &TSkinDescription::Values(std::string_view part) const
{
    for (const auto &[name, values] : parts_) {
        if (name == part)
            return values;
    }
    return noValues;
}

const std::string &TSkinDescription::value(std::string_view part, std::string_view name) const
{
    // The last one written wins, as in any settings file.
    const std::vector<TSkinValue> &values = Values(part);
    const auto found = std::find_if(values.rbegin(), values.rend(), [name](const TSkinValue &value) { return value.first == name; });
    if (found == values.rend())
        throw std::out_of_range("The skin has no value " + std::string(part) + "." + std::string(name));
    return found->second;
}

TSkinColour TSkinDescription::Colour(std::string_view part, std::string_view name) const
{
    const std::optional<TSkinColour> colour = ParseSkinColour(value(part, name));
    if (!colour)
        throw std::out_of_range("The skin's " + std::string(part) + "." + std::string(name) + " is no colour");
    return *colour;
}

int TSkinDescription::Number(std::string_view part, std::string_view name) const
{
    const std::optional<int> number = parseNumber(value(part, name));
    if (!number)
        throw std::out_of_range("The skin's " + std::string(part) + "." + std::string(name) + " is no size");
    return *number;
}

const std::string &TSkinDescription::Picture(std::string_view part, std::string_view name) const
{
    const std::string &file = value(part, name);
    if (!isPictureName(file))
        throw std::out_of_range("The skin's " + std::string(part) + "." + std::string(name) + " is no picture");
    return file;
}

std::vector<std::string> TSkinDescription::Pictures() const
{
    std::vector<std::string> files;
    for (const Required &row : required) {
        if (row.kind != Kind::picture)
            continue;
        for (std::string_view name : row.names) {
            const std::string &file = Picture(row.part, name);
            if (std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    }
    return files;
}
