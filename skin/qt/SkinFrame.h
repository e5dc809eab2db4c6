// The skin's frame around one top-level window: a border and a caption bar, drawn by the
// skin's style sheet in place of the window system's frame. It lies behind the window's own
// contents, which keep their size: the window's contents margins make room for the frame.
#pragma once

#include <QFrame>
#include <QMargins>

class SkinCaption;
struct SkinCaptionLook;

class SkinFrame : public QFrame
{
    Q_OBJECT

public:
    SkinFrame(QWidget &window, const SkinCaptionLook &captionLook, bool buttonHints);

    // What the frame takes from each side of the window.
    QMargins FrameMargins() const;
    // Gives the window back its own frame; the frame itself is deleted next.
    void Restore();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget &window_;
    SkinCaption *caption_;
    const QMargins ownMargins_;
    const Qt::WindowFlags ownFlags_;
};
