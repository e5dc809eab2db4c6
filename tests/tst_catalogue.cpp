#include "CatalogueExpansion.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct Expanded
{
    TStringList titles;
    TStringList keys;
};

Expanded expand(const QStringList &catalogue)
{
    Expanded result;
    ExpandCatalogue(TStringList(catalogue), result.titles, result.keys);
    return result;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtIn_hasEveryFileNumberOnceInTextOrder()
    {
        const QStringList catalogue = BuiltInCatalogue();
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

    void builtIn_keepsTheFixedRows_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("entry");
        QTest::addRow("0") << 0 << QStringLiteral("没有比脚更长的路=1.html");
        QTest::addRow("1") << 1 << QStringLiteral("神射手和狮子=10.html");
        QTest::addRow("2") << 2 << QStringLiteral("船和锚=100.html");
        QTest::addRow("6") << 6 << QStringLiteral("哑 马=104.html");
        QTest::addRow("101") << 101 << QStringLiteral("老人和女孩<br />=190.html");
        QTest::addRow("110") << 110 << QStringLiteral("没有什么不可能 ?=199.html");
        QTest::addRow("118") << 118 << QStringLiteral("9点到12点=205.html");
        QTest::addRow("271") << 271 << QStringLiteral("什么时候才是最重要的时间，什么人才是最重要的人 [推]=343.html");
        QTest::addRow("631") << 631 << QStringLiteral("农夫和死神=99.html");
    }

    void builtIn_keepsTheFixedRows()
    {
        QFETCH(int, position);
        QFETCH(QString, entry);
        QCOMPARE(BuiltInCatalogue().at(position), entry);
    }

    void expansion_ofBuiltIn()
    {
        const Expanded lists = expand(BuiltInCatalogue());
        QCOMPARE(lists.titles.Count(), 631);
        QCOMPARE(lists.keys.Count(), 631);
        QCOMPARE(lists.titles[0], QStringLiteral("神射手和狮子"));
        QCOMPARE(lists.keys[0], QStringLiteral("10"));
        QCOMPARE(lists.titles[5], QStringLiteral("哑 马"));
        QCOMPARE(lists.keys[5], QStringLiteral("104"));
        QCOMPARE(lists.titles[100], QStringLiteral("老人和女孩<br />"));
        QCOMPARE(lists.titles[630], QStringLiteral("农夫和死神"));
        QCOMPARE(lists.keys[630], QStringLiteral("99"));
        QVERIFY(!lists.titles.Rows().contains(QStringLiteral("没有比脚更长的路")));
        QVERIFY(!lists.keys.Rows().contains(QStringLiteral("1")));
    }

    void expansion_smallCatalogues_data()
    {
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keys");
        QTest::addRow("empty") << QStringList() << QStringList() << QStringList();
        QTest::addRow("one entry is never expanded") << QStringList{QStringLiteral("a=1.html")} << QStringList() << QStringList();
        QTest::addRow("first entry skipped")
            << QStringList{QStringLiteral("a=1.html"), QStringLiteral("b=2.html"), QStringLiteral("c=3.html")}
            << QStringList{QStringLiteral("b"), QStringLiteral("c")} << QStringList{QStringLiteral("2"), QStringLiteral("3")};
        // Only the first piece has its "=" removed: the key keeps the one that ends it.
        QTest::addRow("two separate =") << QStringList{QStringLiteral("x"), QStringLiteral("ab=cd=7.html")}
                                        << QStringList{QStringLiteral("ab")} << QStringList{QStringLiteral("cd=")};
        QTest::addRow("extension removed everywhere, case-sensitively")
            << QStringList{QStringLiteral("x"), QStringLiteral("t=5.html.HTML.html")} << QStringList{QStringLiteral("t")}
            << QStringList{QStringLiteral("5.HTML")};
        QTest::addRow("markup stays text") << QStringList{QStringLiteral("x"), QStringLiteral("<b>t</b>=5.html")}
                                           << QStringList{QStringLiteral("<b>t</b>")} << QStringList{QStringLiteral("5")};
    }

    void expansion_smallCatalogues()
    {
        QFETCH(QStringList, catalogue);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keys);
        const Expanded lists = expand(catalogue);
        QCOMPARE(lists.titles.Rows(), titles);
        QCOMPARE(lists.keys.Rows(), keys);
    }

    void expansion_entryWithoutEquals_stopsWithOneTitleMore()
    {
        TStringList titles;
        TStringList keys;
        const TStringList catalogue(
            QStringList{QStringLiteral("x"), QStringLiteral("a=2.html"), QStringLiteral("broken"), QStringLiteral("c=4.html")});
        try {
            ExpandCatalogue(catalogue, titles, keys);
            QFAIL("no error");
        } catch (const EListError &error) {
            QCOMPARE(error.Message(), QStringLiteral("List index out of bounds (1)"));
        }
        QCOMPARE(titles.Rows(), (QStringList{QStringLiteral("a"), QStringLiteral("broken")}));
        QCOMPARE(keys.Rows(), QStringList{QStringLiteral("2")});
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
