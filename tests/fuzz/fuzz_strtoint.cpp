// Any text through the number conversion: it either gives a number that converts back to
// the same value, or fails with the conversion error and nothing else.
#include "SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    String text(size / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    try {
        const int value = StrToInt(text);
        if (StrToInt(IntToStr(value)) != value)
            std::abort();
    } catch (const EConvertError &) {
    }
    return 0;
}
