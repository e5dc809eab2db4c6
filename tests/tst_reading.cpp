// The reading position on the real window: what a start restores from the position file,
// and what choosing a title asks of the story view and writes into that file.
#include "TestApplication.h"
#include "ProgramFolder.h"

#include <QTest>

#include <sys/stat.h>

namespace {


// Expected text of status bar panel 1 after a start that restores a row; restore expects it empty
// when the row is -1. The 631 matches the list, whose rows run from 0 to 630.
const QString titleCount = QStringLiteral("共631篇");

// Turns the memo's encoding into the labels used by restore_data's encoding column. "unset" stands
// for no value, which restore expects only when there is no position file; the final empty string
// is reached only for a value outside the four cases.
QString encodingName(std::optional<TextEncoding> encoding)
{
    if (!encoding)
        return QStringLiteral("unset");
    switch (*encoding) {
    case TextEncoding::Ansi:
        return QStringLiteral("ANSI");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    }
    return QString();
}

// Builds the array with an explicit size so that embedded NUL bytes are kept: bytes("1\0" "2\0",
// 4) holds four bytes, where QByteArray(const char *) would stop after the "1".
QByteArray bytes(const char *data, qsizetype size)
{
    return QByteArray(data, size);
}

// The permission bits of path, masked with 07777 so the file type bits drop out; 0 when stat
// fails, so a missing file compares as 0.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

// Each test builds its own ProgramFolder, may write a position file into it, then starts the
// window. It checks the list row, the memo text and its encoding, the path asked of WebBrowser1,
// and the folder's files afterwards.
class TestReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row, so a row that switches the ANSI code page to
    // UTF-8 does not carry over, and cleanup only sees error boxes raised since then.
    void init()
    {
        SetAnsiCodePage("windows-1252");
        ErrorBoxes().clear();
    }

    // Fails the test if any error box was shown, so every case below, the unreadable and
    // unwritable ones included, must pass without one.
    void cleanup() { VerifyNoErrorBoxShown(); }

