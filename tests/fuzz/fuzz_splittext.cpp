// Any text and delimiter through the splitter: one piece more than there are occurrences
// (none for an empty text), and the last piece is what follows the last occurrence.
#include "Unit_Qelm_Function.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte says how many UTF-16 code units of the rest form the delimiter.
    String all((size - 1) / sizeof(char16_t), u'\0');
    std::memcpy(all.data(), data + 1, all.size() * sizeof(char16_t));
    const size_t delimiterLength = std::min<size_t>(data[0] % 4, all.size());
    const String delimiter = all.substr(0, delimiterLength);
    const String text = all.substr(delimiterLength);

    const auto pieces = SplitText(text, delimiter);
    if (text.empty()) {
        if (pieces->Count() != 0)
            std::abort();
        return 0;
    }
    int occurrences = 0;
    size_t after = 0;
    if (!delimiter.empty()) {
        for (size_t at = text.find(delimiter); at != String::npos; at = text.find(delimiter, at + delimiter.size())) {
            ++occurrences;
            after = at + delimiter.size();
        }
    }
    if (pieces->Count() != occurrences + 1 || pieces->Strings(occurrences) != text.substr(after))
        std::abort();
    return 0;
}
