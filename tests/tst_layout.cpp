// The main window's layout, driven on the real window with the skin on and off: every
// control in its place, the tab pages, the status panels, the window's frame and position,
// the focus order, the About tab, the accessible names and the fitting to a stand-in font.
#include "TestApplication.h"
#include "FormWindow.h"
#include "MainWindowFixture.h"
#include "Placement.h"

#include <QAccessible>
#include <QSizeGrip>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks up the control by object name anywhere under the form.
QWidget *control(const TForm1 &form, const QString &name)
{
    return form.findChild<QWidget *>(name);
}

QTabBar *tabBar(const TForm1 &form)
{
    return form.PageControl1->findChild<QTabBar *>();
}

// Clicks the centre of the tab's button, as a user would, rather than setting the index.
void chooseTab(const TForm1 &form, int index)
{
    QTest::mouseClick(tabBar(form), Qt::LeftButton, {}, tabBar(form)->tabRect(index).center());
}

// Sends Tab to whatever has focus and returns the new focus widget; with Shift it moves backwards.
QWidget *pressTab(Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    return QApplication::focusWidget();
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global data, so every test in the class runs twice: once with the skin and once without.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("skinned");
        QTest::newRow("with the skin") << true;
        QTest::newRow("without the skin") << false;
    }

    // Each test gets a fresh window over the same program folder. It must be active before the
    // focus checks can rely on key events.
    void init()
    {
        QFETCH_GLOBAL(bool, skinned);
        form_ = showMainWindow(skinned, programDir_.path());
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
    }

    // Destroys the window, so no state carries over to the next test.
    void cleanup() { form_.reset(); }

    void window_fixedClientAreaCentredOnTheDesktop()
    {
        QFETCH_GLOBAL(bool, skinned);
        QWidget *window = form_->window();
        // The client area is 798×611, and the window's minimum equals its maximum, so it cannot be
        // resized.
        QCOMPARE(form_->size(), QSize(798, 611));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vintrel1.0.20131109"));

        // Without a window manager only the skin puts a frame around the client area.
        const QMargins frame = window->contentsMargins();
        QCOMPARE(frame.isNull(), !skinned);
        QCOMPARE(form_->pos(), QPoint(frame.left(), frame.top()));
        // With frame margins of 4 on every side, for example, the form sits at (4, 4) and the
        // window measures 806×619.
        QCOMPARE(window->size(), form_->size().grownBy(frame));

        const QRect desktop = DesktopRect();
        const QRect outer = window->frameGeometry();
        // Within one pixel, which allows for rounding when the centre falls on a half pixel.
        QVERIFY(qAbs(outer.center().x() - desktop.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - desktop.center().y()) <= 1);
    }

    // Places are relative to the parent. Hidden controls keep their stored places too.
    void controls_atTheirStoredPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Label1") << "Label1" << "Form1" << QRect(32, 565, 52, 19) << true;
        QTest::newRow("PageControl1") << "PageControl1" << "Form1" << QRect(0, 0, 798, 561) << true;
        QTest::newRow("WebBrowser1") << "WebBrowser1" << "TabSheet1" << QRect(199, 0, 588, 522) << true;
        QTest::newRow("ListBox_Name") << "ListBox_Name" << "TabSheet1" << QRect(0, 0, 193, 524) << true;
        QTest::newRow("ListBoxPath") << "ListBoxPath" << "TabSheet1" << QRect(289, 40, 153, 401) << false;
        QTest::newRow("ListBox_List") << "ListBox_List" << "TabSheet1" << QRect(448, 40, 193, 401) << false;
        QTest::newRow("Memo_Num") << "Memo_Num" << "TabSheet1" << QRect(288, 456, 105, 41) << false;
        QTest::newRow("StatusBar1") << "StatusBar1" << "Form1" << QRect(0, 592, 798, 19) << true;
        QTest::newRow("Button1") << "Button1" << "Form1" << QRect(715, 561, 75, 25) << true;
        QTest::newRow("Edit_SoftVer") << "Edit_SoftVer" << "Form1" << QRect(293, 559, 121, 27) << false;
        QTest::newRow("Button2") << "Button2" << "Form1" << QRect(625, 561, 75, 25) << true;
        QTest::newRow("Button_Load") << "Button_Load" << "Form1" << QRect(440, 561, 75, 25) << false;
        QTest::newRow("Button3") << "Button3" << "Form1" << QRect(536, 561, 75, 25) << true;
    }

    void controls_atTheirStoredPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(bool, shown);
        const QWidget *widget = control(*form_, name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), place);
        QCOMPARE(widget->isVisible(), shown);
    }

    void tabPages_fillThePageAreaBelowTheTabButtons()
    {
        // The display rect is the page area inside PageControl1; its bottom, 33 + 524 = 557, lies
        // within the control's 561-pixel height.
        QCOMPARE(form_->PageControl1->DisplayRect(), QRect(4, 33, 790, 524));
        QCOMPARE(form_->TabSheet1->geometry(), form_->PageControl1->DisplayRect());
        QCOMPARE(form_->TabSheet2->geometry(), form_->PageControl1->DisplayRect());
        QCOMPARE(form_->PageControl1->ActivePage(), form_->TabSheet1);
        QVERIFY(!form_->TabSheet2->isVisible());
        // The tab buttons sit in the row above the pages and show no icons.
        const QTabBar *tabs = tabBar(*form_);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("寓言故事"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("关于"));
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(tabs->tabIcon(i).isNull());
            // The tab row must end above the top of the page area, at y = 33.
            QVERIFY(tabs->geometry().bottom() < form_->PageControl1->DisplayRect().top());
        }
    }

    void statusPanels_secondReachesTheRightEnd()
    {
        const auto *first = form_->StatusBar1->findChild<QWidget *>(QStringLiteral("StatusPanel0"));
        const auto *second = form_->StatusBar1->findChild<QWidget *>(QStringLiteral("StatusPanel1"));
        // The first panel is 320 wide; the second takes the remaining 478 pixels up to the right
        // edge.
        QCOMPARE(first->geometry(), QRect(0, 0, 320, 19));
        QCOMPARE(second->geometry(), QRect(320, 0, 798 - 320, 19));
        QCOMPARE(form_->StatusBar1->Panels(0)->Text(), QStringLiteral("本软件免费使用，故事版权归原作者所有"));
        // A window of fixed size shows no size grip.
        QVERIFY(!form_->window()->findChild<QSizeGrip *>());
    }

    void fonts_andLinkLabelLook()
    {
        QCOMPARE(form_->font().family(), QStringLiteral("微软雅黑"));
        QCOMPARE(form_->font().pixelSize(), 13);
        // The installed face that stands in measures the layout's line height: nothing scaled.
        QCOMPARE(QFontMetrics(form_->font()).height(), 19);
        QCOMPARE(form_->Label1->font(), form_->font());
        QCOMPARE(form_->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 255));
        QCOMPARE(form_->Label1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
        // Label2 is sized to exactly what its caption needs.
        QCOMPARE(form_->Label2->size(), form_->Label2->sizeHint());
    }

    void focus_startsOnExitAndFollowsTheTabOrder()
    {
        // Forward order: Exit, update, the tab row, the title list, the web view.
        QCOMPARE(QApplication::focusWidget(), form_->Button1);
        QCOMPARE(pressTab(), form_->Button2);
        pressTab();
        QVERIFY(form_->PageControl1->hasFocus());
        QCOMPARE(pressTab(), form_->ListBox_Name);
        pressTab();
        QVERIFY(form_->WebBrowser1->hasFocus());

        // Backwards from Exit: the last stop is the online-stories button, then the web view.
        form_->Button1->setFocus();
        QCOMPARE(pressTab(Qt::ShiftModifier), form_->Button3);
        pressTab(Qt::ShiftModifier);
        QVERIFY(form_->WebBrowser1->hasFocus());
    }

    void focus_webViewKeepsItsPlaceOnceItsPageIsShown()
    {
        // After a page is shown, Tab from Button3 goes on to Exit, and Shift+Tab from Button3
        // still lands on the web view.
        QVERIFY(showSmallPage(*form_, programDir_.path()));

        form_->Button3->setFocus();
        QCOMPARE(pressTab(), form_->Button1);
        form_->Button3->setFocus();
        pressTab(Qt::ShiftModifier);
        QVERIFY(form_->WebBrowser1->hasFocus());
    }

    void focus_aboutTabHasNoStops_hiddenControlsNeverReached()
    {
        chooseTab(*form_, 1);
        form_->Button1->setFocus();
        QList<QWidget *> stops{QApplication::focusWidget()};
        // At most six presses. The loop stops once focus is back on Exit after at least one press,
        // so the list ends where it began.
        for (int i = 0; i < 6 && (stops.size() == 1 || stops.last() != form_->Button1); ++i)
            stops << pressTab();
        // On the About tab the order is Exit, update, the tab row, online stories and back to
        // Exit; hidden or off-page controls are never reached.
        const QList<QWidget *> expected{form_->Button1, form_->Button2, tabBar(*form_), form_->Button3, form_->Button1};
        QCOMPARE(stops, expected);
    }

    void aboutTab_showsTheMakerOnly_andSwitchingChangesNothingElse()
    {
        // A selection and a status text are set on the first tab, and both must still be there
        // after the round trip through About.
        form_->ListBox_Name->SetSelected(5, true);
        form_->StatusBar1->Panels(1)->SetText(u"共631篇");
        chooseTab(*form_, 1);
        QCOMPARE(form_->PageControl1->ActivePage(), form_->TabSheet2);
        QVERIFY(!form_->TabSheet1->isVisible());
        QList<QWidget *> shown;
        for (QWidget *widget : form_->TabSheet2->findChildren<QWidget *>()) {
            if (widget->isVisible())
                shown << widget;
        }
        // Label2 is the only visible widget on the About page.
        QCOMPARE(shown, QList<QWidget *>{form_->Label2});
        QCOMPARE(form_->Label2->Caption(), QStringLiteral(VINTREL_MAKER_LABEL));
        QCOMPARE(form_->Label2->pos(), QPoint(312, 232));
        QCOMPARE(form_->Label2->height(), 19);

        chooseTab(*form_, 0);
        QCOMPARE(form_->PageControl1->ActivePage(), form_->TabSheet1);
        QCOMPARE(form_->ListBox_Name->ItemIndex(), 5);
        QCOMPARE(form_->StatusBar1->Panels(1)->Text(), QStringLiteral("共631篇"));
    }

    void accessibleNames_areTheCaptions()
    {
        // Reads the accessible name that assistive tools would announce.
        const auto name = [](QObject *object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        };
        QCOMPARE(name(form_->Button1), QStringLiteral("退出"));
        QCOMPARE(name(form_->Button2), QStringLiteral("软件更新"));
        QCOMPARE(name(form_->Button3), QStringLiteral("在线故事"));
        QCOMPARE(name(form_->Label1), QStringLiteral("Pellomir"));
        QCOMPARE(name(form_->TabSheet1), QStringLiteral("寓言故事"));
        QCOMPARE(name(form_->TabSheet2), QStringLiteral("关于"));
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(tabBar(*form_));
        // Each tab of the tab bar is exposed as a page tab, with the tab text as its name.
        QCOMPARE(tabs->child(0)->role(), QAccessible::PageTab);
        QCOMPARE(tabs->child(0)->text(QAccessible::Name), QStringLiteral("寓言故事"));
        QCOMPARE(tabs->child(1)->text(QAccessible::Name), QStringLiteral("关于"));

        form_->StatusBar1->Panels(1)->SetText(u"共631篇");
        QCOMPARE(name(form_->StatusBar1->findChild<QWidget *>(QStringLiteral("StatusPanel0"))),
                 QStringLiteral("本软件免费使用，故事版权归原作者所有"));
        QCOMPARE(name(form_->StatusBar1->findChild<QWidget *>(QStringLiteral("StatusPanel1"))), QStringLiteral("共631篇"));

        QAccessibleInterface *titles = QAccessible::queryAccessibleInterface(form_->ListBox_Name);
        QVERIFY(titles->childCount() > 0);
        // The first list item's accessible name is its string in the list.
        QCOMPARE(titles->child(0)->text(QAccessible::Name), form_->ListBox_Name->Items()->Strings(0));
    }