    // Columns: the ANSI code page, whether a position file exists, its bytes, the expected list
    // row (-1 for none), memo text and encoding label. The memo keeps what was read even when no
    // row is chosen.
    void restore_data()
    {
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("encoding");

        const QByteArray cp1252("windows-1252");
        const QByteArray utf8("UTF-8");
        // The only row with the encoding unset; an existing but empty file already counts as ANSI.
        QTest::addRow("no file") << cp1252 << false << QByteArray() << -1 << QString() << QStringLiteral("unset");
        QTest::addRow("empty file") << cp1252 << true << QByteArray() << -1 << QString() << QStringLiteral("ANSI");
        QTest::addRow("UTF-8 mark alone") << cp1252 << true << QByteArray("\xEF\xBB\xBF") << -1 << QString()
                                          << QStringLiteral("UTF-8");
        QTest::addRow("UTF-16LE mark alone") << cp1252 << true << QByteArray("\xFF\xFE") << -1 << QString()
                                             << QStringLiteral("UTF-16LE");
        QTest::addRow("5") << cp1252 << true << QByteArray("5") << 5 << QStringLiteral("5") << QStringLiteral("ANSI");
        QTest::addRow("0: the first title") << cp1252 << true << QByteArray("0") << 0 << QStringLiteral("0")
                                            << QStringLiteral("ANSI");
        QTest::addRow("630: the last title") << cp1252 << true << QByteArray("630") << 630 << QStringLiteral("630")
                                             << QStringLiteral("ANSI");
        // With 631 titles the last row is 630, so 631 selects nothing, while the memo still shows
        // the text.
        QTest::addRow("631: one past the titles") << cp1252 << true << QByteArray("631") << -1 << QStringLiteral("631")
                                                  << QStringLiteral("ANSI");
        QTest::addRow("-1") << cp1252 << true << QByteArray("-1") << -1 << QStringLiteral("-1") << QStringLiteral("ANSI");
        // 4294967301 is 2^32 + 5; the expected -1 shows the value is rejected rather than wrapped
        // round to row 5.
        QTest::addRow("beyond 32 bits") << cp1252 << true << QByteArray("4294967301") << -1
                                        << QStringLiteral("4294967301") << QStringLiteral("ANSI");
        // A trailing line break rejects the row, and the memo shows CR LF whether the file held CR
        // LF, a lone LF or a lone CR.
        QTest::addRow("5 CR LF") << cp1252 << true << QByteArray("5\r\n") << -1 << QStringLiteral("5\r\n")
                                 << QStringLiteral("ANSI");
        QTest::addRow("5 LF becomes CR LF") << cp1252 << true << QByteArray("5\n") << -1 << QStringLiteral("5\r\n")
                                            << QStringLiteral("ANSI");
        QTest::addRow("5 CR becomes CR LF") << cp1252 << true << QByteArray("5\r") << -1 << QStringLiteral("5\r\n")
                                            << QStringLiteral("ANSI");
        QTest::addRow("5 blank") << cp1252 << true << QByteArray("5 ") << -1 << QStringLiteral("5 ") << QStringLiteral("ANSI");
        // A leading blank, a plus sign and leading zeros are accepted, while a trailing blank and
        // a leading tab are not.
        QTest::addRow("blank 5") << cp1252 << true << QByteArray(" 5") << 5 << QStringLiteral(" 5") << QStringLiteral("ANSI");
        QTest::addRow("+5") << cp1252 << true << QByteArray("+5") << 5 << QStringLiteral("+5") << QStringLiteral("ANSI");
        QTest::addRow("05") << cp1252 << true << QByteArray("05") << 5 << QStringLiteral("05") << QStringLiteral("ANSI");
        QTest::addRow("tab 5") << cp1252 << true << QByteArray("\t5") << -1 << QStringLiteral("\t5") << QStringLiteral("ANSI");
        // "$1F", "x1F" and "0x1F" are all read as hexadecimal 31; a prefix with no digits after it
        // selects no row.
        QTest::addRow("$1F") << cp1252 << true << QByteArray("$1F") << 31 << QStringLiteral("$1F") << QStringLiteral("ANSI");
        QTest::addRow("x1F") << cp1252 << true << QByteArray("x1F") << 31 << QStringLiteral("x1F") << QStringLiteral("ANSI");
        QTest::addRow("0x1F") << cp1252 << true << QByteArray("0x1F") << 31 << QStringLiteral("0x1F") << QStringLiteral("ANSI");
        QTest::addRow("$ alone") << cp1252 << true << QByteArray("$") << -1 << QStringLiteral("$") << QStringLiteral("ANSI");
        QTest::addRow("0x alone") << cp1252 << true << QByteArray("0x") << -1 << QStringLiteral("0x") << QStringLiteral("ANSI");
        QTest::addRow("UTF-8 mark, 5") << cp1252 << true << QByteArray("\xEF\xBB\xBF" "5") << 5 << QStringLiteral("5")
                                       << QStringLiteral("UTF-8");
        QTest::addRow("UTF-16LE mark, 5") << cp1252 << true << bytes("\xFF\xFE" "5\0", 4) << 5 << QStringLiteral("5")
                                          << QStringLiteral("UTF-16LE");
        QTest::addRow("UTF-16BE mark, 5") << cp1252 << true << bytes("\xFE\xFF\0" "5", 4) << 5 << QStringLiteral("5")
                                          << QStringLiteral("UTF-16BE");
        // Without a mark the bytes are read as ANSI and stop at the first NUL, so "1\0" "2\0"
        // gives row 1, not 12.
        QTest::addRow("UTF-16LE without a mark: cut at the first NUL")
            << cp1252 << true << bytes("1\0" "2\0", 4) << 1 << QStringLiteral("1") << QStringLiteral("ANSI");
        // After a UTF-8 mark, a cut-off sequence leaves the memo empty, but the encoding is still
        // taken from the mark.
        QTest::addRow("UTF-8 mark, then invalid bytes") << cp1252 << true << QByteArray("\xEF\xBB\xBF" "5\xC3") << -1
                                                        << QString() << QStringLiteral("UTF-8");
        // With UTF-8 as the ANSI code page, a file without a mark still reports ANSI, and an
        // invalid byte empties the memo.
        QTest::addRow("UTF-8 as ANSI: 5") << utf8 << true << QByteArray("5") << 5 << QStringLiteral("5") << QStringLiteral("ANSI");
        QTest::addRow("UTF-8 as ANSI: cut at the first NUL") << utf8 << true << bytes("1\0" "2\0", 4) << 1
                                                             << QStringLiteral("1") << QStringLiteral("ANSI");
        QTest::addRow("UTF-8 as ANSI: invalid bytes") << utf8 << true << QByteArray("5\xFF") << -1 << QString()
                                                      << QStringLiteral("ANSI");
    }

