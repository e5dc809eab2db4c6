#include "SysUtils.h"

#include <QDir>
#include <cmath>
#include <cstdint>
#include <optional>

Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

const char *Exception::what() const noexcept
{
    return utf8_.constData();
}

void Abort()
{
    throw EAbort(QStringLiteral("Operation aborted"));
}

QString IntToStr(int value)
{
    return QString::number(value);
}

int MulDiv(int number, int numerator, int denominator)
{
    return static_cast<int>(std::lround(double(number) * numerator / denominator));
}

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads the digits from pos to the end; any other character, or no digit at all, fails.
std::optional<std::uint32_t> readHex(const QString &text, qsizetype pos)
{
    if (pos >= text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigit(text[pos]);
        if (digit < 0 || value > 0x0FFFFFFFu)
            return std::nullopt;
        value = value << 4 | std::uint32_t(digit);
    }
    return value;
}

std::optional<std::int64_t> readDecimal(const QString &text, qsizetype pos, bool negative)
{
    if (pos >= text.size())
        return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t u = text[pos].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

int StrToInt(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    qsizetype hexStart = -1;
    if (pos < text.size() && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X'))
        hexStart = pos + 1;
    else if (pos + 1 < text.size() && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X'))
        hexStart = pos + 2;

    if (hexStart >= 0) {
        if (const auto bits = readHex(text, hexStart)) {
            // The 32 bits are a signed number; a minus sign negates them, wrapping within 32 bits.
            const std::uint32_t result = negative ? 0u - *bits : *bits;
            return static_cast<std::int32_t>(result);
        }
    } else if (const auto value = readDecimal(text, pos, negative)) {
        return static_cast<int>(*value);
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

QString StringReplaceAll(const QString &text, const QString &pattern, const QString &replacement)
{
    if (pattern.isEmpty())
        return text;
    QString result = text;
    return result.replace(pattern, replacement, Qt::CaseSensitive);
}

int Pos(const QString &sub, const QString &text)
{
    if (sub.isEmpty())
        return 0;
    return static_cast<int>(text.indexOf(sub, 0, Qt::CaseSensitive)) + 1;
}

QString PathDelim()
{
    return QString(QDir::separator());
}

QString ExtractFileDir(const QString &fileName)
{
    const QChar delim = QDir::separator();
    qsizetype cut = fileName.lastIndexOf(delim);
#ifdef Q_OS_WIN
    // A drive prefix such as "C:" counts as a separator too.
    cut = std::max(cut, fileName.lastIndexOf(u':'));
#endif
    if (cut < 0)
        return QString();
    // Keep the separator when it is the root's own ("/" or "C:\").
    const bool isRoot = cut == 0 || (cut > 0 && fileName[cut - 1] == u':');
    if (fileName[cut] == delim && !isRoot)
        return fileName.left(cut);
    return fileName.left(cut + 1);
}
