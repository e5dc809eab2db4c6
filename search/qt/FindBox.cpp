#include "FindBox.h"

#include "FindBoxText.h"
#include "Forms.h"
#include "FoundStoryDelegate.h"
#include "QtString.h"
#include "StdCtrls.h"
#include "StorySearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <optional>

namespace {

// The box's size in the window, and its distance from the window's top.
constexpr int boxWidth = 460;
constexpr int boxHeight = 330;
constexpr int boxTop = 36;

class FindBox : public QFrame
{
public:
    FindBox(TForm &form, TListBox &titles, const TListBox &keys);

    void Open();
    void Close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showResults();
    void choose(int result);

    TListBox &titles_;
    const TListBox &keys_;
    std::optional<StorySearch> search_;
    QLineEdit *edit_;
    QLabel *count_;
    QListWidget *results_;
    QPointer<QWidget> focusBefore_;
};

QPoint markOf(const SearchMark &mark)
{
    return {int(mark.start), int(mark.length)};
}

FindBox::FindBox(TForm &form, TListBox &titles, const TListBox &keys)
    : QFrame(&form), titles_(titles), keys_(keys), edit_(new QLineEdit(this)), count_(new QLabel(this)),
      results_(new QListWidget(this))
{
    setObjectName(QStringLiteral("FindBox"));
    // The skin's colours: the window's for the box, its dark edge for the border.
    setStyleSheet(QStringLiteral("#FindBox { background: palette(window); border: 1px solid palette(dark); border-radius: 4px; }"));
    setAccessibleName(ToQString(FindBoxText::editName));
    edit_->setAccessibleName(ToQString(FindBoxText::editName));
    edit_->setPlaceholderText(ToQString(FindBoxText::editHint));
    edit_->setClearButtonEnabled(true);
    results_->setAccessibleName(ToQString(FindBoxText::listName));
    results_->setItemDelegate(new FoundStoryDelegate(results_));
    results_->setUniformItemSizes(true);
    results_->setFocusPolicy(Qt::ClickFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(edit_);
    layout->addWidget(count_);
    layout->addWidget(results_, 1);
    hide();

    // What is typed is searched once committed: an input method's preedit is not yet text.
    connect(edit_, &QLineEdit::textChanged, this, [this] { showResults(); });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(results_->row(item)); });

    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3)}) {
        auto *shortcut = new QShortcut(keys, &form);
        connect(shortcut, &QShortcut::activated, this, [this] { Open(); });
    }
}

void FindBox::Open()
{
    if (!isVisible()) {
        focusBefore_ = QApplication::focusWidget();
        // The lists are complete once start-up has run; the search is made on first use.
        if (!search_)
            search_.emplace(StoriesOfTitleList(*titles_.Items(), *keys_.Items()));
        const QWidget *form = parentWidget();
        const int width = std::min(boxWidth, form->width());
        setGeometry((form->width() - width) / 2, std::min(boxTop, form->height() / 8), width,
                    std::min(boxHeight, form->height() - boxTop));
        raise();
        show();
        showResults();
    }
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

void FindBox::Close()
{
    hide();
    if (focusBefore_)
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

void FindBox::showResults()
{
    const String query = ToString(edit_->text());
    const std::vector<FoundStory> found = search_ ? search_->Find(query) : std::vector<FoundStory>();
    results_->clear();
    for (const FoundStory &story : found) {
        const String title = titles_.Items()->Strings(story.row);
        auto *item = new QListWidgetItem(ToQString(title), results_);
        item->setData(FoundStoryDelegate::TitleMarkRole, markOf(story.titleMark));
        item->setData(FoundStoryDelegate::ExcerptRole, ToQString(story.excerpt));
        item->setData(FoundStoryDelegate::ExcerptMarkRole, markOf(story.excerptMark));
        item->setData(FoundStoryDelegate::RowRole, story.row);
        item->setData(Qt::AccessibleTextRole, ToQString(FindBoxText::spoken(title, story)));
    }
    if (!found.empty())
        results_->setCurrentRow(0);
    const QString count = ToQString(FindBoxText::countLine(query, found));
    count_->setText(count);
    results_->setAccessibleDescription(count);
}

void FindBox::choose(int result)
{
    QListWidgetItem *item = results_->item(result);
    if (!item)
        return;
    const int row = item->data(FoundStoryDelegate::RowRole).toInt();
    hide();
    // As a click on the title: the list has the focus and the row, then its click runs.
    titles_.setFocus(Qt::OtherFocusReason);
    DeliverEvent([&] {
        titles_.SetSelected(row, true);
        if (titles_.OnClick)
            titles_.OnClick(&titles_);
    });
}

// While the box is open it watches the whole application: a click anywhere else in the window
// leaves the box (the focus may come late, from the story view's engine, so it is the click
// that counts), and the keys of its line and list are its own. Closed, it costs nothing.
void FindBox::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    qApp->installEventFilter(this);
}

void FindBox::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}

bool FindBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == window() && widget != this && !isAncestorOf(widget))
            hide();
    }
    // While the box is open only the reader moves the focus out of it, and every way the
    // reader has (a click, Esc, a result chosen) closes the box first. So focus that lands
    // elsewhere in the window now was taken by code, as the story view's engine takes it when
    // it comes up after the window: the keys typed next belong to the box.
    if (event->type() == QEvent::FocusIn && isVisible() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == window() && widget != this && !isAncestorOf(widget))
            QMetaObject::invokeMethod(edit_, [edit = edit_] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
    // The window's page keys stay out of the open box, as Tab does: the page under the box,
    // with the titles it chooses from, stays.
    if (event->type() == QEvent::ShortcutOverride && (watched == edit_ || watched == results_)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool pageKey = (key->modifiers() & Qt::ControlModifier)
            && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_PageUp
                || key->key() == Qt::Key_PageDown);
        if (pageKey) {
            key->accept();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress || (watched != edit_ && watched != results_))
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(results_->currentRow());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The focus stays in the box until it is closed.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The arrows move through the results while the caret stays in the line.
        if (watched == edit_) {
            QApplication::sendEvent(results_, event);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace

void AttachFindBox(TForm &form, TListBox &titles, const TListBox &keys)
{
    new FindBox(form, titles, keys);
}
