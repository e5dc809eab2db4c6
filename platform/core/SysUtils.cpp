/*
 * Supplies the exception types, integer text conversion, search and replace, and file-name
 * splitting. StrToInt skips leading spaces and a sign, hands the rest to readHex or readDecimal by
 * its prefix, and throws EConvertError when that reader fails.
 */
#include "SysUtils.h"

#include <cstdint>
#include <optional>

// utf8_ is built from message_, which is declared first and so is already initialised; what()
// points into utf8_, so the pointer lives as long as the exception.
Exception::Exception(String message)
    : message_(std::move(message)), utf8_(Utf8Encode(message_))
{
}

const char *Exception::what() const noexcept
{
    return utf8_.c_str();
}

void Abort()
{
    throw EAbort(u"Operation aborted");
}

String IntToStr(int value)
{
    // Built from the magnitude, so that the smallest int needs no negation of its own.
    std::int64_t magnitude = value;
    const bool negative = magnitude < 0;
    if (negative)
        magnitude = -magnitude;
    // For -405 the magnitude is 405 and the digits are put in front one by one, 5 then 0 then 4,
    // before the minus sign.
    String digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    return negative ? u"-" + digits : digits;
}

int HexDigitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}

namespace {

// Reads the digits from pos to the end; any other character, or no digit at all, fails.
std::optional<std::uint32_t> readHex(const String &text, size_t pos)
{
    if (pos >= text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigitValue(text[pos]);
        // The check before the shift turns down a ninth significant digit, so the value stays
        // within 32 bits; leading zeros still pass because the value stays zero.
        if (digit < 0 || value > 0x0FFFFFFFu)
            return std::nullopt;
        value = value << 4 | std::uint32_t(digit);
    }
    return value;
}

std::optional<std::int64_t> readDecimal(const String &text, size_t pos, bool negative)
{
    if (pos >= text.size())
        return std::nullopt;
    // A negative number may reach one past the largest int: "-2147483648" is accepted,
    // "2147483648" is not. Stopping once the limit is passed also keeps long digit strings from
    // overflowing the 64-bit value.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t u = text[pos];
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

int StrToInt(const String &text)
{
    size_t pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    std::optional<size_t> hexStart;
    // "0" alone is a decimal zero, since the "0x" form needs a second character; a prefix with no
    // digits after it fails in readHex and ends in the throw.
    if (pos < text.size() && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X'))
        hexStart = pos + 1;
    else if (pos + 1 < text.size() && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X'))
        hexStart = pos + 2;

    if (hexStart) {
        // "-$1" reads 1 and wraps to 0xFFFFFFFF, returning -1; "$FFFFFFFF" returns -1 as well.
        if (const auto bits = readHex(text, *hexStart)) {
            // The 32 bits are a signed number; a minus sign negates them, wrapping within 32 bits.
            const std::uint32_t result = negative ? 0u - *bits : *bits;
            return static_cast<std::int32_t>(result);
        }
    } else if (const auto value = readDecimal(text, pos, negative)) {
        return static_cast<int>(*value);
    }
    throw EConvertError(u"'" + text + u"' is not a valid integer value");
}

String StringReplaceAll(const String &text, const String &pattern, const String &replacement)
{
    // With an empty pattern, find would keep matching at the same position and the loop would
    // never advance.
    if (pattern.empty())
        return text;
    String result;
    result.reserve(text.size());
    size_t from = 0;
    // Searching resumes after each match, so matches never overlap: "aaa" with "aa" gets one
    // replacement and keeps the last "a".
    for (size_t at = text.find(pattern); at != String::npos; at = text.find(pattern, from)) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result.append(text, from, String::npos);
    return result;
}

int Pos(const String &sub, const String &text)
{
    if (sub.empty())
        return 0;
    const size_t at = text.find(sub);
    return at == String::npos ? 0 : static_cast<int>(at) + 1;
}

String PathDelim()
{
#ifdef _WIN32
    return u"\\";
#else
    return u"/";
#endif
}

String ExtractFileDir(const String &fileName)
{
    const char16_t delim = PathDelim().front();
    size_t cut = fileName.rfind(delim);
#ifdef _WIN32
    // A drive prefix such as "C:" counts as a separator too.
    const size_t colon = fileName.rfind(u':');
    if (colon != String::npos && (cut == String::npos || colon > cut))
        cut = colon;
#endif
    if (cut == String::npos)
        return String();
    // Keep the separator when it is the root's own ("/" or "C:\").
    const bool isRoot = cut == 0 || (cut > 0 && fileName[cut - 1] == u':');
    // "/home/a.txt" gives "/home" and "/a.txt" gives "/"; on Windows "C:\a.txt" gives "C:\", and
    // "C:a.txt" gives "C:" by its colon.
    if (fileName[cut] == delim && !isRoot)
        return fileName.substr(0, cut);
    return fileName.substr(0, cut + 1);
}
