// The plain case tables of tests/cases/ as Qt Test data rows, and readable failure output for
// the program's own text, lists and bytes.
#pragma once

#include "String.h"

#include <QString>
#include <QTest>

#include <cstddef>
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

// Makes each case of table a data row of the running test, named as the case.
template <class Case, std::size_t Count>
void AddCaseRows(const Case (&table)[Count])
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Count; ++i)
        QTest::addRow("%s", table[i].name) << int(i);
}

// The case of the current data row.
template <class Case, std::size_t Count>
const Case &CurrentCase(const Case (&table)[Count])
{
    QFETCH(int, row);
    return table[row];
}
