#include "CatalogueExpansion.h"

#include "Unit_Qelm_Function.h"


void ExpandCatalogue(const TStrings &catalogue, TStrings &titles, TStrings &keys)
{
    static const QString equals = QStringLiteral("=");
    static const QString extension = QStringLiteral(".html");

    // The first catalogue row is never offered: the title list starts at the second.
    for (int i = 1; i < catalogue.Count(); ++i) {
        const QString entry = catalogue[i];
        // A one-character delimiter stays on the first piece, so it is removed here.
        titles.Add(StringReplaceAll(SplitText(entry, equals)->Strings(0), equals, QString()));
        keys.Add(StringReplaceAll(SplitText(entry, equals)->Strings(1), extension, QString()));
    }
}

QStringList BuiltInCatalogue()
{
    return LoadUtf8Lines(BuiltInCataloguePath());
}
