/*
 * Tests TMemoText through a subclass that records each text handed to ShowText instead of drawing
 * it. The text is cut at the first NUL, both in what is kept and in what is shown. After a load, a
 * save writes back in the encoding found in the loaded file. A load that fails throws EFileError
 * and leaves both the text and the encoding as they were.
 */
#include "MemoText.h"
#include "SysUtils.h"
#include "TestStrings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// A memo whose control is a list of what it was shown.
class RecordingMemo final : public TMemoText
{
public:
    // One entry per ShowText call, in call order, so a test can check both what was shown and how
    // often.
    std::vector<String> shown;

private:
    void ShowText(const String &text) override { shown.push_back(text); }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMemoText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsAndShowsTheTextBeforeTheFirstNul()
    {
        RecordingMemo memo;
        // The length 16 is given so that the String really holds the NUL and the text after it.
        // Both Text() and the shown text stop at "rest".
        memo.SetText(String(u"312\r\nrest\0hidden", 16));
        QCOMPARE(memo.Text(), String(u"312\r\nrest"));
        QCOMPARE(memo.shown, std::vector<String>{u"312\r\nrest"});
    }

    void savesInTheEncodingOfTheFileRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("浏览记录.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Six bytes: the UTF-16 little-endian byte-order mark FF FE, then '1' and '\n' as two-byte
        // units. The loaded text then reads "1\r\n".
        file.write(QByteArray("\xff\xfe" "1\0\n\0", 6));
        file.close();

        RecordingMemo memo;
        memo.Lines()->LoadFromFile(path.toStdU16String());
        QCOMPARE(memo.Text(), String(u"1\r\n"));
        memo.SetText(u"27");
        memo.Lines()->SaveToFile(path.toStdU16String());
        // The save reuses the mark and the two-byte little-endian form taken from the load, not a
        // default encoding.
        QCOMPARE(fileBytes(path), QByteArray("\xff\xfe" "2\0" "7\0", 6));
    }

    void aFailedLoadKeepsTextAndEncoding()
    {
        QTemporaryDir dir;
        RecordingMemo memo;
        memo.SetText(u"5");
        QVERIFY_THROWS_EXCEPTION(EFileError, memo.Lines()->LoadFromFile(dir.filePath(QStringLiteral("none.txt")).toStdU16String()));
        QCOMPARE(memo.Text(), String(u"5"));
        // Encoding() is optional and stays empty here, because no load has ever succeeded on this
        // memo.
        QCOMPARE(memo.Lines()->Encoding().has_value(), false);
    }
};

QTEST_APPLESS_MAIN(TestMemoText)
#include "tst_memotext.moc"
