// The program's text: UTF-16 code units, written with u"" literals. What comes from or goes
// to bytes passes through the conversions below or the text encodings of TextEncoding.h.
#pragma once

#include <string>
#include <string_view>

using String = std::u16string;

// The UTF-8 form of text; a lone surrogate, which has none, becomes U+FFFD.
std::string Utf8Encode(std::u16string_view text);

// The text of UTF-8 bytes. Every byte sequence that is not UTF-8 (a stray or missing
// continuation byte, an overlong form, an encoded surrogate, a value past U+10FFFF) becomes
// U+FFFD, and valid, when given, is set to whether there was none.
String Utf8Decode(std::string_view bytes, bool *valid = nullptr);
