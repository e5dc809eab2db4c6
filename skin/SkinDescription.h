// One skin as its description file gives it: the parts it draws (the file's sections), each
// with named colours, sizes and pictures. It knows no window system: each one's painter reads
// the same description, so the skin looks the same everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TSkinColour
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // 255 is opaque; less lets the part beneath show through.
    std::uint8_t alpha = 255;

    bool operator==(const TSkinColour &other) const
    {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }
};

// A named value of a part, as written.
using TSkinValue = std::pair<std::string, std::string>;

class TSkinDescription
{
public:
    // The skin that the text describes; none when the text is no complete skin: a part or value
    // that a painter needs is missing or malformed. Then every window keeps the standard look.
    static std::optional<TSkinDescription> Parse(std::string_view text);

    // The values every painter relies on; asking for one the description need not have is a
    // fault of the caller and throws std::out_of_range.
    TSkinColour Colour(std::string_view part, std::string_view name) const;
    // A size in pixels at 96 dots per inch.
    int Number(std::string_view part, std::string_view name) const;
    // The file name of a picture, beside the description.
    const std::string &Picture(std::string_view part, std::string_view name) const;
    // Every value of a part in the order written (the palette's roles), none for a part it lacks.
    const std::vector<TSkinValue> &Values(std::string_view part) const;
    // The file names of every picture the skin draws with.
    std::vector<std::string> Pictures() const;

private:
    const std::string &value(std::string_view part, std::string_view name) const;

    std::vector<std::pair<std::string, std::vector<TSkinValue>>> parts_;
};

// A colour as the description writes it: "#rrggbb", or "#rrggbbaa" when not opaque.
std::string SkinColourText(const TSkinColour &colour);
// The colour written as "#rrggbb" or "#rrggbbaa"; none for any other text.
std::optional<TSkinColour> ParseSkinColour(std::string_view text);
