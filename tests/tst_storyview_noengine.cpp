// The story view when its engine cannot start: this test runs from a folder without the
// engine plugin. A title chosen then is not shown, and so its position is not saved.
#include "TestApplication.h"
#include "ProgramFolder.h"

#include <QLabel>
#include <QTest>

class TestStoryViewWithoutEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosingATitle_savesNothing()
    {
        SetAnsiCodePage("windows-1252");
        const ProgramFolder folder;
        QVERIFY(folder.writePosition("5"));
        const auto form = folder.createWindow();
        // Asked for before the engine was tried: taken, as the engine is not known to be missing yet.
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("104")));
        QCOMPARE(form->StatusBar1->Panels(1)->Text(), QStringLiteral("共631篇"));

        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->window()));
        QTRY_VERIFY(form->WebBrowser1->findChild<QLabel *>() != nullptr);
        QVERIFY(!form->WebBrowser1->EngineReady());

        chooseTitle(*form, 630);
        QCOMPARE(form->WebBrowser1->Silent(), true);
        QCOMPARE(form->WebBrowser1->RequestedPath(), folder.storyPath(QStringLiteral("104")));
        QCOMPARE(folder.position(), QByteArray("5"));
    }
};

int main(int argc, char *argv[])
{
    const int failures = RunWithApplication<TestStoryViewWithoutEngine>(argc, argv);
    // The handler's guard keeps the failure to itself.
    return failures + int(ErrorBoxes().messages.size());
}

#include "tst_storyview_noengine.moc"
