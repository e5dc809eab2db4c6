#include "TextEncoding.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF", 3);
const QByteArray utf16LEMark("\xFF\xFE", 2);
const QByteArray utf16BEMark("\xFE\xFF", 2);

QByteArray &ansiOverride()
{
    static QByteArray name;
    return name;
}

// A second mark after the first is text, not a mark: the decoders must keep it.
constexpr auto decodeFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString decodeUtf8Strictly(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, decodeFlags);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QString decodeAnsi(QByteArrayView bytes)
{
    if (AnsiCodePageIsUtf8())
        return decodeUtf8Strictly(bytes);
    QStringDecoder decoder(AnsiCodePage().constData(), decodeFlags);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::System, decodeFlags);
    return decoder.decode(bytes);
}

// The code units after the two-byte mark; an odd last byte is no code unit and is dropped.
QString decodeUtf16(const QByteArray &bytes, QStringConverter::Encoding byteOrder)
{
    QByteArrayView units = QByteArrayView(bytes).sliced(2);
    units.truncate(units.size() & ~qsizetype(1));
    return QStringDecoder(byteOrder, decodeFlags).decode(units);
}

QString withCrLfBreaks(const QString &text)
{
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            result += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QByteArray AnsiCodePage()
{
    if (!ansiOverride().isEmpty())
        return ansiOverride();
    return SystemAnsiCodePage();
}

void SetAnsiCodePage(const QByteArray &name)
{
    ansiOverride() = name;
}

bool AnsiCodePageIsUtf8()
{
    const QByteArray name = AnsiCodePage().toLower();
    return name == "utf-8" || name == "utf8";
}

DecodedText DecodeLines(const QByteArray &bytes)
{
    DecodedText result{QString(), TextEncoding::Ansi};
    if (bytes.startsWith(utf8Mark)) {
        result = {decodeUtf8Strictly(QByteArrayView(bytes).sliced(3)), TextEncoding::Utf8};
    } else if (bytes.startsWith(utf16LEMark)) {
        result = {decodeUtf16(bytes, QStringConverter::Utf16LE), TextEncoding::Utf16LE};
    } else if (bytes.startsWith(utf16BEMark)) {
        result = {decodeUtf16(bytes, QStringConverter::Utf16BE), TextEncoding::Utf16BE};
    } else {
        result.text = decodeAnsi(bytes);
    }
    result.text = withCrLfBreaks(result.text);
    return result;
}

QByteArray EncodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return utf8Mark + text.toUtf8();
    case TextEncoding::Utf16LE:
        return utf16LEMark + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case TextEncoding::Utf16BE:
        return utf16BEMark + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    case TextEncoding::Ansi:
        break;
    }
    if (AnsiCodePageIsUtf8())
        return utf8Mark + text.toUtf8();
    QStringEncoder encoder(AnsiCodePage().constData());
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringConverter::System);
    return encoder.encode(text);
}
