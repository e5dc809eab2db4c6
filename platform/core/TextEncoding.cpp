/*
 * Decodes and encodes text files. DecodeLines picks the encoding by byte-order mark, or else by
 * the ANSI code page, and normalises line breaks; EncodeText writes the matching mark and bytes.
 * The code page name lives in one static string that SetAnsiCodePage fills and AnsiCodePage reads,
 * falling back to the system's while it is empty.
 */
#include "TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view utf8Mark("\xEF\xBB\xBF", 3);
constexpr std::string_view utf16LEMark("\xFF\xFE", 2);
constexpr std::string_view utf16BEMark("\xFE\xFF", 2);

std::string &ansiOverride()
{
    static std::string name;
    return name;
}

bool startsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

String decodeUtf8Strictly(std::string_view bytes)
{
    bool valid = false;
    String text = Utf8Decode(bytes, &valid);
    // One invalid sequence empties the whole text rather than leaving replacement characters.
    return valid ? text : String();
}

// The code units after the two-byte mark; an odd last byte is no code unit and is dropped.
String decodeUtf16(std::string_view bytes, bool bigEndian)
{
    String text;
    text.reserve(bytes.size() / 2);
    // Starting at 2 skips the mark; little-endian FF FE 41 00 gives the single unit 'A'.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return text;
}

std::string encodeUtf16(const String &text, bool bigEndian)
{
    std::string bytes(bigEndian ? utf16BEMark : utf16LEMark);
    for (const char16_t u : text) {
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

String withCrLfBreaks(const String &text)
{
    String result;
    result.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            result += u"\r\n";
            // A CR directly followed by LF is one break, so "a\r\nb" keeps a single CR LF while
            // "a\rb" and "a\nb" each get one.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

std::string AnsiCodePage()
{
    if (!ansiOverride().empty())
        return ansiOverride();
    return SystemAnsiCodePage();
}

void SetAnsiCodePage(const std::string &name)
{
    ansiOverride() = name;
}

bool AnsiCodePageIsUtf8()
{
    std::string name = AnsiCodePage();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Case is ignored, so "UTF-8" and "Utf8" both match.
    return name == "utf-8" || name == "utf8";
}

DecodedText DecodeLines(std::string_view bytes)
{
    DecodedText result{String(), TextEncoding::Ansi};
    if (startsWith(bytes, utf8Mark))
        result = {decodeUtf8Strictly(bytes.substr(utf8Mark.size())), TextEncoding::Utf8};
    else if (startsWith(bytes, utf16LEMark))
        result = {decodeUtf16(bytes, false), TextEncoding::Utf16LE};
    else if (startsWith(bytes, utf16BEMark))
        result = {decodeUtf16(bytes, true), TextEncoding::Utf16BE};
    else if (AnsiCodePageIsUtf8())
        result.text = decodeUtf8Strictly(bytes);
    else
        result.text = DecodeAnsi(bytes, AnsiCodePage());
    // Breaks are normalised after decoding, whatever the encoding.
    result.text = withCrLfBreaks(result.text);
    return result;
}

std::string EncodeText(const String &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return std::string(utf8Mark) + Utf8Encode(text);
    case TextEncoding::Utf16LE:
        return encodeUtf16(text, false);
    case TextEncoding::Utf16BE:
        return encodeUtf16(text, true);
    case TextEncoding::Ansi:
        break;
    }
    // With a UTF-8 code page the ANSI form also gets the UTF-8 mark, so loading the file finds the
    // mark instead of depending on the code page.
    if (AnsiCodePageIsUtf8())
        return std::string(utf8Mark) + Utf8Encode(text);
    return EncodeAnsi(text, AnsiCodePage());
}
