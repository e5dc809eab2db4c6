// When the title list runs OnClick: for the user's choices, never for the program's.
#include "TestApplication.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <memory>

namespace {

// Tests use these row numbers. Rows 2 and 3 begin with the same character, and row 2 continues
// with a blank. Rows 4 and 5 both start with b, in different case.
const QStringList titles{QStringLiteral("神射手和狮子"), QStringLiteral("船和锚"), QStringLiteral("哑 马"),
                         QStringLiteral("哑巴"), QStringLiteral("Beta"), QStringLiteral("bravo"), QStringLiteral("农夫和死神")};

QPoint rowCentre(const TListBox &list, int row)
{
    // visualItemRect is in viewport coordinates, which is why the clicks are sent to viewport().
    return list.visualItemRect(list.item(row)).center();
}

// Typed characters as the keyboard delivers them, Chinese ones included.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // ASCII letters and digits get their upper-case code, which is how Qt names letter keys.
        // Everything else except the blank gets Key_unknown and relies on the event text. 'b'
        // becomes key 'B' with text "b".
        const int key = c.isLetterOrNumber() && c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? int(Qt::Key_Space) : key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, c == u' ' ? int(Qt::Key_Space) : key, Qt::NoModifier, QString(c));
        // The events go straight to the widget, so each character is handled before the next one
        // is sent.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

// Each test builds a fresh, focused seven-row list. OnClick records the row selected at every
// call, and each test compares that sequence.
class TestListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        list_ = std::make_unique<TListBox>();
        for (const QString &title : titles)
            list_->Items()->Add(title.toStdU16String());
        list_->resize(200, 300);
        list_->show();
        QVERIFY(QTest::qWaitForWindowExposed(list_.get()));
        list_->setFocus();
        clicks_.clear();
        list_->OnClick = [this](TObject *sender) {
            // Records ItemIndex as it stands when OnClick runs, so the list shows where each click
            // landed.
            QCOMPARE(sender, static_cast<TObject *>(list_.get()));
            clicks_ << list_->ItemIndex();
        };
    }

    void cleanup() { list_.reset(); }

    void mouse_selectsRowAndClicks()
    {
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, rowCentre(*list_, 3));
        QCOMPARE(list_->ItemIndex(), 3);
        QCOMPARE(clicks_, QList<int>{3});
    }

    void mouse_onTheSelectedRowClicksAgain()
    {
        list_->SetSelected(2, true);
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, rowCentre(*list_, 2));
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, rowCentre(*list_, 2));
        // A click on an already selected row still runs OnClick each time, even though the
        // selection does not change.
        QCOMPARE(clicks_, (QList<int>{2, 2}));
    }

    void mouse_belowTheRowsClicksNothing()
    {
        list_->SetSelected(2, true);
        // Seven rows in a 300-pixel-high list leave empty space at the bottom. A click there hits
        // no row, so the selection and the record stay as they were.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, QPoint(10, list_->viewport()->height() - 2));
        QCOMPARE(list_->ItemIndex(), 2);
        QVERIFY(clicks_.isEmpty());
    }

    void mouse_withCtrlKeepsTheSelectedRow()
    {
        list_->SetSelected(2, true);
        // The Ctrl-click leaves row 2 selected and runs OnClick once.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(*list_, 2));
        QCOMPARE(list_->ItemIndex(), 2);
        QCOMPARE(clicks_, QList<int>{2});
    }

    void arrowKeys_clickWhenTheRowChanges()
    {
        list_->SetSelected(1, true);
        QTest::keyClick(list_.get(), Qt::Key_Down);
        QTest::keyClick(list_.get(), Qt::Key_Up);
        QTest::keyClick(list_.get(), Qt::Key_Up);
        // Already at the top: the row stays and nothing runs.
        QTest::keyClick(list_.get(), Qt::Key_Up);
        QTest::keyClick(list_.get(), Qt::Key_End);
        // Starting at 1: Down gives 2, Up gives 1, Up gives 0, Up stays at 0 with no click, and
        // End gives 6, the last row.
        QCOMPARE(clicks_, (QList<int>{2, 1, 0, 6}));
    }

    void typeAhead_selectsTheFirstTitleWithThatStart()
    {
        list_->SetSelected(0, true);
        type(list_.get(), QStringLiteral("br"));
        QCOMPARE(list_->ItemIndex(), 5);
        // "b" already leads to Beta (case does not matter), and "br" then to bravo.
        QCOMPARE(clicks_, (QList<int>{4, 5}));
    }

    void typeAhead_landingOnTheSelectedRowClicksAgain()
    {
        list_->SetSelected(6, true);
        type(list_.get(), QStringLiteral("农夫"));
        QCOMPARE(list_->ItemIndex(), 6);
        // The first character already lands on row 6 and clicks. The second character keeps the
        // same start on the same row and clicks again.
        QCOMPARE(clicks_, (QList<int>{6, 6}));
    }

    void typeAhead_aBlankContinuesTheStart()
    {
        list_->SetSelected(0, true);
        type(list_.get(), QStringLiteral("哑 "));
        // "哑" leads to the first title with it, "哑 " on to the one with the blank.
        QCOMPARE(clicks_, (QList<int>{2, 2}));
        // With this third character no title has that start, so the row stays at 2 and no click is
        // added.
        type(list_.get(), QStringLiteral("巴"));
        QCOMPARE(list_->ItemIndex(), 2);
        QCOMPARE(clicks_, (QList<int>{2, 2}));
    }

    void typeAhead_sameCharacterStepsOn()
    {
        type(list_.get(), QStringLiteral("bbb"));
        // With nothing selected, the first "b" gives row 4. Each repeated "b" steps to the next
        // title starting with b, 5, and then wraps back to 4.
        QCOMPARE(clicks_, (QList<int>{4, 5, 4}));
    }

    void typeAhead_noMatchClicksNothing()
    {
        list_->SetSelected(2, true);
        // No title starts with "z", so the row stays at 2 and OnClick never runs.
        type(list_.get(), QStringLiteral("zq"));
        QCOMPARE(list_->ItemIndex(), 2);
        QVERIFY(clicks_.isEmpty());
    }

    void typeAhead_fromAnInputMethod()
    {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("船"));
        // The committed input-method text counts as typed, so row 1, the first title with that
        // start, is selected and clicks once.
        QApplication::sendEvent(list_.get(), &commit);
        QCOMPARE(clicks_, QList<int>{1});
    }

    // SetSelected, SetItemIndex and Qt's own setCurrentRow each move ItemIndex without running
    // OnClick.
    void program_selectsWithoutClicks()
    {
        list_->SetSelected(4, true);
        QCOMPARE(list_->ItemIndex(), 4);
        list_->SetItemIndex(1);
        QCOMPARE(list_->ItemIndex(), 1);
        list_->setCurrentRow(6);
        QCOMPARE(list_->ItemIndex(), 6);
        QVERIFY(clicks_.isEmpty());
    }

    void program_selectingOutsideTheRowsFails()
    {
        // Both -1 and one past the last row, 7, throw. Since init selects nothing, ItemIndex stays
        // -1.
        QVERIFY_THROWS_EXCEPTION(EListError, list_->SetSelected(-1, true));
        QVERIFY_THROWS_EXCEPTION(EListError, list_->SetSelected(int(titles.size()), true));
        QCOMPARE(list_->ItemIndex(), -1);
    }

private:
    std::unique_ptr<TListBox> list_;
    QList<int> clicks_;
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestListBox>(argc, argv);
}

#include "tst_listbox.moc"
