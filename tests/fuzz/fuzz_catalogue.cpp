// Any list of entries through the catalogue expansion: it either fills both lists alike, one
// row per entry after the first, or stops with the list error at a bad entry, having added
// its title (no "=") or nothing (an empty entry).
#include "CatalogueExpansion.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList entries = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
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
        if (titles[i].contains(u'='))
            std::abort();
    }
    return 0;
}
