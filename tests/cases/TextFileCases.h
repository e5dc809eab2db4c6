// Cases of the reading-position file's encodings, as plain data for the Qt Test suite and the
// Windows runner. Decoding cases are read with the ANSI code page set to "windows-1252".
#pragma once

#include "TextEncoding.h"

namespace TextFileCases {

struct Decoding
{
    const char *name;
    std::string bytes;
    String text;
    TextEncoding encoding;
};

struct Encoding
{
    const char *name;
    std::string ansiCodePage;
    TextEncoding encoding;
    std::string bytes;
};

// The text of a file, read with the ANSI code page set to "UTF-8".
struct Utf8Ansi
{
    const char *name;
    std::string bytes;
    String text;
};

inline const Decoding decodings[] = {
    {"plain digits", "5", u"5", TextEncoding::Ansi},
    {"empty", "", u"", TextEncoding::Ansi},
    {"utf-8 mark", "\xEF\xBB\xBF" "5", u"5", TextEncoding::Utf8},
    {"utf-8 mark alone", "\xEF\xBB\xBF", u"", TextEncoding::Utf8},
    {"utf-8 mark, then invalid bytes", "\xEF\xBB\xBF" "5\xFF", u"", TextEncoding::Utf8},
    {"utf-16 LE", std::string("\xFF\xFE" "5\0", 4), u"5", TextEncoding::Utf16LE},
    {"utf-16 BE", std::string("\xFE\xFF\0" "5", 4), u"5", TextEncoding::Utf16BE},
    {"utf-16 LE with an odd last byte", std::string("\xFF\xFE" "5\0" "6", 5), u"5", TextEncoding::Utf16LE},
    {"a second mark is text", std::string("\xFF\xFE\xFF\xFE" "5\0", 6), u"\xFEFF" u"5", TextEncoding::Utf16LE},
    {"part of a mark is ANSI text", "\xEF\xBB", u"\u00EF\u00BB", TextEncoding::Ansi},
    {"utf-16 without a mark keeps its NULs", std::string("1\0" "2\0", 4), String(u"1\0" u"2\0", 4), TextEncoding::Ansi},
    {"LF becomes CR LF", "5\n6", u"5\r\n6", TextEncoding::Ansi},
    {"lone CR becomes CR LF", "5\r", u"5\r\n", TextEncoding::Ansi},
    {"CR LF stays", "5\r\n", u"5\r\n", TextEncoding::Ansi},
    {"LF CR is two breaks", "\n\r", u"\r\n\r\n", TextEncoding::Ansi},
};

// Each encodes the text "630".
inline const Encoding encodings[] = {
    {"single-byte ANSI: digits only", "windows-1252", TextEncoding::Ansi, "630"},
    {"UTF-8 as ANSI: with its mark", "UTF-8", TextEncoding::Ansi, "\xEF\xBB\xBF" "630"},
    {"utf-8", "windows-1252", TextEncoding::Utf8, "\xEF\xBB\xBF" "630"},
    {"utf-16 LE", "windows-1252", TextEncoding::Utf16LE, std::string("\xFF\xFE" "6\0" "3\0" "0\0", 8)},
    {"utf-16 BE", "windows-1252", TextEncoding::Utf16BE, std::string("\xFE\xFF\0" "6\0" "3\0" "0", 8)},
};

inline const Utf8Ansi utf8Ansi[] = {
    {"digits", "630", u"630"},
    {"Chinese", "\xE7\xAF\x87", u"篇"},
    {"invalid bytes give nothing", "5\xFF", u""},
};

} // namespace TextFileCases