private:
    QTemporaryDir programDir_;
    std::unique_ptr<TForm1> form_;
};

// A window whose stand-in face measures another line height than the layout's grows or
// shrinks as a whole, so that its text still fits.
class TestFontFitting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void otherLineHeight_scalesTheWholeWindow()
    {
        QTemporaryDir programDir;
        // The program folder is a temporary one, so no real files are read or written.
        Application->SetExeNameForTesting(ToString(programDir.filePath(QStringLiteral("Vintrel"))));
        TForm1 form;
        Form1 = &form;
        QFont face(QStringLiteral("DejaVu Sans"));
        face.setPixelSize(13);
        form.setFont(face);
        // The face's measured line height, which is compared with the layout's 19.
        const int measured = QFontMetrics(form.font()).height();
        if (measured == 19)
            QSKIP("the stand-in face measures the layout's own line height");
        const TLayoutScale scaled {measured, 19};

        form.DoCreate();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.window()));
        QCOMPARE(form.size(), QSize(scaled(798), scaled(611)));
        QCOMPARE(form.font().pixelSize(), scaled(13));
        QCOMPARE(form.Button1->geometry(), QRect(scaled(715), scaled(561), scaled(75), scaled(25)));
        // The left edge of 0 stays at 0, so only the other numbers are scaled.
        QCOMPARE(form.WebBrowser1->geometry(), QRect(scaled(199), 0, scaled(588), scaled(522)));
        QCOMPARE(form.StatusBar1->geometry(), QRect(0, scaled(592), scaled(798), scaled(19)));
        QCOMPARE(form.StatusBar1->findChild<QWidget *>(QStringLiteral("StatusPanel1"))->x(), scaled(320));
        // Aligned controls still fill their edges; labels still fit their captions.
        QCOMPARE(form.PageControl1->geometry(), QRect(0, 0, scaled(798), scaled(561)));
        // The title list still fills its page from top to bottom after scaling.
        QCOMPARE(form.ListBox_Name->height(), form.TabSheet1->height());
        QCOMPARE(form.Label1->size(), form.Label1->sizeHint());
    }
};

// Both test classes run in one application.
int main(int argc, char *argv[])
{
    return RunWithApplication<TestLayout, TestFontFitting>(argc, argv);
}

#include "tst_layout.moc"
