// The find box on the real window: Ctrl+F or F3 from anywhere in it, typing, choosing a
// story with Enter, the arrows or the mouse (the story shows and the position is saved as a
// click on its title does), and Esc, which leaves everything as it was. Last, the real
// program, driven from outside, with the box opened from its story pane.
#include "TestApplication.h"
#include "CatalogueExpansion.h"
#include "FindBox.h"
#include "ProgramFolder.h"
#include "RealProgram.h"
#include "StorySearch.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString editName = QStringLiteral("查找故事");
const QString listName = QStringLiteral("查找结果");

template <class Widget>
Widget *named(const QWidget &form, const QString &name)
{
    for (Widget *widget : form.findChildren<Widget *>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// The window as the program brings it up, with its find box, shown and active; with a
// reading position, when given, to restore.
struct Window
{
    ProgramFolder folder;
    std::unique_ptr<TForm1> form;

    explicit Window(const QByteArray &position = {}) : form(createWindow(folder, position))
    {
        AttachFindBox(*form, *form->ListBox_Name, *form->ListBoxPath);
        form->Show();
        form->window()->activateWindow();
    }
    bool ready() const { return QTest::qWaitForWindowActive(form->window()); }
    static std::unique_ptr<TForm1> createWindow(const ProgramFolder &folder, const QByteArray &position)
    {
        if (!position.isEmpty())
            folder.writePosition(position);
        return folder.createWindow();
    }

    QLineEdit *edit() const { return named<QLineEdit>(*form, editName); }
    QListWidget *results() const { return named<QListWidget>(*form, listName); }
    QLabel *count() const { return edit()->parentWidget()->findChild<QLabel *>(); }
    bool boxOpen() const { return edit() && edit()->isVisible(); }

    // Where the window's focus is; the box opened from there.
    void open(QWidget *from, const QKeySequence &keys = QKeySequence(Qt::CTRL | Qt::Key_F))
    {
        from->setFocus();
        QTest::keySequence(from, keys);
    }
    QStringList resultTitles() const
    {
        QStringList titles;
        for (int i = 0; i < results()->count(); ++i)
            titles << results()->item(i)->text();
        return titles;
    }
};

// Text that an input method commits, as Chinese is typed.
void commit(QWidget *edit, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// What an input method shows while the reader is still composing: not yet text.
void compose(QWidget *edit, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(edit, &event);
}

QString titleOf(const TForm1 &form, int row)
{
    return ToQString(form.ListBox_Name->Items()->Strings(row));
}

} // namespace

class TestFindBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The position is written in a single-byte ANSI code page, as digits alone.
        SetAnsiCodePage("windows-1252");
        ErrorBoxes().clear();
    }
    void cleanup() { VerifyNoErrorBoxShown(); }

    void opensFromAnywhere_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QKeySequence>("keys");
        for (const QString &from : {QStringLiteral("title list"), QStringLiteral("Exit"), QStringLiteral("story view")}) {
            QTest::addRow("%s, Ctrl+F", qPrintable(from)) << from << QKeySequence(Qt::CTRL | Qt::Key_F);
            QTest::addRow("%s, F3", qPrintable(from)) << from << QKeySequence(Qt::Key_F3);
        }
    }

    void opensFromAnywhere()
    {
        QFETCH(QString, from);
        QFETCH(QKeySequence, keys);
        Window window;
        QVERIFY(window.ready());
        QWidget *start = from == QStringLiteral("Exit") ? static_cast<QWidget *>(window.form->Button1)
                       : from == QStringLiteral("story view") ? static_cast<QWidget *>(window.form->WebBrowser1)
                                                               : window.form->ListBox_Name;
        QVERIFY(!window.boxOpen());
        window.open(start, keys);
        QTRY_VERIFY(window.boxOpen());
        QTRY_COMPARE(QApplication::focusWidget(), window.edit());
        QCOMPARE(window.results()->accessibleName(), listName);
    }

    // The story view's engine comes up after the window and takes the focus: when that
    // happens while the box is open, what the reader types still goes to the box.
    void focusTakenByCodeComesBack()
    {
        Window window;
        QVERIFY(window.ready());
        const int row = window.form->ListBox_Name->ItemIndex();
        window.open(window.form->ListBox_Name);
        QTRY_VERIFY(window.boxOpen());
        QTRY_COMPARE(QApplication::focusWidget(), window.edit());
        window.form->WebBrowser1->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), window.edit());
        QVERIFY(window.boxOpen());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fox"));
        QCOMPARE(window.edit()->text(), QStringLiteral("fox"));
        QCOMPARE(window.form->ListBox_Name->ItemIndex(), row);
    }

    // Enter chooses the first result; the story shows and the position is saved.
    void typeAndEnter()
    {
        Window window;
        QVERIFY(window.ready());
        window.open(window.form->ListBox_Name);
        QTRY_VERIFY(window.boxOpen());
        compose(window.edit(), QStringLiteral("zao hong"));
        QCOMPARE(window.results()->count(), 0);
        commit(window.edit(), QStringLiteral("枣红马"));
        QTRY_COMPARE(window.resultTitles().value(0), QStringLiteral("哑 马"));
        QCOMPARE(window.count()->text(), QStringLiteral("找到%1篇").arg(window.results()->count()));
        QTest::keyClick(window.edit(), Qt::Key_Return);

        QVERIFY(!window.boxOpen());
        QCOMPARE(window.form->ListBox_Name->ItemIndex(), 5);
        QCOMPARE(window.form->WebBrowser1->RequestedPath(), window.folder.storyPath(QStringLiteral("104")));
        QCOMPARE(window.folder.position(), QByteArray("5"));
        QCOMPARE(QApplication::focusWidget(), window.form->ListBox_Name);
    }

    // The window's page keys do not switch pages under the open box, which keeps the focus.
    void pageKeysStayInTheBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    void pageKeysStayInTheBox()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Window window;
        QVERIFY(window.ready());
        window.open(window.form->ListBox_Name);
        QTRY_VERIFY(window.boxOpen());
        commit(window.edit(), QStringLiteral("狐狸"));
        QTRY_VERIFY(window.results()->count() > 0);
        QTest::keyClick(window.edit(), Qt::Key(key), modifiers);
        QCOMPARE(window.form->PageControl1->ActivePage(), window.form->TabSheet1);
        QVERIFY(window.boxOpen());
        QCOMPARE(QApplication::focusWidget(), window.edit());
    }

    // The arrows move through the results while the caret stays in the line; Enter chooses
    // the one moved to, and a click the one clicked.
    void chooseAnotherResult_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::addRow("Down, Down, Up, Enter") << false;
        QTest::addRow("click") << true;
    }

    void chooseAnotherResult()
    {
        QFETCH(bool, byMouse);
        Window window;
        QVERIFY(window.ready());
        window.open(window.form->Button1);
        QTRY_VERIFY(window.boxOpen());
        // Titles that hold the word first, then stories that hold it in their text only.
        commit(window.edit(), QStringLiteral("狐狸"));
        QTRY_VERIFY(window.results()->count() > 2);
        const QString second = window.resultTitles().at(1);
        if (byMouse) {
            QListWidget *results = window.results();
            QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(1)).center());
        } else {
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
                QTest::keyClick(window.edit(), key);
            QCOMPARE(QApplication::focusWidget(), window.edit());
            QTest::keyClick(window.edit(), Qt::Key_Return);
        }

        QVERIFY(!window.boxOpen());
        const int row = window.form->ListBox_Name->ItemIndex();
        QCOMPARE(titleOf(*window.form, row), second);
        QCOMPARE(window.folder.position(), QByteArray::number(row));
        QCOMPARE(window.form->WebBrowser1->RequestedPath(),
                 window.folder.storyPath(ToQString(window.form->ListBoxPath->Items()->Strings(row))));
    }

    // Esc closes the box, gives the focus back, and nothing else has changed.
    void escapeLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QByteArray>("position");
        QTest::addColumn<bool>("fromList");
        QTest::addRow("no story chosen, from Exit") << QByteArray() << false;
        QTest::addRow("a story shown, from the title list") << QByteArray("5") << true;
    }

    void escapeLeavesEverythingAsItWas()
    {
        QFETCH(QByteArray, position);
        QFETCH(bool, fromList);
        Window window(position);
        QVERIFY(window.ready());
        TForm1 *form = window.form.get();
        QWidget *start = fromList ? static_cast<QWidget *>(form->ListBox_Name) : form->Button1;
        const int row = form->ListBox_Name->ItemIndex();
        const String requested = form->WebBrowser1->RequestedPath();
        QWidget *box = window.edit()->parentWidget();
        // Where every control of the window is, the box's own left out.
        const auto places = [&] {
            QList<QRect> rects;
            for (const QWidget *control : form->findChildren<QWidget *>()) {
                if (control != box && !box->isAncestorOf(control))
                    rects << control->geometry();
            }
            return rects;
        };
        const QList<QRect> before = places();
        auto clicks = CountRuns(form->ListBox_Name->OnClick);

        window.open(start);
        QLineEdit *edit = window.edit();
        QTRY_VERIFY(edit->isVisible());
        commit(edit, QStringLiteral("狐狸"));
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Escape);

        QVERIFY(!edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(*clicks, 0);
        QCOMPARE(form->ListBox_Name->ItemIndex(), row);
        QCOMPARE(form->WebBrowser1->RequestedPath(), requested);
        QCOMPARE(window.folder.position(), position);
        QCOMPARE(places(), before);
    }

    // A click on a title while the box is open leaves the box, and the click does what it
    // always does.
    void clickElsewhereClosesTheBox()
    {
        Window window;
        QVERIFY(window.ready());
        window.open(window.form->Button1);
        QTRY_VERIFY(window.boxOpen());
        commit(window.edit(), QStringLiteral("狐狸"));
        TListBox *list = window.form->ListBox_Name;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());

        QVERIFY(!window.boxOpen());
        QCOMPARE(list->ItemIndex(), 3);
        QCOMPARE(window.folder.position(), QByteArray("3"));
    }

    void nothingFound()
    {
        Window window;
        QVERIFY(window.ready());
        window.open(window.form->ListBox_Name);
        QTRY_VERIFY(window.boxOpen());
        commit(window.edit(), QStringLiteral("月球车"));
        QCOMPARE(window.results()->count(), 0);
        QCOMPARE(window.count()->text(), QStringLiteral("没有找到"));
        // Enter with nothing found chooses nothing and keeps the box for another word.
        QTest::keyClick(window.edit(), Qt::Key_Return);
        QVERIFY(window.boxOpen());
        QCOMPARE(window.form->ListBox_Name->ItemIndex(), -1);
        QVERIFY(!window.folder.hasPosition());
        // Emptied, the line says nothing.
        window.edit()->clear();
        QCOMPARE(window.count()->text(), QString());
    }

    // The program as a user starts it: the box opens from the story pane too, and Enter
    // chooses the first story found, whose row is saved.
    void realProgram()
    {
        QTemporaryDir dir;
        const QString exe = RealProgram::install(dir.path());
        QVERIFY(!exe.isEmpty());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("txt")));
        for (const QString &name : {QStringLiteral("10.html"), QStringLiteral("104.html")})
            QVERIFY(QFile::copy(QStringLiteral(":/fixtures/txt/") + name, dir.filePath(QStringLiteral("txt/") + name)));
        const QString position = dir.filePath(QStringLiteral("浏览记录.txt"));
        WriteTestFile(position, "5");
        // Digits, which xdotool types reliably (characters outside the keyboard's layout it
        // types through a keymap it changes for each one, which a busy program may read late).
        // What they find first is the search's own business, tested on its own.
        TStringList titles;
        TStringList keys;
        ExpandCatalogue(TStringList(BuiltInCatalogue()), titles, keys);
        const std::vector<FoundStory> found = StorySearch(StoriesOfTitleList(titles, keys)).Find(u"12");
        QVERIFY2(!found.empty(), "no story holds 12");

        RealProgram::Instance program(exe);
        VERIFY_WINDOW_SHOWN(program);
        // The story pane, right of the title list, once the story view covers it with the
        // page's white (the window's own parchment shows there until then).
        QTRY_COMPARE_WITH_TIMEOUT(program.pixel({500, 300}), QStringLiteral("#ffffff"), RealProgram::windowTimeoutMs);
        RealProgram::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), program.window()});
        program.clickAt({500, 300});
        program.keys({QStringLiteral("ctrl+f")});
        program.keys({QStringLiteral("1"), QStringLiteral("2")});
        program.keys({QStringLiteral("Return")});
        QVERIFY(RealProgram::waitForChange(position, "5"));
        // Written in the ANSI code page of the test's locale, which may be UTF-8 with its mark.
        QCOMPARE(QString::fromUtf8(ReadTestFile(position)).remove(QChar(0xFEFF)), QString::number(found.front().row));
    }
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestFindBox>(argc, argv);
}
#include "tst_findbox.moc"
