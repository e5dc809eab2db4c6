#include "CaseRows.h"
#include "SharedFile.h"
#include "SysUtils.h"
#include "TestFiles.h"
#include "TextEncoding.h"
#include "cases/TextFileCases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

using namespace TextFileCases;

class TestTextFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { SetAnsiCodePage("windows-1252"); }
    void cleanupTestCase() { SetAnsiCodePage(std::string()); }

    void decode_data() { AddCaseRows(decodings); }
    void decode()
    {
        const Decoding &c = CurrentCase(decodings);
        const DecodedText decoded = DecodeLines(c.bytes);
        QCOMPARE(decoded.text, c.text);
        QCOMPARE(decoded.encoding, c.encoding);
    }

    void encode_data() { AddCaseRows(encodings); }
    void encode()
    {
        const Encoding &c = CurrentCase(encodings);
        SetAnsiCodePage(c.ansiCodePage);
        QCOMPARE(EncodeText(u"630", c.encoding), c.bytes);
    }

    void decode_ansiAsUtf8_data() { AddCaseRows(utf8Ansi); }
    void decode_ansiAsUtf8()
    {
        const Utf8Ansi &c = CurrentCase(utf8Ansi);
        SetAnsiCodePage("UTF-8");
        const DecodedText decoded = DecodeLines(c.bytes);
        QCOMPARE(decoded.text, c.text);
        QCOMPARE(decoded.encoding, TextEncoding::Ansi);
    }

#ifdef Q_OS_UNIX
    void systemAnsiCodePage_isTheLocalesCharacterSet()
    {
        const QByteArray previous = setlocale(LC_ALL, nullptr);
        SetAnsiCodePage(std::string());
        if (!setlocale(LC_ALL, "C.UTF-8"))
            QSKIP("no UTF-8 locale here");
        QVERIFY(AnsiCodePageIsUtf8());
        QCOMPARE(EncodeText(u"5", TextEncoding::Ansi), std::string("\xEF\xBB\xBF" "5"));
        setlocale(LC_ALL, "C");
        QVERIFY(!AnsiCodePageIsUtf8());
        QCOMPARE(EncodeText(u"5", TextEncoding::Ansi), std::string("5"));
        setlocale(LC_ALL, previous.constData());
    }
#endif

    void replace_writesAndReads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        ReplaceFileExclusive(path.toStdU16String(), "5");
        QCOMPARE(ReadTestFile(path), QByteArray("5"));
        ReplaceFileExclusive(path.toStdU16String(), "630");
        QCOMPARE(ReadFileShared(path.toStdU16String(), 1024), std::string("630"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("浏览记录.txt")});
    }

    void replace_keepsAReadOnlyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        WriteTestFile(path, "5");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path.toStdU16String(), "7"));
        QCOMPARE(ReadTestFile(path), QByteArray("5"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("浏览记录.txt")});
    }

    void replace_inAFolderThatCannotBeWritten()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path.toStdU16String(), "7"));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void replace_keepsTheModeOfTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        WriteTestFile(path, "5");
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(path, mode);
        ReplaceFileExclusive(path.toStdU16String(), "6");
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    }

    void read_missingFileFails()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileShared(dir.filePath(QStringLiteral("none.txt")).toStdU16String(), 1024));
    }
};

QTEST_APPLESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
