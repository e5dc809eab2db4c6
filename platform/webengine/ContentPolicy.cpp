#include "ContentPolicy.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

const QByteArray policy = QByteArrayLiteral(
    "<meta http-equiv=\"Content-Security-Policy\" content=\""
    "default-src vintrel: data: blob: 'unsafe-inline' 'unsafe-eval'; "
    "connect-src 'none'; worker-src 'none'; object-src 'none'; frame-src vintrel:; "
    "form-action 'none'; base-uri 'none'\">");

// Where the policy goes: after a byte-order mark and a document type declaration, so that
// neither the encoding nor the rendering mode of the page changes.
qsizetype insertionPoint(const QString &start)
{
    static const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = doctype.match(start.left(1024));
    return match.hasMatch() ? match.capturedEnd() : 0;
}

} // namespace

QByteArray WithContentPolicy(const QByteArray &html)
{
    // A page in UTF-16 gets the policy in its own encoding.
    const bool littleEndian = html.startsWith("\xFF\xFE");
    if (littleEndian || html.startsWith("\xFE\xFF")) {
        const QString text = QStringDecoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE)(html.mid(2));
        QString result = text;
        result.insert(insertionPoint(text), QString::fromLatin1(policy));
        QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        return html.left(2) + QByteArray(encoder(result));
    }
    const qsizetype bomSize = html.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QByteArray result = html;
    return result.insert(bomSize + insertionPoint(QString::fromLatin1(html.mid(bomSize, 1024))), policy);
}