    void restore()
    {
        QFETCH(QByteArray, ansi);
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(QString, memo);
        QFETCH(QString, encoding);
        // The code page is set before the window is created, so that the start reads the file
        // under it.
        SetAnsiCodePage(ansi.toStdString());
        const ProgramFolder folder;
        if (fileExists)
            QVERIFY(folder.writePosition(file));

        const auto form = folder.createWindow();
        QCOMPARE(form->ListBox_Name->ItemIndex(), row);
        QCOMPARE(form->Memo_Num->Text(), memo);
        QCOMPARE(encodingName(form->Memo_Num->Lines()->Encoding()), encoding);
        // The expected story comes from ListBoxPath's string at the same row, so the key follows
        // the list and not the row number.
        const QString story = row < 0 ? QString() : folder.storyPath(ToQString(form->ListBoxPath->Items()->Strings(row)));
        QCOMPARE(form->WebBrowser1->RequestedPath(), story);
        // A start leaves Silent off; only choosing a title turns it on, as save checks.
        QCOMPARE(form->WebBrowser1->Silent(), false);
        QCOMPARE(form->StatusBar1->Panels(1)->Text(), row < 0 ? QString() : titleCount);
        // A start only reads: the file stays byte for byte, and nothing else appears.
        QCOMPARE(folder.hasPosition(), fileExists);
        // The file stays byte for byte, with its mark and line breaks, even when the memo
        // normalised them.
        QCOMPARE(folder.position(), file);
        QCOMPARE(folder.entries(), fileExists ? QStringList{QStringLiteral("浏览记录.txt")} : QStringList());
    }

