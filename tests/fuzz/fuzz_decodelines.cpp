// Any bytes as a reading-position file: decoding never fails, every line break comes out as
// CR LF, and text in a Unicode encoding survives being written back and read again.
#include "TextEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Whether every surrogate in text is half of a pair.
bool isValidUtf16(const String &text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] < 0xDC00;
        const bool low = text[i] >= 0xDC00 && text[i] < 0xE000;
        if (low)
            return false;
        if (high) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000)
                return false;
            ++i;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ansiSet = (SetAnsiCodePage("windows-1252"), true);
    (void)ansiSet;
    const DecodedText decoded = DecodeLines(std::string_view(reinterpret_cast<const char *>(data), size));
    const String &text = decoded.text;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool crWithoutLf = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
        const bool lfWithoutCr = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        if (crWithoutLf || lfWithoutCr)
            std::abort();
    }
    if (decoded.encoding != TextEncoding::Ansi && isValidUtf16(text)) {
        const DecodedText again = DecodeLines(EncodeText(text, decoded.encoding));
        if (again.text != text || again.encoding != decoded.encoding)
            std::abort();
    }
    return 0;
}
