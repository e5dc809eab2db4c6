// How text files are turned into text and back: the byte-order marks, the system's
// ANSI code page and the line-break rule that loading a list of lines applies.
#pragma once

#include <QByteArray>
#include <QString>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct DecodedText
{
    QString text;
    TextEncoding encoding;
};

// The character set the system's ANSI code page stands for: the system's own unless set.
// Tests set it so that nothing depends on the machine's locale.
QByteArray AnsiCodePage();
void SetAnsiCodePage(const QByteArray &name);
bool AnsiCodePageIsUtf8();
// The system's own: the ANSI code page on Windows, the locale's character set elsewhere.
QByteArray SystemAnsiCodePage();

// Chooses the encoding by the leading byte-order mark (UTF-8, then UTF-16 LE, then
// UTF-16 BE; a mark counts only when the bytes are at least as long as it), decodes
// what follows the mark, and turns every CR LF, lone CR and lone LF into CR LF.
// Bytes that are not valid UTF-8 where UTF-8 is expected give an empty text.
DecodedText DecodeLines(const QByteArray &bytes);

// The byte-order mark of the encoding (none for a single-byte ANSI code page), then the
// text in that encoding, with nothing added.
QByteArray EncodeText(const QString &text, TextEncoding encoding);
