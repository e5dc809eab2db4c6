// Any list of entries through the catalogue expansion: it either fills both lists alike, one
// row per entry after the first, or stops with the list error at a bad entry, having added
// its title (no "=") or nothing (an empty entry).
#include "CatalogueExpansion.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const String text = Utf8Decode(std::string_view(reinterpret_cast<const char *>(data), size));
    std::vector<String> entries;
    for (size_t start = 0;;) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        entries.push_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
    }
    TStringList titles;
    TStringList keys;
    bool failed = false;
    try {
        ExpandCatalogue(TStringList(entries), titles, keys);
    } catch (const EListError &) {
        failed = true;
    }
    const int extraTitles = titles.Count() - keys.Count();
    if (failed ? extraTitles < 0 || extraTitles > 1
               : extraTitles != 0 || keys.Count() != std::max(int(entries.size()) - 1, 0))
        std::abort();
    for (int i = 0; i < titles.Count(); ++i) {
        if (titles[i].find(u'=') != String::npos)
            std::abort();
    }
    return 0;
}
