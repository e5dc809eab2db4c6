// The program's text, lists and bytes in Qt Test: readable in failure output, and comparable
// with the toolkit's text.
#pragma once

#include "String.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

namespace QTest {

template <>
inline char *toString(const String &text)
{
    return toString(QString::fromStdU16String(text));
}

template <>
inline char *toString(const std::vector<String> &rows)
{
    QStringList list;
    for (const String &row : rows)
        list << QString::fromStdU16String(row);
    return toString(list);
}

template <>
inline char *toString(const std::string &bytes)
{
    return toString(QByteArray::fromStdString(bytes));
}

} // namespace QTest

inline bool operator==(const String &text, const QString &qtText)
{
    return QString::fromStdU16String(text) == qtText;
}

inline bool operator==(const QString &qtText, const String &text)
{
    return text == qtText;
}
