/*
 * Draws a border and a caption behind one window's contents. The constructor drops the system
 * frame and widens the contents margins by the frame's size. It then follows the window's resize,
 * title and icon events. Restore undoes the margins and flags.
 */
#include "SkinFrame.h"

#include "SkinCaption.h"

#include <QEvent>
#include <QWindow>

namespace {

// Changes the window's flags without re-creating it, also when it is on screen already.
void setFlags(QWidget &window, Qt::WindowFlags flags)
{
    // The flags change without hiding or re-creating the native window.
    window.overrideWindowFlags(flags);
    if (QWindow *handle = window.windowHandle())
        handle->setFlags(flags);
}

} // namespace

SkinFrame::SkinFrame(QWidget &window, const SkinCaptionLook &captionLook, bool buttonHints)
    : QFrame(&window),
      window_(window),
      caption_(new SkinCaption(window, captionLook, buttonHints, this)),
      ownMargins_(window.contentsMargins()),
      ownFlags_(window.windowFlags())
{
    setObjectName(QStringLiteral("SkinFrame"));
    // The style sheet's border for this shape is the frame's width.
    setFrameShape(QFrame::StyledPanel);
    // Polishing first applies the style sheet, so the border width and caption height are known
    // before the margins are computed.
    ensurePolished();
    caption_->ensurePolished();
    setFlags(window, ownFlags_ | Qt::FramelessWindowHint);
    // For example, own margins of 0, a border of 4 and a caption of 28 give 4, 32, 4, 4.
    window.setContentsMargins(ownMargins_ + FrameMargins());
    setGeometry(window.rect());
    // Lowered so the window's other children paint over it.
    lower();
    show();
    window.installEventFilter(this);
}

QMargins SkinFrame::FrameMargins() const
{
    const int border = frameWidth();
    return {border, border + caption_->Height(), border, border};
}

void SkinFrame::Restore()
{
    window_.removeEventFilter(this);
    window_.setContentsMargins(ownMargins_);
    setFlags(window_, ownFlags_);
}

bool SkinFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(window_.rect());
            break;
        case QEvent::WindowTitleChange:
            caption_->UpdateTitle();
            break;
        case QEvent::WindowIconChange:
            caption_->UpdateIcon();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SkinFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int border = frameWidth();
    // The caption is inset by the border and spans the width between the two side borders.
    caption_->setGeometry(border, border, width() - 2 * border, caption_->Height());
}
