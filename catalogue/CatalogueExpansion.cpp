#include "CatalogueExpansion.h"

#include "Unit_Qelm_Function.h"

void ExpandCatalogue(const TStrings &catalogue, TStrings &titles, TStrings &keys)
{
    const String equals = u"=";
    const String extension = u".html";

    // The first catalogue row is never offered: the title list starts at the second.
    for (int i = 1; i < catalogue.Count(); ++i) {
        const String entry = catalogue[i];
        // A one-character delimiter stays on the first piece, so it is removed here.
        titles.Add(StringReplaceAll(SplitText(entry, equals)->Strings(0), equals, String()));
        keys.Add(StringReplaceAll(SplitText(entry, equals)->Strings(1), extension, String()));
    }
}

std::vector<String> BuiltInCatalogue()
{
    return Utf8Lines(BuiltInCatalogueUtf8());
}
