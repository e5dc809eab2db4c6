// The skin's description as text, for the tests that change one of its values.
#pragma once

#include <QByteArray>
#include <QList>

// text with the line that starts with `from` within the part `part` replaced by `to`; an empty
// `to` drops the line.
inline QByteArray ChangedSkinLine(const QByteArray &text, const QByteArray &part, const QByteArray &from,
                                  const QByteArray &to)
{
    QList<QByteArray> lines = text.split('\n');
    QByteArray current;
    for (QByteArray &line : lines) {
        if (line.startsWith('['))
            current = line;
        else if (current == '[' + part + ']' && line.startsWith(from))
            line = to.isEmpty() ? QByteArray("; dropped") : to;
    }
    return lines.join('\n');
}
