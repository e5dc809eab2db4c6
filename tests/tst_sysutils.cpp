#include "Classes.h"
#include "SysUtils.h"

#include <QTest>

class TestSysUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strToInt_accepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addRow("digits") << QStringLiteral("5") << 5;
        QTest::addRow("leading blanks") << QStringLiteral("   5") << 5;
        QTest::addRow("plus") << QStringLiteral("+5") << 5;
        QTest::addRow("minus") << QStringLiteral("-17") << -17;
        QTest::addRow("leading zeros") << QStringLiteral("0005") << 5;
        QTest::addRow("largest") << QStringLiteral("2147483647") << 2147483647;
        QTest::addRow("smallest") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
        QTest::addRow("dollar hex") << QStringLiteral("$1F") << 31;
        QTest::addRow("x hex") << QStringLiteral("x1f") << 31;
        QTest::addRow("X hex") << QStringLiteral("X1F") << 31;
        QTest::addRow("0x hex") << QStringLiteral("0x1F") << 31;
        QTest::addRow("0X hex") << QStringLiteral("0X1f") << 31;
        QTest::addRow("hex with leading zeros") << QStringLiteral("$000000001F") << 31;
        QTest::addRow("eight F digits are -1") << QStringLiteral("$FFFFFFFF") << -1;
        QTest::addRow("hex high bit is negative") << QStringLiteral("0x80000000") << int(-2147483647 - 1);
        QTest::addRow("minus hex") << QStringLiteral("-$1F") << -31;
        QTest::addRow("minus hex wraps within 32 bits") << QStringLiteral("-$FFFFFFFF") << 1;
        QTest::addRow("minus hex of the smallest wraps to itself") << QStringLiteral("-$80000000") << int(-2147483647 - 1);
        QTest::addRow("blank then sign then hex") << QStringLiteral(" -0x10") << -16;
    }

    void strToInt_accepts()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(StrToInt(text), expected);
    }

    void strToInt_rejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("blanks only") << QStringLiteral("   ");
        QTest::addRow("sign only") << QStringLiteral("-");
        QTest::addRow("two signs") << QStringLiteral("+-5");
        QTest::addRow("blank after sign") << QStringLiteral("- 5");
        QTest::addRow("leading tab") << QStringLiteral("\t5");
        QTest::addRow("trailing blank") << QStringLiteral("5 ");
        QTest::addRow("trailing CR LF") << QStringLiteral("5\r\n");
        QTest::addRow("trailing LF") << QStringLiteral("5\n");
        QTest::addRow("trailing letter") << QStringLiteral("5a");
        QTest::addRow("dollar alone") << QStringLiteral("$");
        QTest::addRow("0x alone") << QStringLiteral("0x");
        QTest::addRow("nine significant hex digits") << QStringLiteral("$1FFFFFFFF");
        QTest::addRow("bad hex digit") << QStringLiteral("$1G");
        QTest::addRow("too large") << QStringLiteral("2147483648");
        QTest::addRow("too small") << QStringLiteral("-2147483649");
        QTest::addRow("far too large") << QStringLiteral("99999999999999999999999");
        QTest::addRow("full-width digit") << QStringLiteral("５");
        QTest::addRow("NUL inside") << QString(QStringLiteral("5") + QChar(u'\0') + QStringLiteral("5"));
    }

    void strToInt_rejects()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(text));
    }

    void intToStr()
    {
        QCOMPARE(IntToStr(0), QStringLiteral("0"));
        QCOMPARE(IntToStr(630), QStringLiteral("630"));
        QCOMPARE(IntToStr(-2147483647 - 1), QStringLiteral("-2147483648"));
    }

    void stringReplaceAll()
    {
        QCOMPARE(StringReplaceAll(QStringLiteral("a=b=c"), QStringLiteral("="), QString()), QStringLiteral("abc"));
        QCOMPARE(StringReplaceAll(QStringLiteral("10.HTML.html"), QStringLiteral(".html"), QString()), QStringLiteral("10.HTML"));
        QCOMPARE(StringReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    }

    void pos()
    {
        QCOMPARE(Pos(QStringLiteral("="), QStringLiteral("ab=c")), 3);
        QCOMPARE(Pos(QStringLiteral("="), QStringLiteral("abc")), 0);
        QCOMPARE(Pos(QString(), QStringLiteral("abc")), 0);
        QCOMPARE(Pos(QStringLiteral("B"), QStringLiteral("abc")), 0);
    }

    void extractFileDir_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
#ifdef Q_OS_WIN
        QTest::addRow("folder") << QStringLiteral("D:\\Fables\\Vintrel.exe") << QStringLiteral("D:\\Fables");
        QTest::addRow("drive root keeps its separator") << QStringLiteral("C:\\Vintrel.exe") << QStringLiteral("C:\\");
#else
        QTest::addRow("folder") << QStringLiteral("/opt/fables/Vintrel") << QStringLiteral("/opt/fables");
        QTest::addRow("root keeps its separator") << QStringLiteral("/Vintrel") << QStringLiteral("/");
        QTest::addRow("a folder with a blank and Chinese") << QStringLiteral("/home/读者/my fables/Vintrel")
                                                            << QStringLiteral("/home/读者/my fables");
#endif
        QTest::addRow("no folder") << QStringLiteral("Vintrel") << QString();
    }

    void extractFileDir()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        QCOMPARE(ExtractFileDir(fileName), expected);
    }

    void stringListIndexError_data()
    {
        QTest::addColumn<int>("index");
        QTest::addRow("negative") << -1;
        QTest::addRow("one past the end") << 2;
    }

    void stringListIndexError()
    {
        QFETCH(int, index);
        TStringList list(QStringList{QStringLiteral("a"), QStringLiteral("b")});
        try {
            list.Strings(index);
            QFAIL("no error");
        } catch (const EListError &error) {
            QCOMPARE(error.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }

    void stringListKeepsDuplicatesAndOrder()
    {
        TStringList list;
        QCOMPARE(list.Add(QStringLiteral("b")), 0);
        QCOMPARE(list.Add(QString()), 1);
        QCOMPARE(list.Add(QStringLiteral("b")), 2);
        QCOMPARE(list.Rows(), (QStringList{QStringLiteral("b"), QString(), QStringLiteral("b")}));
    }
};

QTEST_APPLESS_MAIN(TestSysUtils)
#include "tst_sysutils.moc"
