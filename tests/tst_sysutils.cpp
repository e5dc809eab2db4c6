#include "CaseRows.h"
#include "Classes.h"
#include "SysUtils.h"
#include "cases/SysUtilsCases.h"

using namespace SysUtilsCases;

class TestSysUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strToInt_accepts_data() { AddCaseRows(strToIntAccepted); }
    void strToInt_accepts()
    {
        const Number &c = CurrentCase(strToIntAccepted);
        QCOMPARE(StrToInt(c.text), c.value);
    }

    void strToInt_rejects_data() { AddCaseRows(strToIntRejected); }
    void strToInt_rejects()
    {
        const Text &c = CurrentCase(strToIntRejected);
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(c.text));
    }

    void intToStr_data() { AddCaseRows(SysUtilsCases::intToStr); }
    void intToStr()
    {
        const Number &c = CurrentCase(SysUtilsCases::intToStr);
        QCOMPARE(IntToStr(c.value), c.text);
    }

    void stringReplaceAll_data() { AddCaseRows(SysUtilsCases::stringReplaceAll); }
    void stringReplaceAll()
    {
        const Replacement &c = CurrentCase(SysUtilsCases::stringReplaceAll);
        QCOMPARE(StringReplaceAll(c.text, c.pattern, c.replacement), c.result);
    }

    void pos_data() { AddCaseRows(SysUtilsCases::pos); }
    void pos()
    {
        const Position &c = CurrentCase(SysUtilsCases::pos);
        QCOMPARE(Pos(c.sub, c.text), c.position);
    }

    void extractFileDir_data() { AddCaseRows(SysUtilsCases::extractFileDir); }
    void extractFileDir()
    {
        const FileDir &c = CurrentCase(SysUtilsCases::extractFileDir);
        QCOMPARE(ExtractFileDir(c.fileName), c.dir);
    }

    void stringListIndexError_data() { AddCaseRows(badListIndices); }
    void stringListIndexError()
    {
        const int index = CurrentCase(badListIndices).index;
        TStringList list({u"a", u"b"});
        try {
            list.Strings(index);
            QFAIL("no error");
        } catch (const EListError &error) {
            QCOMPARE(error.Message(), u"List index out of bounds (" + IntToStr(index) + u")");
        }
    }

    void stringListKeepsDuplicatesAndOrder()
    {
        TStringList list;
        QCOMPARE(list.Add(u"b"), 0);
        QCOMPARE(list.Add(String()), 1);
        QCOMPARE(list.Add(u"b"), 2);
        QCOMPARE(list.Rows(), (std::vector<String>{u"b", String(), u"b"}));
    }

    void utf8_roundTripsAndRejects()
    {
        const String text = u"共631篇 \U0001F600";
        bool valid = false;
        QCOMPARE(Utf8Decode(Utf8Encode(text), &valid), text);
        QVERIFY(valid);
        for (const char *bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE7\xAF", "\x80"}) {
            QCOMPARE(Utf8Decode(bad, &valid).back(), u'\xFFFD');
            QVERIFY2(!valid, bad);
        }
    }
};

QTEST_APPLESS_MAIN(TestSysUtils)
#include "tst_sysutils.moc"
