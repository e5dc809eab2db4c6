#include "Palette.h"

#include <optional>
#include <utility>

namespace {

struct Role
{
    std::string_view name;
    // The system's colour of the same use.
    int systemColour;
};

constexpr Role roles[] = {
    {"Window", COLOR_BTNFACE},      {"WindowText", COLOR_WINDOWTEXT}, {"Base", COLOR_WINDOW},
    {"Text", COLOR_WINDOWTEXT},     {"BrightText", COLOR_HIGHLIGHTTEXT}, {"Highlight", COLOR_HIGHLIGHT},
    {"HighlightedText", COLOR_HIGHLIGHTTEXT}, {"Dark", COLOR_3DSHADOW},
};
constexpr size_t roleCount = sizeof roles / sizeof roles[0];

std::optional<COLORREF> given[roleCount];

} // namespace

COLORREF PaletteColour(TPaletteRole role)
{
    const size_t index = size_t(role);
    return given[index] ? *given[index] : GetSysColor(roles[index].systemColour);
}

bool SetPaletteColour(std::string_view role, COLORREF colour)
{
    for (size_t i = 0; i < roleCount; ++i) {
        if (roles[i].name == role) {
            given[i] = colour;
            return true;
        }
    }
    return false;
}

void ResetPalette()
{
    for (std::optional<COLORREF> &colour : given)
        colour.reset();
}
