// The bottom row on the real window. Exit closes the window. The update and online-stories
// buttons and the link label hand their address to the desktop's opener exactly as built and
// do not wait for it; an opener that is missing or fails changes nothing and shows nothing.
// A stand-in xdg-open, first on PATH, writes the arguments it was given to a file.
#include "TestApplication.h"
#include "MainWindowFixture.h"
#include "MakerSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {


// Prefixes the body with a /bin/sh line and sets the file to owner read, write and execute only,
// which is enough for the test process to start it through PATH.
void writeScript(const QString &path, const QByteArray &body)
{
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body);
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// What the window shows and holds; a link must leave all of it as it was.
struct WindowState
{
    // Snapshots everything a click could disturb at the moment of construction. Two snapshots
    // taken around a click differ if the click changed any of them.
    explicit WindowState(const TForm1 &form)
        : caption(ToQString(form.Caption())),
          page(form.PageControl1->ActivePage()),
          title(form.ListBox_Name->ItemIndex()),
          story(ToQString(form.WebBrowser1->RequestedPath())),
          version(ToQString(form.Edit_SoftVer->Text())),
          status(form.StatusBar1->panelTexts()),
          focus(QApplication::focusWidget()),
          shownWindows(visibleWindows())
    {
    }

    // A newly shown top-level window, such as an error dialog, makes this list longer, so the
    // comparison catches it.
    static QList<QWidget *> visibleWindows()
    {
        QList<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                shown << window;
        }
        return shown;
    }

    // The page and focus members are compared as pointers, so they match only when the very same
    // widgets are active and focused.
    bool operator==(const WindowState &other) const
    {
        return caption == other.caption && page == other.page && title == other.title && story == other.story
            && version == other.version && status == other.status && focus == other.focus
            && shownWindows == other.shownWindows;
    }

    QString caption;
    const QWidget *page;
    int title;
    QString story;
    QString version;
    QStringList status;
    const QWidget *focus;
    QList<QWidget *> shownWindows;
};

} // namespace

