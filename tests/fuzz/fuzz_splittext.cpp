// Any text and delimiter through the splitter: one piece more than there are occurrences
// (none for an empty text), and the last piece is what follows the last occurrence.
#include "Unit_Qelm_Function.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte says how many UTF-16 code units of the rest form the delimiter.
    const qsizetype units = qsizetype((size - 1) / sizeof(QChar));
    const QString all(reinterpret_cast<const QChar *>(data + 1), units);
    const qsizetype delimiterLength = std::min<qsizetype>(data[0] % 4, units);
    const QString delimiter = all.left(delimiterLength);
    const QString text = all.mid(delimiterLength);

    const auto pieces = SplitText(text, delimiter);
    if (text.isEmpty()) {
        if (pieces->Count() != 0)
            std::abort();
        return 0;
    }
    int occurrences = 0;
    qsizetype after = 0;
    if (!delimiter.isEmpty()) {
        for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, at + delimiter.size())) {
            ++occurrences;
            after = at + delimiter.size();
        }
    }
    if (pieces->Count() != occurrences + 1 || pieces->Strings(occurrences) != text.mid(after))
        std::abort();
    return 0;
}
