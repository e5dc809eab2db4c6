#include "TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace {

// One conversion with iconv, closed when it goes out of scope. A code page that iconv does
// not know falls back to the locale's character set.
class Converter
{
public:
    Converter(const std::string &to, const std::string &from) : handle_(iconv_open(to.c_str(), from.c_str())) { }
    ~Converter()
    {
        if (valid())
            iconv_close(handle_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool valid() const { return handle_ != iconv_t(-1); }

    // Converts all of input; where a unit of invalidUnit bytes cannot be converted, it is
    // skipped and substitute written in its place.
    std::string run(std::string_view input, size_t invalidUnit, std::string_view substitute)
    {
        std::string output;
        char buffer[4096];
        char *in = const_cast<char *>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t done = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, size_t(out - buffer));
            if (done != size_t(-1) || errno == E2BIG)
                continue;
            // An invalid or incomplete sequence: one unit is replaced, the rest goes on.
            const size_t skipped = std::min(invalidUnit, inLeft);
            in += skipped;
            inLeft -= skipped;
            output += substitute;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

private:
    iconv_t handle_;
};

String fromUtf16LE(const std::string &bytes)
{
    String text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

std::string toUtf16LE(const String &text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t u : text) {
        bytes += char(u & 0xFF);
        bytes += char(u >> 8);
    }
    return bytes;
}

} // namespace

std::string SystemAnsiCodePage()
{
    // The application object has taken the locale from the environment by now.
    return nl_langinfo(CODESET);
}

String DecodeAnsi(std::string_view bytes, const std::string &codePage)
{
    Converter converter("UTF-16LE", codePage);
    if (!converter.valid())
        return DecodeAnsi(bytes, SystemAnsiCodePage());
    return fromUtf16LE(converter.run(bytes, 1, std::string_view("\xFD\xFF", 2)));
}

std::string EncodeAnsi(const String &text, const std::string &codePage)
{
    Converter converter(codePage, "UTF-16LE");
    if (!converter.valid())
        return EncodeAnsi(text, SystemAnsiCodePage());
    return converter.run(toUtf16LE(text), 2, "?");
}
