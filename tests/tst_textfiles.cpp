#include "SharedFile.h"
#include "SysUtils.h"
#include "TestFiles.h"
#include "TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

Q_DECLARE_METATYPE(TextEncoding)

class TestTextFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { SetAnsiCodePage("windows-1252"); }
    void cleanupTestCase() { SetAnsiCodePage(QByteArray()); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addRow("plain digits") << QByteArray("5") << QStringLiteral("5") << TextEncoding::Ansi;
        QTest::addRow("empty") << QByteArray() << QString() << TextEncoding::Ansi;
        QTest::addRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF" "5") << QStringLiteral("5") << TextEncoding::Utf8;
        QTest::addRow("utf-8 mark alone") << QByteArray("\xEF\xBB\xBF") << QString() << TextEncoding::Utf8;
        QTest::addRow("utf-8 mark, then invalid bytes") << QByteArray("\xEF\xBB\xBF" "5\xFF") << QString() << TextEncoding::Utf8;
        QTest::addRow("utf-16 LE") << QByteArray("\xFF\xFE" "5\0", 4) << QStringLiteral("5") << TextEncoding::Utf16LE;
        QTest::addRow("utf-16 BE") << QByteArray("\xFE\xFF\0" "5", 4) << QStringLiteral("5") << TextEncoding::Utf16BE;
        QTest::addRow("utf-16 LE with an odd last byte") << QByteArray("\xFF\xFE" "5\0" "6", 5) << QStringLiteral("5")
                                                         << TextEncoding::Utf16LE;
        QTest::addRow("a second mark is text") << QByteArray("\xFF\xFE\xFF\xFE" "5\0", 6)
                                               << QString(QChar(0xFEFF) + QStringLiteral("5")) << TextEncoding::Utf16LE;
        QTest::addRow("part of a mark is ANSI text") << QByteArray("\xEF\xBB") << QStringLiteral("\u00EF\u00BB") << TextEncoding::Ansi;
        QTest::addRow("utf-16 without a mark keeps its NULs") << QByteArray("1\0" "2\0", 4)
                                                              << QString::fromLatin1("1\0" "2\0", 4) << TextEncoding::Ansi;
        QTest::addRow("LF becomes CR LF") << QByteArray("5\n6") << QStringLiteral("5\r\n6") << TextEncoding::Ansi;
        QTest::addRow("lone CR becomes CR LF") << QByteArray("5\r") << QStringLiteral("5\r\n") << TextEncoding::Ansi;
        QTest::addRow("CR LF stays") << QByteArray("5\r\n") << QStringLiteral("5\r\n") << TextEncoding::Ansi;
        QTest::addRow("LF CR is two breaks") << QByteArray("\n\r") << QStringLiteral("\r\n\r\n") << TextEncoding::Ansi;
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        const DecodedText decoded = DecodeLines(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
    }

    void encode_data()
    {
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("single-byte ANSI: digits only") << QByteArray("windows-1252") << TextEncoding::Ansi << QByteArray("630");
        QTest::addRow("UTF-8 as ANSI: with its mark") << QByteArray("UTF-8") << TextEncoding::Ansi << QByteArray("\xEF\xBB\xBF" "630");
        QTest::addRow("utf-8") << QByteArray("windows-1252") << TextEncoding::Utf8 << QByteArray("\xEF\xBB\xBF" "630");
        QTest::addRow("utf-16 LE") << QByteArray("windows-1252") << TextEncoding::Utf16LE
                                   << QByteArray("\xFF\xFE" "6\0" "3\0" "0\0", 8);
        QTest::addRow("utf-16 BE") << QByteArray("windows-1252") << TextEncoding::Utf16BE
                                   << QByteArray("\xFE\xFF\0" "6\0" "3\0" "0", 8);
    }

    void encode()
    {
        QFETCH(QByteArray, ansi);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        SetAnsiCodePage(ansi);
        QCOMPARE(EncodeText(QStringLiteral("630"), encoding), bytes);
    }

    void decode_ansiAsUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("digits") << QByteArray("630") << QStringLiteral("630");
        QTest::addRow("Chinese") << QByteArray("\xE7\xAF\x87") << QStringLiteral("篇");
        QTest::addRow("invalid bytes give nothing") << QByteArray("5\xFF") << QString();
    }

    void decode_ansiAsUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        SetAnsiCodePage("UTF-8");
        const DecodedText decoded = DecodeLines(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, TextEncoding::Ansi);
    }

#ifdef Q_OS_UNIX
    void systemAnsiCodePage_isTheLocalesCharacterSet()
    {
        const QByteArray previous = setlocale(LC_ALL, nullptr);
        SetAnsiCodePage(QByteArray());
        if (!setlocale(LC_ALL, "C.UTF-8"))
            QSKIP("no UTF-8 locale here");
        QVERIFY(AnsiCodePageIsUtf8());
        QCOMPARE(EncodeText(QStringLiteral("5"), TextEncoding::Ansi), QByteArray("\xEF\xBB\xBF" "5"));
        setlocale(LC_ALL, "C");
        QVERIFY(!AnsiCodePageIsUtf8());
        QCOMPARE(EncodeText(QStringLiteral("5"), TextEncoding::Ansi), QByteArray("5"));
        setlocale(LC_ALL, previous.constData());
    }
#endif

    void replace_writesAndReads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        ReplaceFileExclusive(path, QByteArray("5"));
        QCOMPARE(ReadTestFile(path), QByteArray("5"));
        ReplaceFileExclusive(path, QByteArray("630"));
        QCOMPARE(ReadFileShared(path, 1024), QByteArray("630"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("浏览记录.txt")});
    }

    void replace_keepsAReadOnlyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        WriteTestFile(path, "5");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path, QByteArray("7")));
        QCOMPARE(ReadTestFile(path), QByteArray("5"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("浏览记录.txt")});
    }

    void replace_inAFolderThatCannotBeWritten()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path, QByteArray("7")));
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
        ReplaceFileExclusive(path, QByteArray("6"));
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    }

    void read_missingFileFails()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileShared(dir.filePath(QStringLiteral("none.txt")), 1024));
    }
};

QTEST_APPLESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