    // Keys do not follow row numbers: row 0 has key 10, row 5 has 104 and row 630 has 99.
    void restore_showsTheStoryOfTheRowsKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addRow("0: 神射手和狮子") << QByteArray("0") << QStringLiteral("10");
        QTest::addRow("5: 哑 马") << QByteArray("5") << QStringLiteral("104");
        QTest::addRow("630: 农夫和死神") << QByteArray("630") << QStringLiteral("99");
    }

    void restore_showsTheStoryOfTheRowsKey()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        const ProgramFolder folder;
        QVERIFY(folder.writePosition(file));
        const auto form = folder.createWindow();
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(key));
    }

    // Row 600 lies far below the first screen, so a restore must scroll it into the viewport. The
    // window is shown and exposed first, because item rectangles only hold real positions once it
    // is laid out.
    void restore_scrollsTheRowIntoView()
    {
        const ProgramFolder folder;
        QVERIFY(folder.writePosition("600"));
        const auto form = folder.createWindow();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->window()));
        const TListBox *list = form->ListBox_Name;
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(600))));
    }

    // The saved bytes are always "630" in the encoding the file already had. With no file or an
    // ANSI file, a single-byte code page writes plain digits, while UTF-8 as the ANSI code page
    // writes a UTF-8 mark first.
    void save_data()
    {
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");

        const QByteArray cp1252("windows-1252");
        const QByteArray utf8("UTF-8");
        const QByteArray utf8Saved("\xEF\xBB\xBF" "630");
        QTest::addRow("no file, single-byte ANSI") << cp1252 << false << QByteArray() << QByteArray("630");
        QTest::addRow("no file, UTF-8 as ANSI") << utf8 << false << QByteArray() << utf8Saved;
        QTest::addRow("ANSI file, single-byte ANSI") << cp1252 << true << QByteArray("5") << QByteArray("630");
        QTest::addRow("ANSI file, UTF-8 as ANSI") << utf8 << true << QByteArray("5") << utf8Saved;
        QTest::addRow("UTF-8 file") << cp1252 << true << QByteArray("\xEF\xBB\xBF" "5") << utf8Saved;
        QTest::addRow("UTF-16LE file") << cp1252 << true << bytes("\xFF\xFE" "5\0", 4)
                                       << bytes("\xFF\xFE" "6\0" "3\0" "0\0", 8);
        // A UTF-16BE file keeps its mark and byte order even when the ANSI code page is UTF-8: the
        // file's mark wins over the code page.
        QTest::addRow("UTF-16BE file") << utf8 << true << bytes("\xFE\xFF\0" "5", 4)
                                       << bytes("\xFE\xFF\0" "6\0" "3\0" "0", 8);
        // The CR LF read with "5" is not copied into the saved "630".
        QTest::addRow("a line break is not written back") << cp1252 << true << QByteArray("5\r\n") << QByteArray("630");
        QTest::addRow("a mark alone still chooses the encoding") << cp1252 << true << QByteArray("\xFF\xFE")
                                                                 << bytes("\xFF\xFE" "6\0" "3\0" "0\0", 8);
        QTest::addRow("invalid UTF-8 after the mark") << cp1252 << true << QByteArray("\xEF\xBB\xBF\xFF") << utf8Saved;
    }

    // Row 630 has key 99. The inner block ends the first window before a second start, which must
    // restore 630 from whatever encoding was saved without rewriting it.
    void save()
    {
        QFETCH(QByteArray, ansi);
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        SetAnsiCodePage(ansi.toStdString());
        const ProgramFolder folder;
        if (fileExists)
            QVERIFY(folder.writePosition(file));

        {
            const auto form = folder.createWindow();
            chooseTitle(*form, 630);
            // Choosing a title turns Silent on, where a start leaves it off.
            QCOMPARE(form->WebBrowser1->Silent(), true);
            QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("99")));
            QCOMPARE(form->Memo_Num->Text(), QStringLiteral("630"));
            QCOMPARE(folder.position(), saved);
            QCOMPARE(folder.entries(), QStringList{QStringLiteral("浏览记录.txt")});
        }
        // The next start reads back what was written.
        const auto next = folder.createWindow();
        QCOMPARE(next->ListBox_Name->ItemIndex(), 630);
        QCOMPARE(folder.position(), saved);
    }

    // "+5" restores row 5. Choosing that same row still asks for the story again and rewrites the
    // file as plain "5", dropping the plus sign.
    void save_everyChoiceRewritesTheFile()
    {
        const ProgramFolder folder;
        QVERIFY(folder.writePosition("+5"));
        const auto form = folder.createWindow();
        QCOMPARE(form->ListBox_Name->ItemIndex(), 5);
        // The title shown already: asked for again and saved again.
        chooseTitle(*form, 5);
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("104")));
        QCOMPARE(folder.position(), QByteArray("5"));
        chooseTitle(*form, 0);
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("10")));
        QCOMPARE(folder.position(), QByteArray("0"));
        // Choosing only shows the story: the title count is the start's alone.
        QCOMPARE(form->StatusBar1->Panels(1)->Text(), titleCount);
    }

    // Stories::None leaves out the story files; the path is still requested and the choice saved,
    // and cleanup checks that no error box appeared.
    void save_aMissingStoryIsAskedForAndTheChoiceSaved()
    {
        const ProgramFolder folder(ProgramFolder::Stories::None);
        const auto form = folder.createWindow();
        chooseTitle(*form, 5);
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("104")));
        QCOMPARE(folder.position(), QByteArray("5"));
    }

    // With no position file nothing is selected, so a click with ItemIndex -1 only turns Silent
    // on: no story, no memo text, and no file is created.
    void save_noRowSelected_onlySwitchesSilentOn()
    {
        const ProgramFolder folder;
        const auto form = folder.createWindow();
        form->ListBox_Name->OnClick(form->ListBox_Name);
        QCOMPARE(form->WebBrowser1->Silent(), true);
        QVERIFY(form->WebBrowser1->RequestedPath().empty());
        QVERIFY(form->Memo_Num->Text().empty());
        QVERIFY(folder.entries().isEmpty());
    }

    void save_aReadOnlyFileIsRestoredButNeverChanged()
    {
        const ProgramFolder folder;
        QVERIFY(folder.writePosition("5"));
        // Read-only for everyone, mode 0444, which modeOf checks again after each choice.
        QVERIFY(QFile::setPermissions(folder.positionPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The second start shows that the first start's refused save left nothing behind that
        // changes what is restored.
        for (int start = 0; start < 2; ++start) {
            const auto form = folder.createWindow();
            QCOMPARE(form->ListBox_Name->ItemIndex(), 5);
            chooseTitle(*form, 630);
            // The story is shown all the same; the position stays as it was.
            QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("99")));
            QCOMPARE(form->ListBox_Name->ItemIndex(), 630);
            QCOMPARE(folder.position(), QByteArray("5"));
            QCOMPARE(modeOf(folder.positionPath()), mode_t(0444));
            QCOMPARE(folder.entries(), QStringList{QStringLiteral("浏览记录.txt")});
        }
    }

    // The folder keeps read and search but loses write, so no position file can be created. Both
    // starts restore nothing, still show the chosen story, and raise no error box.
    void save_aFolderThatCannotBeWrittenStoresNothing()
    {
        const ProgramFolder folder;
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                         | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        for (int start = 0; start < 2; ++start) {
            const auto form = folder.createWindow();
            QCOMPARE(form->ListBox_Name->ItemIndex(), -1);
            chooseTitle(*form, 5);
            QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("104")));
            QVERIFY(folder.entries().isEmpty());
        }
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

int main(int argc, char *argv[])
{
    // RunWithApplication is given the test class as a template argument, along with the command
    // line.
    return RunWithApplication<TestReading>(argc, argv);
}

#include "tst_reading.moc"
