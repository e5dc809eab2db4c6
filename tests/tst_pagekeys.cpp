// The page keys on the real window: Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch
// pages from wherever the focus is, the story view with a page in it included, as a click on
// the tab does; the arrow keys switch them on the tab row. A focus on a control of the page
// that goes moves to the tab row.
#include "TestApplication.h"
#include "MainWindowFixture.h"

#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Focus { TitleList, StoryView, TabRow, Exit };

QTabBar *tabBar(const TForm1 &form)
{
    return form.PageControl1->findChild<QTabBar *>();
}

QWidget *focusTarget(const TForm1 &form, Focus focus)
{
    switch (focus) {
    case Focus::TitleList:
        return form.ListBox_Name;
    case Focus::StoryView:
        return form.WebBrowser1;
    case Focus::TabRow:
        return tabBar(form);
    case Focus::Exit:
        break;
    }
    return form.Button1;
}

// Whether the focus is on that control; in the story view, on its engine's own widget,
// which takes the keys before the window.
bool holds(const TForm1 &form, Focus focus)
{
    const QWidget *target = focusTarget(form, focus);
    const QWidget *current = QApplication::focusWidget();
    return focus == Focus::StoryView ? current && target->isAncestorOf(current) : current == target;
}

} // namespace

Q_DECLARE_METATYPE(Focus)

class TestPageKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form_ = showMainWindow(false, programDir_.path());
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
        QVERIFY(showSmallPage(*form_, programDir_.path()));
    }

    void cleanupTestCase() { form_.reset(); }

    void keySwitchesPage_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("page");
        QTest::addColumn<Focus>("focusAfter");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // The keyboard sends Ctrl+Shift+Tab as Backtab.
        QTest::newRow("Ctrl+Tab in the title list") << 0 << Focus::TitleList << int(Qt::Key_Tab) << ctrl << 1 << Focus::TabRow;
        QTest::newRow("Ctrl+Tab in the story view") << 0 << Focus::StoryView << int(Qt::Key_Tab) << ctrl << 1 << Focus::TabRow;
        QTest::newRow("Ctrl+Tab on About goes round") << 1 << Focus::TabRow << int(Qt::Key_Tab) << ctrl << 0 << Focus::TabRow;
        QTest::newRow("Ctrl+Shift+Tab on Exit goes back round") << 1 << Focus::Exit << int(Qt::Key_Backtab) << ctrlShift << 0 << Focus::Exit;
        QTest::newRow("Ctrl+Shift+Tab in the story view") << 0 << Focus::StoryView << int(Qt::Key_Backtab) << ctrlShift << 1 << Focus::TabRow;
        QTest::newRow("Ctrl+PgDn on Exit") << 0 << Focus::Exit << int(Qt::Key_PageDown) << ctrl << 1 << Focus::Exit;
        QTest::newRow("Ctrl+PgDn in the story view") << 0 << Focus::StoryView << int(Qt::Key_PageDown) << ctrl << 1 << Focus::TabRow;
        QTest::newRow("Ctrl+PgUp on the tab row") << 1 << Focus::TabRow << int(Qt::Key_PageUp) << ctrl << 0 << Focus::TabRow;
        QTest::newRow("Right on the tab row") << 0 << Focus::TabRow << int(Qt::Key_Right) << Qt::KeyboardModifiers() << 1 << Focus::TabRow;
        QTest::newRow("Right on the last tab stays") << 1 << Focus::TabRow << int(Qt::Key_Right) << Qt::KeyboardModifiers() << 1 << Focus::TabRow;
        QTest::newRow("Left on the tab row") << 1 << Focus::TabRow << int(Qt::Key_Left) << Qt::KeyboardModifiers() << 0 << Focus::TabRow;
        QTest::newRow("Tab alone moves the focus only") << 0 << Focus::TabRow << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << 0 << Focus::TitleList;
    }

    void keySwitchesPage()
    {
        QFETCH(int, start);
        QFETCH(Focus, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, page);
        QFETCH(Focus, focusAfter);
        TPageControl &pages = *form_->PageControl1;
        QTest::mouseClick(tabBar(*form_), Qt::LeftButton, {}, tabBar(*form_)->tabRect(start).center());
        QCOMPARE(pages.ActivePage(), pages.Pages(start));
        focusTarget(*form_, focus)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(holds(*form_, focus));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(pages.ActivePage(), pages.Pages(page));
        QCOMPARE(form_->TabSheet1->isVisible(), page == 0);
        QCOMPARE(form_->TabSheet2->isVisible(), page == 1);
        QVERIFY(holds(*form_, focusAfter));
    }

private:
    QTemporaryDir programDir_;
    std::unique_ptr<TForm1> form_;
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestPageKeys>(argc, argv);
}

#include "tst_pagekeys.moc"
