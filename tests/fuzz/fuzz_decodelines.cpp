// Any bytes as a reading-position file: decoding never fails, every line break comes out as
// CR LF, and text in a Unicode encoding survives being written back and read again.
#include "TextEncoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ansiSet = (SetAnsiCodePage("windows-1252"), true);
    Q_UNUSED(ansiSet);
    const DecodedText decoded = DecodeLines(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString &text = decoded.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool crWithoutLf = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
        const bool lfWithoutCr = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        if (crWithoutLf || lfWithoutCr)
            std::abort();
    }
    if (decoded.encoding != TextEncoding::Ansi && text.isValidUtf16()) {
        const DecodedText again = DecodeLines(EncodeText(text, decoded.encoding));
        if (again.text != text || again.encoding != decoded.encoding)
            std::abort();
    }
    return 0;
}
