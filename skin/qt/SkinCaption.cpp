/*
 * The caption bar that sits in a skin frame. The constructor builds the icon button, the title
 * label and the caption buttons that the window's flags allow. The frame calls UpdateTitle and
 * UpdateIcon when the window's title or icon changes. A left press moves the window, through the
 * window system if it can, otherwise by a manual drag kept across press, move and release through
 * dragOffset_ and dragging_. Pressing the icon opens the system menu, and a filter on that menu
 * sends a second press on the icon back to iconPressed.
 */
#include "SkinCaption.h"

#include "SystemMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyleHints>
#include <QToolButton>
#include <QWindow>

SkinCaption::SkinCaption(QWidget &window, const SkinCaptionLook &look, bool buttonHints, QWidget *parent)
    : QWidget(parent), window_(window), defaultIcon_(look.defaultIcon), icon_(new QToolButton(this)), title_(new QLabel(this))
{
    setObjectName(QStringLiteral("SkinCaption"));
    // A plain QWidget subclass draws its style-sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    icon_->setObjectName(QStringLiteral("SkinSystemMenuButton"));
    // Clicking the bar's buttons leaves keyboard focus with the window's contents.
    icon_->setFocusPolicy(Qt::NoFocus);
    icon_->setAccessibleName(QStringLiteral("系统菜单"));
    connect(icon_, &QToolButton::pressed, this, &SkinCaption::iconPressed);
    title_->setObjectName(QStringLiteral("SkinCaptionTitle"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(look.marginLeft, 0, look.marginRight, 0);
    layout->setSpacing(look.spacing);
    layout->addWidget(icon_);
    layout->addWidget(title_, 1);
    if (window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) {
        QToolButton *minimize = addButton(QStringLiteral("SkinMinimize"), QStringLiteral("最小化"), QStringLiteral("Minimize"), buttonHints);
        connect(minimize, &QToolButton::clicked, &window, &QWidget::showMinimized);
    }
    // A window with either hint gets a close button.
    if (window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) {
        QToolButton *close = addButton(QStringLiteral("SkinClose"), QStringLiteral("关闭"), QStringLiteral("Close"), buttonHints);
        connect(close, &QToolButton::clicked, &window, &QWidget::close);
    }
    UpdateTitle();
    UpdateIcon();
    InstallSystemKeys(window);
}

QToolButton *SkinCaption::addButton(const QString &name, const QString &label, const QString &hint, bool buttonHints)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    // A screen reader speaks the system's words; the tooltip keeps the skin's own.
    button->setAccessibleName(label);
    if (buttonHints)
        button->setToolTip(hint);
    // The buttons follow the title, whose stretch of 1 pushes them to the right end.
    layout()->addWidget(button);
    return button;
}

int SkinCaption::Height() const
{
    // A style sheet's minimum height wins over a smaller size hint: for example, a minimum of 30
    // and a hint of 24 give 30.
    return std::max(minimumHeight(), sizeHint().height());
}

void SkinCaption::UpdateTitle()
{
    title_->setText(window_.windowTitle());
}

void SkinCaption::UpdateIcon()
{
    const QIcon icon = window_.windowIcon();
    // A window without an icon shows the skin's default icon.
    icon_->setIcon(icon.isNull() ? defaultIcon_ : icon);
}

void SkinCaption::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window manager moves the window where there is one; without one, the bar does.
    QWindow *handle = window_.windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // The offset is taken from the frame's corner: a pointer at (300,210) over a frame at
    // (250,200) keeps (50,10), and each move places the frame at the pointer minus that offset.
    dragOffset_ = event->globalPosition().toPoint() - window_.frameGeometry().topLeft();
    dragging_ = true;
}

void SkinCaption::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_)
        window_.move(event->globalPosition().toPoint() - dragOffset_);
}

void SkinCaption::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared on any button's release.
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void SkinCaption::contextMenuEvent(QContextMenuEvent *event)
{
    OpenSystemMenu(window_, event->globalPos());
}

void SkinCaption::iconPressed()
{
    // The second press of a double-click finds the menu of the first one still open.
    if (menu_) {
        // For example, a second press 400 ms after opening, with a 500 ms interval, closes the
        // window as well as the menu.
        const bool doubleClick = menuOpened_.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
        menu_->close();
        if (doubleClick)
            window_.close();
        return;
    }
    // Keeps the button from staying drawn as pressed while the menu is open.
    icon_->setDown(false);
    menu_ = OpenSystemMenu(window_, icon_->mapToGlobal(icon_->rect().bottomLeft()));
    // The open menu receives every press, so it is filtered here to catch presses on the icon.
    menu_->installEventFilter(this);
    menuOpened_.start();
}

bool SkinCaption::eventFilter(QObject *watched, QEvent *event)
{
    // While the menu is open it takes every press; one on the icon is the icon's.
    if (watched == menu_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // The icon's rectangle in global coordinates, matching the press position.
        if (QRect(icon_->mapToGlobal(QPoint(0, 0)), icon_->size()).contains(at)) {
            iconPressed();
            // Consuming the press keeps the menu from treating it as a press outside itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
