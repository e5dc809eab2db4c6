#include "FormWindow.h"

#include "SystemMenu.h"
#include "TabOrder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TFormWindow::TFormWindow(QWidget &form)
    : form_(form)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the form's limits: a form of fixed size makes a window of fixed size.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(&form);
    InstallSystemKeys(*this);
}

void TFormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed once, when its frame and size are final; later shows keep where the user left it.
    if (placed_)
        return;
    placed_ = true;
    if (centred_)
        move(DesktopCentredPosition(DesktopRect(), frameGeometry().size()));
    // A new window comes up active, with a window manager or without one, and with the focus
    // on its first tab stop.
    const QList<QWidget *> stops = TabStops(form_);
    if (!focusWidget() && !stops.isEmpty())
        stops.first()->setFocus(Qt::ActiveWindowFocusReason);
    activateWindow();
}

void TFormWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (closed_)
        closed_();
}

bool TFormWindow::focusNextPrevChild(bool next)
{
    // Qt's own focus ring puts widgets that a control adds to itself later (the web view's
    // page) at the end of the window; Tab follows the form's controls instead.
    const QList<QWidget *> stops = TabStops(form_);
    if (stops.isEmpty())
        return QWidget::focusNextPrevChild(next);
    // The stop that holds the focus is the innermost one around it: the title list, say,
    // rather than the tab control whose page it lies on.
    const QWidget *focus = focusWidget();
    const auto holder = std::find_if(stops.rbegin(), stops.rend(),
                                     [focus](const QWidget *stop) { return stop == focus || stop->isAncestorOf(focus); });
    const qsizetype count = stops.size();
    const qsizetype current = holder == stops.rend() ? (next ? count - 1 : 0) : stops.rend() - holder - 1;
    stops[(current + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QRect DesktopRect()
{
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop;
}

QPoint DesktopCentredPosition(const QRect &desktop, const QSize &frameSize)
{
    const int left = desktop.left() + (desktop.width() - frameSize.width()) / 2;
    const int top = desktop.top() + (desktop.height() - frameSize.height()) / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}