// Each test gets a fresh main window while the temporary opener directory heads PATH. cleanup
// destroys the window and then restores the PATH captured when the object was built.
class TestLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lays out the opener directory. An xdg-open sits at its top. The "none" subdirectory is
    // empty, giving no opener at all. The "failing" subdirectory holds an opener that writes to
    // stderr, leaves a "ran" marker and exits with status 3.
    void initTestCase()
    {
        QVERIFY(openerDir_.isValid());
        QVERIFY(QDir(openerDir_.path()).mkdir(QStringLiteral("none")));
        // If "hold" exists, the script polls every 0.05 s until "go" appears. It then writes each
        // argument followed by a NUL into opened.part and renames it to "opened", so a reader
        // never sees a half-written file. One address gives the address plus one NUL.
        writeScript(openerDir_.filePath(QStringLiteral("xdg-open")),
                    "here=$(dirname \"$0\")\n"
                    "[ ! -e \"$here/hold\" ] || while [ ! -e \"$here/go\" ]; do sleep 0.05; done\n"
                    "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \"$here/opened.part\"\n"
                    "mv \"$here/opened.part\" \"$here/opened\"\n");
        QVERIFY(QDir(openerDir_.path()).mkdir(QStringLiteral("failing")));
        writeScript(openerDir_.filePath(QStringLiteral("failing/xdg-open")),
                    "echo 'no browser' >&2\n: > \"${0%/*}/ran\"\nexit 3\n");
    }

    // Markers left by an earlier test are removed, so that openedWith and the hold/go handshake
    // start clean. PATH is set before the window is built.
    void init()
    {
        ErrorBoxes().clear();
        for (const QString &file : {QStringLiteral("opened"), QStringLiteral("hold"), QStringLiteral("go"),
                                    QStringLiteral("failing/ran")})
            QFile::remove(openerDir_.filePath(file));
        useOpenersIn(openerDir_.path());
        form_ = showMainWindow(true, programDir_.path());
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
    }

    // The window is destroyed first. PATH is then reset from path_, undoing both useOpenersIn and
    // the full replacement made in the failure test.
    void cleanup()
    {
        form_.reset();
        qputenv("PATH", path_);
    }

    // Each row maps a control's object name to the exact single argument the opener must receive.
    // The host macros are joined to the rest at compile time.
    void links_reachTheOpenerAsBuilt_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        QTest::newRow("online stories")
            << "Button3" << QStringLiteral("http://" VINTREL_STORIES_HOST "/?qq=Morlenti1.0.20131109");
        QTest::newRow("software update")
            << "Button2" << QStringLiteral("http://" VINTREL_HOME_HOST "/?qq=Morlenti1.0.20131109");
        QTest::newRow("link label")
            << "Label1" << QStringLiteral("http://" VINTREL_HOME_HOST "/Links/Go.asp?ID=NA&qq=Morlenti1.0.20131109");
    }

    void links_reachTheOpenerAsBuilt()
    {
        QFETCH(QString, control);
        QFETCH(QString, address);
        QTest::mouseClick(form_->findChild<QWidget *>(control), Qt::LeftButton);
        // openedWith waits for the script's output, so this checks that exactly one argument
        // arrived and that it equals the address.
        QCOMPARE(openedWith(), QStringList{address});
        QVERIFY(ErrorBoxes().messages.isEmpty());
    }

    void links_takeTheVersionAtTheClickAndEscapeNothing()
    {
        // The version holds a space, a slash, %41, &, quotes, a non-ASCII letter and #. The
        // expected address appends it unchanged: no percent-encoding and no quoting, still as one
        // argument.
        const QString version = QStringLiteral("2.0 beta/%41&x=\"é\"#top");
        form_->Edit_SoftVer->setText(version);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(openedWith(), QStringList{QStringLiteral("http://" VINTREL_HOME_HOST "/?qq=Morlenti") + version});
    }

    void links_doNotWaitForTheOpener()
    {
        // The opener holds on until the test lets it go: a click that waited would never return.
        QFile hold(openerDir_.filePath(QStringLiteral("hold")));
        QVERIFY(hold.open(QIODevice::WriteOnly));
        hold.close();
        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        // "opened" is absent because the script is still polling for "go". The click has already
        // returned meanwhile.
        QVERIFY(!QFile::exists(openerDir_.filePath(QStringLiteral("opened"))));
        QFile go(openerDir_.filePath(QStringLiteral("go")));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        // Once released, the script writes its one argument, and openedWith picks it up.
        QCOMPARE(openedWith().size(), 1);
    }

    void links_openerMissingOrFailing_changesNothingShowsNothing_data()
    {
        QTest::addColumn<QString>("openers");
        QTest::addColumn<QString>("control");
        // Six rows: each of the three controls, once with no opener and once with the failing one.
        for (const char *control : {"Button3", "Button2", "Label1"}) {
            QTest::addRow("no opener, %s", control) << "none" << control;
            QTest::addRow("opener fails, %s", control) << "failing" << control;
        }
    }

    void links_openerMissingOrFailing_changesNothingShowsNothing()
    {
        QFETCH(QString, openers);
        QFETCH(QString, control);
        // PATH is replaced entirely, not prefixed. With "none" no xdg-open can be found anywhere;
        // with "failing" only the failing script can.
        qputenv("PATH", QFile::encodeName(openerDir_.filePath(openers)));
        // Non-default values for the selected title and a status panel, so any reset caused by the
        // click would show up in the snapshot.
        form_->ListBox_Name->SetSelected(3, true);
        form_->StatusBar1->Panels(1)->SetText(u"共631篇");
        // A click on a button gives it the focus, link or no link.
        QWidget *clicked = form_->findChild<QWidget *>(control);
        // Only controls that take click focus get it before the snapshot, so the focus move made
        // by the click itself is not counted as a change.
        if (clicked->focusPolicy() & Qt::ClickFocus)
            clicked->setFocus();
        const WindowState before(*form_);

        QTest::mouseClick(clicked, Qt::LeftButton);
        // For the failing opener, the check waits until the script has run. With no opener there
        // is no marker to wait for.
        if (openers == QStringLiteral("failing"))
            QTRY_VERIFY(QFile::exists(openerDir_.filePath(QStringLiteral("failing/ran"))));
        QVERIFY(WindowState(*form_) == before);
        QVERIFY(ErrorBoxes().messages.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void exit_closesTheWindow()
    {
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QVERIFY(!form_->window()->isVisible());
        QVERIFY(ErrorBoxes().messages.isEmpty());
        // No opener was started: the script, which is not held here, would have written "opened".
        QVERIFY(!QFile::exists(openerDir_.filePath(QStringLiteral("opened"))));
    }

private:
    // Uses the PATH saved at start rather than the current one, so repeated calls do not stack
    // directories. The script shadows any system xdg-open while other tools stay reachable.
    void useOpenersIn(const QString &dir)
    {
        qputenv("PATH", QFile::encodeName(dir) + ':' + path_);
    }

    // The arguments the stand-in opener was started with, once it has run.
    QStringList openedWith() const
    {
        QFile opened(openerDir_.filePath(QStringLiteral("opened")));
        // Waits up to 20000 ms while processing events. On timeout or a failed open it returns an
        // empty list, which then fails the caller's comparison instead of hanging.
        if (!QTest::qWaitFor([&opened] { return opened.exists(); }, 20000) || !opened.open(QIODevice::ReadOnly))
            return {};
        // Every argument ends with a NUL, so the split leaves one trailing empty element. "a\0"
        // gives ["a",""], and removeLast leaves ["a"].
        QStringList arguments = QString::fromUtf8(opened.readAll()).split(u'\0');
        arguments.removeLast();
        return arguments;
    }

    // Read when the test object is built, before any test changes PATH.
    const QByteArray path_ = qgetenv("PATH");
    QTemporaryDir openerDir_;
    QTemporaryDir programDir_;
    std::unique_ptr<TForm1> form_;
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestLinks>(argc, argv);
}

#include "tst_links.moc"
