#include "CaseRows.h"
#include "CatalogueExpansion.h"
#include "cases/CatalogueCases.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct Expanded
{
    TStringList titles;
    TStringList keys;
};

Expanded expand(const std::vector<String> &catalogue)
{
    Expanded result;
    ExpandCatalogue(TStringList(catalogue), result.titles, result.keys);
    return result;
}

QStringList builtInCatalogue()
{
    QStringList rows;
    for (const String &row : BuiltInCatalogue())
        rows << QString::fromStdU16String(row);
    return rows;
}

bool contains(const TStringList &list, const String &row)
{
    return std::find(list.Rows().begin(), list.Rows().end(), row) != list.Rows().end();
}

} // namespace

using namespace CatalogueCases;

class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtIn_hasEveryFileNumberOnceInTextOrder()
    {
        const QStringList catalogue = builtInCatalogue();
        QCOMPARE(catalogue.size(), 632);
        const QRegularExpression entry(QStringLiteral("^([^=]+)=([1-9][0-9]*)\\.html$"));
        QStringList numbers;
        QSet<QString> titles;
        for (const QString &row : catalogue) {
            const auto match = entry.match(row);
            QVERIFY2(match.hasMatch(), qPrintable(row));
            const QString title = match.captured(1);
            QVERIFY2(title.size() >= 2 && title.size() <= 29, qPrintable(row));
            QVERIFY2(!title.contains(QStringLiteral(".html")), qPrintable(row));
            for (const QChar c : title)
                QVERIFY2(!c.isSurrogate(), qPrintable(row));
            QVERIFY2(!titles.contains(title), qPrintable(row));
            titles.insert(title);
            numbers << match.captured(2);
        }
        QStringList sorted = numbers;
        sorted.sort();
        QCOMPARE(numbers, sorted);
        QSet<int> values;
        for (const QString &n : numbers)
            values.insert(n.toInt());
        QCOMPARE(values.size(), 632);
        QCOMPARE(*std::min_element(values.begin(), values.end()), 1);
        QCOMPARE(*std::max_element(values.begin(), values.end()), 632);
    }

    void builtIn_keepsTheFixedRows_data() { AddCaseRows(fixedEntries); }
    void builtIn_keepsTheFixedRows()
    {
        const FixedEntry &c = CurrentCase(fixedEntries);
        QCOMPARE(BuiltInCatalogue().at(size_t(c.position)), c.entry);
    }

    void expansion_ofBuiltIn_data() { AddCaseRows(expandedRows); }
    void expansion_ofBuiltIn()
    {
        const ExpandedRow &c = CurrentCase(expandedRows);
        const Expanded lists = expand(BuiltInCatalogue());
        QCOMPARE(lists.titles.Count(), 631);
        QCOMPARE(lists.keys.Count(), 631);
        QCOMPARE(lists.titles[c.row], c.title);
        QCOMPARE(lists.keys[c.row], c.key);
        QVERIFY(!contains(lists.titles, u"没有比脚更长的路"));
        QVERIFY(!contains(lists.keys, u"1"));
    }

    void expansion_smallCatalogues_data() { AddCaseRows(expansions); }
    void expansion_smallCatalogues()
    {
        const Expansion &c = CurrentCase(expansions);
        Expanded lists;
        String error;
        try {
            ExpandCatalogue(TStringList(c.catalogue), lists.titles, lists.keys);
        } catch (const EListError &failure) {
            error = failure.Message();
        }
        QCOMPARE(error, c.error);
        QCOMPARE(lists.titles.Rows(), c.titles);
        QCOMPARE(lists.keys.Rows(), c.keys);
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
