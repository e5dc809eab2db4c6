// The caption bar of a skinned window: the window's small icon, which opens the system menu,
// its title, and the caption buttons that its window flags ask for. Dragging the bar moves
// the window.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QWidget>

class QLabel;
class QToolButton;

class SkinCaption : public QWidget
{
    Q_OBJECT

public:
    // buttonHints: the caption buttons name themselves in a tooltip.
    SkinCaption(QWidget &window, const QIcon &defaultIcon, bool buttonHints, QWidget *parent);

    int Height() const;
    void UpdateTitle();
    void UpdateIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &hint, bool buttonHints);
    void showSystemMenu(const QPoint &at);

    QWidget &window_;
    QIcon defaultIcon_;
    QToolButton *icon_;
    QLabel *title_;
    QToolButton *minimize_ = nullptr;
    QToolButton *close_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
};
