// How text files are turned into text and back: the byte-order marks, the system's
// ANSI code page and the line-break rule that loading a list of lines applies.
#pragma once

#include "String.h"

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct DecodedText
{
    String text;
    TextEncoding encoding;
};

// The character set the system's ANSI code page stands for, by name ("windows-1252",
// "GBK", "UTF-8"): the system's own unless set. Tests set it so that nothing depends on
// the machine's locale; an empty name goes back to the system's.
std::string AnsiCodePage();
void SetAnsiCodePage(const std::string &name);
bool AnsiCodePageIsUtf8();
// The system's own: the ANSI code page on Windows, the locale's character set elsewhere.
std::string SystemAnsiCodePage();

// Chooses the encoding by the leading byte-order mark (UTF-8, then UTF-16 LE, then
// UTF-16 BE; a mark counts only when the bytes are at least as long as it), decodes
// what follows the mark, and turns every CR LF, lone CR and lone LF into CR LF.
// Bytes that are not valid UTF-8 where UTF-8 is expected give an empty text.
DecodedText DecodeLines(std::string_view bytes);

// The byte-order mark of the encoding (none for a single-byte ANSI code page), then the
// text in that encoding, with nothing added.
std::string EncodeText(const String &text, TextEncoding encoding);

// The ANSI code page's conversions, one for each system. A byte or a character that the
// code page lacks becomes U+FFFD or "?".
String DecodeAnsi(std::string_view bytes, const std::string &codePage);
std::string EncodeAnsi(const String &text, const std::string &codePage);
