#include "SkinCaption.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

SkinCaption::SkinCaption(QWidget &window, const QIcon &defaultIcon, bool buttonHints, QWidget *parent)
    : QWidget(parent), window_(window), defaultIcon_(defaultIcon), icon_(new QToolButton(this)), title_(new QLabel(this))
{
    setObjectName(QStringLiteral("SkinCaption"));
    setAttribute(Qt::WA_StyledBackground);
    icon_->setObjectName(QStringLiteral("SkinSystemMenuButton"));
    icon_->setFocusPolicy(Qt::NoFocus);
    icon_->setAccessibleName(QStringLiteral("System menu"));
    connect(icon_, &QToolButton::clicked, this, [this] { showSystemMenu(mapToGlobal(icon_->geometry().bottomLeft())); });
    title_->setObjectName(QStringLiteral("SkinCaptionTitle"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(icon_);
    layout->addWidget(title_, 1);
    if (window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) {
        minimize_ = addButton(QStringLiteral("SkinMinimize"), QStringLiteral("Minimize"), buttonHints);
        connect(minimize_, &QToolButton::clicked, &window, &QWidget::showMinimized);
    }
    if (window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) {
        close_ = addButton(QStringLiteral("SkinClose"), QStringLiteral("Close"), buttonHints);
        connect(close_, &QToolButton::clicked, &window, &QWidget::close);
    }
    UpdateTitle();
    UpdateIcon();
}

QToolButton *SkinCaption::addButton(const QString &name, const QString &hint, bool buttonHints)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(hint);
    if (buttonHints)
        button->setToolTip(hint);
    layout()->addWidget(button);
    return button;
}

int SkinCaption::Height() const
{
    return std::max(minimumHeight(), sizeHint().height());
}

void SkinCaption::UpdateTitle()
{
    title_->setText(window_.windowTitle());
}

void SkinCaption::UpdateIcon()
{
    const QIcon icon = window_.windowIcon();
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
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void SkinCaption::contextMenuEvent(QContextMenuEvent *event)
{
    showSystemMenu(event->globalPos());
}

void SkinCaption::showSystemMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("SkinSystemMenu"));
    if (minimize_) {
        menu.addAction(QStringLiteral("Minimize"), &window_, &QWidget::showMinimized);
        menu.addSeparator();
    }
    if (close_)
        menu.addAction(QStringLiteral("Close"), &window_, &QWidget::close);
    menu.exec(at);
}
