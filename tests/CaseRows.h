// The plain case tables of tests/cases/ as Qt Test data rows.
#pragma once

#include "TestStrings.h"

#include <QTest>

#include <cstddef>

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
