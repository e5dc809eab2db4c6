// The story view with its engine running in the real window: choosing titles with the
// mouse shows their stories, a restart returns to the last one, a story can neither
// open windows nor show boxes once the view is silent, and the view's context menu offers
// copying and selecting the text only.
#include "TestApplication.h"
#include "ProgramFolder.h"

#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {


constexpr int engineTimeout = 60000;

// The view shows the stories under an address of its own, named after their folder.
QUrl storyAddress(const QString &key)
{
    return QUrl(QStringLiteral("vintrel://txt/%1.html").arg(key));
}

QWebEngineView *engineView(const TForm1 &form)
{
    return form.WebBrowser1->findChild<QWebEngineView *>();
}

// Shows the window and waits until its view has finished the page it was asked for, if any.
bool showWindow(TForm1 &form)
{
    QSignalSpy started(form.WebBrowser1, &TWebBrowser::EngineStarted);
    QSignalSpy loaded(form.WebBrowser1, &TWebBrowser::PageLoaded);
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.window()) || !(form.WebBrowser1->EngineReady() || started.wait(engineTimeout)))
        return false;
    return form.WebBrowser1->RequestedPath().empty() || !loaded.isEmpty() || loaded.wait(engineTimeout);
}

// Clicks a title in the list with the mouse and waits for its story to load.
bool clickTitle(TForm1 &form, int row)
{
    TListBox *list = form.ListBox_Name;
    list->scrollToItem(list->item(row));
    QSignalSpy loaded(form.WebBrowser1, &TWebBrowser::PageLoaded);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    return loaded.wait(engineTimeout) && loaded.first().first().toBool();
}

// Runs a script in the shown page and waits for its result, which also lets everything
// the page did before it reach the view.
QVariant runScript(QWebEngineView &view, const QString &script)
{
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, engineTimeout))
        return QStringLiteral("(no answer)");
    return result;
}

// Notes and closes every box that opens while it watches.
class ModalBoxWatch : public QObject
{
public:
    ModalBoxWatch()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(window);
                if (box && box->isVisible()) {
                    texts << box->text();
                    box->reject();
                }
            }
        });
        timer_.start(20);
    }

    QStringList texts;

private:
    QTimer timer_;
};

} // namespace

