#include "ComCtrls.h"

#include "Align.h"
#include "QtString.h"

#include <QApplication>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>

namespace {

// Room around the row of tabs and around the page area, and the gap between two tabs.
constexpr int pageMargin = 4;
constexpr int tabSpacing = 3;

// A tab button is as high as a push button for the font's line.
int tabButtonHeight(const QFontMetrics &metrics)
{
    return metrics.height() + 6;
}

// A tab row that draws each tab as a push button, the active one pressed in.
class ButtonTabBar final : public QTabBar
{
public:
    explicit ButtonTabBar(QWidget *parent) : QTabBar(parent)
    {
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(false);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QTabBar::event(event);
        // The row itself has no ground of its own: a style sheet styles the tab buttons only.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_StyledBackground, false);
        return handled;
    }

    QSize tabSizeHint(int index) const override
    {
        const int textMargin = fontMetrics().height() * 2 / 3;
        return {fontMetrics().horizontalAdvance(tabText(index)) + 2 * textMargin + tabSpacing, tabButtonHeight(fontMetrics())};
    }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        const int hovered = underMouse() ? tabAt(mapFromGlobal(QCursor::pos())) : -1;
        for (int i = 0; i < count(); ++i) {
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = tabRect(i).adjusted(0, 0, -tabSpacing, 0);
            button.text = tabText(i);
            button.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            if (i == currentIndex())
                button.state |= QStyle::State_On | QStyle::State_Sunken | (hasFocus() ? QStyle::State_HasFocus : QStyle::State_None);
            else
                button.state |= QStyle::State_Raised;
            if (i == hovered)
                button.state |= QStyle::State_MouseOver;
            painter.drawControl(QStyle::CE_PushButton, button);
        }
    }
};

} // namespace

TTabSheet::TTabSheet(QWidget *parent)
    : QWidget(parent)
{
    if (auto *pages = qobject_cast<TPageControl *>(parent))
        pages->addTab(this, QString());
}

QString TTabSheet::caption() const
{
    return accessibleName();
}

void TTabSheet::setCaption(const QString &caption)
{
    if (auto *pages = qobject_cast<TPageControl *>(parentWidget()))
        pages->setTabText(pages->indexOf(this), caption);
    else
        setAccessibleName(caption);
}

void TTabSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AlignControls(*this);
}

TPageControl::TPageControl(QWidget *parent)
    : QWidget(parent), tabs_(new ButtonTabBar(this))
{
    setFocusPolicy(tabs_->focusPolicy());
    setFocusProxy(tabs_);
    connect(tabs_, &QTabBar::currentChanged, this, &TPageControl::showActivePage);
    // Window shortcuts come before the focused widget, the story view's engine included. The
    // toolkit matches Ctrl+Shift+Tab to the Backtab that the keyboard sends.
    const std::pair<QKeySequence, TPageKey> pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), TPageKey::Onwards},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), TPageKey::Back},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), TPageKey::Onwards},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), TPageKey::Back},
    };
    for (const auto &[keys, step] : pageKeys) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { switchPage(step); });
    }
}

QWidget *TPageControl::ActivePage() const
{
    const int index = currentIndex();
    return index < 0 ? nullptr : pages_[size_t(index)];
}

QRect TPageControl::DisplayRect() const
{
    const int top = pageMargin + tabButtonHeight(fontMetrics()) + pageMargin;
    return {pageMargin, top, width() - 2 * pageMargin, height() - top - pageMargin};
}

int TPageControl::addTab(QWidget *page, const QString &caption)
{
    page->setParent(this);
    page->setAccessibleName(caption);
    pages_.push_back(page);
    const int index = tabs_->addTab(caption);
    placePages();
    showActivePage();
    return index;
}

int TPageControl::indexOf(QWidget *page) const
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void TPageControl::setTabText(int index, const QString &caption)
{
    tabs_->setTabText(index, caption);
    pages_.at(size_t(index))->setAccessibleName(caption);
}

int TPageControl::currentIndex() const
{
    return tabs_->currentIndex();
}

void TPageControl::setCurrentIndex(int index)
{
    tabs_->setCurrentIndex(index);
}

QString TPageControl::activePageName() const
{
    const QWidget *active = ActivePage();
    return active ? active->objectName() : QString();
}

void TPageControl::Loaded()
{
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->objectName() == storedActivePage_)
            setCurrentIndex(int(i));
    }
}

void TPageControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void TPageControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placePages();
}

void TPageControl::placePages()
{
    tabs_->setGeometry(pageMargin, pageMargin, width() - 2 * pageMargin, tabButtonHeight(fontMetrics()));
    for (QWidget *page : pages_)
        page->setGeometry(DisplayRect());
}

void TPageControl::switchPage(TPageKey key)
{
    const int page = PageAfterKey(key, PageCount(), currentIndex());
    if (page < 0 || page == currentIndex())
        return;
    // A hidden page would hand its focus on to the next control in the Tab order.
    const QWidget *leaving = ActivePage();
    if (leaving && leaving->isAncestorOf(QApplication::focusWidget()))
        tabs_->setFocus(Qt::ShortcutFocusReason);
    setCurrentIndex(page);
}

void TPageControl::showActivePage()
{
    const QWidget *active = ActivePage();
    for (QWidget *page : pages_)
        page->setVisible(page == active);
}

TStatusBar::TStatusBar(QWidget *parent)
    : QWidget(parent)
{
    setFont(QApplication::font());
}

TStatusPanel *TStatusBar::Panels(int index)
{
    if (index < 0 || index >= PanelCount())
        throw ListIndexError(index);
    return &panels_[size_t(index)];
}

String TStatusPanel::Text() const
{
    return ToString(label_.text());
}

void TStatusPanel::SetText(const String &text)
{
    label_.setText(ToQString(text));
}

void TStatusBar::ScalePanelWidths(const TLayoutScale &scale)
{
    for (QString &width : widths_)
        width = QString::number(scale(width.toInt()));
    placePanels();
}

QStringList TStatusBar::panelTexts() const
{
    QStringList texts;
    for (const QLabel *label : labels_)
        texts << label->text();
    return texts;
}

void TStatusBar::ensurePanels(qsizetype count)
{
    while (qsizetype(labels_.size()) < count) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(labels_.size()));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labels_.push_back(label);
    }
    panels_.clear();
    for (QLabel *label : labels_)
        panels_.emplace_back(*label);
}

void TStatusBar::setPanelTexts(const QStringList &texts)
{
    ensurePanels(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        labels_[size_t(i)]->setText(texts[i]);
    placePanels();
}

void TStatusBar::setPanelWidths(const QStringList &widths)
{
    widths_ = widths;
    ensurePanels(widths.size());
    placePanels();
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanels();
}

void TStatusBar::placePanels()
{
    std::vector<int> widths;
    for (size_t i = 0; i < labels_.size(); ++i)
        widths.push_back(i < size_t(widths_.size()) ? widths_[qsizetype(i)].toInt() : 0);
    int left = 0;
    const std::vector<int> edges = StatusPanelEdges(widths, width());
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setGeometry(left, 0, edges[i] - left, height());
        left = edges[i];
    }
}
