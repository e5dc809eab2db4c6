/*
 * Splits text by repeatedly finding the delimiter in the remaining text, moving the text before it
 * into the list, and cutting it off.
 */
#include "Unit_Qelm_Function.h"

#include <algorithm>

std::unique_ptr<TStringList> SplitText(const String &text, const String &delimiter)
{
    auto pieces = std::make_unique<TStringList>();
    if (text.empty())
        return pieces;

    String rest = text;
    const int d = static_cast<int>(delimiter.size());
    int p = Pos(delimiter, rest);
    while (p != 0) {
        pieces->Add(rest.substr(0, size_t(std::max(p - d + 1, 0))));
        // Drops the piece and its delimiter: with ", " and "a, b", p is 2, so three code units go
        // and "b" remains.
        rest.erase(0, size_t(p + d - 1));
        p = Pos(delimiter, rest);
    }
    pieces->Add(rest);
    return pieces;
}