class TestStoryView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        SetAnsiCodePage("UTF-8");
        ErrorBoxes().clear();
    }

    void cleanup() { VerifyNoErrorBoxShown(); }

    void choosingShowsTheStory_andARestartReturnsToIt()
    {
        const ProgramFolder folder;
        {
            const auto form = folder.createWindow();
            QVERIFY(showWindow(*form));
            QVERIFY(engineView(*form)->url().isEmpty());

            QVERIFY(clickTitle(*form, 5));
            QCOMPARE(engineView(*form)->url(), storyAddress(QStringLiteral("104")));
            QCOMPARE(engineView(*form)->title(), QStringLiteral("哑 马"));
            QCOMPARE(folder.position(), QByteArray("\xEF\xBB\xBF" "5"));

            QVERIFY(clickTitle(*form, 630));
            QCOMPARE(engineView(*form)->title(), QStringLiteral("农夫和死神"));
            QCOMPARE(folder.position(), QByteArray("\xEF\xBB\xBF" "630"));
        }

        const auto restarted = folder.createWindow();
        QVERIFY(showWindow(*restarted));
        QCOMPARE(restarted->ListBox_Name->ItemIndex(), 630);
        QCOMPARE(engineView(*restarted)->url(), storyAddress(QStringLiteral("99")));
        QCOMPARE(engineView(*restarted)->title(), QStringLiteral("农夫和死神"));
        QCOMPARE(restarted->StatusBar1->Panels(1)->Text(), QStringLiteral("共631篇"));
        QCOMPARE(restarted->WebBrowser1->Silent(), false);
        QCOMPARE(folder.position(), QByteArray("\xEF\xBB\xBF" "630"));

        // The story shown already, clicked again: loaded again and saved again.
        QVERIFY(folder.writePosition("+630"));
        QVERIFY(clickTitle(*restarted, 630));
        QCOMPARE(engineView(*restarted)->title(), QStringLiteral("农夫和死神"));
        QCOMPARE(folder.position(), QByteArray("\xEF\xBB\xBF" "630"));
        QCOMPARE(restarted->WebBrowser1->Silent(), true);
    }

    void newWindowRequests_openNothing_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::addRow("link to a new window") << QPoint(150, 50);
        QTest::addRow("window.open") << QPoint(150, 170);
    }

    void newWindowRequests_openNothing()
    {
        QFETCH(QPoint, target);
        const ProgramFolder folder;
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        QVERIFY(clickTitle(*form, 0));
        QWebEngineView *view = engineView(*form);
        const QUrl story = view->url();
        const qsizetype windows = QApplication::topLevelWidgets().size();

        QList<bool> refused;
        const TWebBrowserNewWindow2 formHandler = form->WebBrowser1->OnNewWindow2;
        form->WebBrowser1->OnNewWindow2 = [&refused, formHandler](TObject *sender, IDispatch **dispatch, bool &Cancel) {
            formHandler(sender, dispatch, Cancel);
            refused << Cancel;
        };
        QSignalSpy loaded(form->WebBrowser1, &TWebBrowser::PageLoaded);
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, target);
        QTRY_COMPARE_WITH_TIMEOUT(refused, QList<bool>{true}, engineTimeout);

        QCOMPARE(runScript(*view, QStringLiteral("location.href")).toUrl(), story);
        QCOMPARE(view->url(), story);
        QCOMPARE(view->history()->count(), 1);
        QVERIFY(loaded.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("10")));
    }

    void contextMenu_copiesAndSelectsTheTextOnly()
    {
        const ProgramFolder folder;
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        QVERIFY(clickTitle(*form, 0));
        QWebEngineView *view = engineView(*form);
        // On the first line of the story, inside what is selected once all is.
        const QVariantList line = runScript(*view, QStringLiteral(
            "(function () { const r = document.body.firstElementChild.getBoundingClientRect();"
            " return [r.left + 4, r.top + r.height / 2]; })()")).toList();
        QCOMPARE(line.size(), 2);
        const QPoint onText(line[0].toInt(), line[1].toInt());
        const auto openMenu = [view, onText]() -> QMenu * {
            QTest::mouseClick(view->focusProxy(), Qt::RightButton, {}, onText);
            const auto shown = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
            return QTest::qWaitFor([&shown] { return shown() != nullptr; }, engineTimeout) ? shown() : nullptr;
        };
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QStringList texts;
        QList<bool> enabled;
        for (const QAction *action : menu->actions()) {
            texts << action->text();
            enabled << action->isEnabled();
        }
        QCOMPARE(texts, (QStringList {QStringLiteral("复制(&C)"), QStringLiteral("全选(&A)")}));
        // Nothing is selected yet: nothing to copy.
        QCOMPARE(enabled, (QList<bool> {false, true}));
        menu->actions().at(1)->trigger();
        menu->close();
        QTRY_VERIFY_WITH_TIMEOUT(view->hasSelection(), engineTimeout);

        menu = openMenu();
        QVERIFY(menu);
        QVERIFY(menu->actions().at(0)->isEnabled());
        QGuiApplication::clipboard()->clear();
        menu->actions().at(0)->trigger();
        menu->close();
        const QString firstLine = runScript(*view, QStringLiteral("document.body.firstElementChild.textContent")).toString();
        QVERIFY(!firstLine.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().contains(firstLine), engineTimeout);
    }

    void newWindowRequest_notRefused_wouldLeaveTheStory()
    {
        // Without the window's handler the same link is followed: the test above would see it.
        const ProgramFolder folder;
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        QVERIFY(clickTitle(*form, 0));
        form->WebBrowser1->OnNewWindow2 = nullptr;
        QSignalSpy loaded(form->WebBrowser1, &TWebBrowser::PageLoaded);
        QTest::mouseClick(engineView(*form)->focusProxy(), Qt::LeftButton, {}, QPoint(150, 50));
        QVERIFY(loaded.wait(engineTimeout));
        QCOMPARE(engineView(*form)->url(), storyAddress(QStringLiteral("99")));
    }

    void doubledSeparators_stillShowTheStory()
    {
        // A program in the root folder joins "//txt/..."; the view still finds the file.
        const ProgramFolder folder;
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        const String path = u"/" + ToString(folder.storyPath(QStringLiteral("104")));
        QSignalSpy loaded(form->WebBrowser1, &TWebBrowser::PageLoaded);
        form->WebBrowser1->Navigate(path);
        QCOMPARE(form->WebBrowser1->RequestedPath(), path);
        QVERIFY(loaded.wait(engineTimeout));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(engineView(*form)->title(), QStringLiteral("哑 马"));
    }

    void navigate_anEmptyPathIsRejected()
    {
        TWebBrowser view;
        QVERIFY_THROWS_EXCEPTION(Exception, view.Navigate(String()));
        QVERIFY(view.RequestedPath().empty());
    }

    void scriptBoxes_silentShowsNone()
    {
        const ProgramFolder folder;
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        QVERIFY(clickTitle(*form, 5));
        QVERIFY(form->WebBrowser1->Silent());
        const ModalBoxWatch watch;
        const QVariant answers = runScript(*engineView(*form), QStringLiteral(
            "alert('提示'); [String(confirm('确定?')), String(prompt('名字', '无名'))].join('/')"));
        QCOMPARE(answers.toString(), QStringLiteral("false/null"));
        QVERIFY(watch.texts.isEmpty());
    }

    void scriptBoxes_beforeTheFirstChoiceAreShown()
    {
        // The story restored at start is shown before the view is silent.
        const ProgramFolder folder;
        QVERIFY(folder.writePosition("5"));
        const auto form = folder.createWindow();
        QVERIFY(showWindow(*form));
        QVERIFY(!form->WebBrowser1->Silent());
        const ModalBoxWatch watch;
        runScript(*engineView(*form), QStringLiteral("alert('提示'); 1"));
        QCOMPARE(watch.texts, QStringList{QStringLiteral("提示")});
    }
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestStoryView>(argc, argv);
}

#include "tst_storyview.moc"
