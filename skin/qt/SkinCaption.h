// The caption bar of a skinned window: the window's small icon, which opens the system menu
// when pressed and closes the window when double-clicked, its title, and the caption buttons
// that its window flags ask for. Dragging the bar moves the window.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

// What the bar takes from the skin besides its style sheet.
struct SkinCaptionLook
{
    // The small icon of a window that has none of its own.
    QIcon defaultIcon;
    // The room before the icon and after the last button, and between the bar's parts.
    int marginLeft = 0;
    int marginRight = 0;
    int spacing = 0;
};

class SkinCaption : public QWidget
{
    Q_OBJECT

public:
    // buttonHints: the caption buttons name themselves in a tooltip.
    SkinCaption(QWidget &window, const SkinCaptionLook &look, bool buttonHints, QWidget *parent);

    int Height() const;
    void UpdateTitle();
    void UpdateIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &label, const QString &hint, bool buttonHints);
    void iconPressed();

    QWidget &window_;
    QIcon defaultIcon_;
    QToolButton *icon_;
    QLabel *title_;
    QPointer<QMenu> menu_;
    QElapsedTimer menuOpened_;
    QPoint dragOffset_;
    bool dragging_ = false;
};
