#include "Unit_Qelm_Function.h"

#include <QTest>

class TestSplitText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("expected");

        const QString eq = QStringLiteral("=");
        QTest::addRow("empty text gives no pieces") << QString() << eq << QStringList();
        QTest::addRow("no delimiter: the whole text") << QStringLiteral("神射手和狮子") << eq << QStringList{QStringLiteral("神射手和狮子")};
        QTest::addRow("empty delimiter: the whole text") << QStringLiteral("a=b") << QString() << QStringList{QStringLiteral("a=b")};
        QTest::addRow("catalogue entry keeps = on the title")
            << QStringLiteral("神射手和狮子=10.html") << eq
            << QStringList{QStringLiteral("神射手和狮子="), QStringLiteral("10.html")};
        QTest::addRow("trailing = gives an empty last piece") << QStringLiteral("ab=") << eq << QStringList{QStringLiteral("ab="), QString()};
        QTest::addRow("leading = is a piece of its own") << QStringLiteral("=ab") << eq << QStringList{eq, QStringLiteral("ab")};
        QTest::addRow("two = in a row") << QStringLiteral("a==b") << eq << QStringList{QStringLiteral("a="), eq, QStringLiteral("b")};
        QTest::addRow("two separate =") << QStringLiteral("a=b=c") << eq
                                        << QStringList{QStringLiteral("a="), QStringLiteral("b="), QStringLiteral("c")};
        QTest::addRow("case-sensitive") << QStringLiteral("aXbxc") << QStringLiteral("x")
                                        << QStringList{QStringLiteral("aXbx"), QStringLiteral("c")};
        QTest::addRow("two-character delimiter: text before it exactly")
            << QStringLiteral("ab--cd--e") << QStringLiteral("--")
            << QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("e")};
        QTest::addRow("three-character delimiter loses one character")
            << QStringLiteral("abc---de") << QStringLiteral("---") << QStringList{QStringLiteral("ab"), QStringLiteral("de")};
        QTest::addRow("three-character delimiter at the start") << QStringLiteral("---de") << QStringLiteral("---")
                                                                 << QStringList{QString(), QStringLiteral("de")};
        QTest::addRow("four-character delimiter after one character")
            << QStringLiteral("a----b") << QStringLiteral("----") << QStringList{QString(), QStringLiteral("b")};
        // Positions count UTF-16 code units: a character outside the BMP is two of them.
        QTest::addRow("surrogate pair counts two") << QStringLiteral("\U0001F600=x") << eq
                                                   << QStringList{QStringLiteral("\U0001F600="), QStringLiteral("x")};
    }

    void pieces()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, expected);
        const auto pieces = SplitText(text, delimiter);
        QCOMPARE(pieces->Rows(), expected);
    }
};

QTEST_APPLESS_MAIN(TestSplitText)
#include "tst_splittext.moc"
