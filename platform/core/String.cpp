/*
 * Converts between the program's UTF-16 text and UTF-8 bytes. Utf8Encode pairs up surrogates and
 * writes each code point with appendUtf8. Utf8Decode walks the bytes with decodeOne, which reports
 * how many bytes it used and whether they were valid, and appends each result with appendUtf16.
 */
#include "String.h"

namespace {

constexpr char32_t replacement = 0xFFFD;

// A code point from U+10000 on becomes a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D
// (0xD800 + 0x3D) and 0xDE00 (0xDC00 + 0x200).
void appendUtf16(String &text, char32_t c)
{
    if (c < 0x10000) {
        text += char16_t(c);
    } else {
        c -= 0x10000;
        text += char16_t(0xD800 + (c >> 10));
        text += char16_t(0xDC00 + (c & 0x3FF));
    }
}

// One to four bytes are chosen by range; U+20AC needs three and gives E2 82 AC.
void appendUtf8(std::string &bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u < 0xDC00;
}

bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u < 0xE000;
}

// The code point that starts at bytes[pos], and how many bytes it takes; an invalid sequence
// gives the replacement character for its longest valid beginning (at least one byte).
char32_t decodeOne(std::string_view bytes, size_t pos, size_t &length, bool &ok)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(pos);
    length = 1;
    ok = true;
    if (lead < 0x80)
        return lead;
    // needed counts the continuation bytes, c starts with the lead's payload bits, and lowest is
    // the smallest code point that length may carry. Leads C0, C1, F5 to FF and a continuation
    // byte in lead position all fall to the else branch.
    size_t needed = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1, c = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2, c = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3, c = lead & 0x07, lowest = 0x10000;
    } else {
        ok = false;
        return replacement;
    }
    for (size_t i = 1; i <= needed; ++i) {
        // On a failure at a later byte, length keeps the bytes already accepted, so that valid
        // beginning is replaced once.
        if (pos + i >= bytes.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ok = false;
            return replacement;
        }
        c = c << 6 | (byte(pos + i) & 0x3F);
        length = i + 1;
        // Overlong forms, surrogates and values past U+10FFFF are caught at the second byte.
        if (i == 1) {
            // top is the smallest value the finished sequence can reach: ED A0 gives 0xD800, a
            // surrogate, and E0 80 gives 0, an overlong form.
            const char32_t top = c << 6 * (needed - 1);
            if (top < lowest || (top >= 0xD800 && top < 0xE000) || top > 0x10FFFF) {
                length = 1;
                ok = false;
                return replacement;
            }
        }
    }
    return c;
}

} // namespace

std::string Utf8Encode(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(bytes, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(bytes, replacement);
        } else {
            appendUtf8(bytes, u);
        }
    }
    return bytes;
}

String Utf8Decode(std::string_view bytes, bool *valid)
{
    String text;
    text.reserve(bytes.size());
    bool allValid = true;
    for (size_t pos = 0; pos < bytes.size();) {
        size_t length = 0;
        bool ok = true;
        appendUtf16(text, decodeOne(bytes, pos, length, ok));
        allValid = allValid && ok;
        pos += length;
    }
    if (valid)
        *valid = allValid;
    return text;
}
