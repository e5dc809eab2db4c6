#include "SkinData.h"

#include "FormWindow.h"
#include "SkinFrame.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <utility>

namespace {

// The skin's style sheet comes in sections: the window frame, and one for each kind of
// control that the skin draws, each filled in from the skin's description.
const QString frameSection = QStringLiteral("frame");

const std::pair<TSkinData::TSkinControlType, QString> controlSections[] = {
    {TSkinData::xcButton, QStringLiteral("button")},
    {TSkinData::xcTab, QStringLiteral("tab")},
    {TSkinData::xcStatusBar, QStringLiteral("statusbar")},
    {TSkinData::xcEdit, QStringLiteral("edit")},
    {TSkinData::xcScrollbar, QStringLiteral("scrollbar")},
    {TSkinData::xcPopupMenu, QStringLiteral("popupmenu")},
    {TSkinData::xcSystemMenu, QStringLiteral("systemmenu")},
};

// The program's own windows and its boxes get the frame; menus, tooltips and the like keep
// their own. A widget of a component (the browser engine's view, for one) may be a window
// for a moment while it is built or moved, and is never framed.
bool takesFrame(const QWidget &widget)
{
    return widget.isWindow() && (qobject_cast<const QDialog *>(&widget) || qobject_cast<const TFormWindow *>(&widget))
        && !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

TSkinData::TSkinData(QObject *parent)
    : QObject(parent)
{
}

TSkinData::~TSkinData()
{
    stop();
}

void TSkinData::Loaded()
{
    loaded_ = true;
    if (active_)
        start();
}

void TSkinData::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (!loaded_)
        return;
    if (active)
        start();
    else
        stop();
}

std::optional<SkinStyle> TSkinData::Style() const
{
    QStringList sections {frameSection};
    for (const auto &[kind, name] : controlSections) {
        if (skinControls_.testFlag(kind))
            sections << name;
    }
    return ReadSkinStyle(skinStream_, sections);
}

void TSkinData::start()
{
    const std::optional<SkinStyle> style = Style();
    if (!style) {
        // Nothing to draw with: every window keeps the standard look, and nothing is reported.
        active_ = false;
        return;
    }
    serving_ = true;
    captionLook_ = style->caption;
    // The palette goes first: the style sheet fixes each control's colours as it takes over.
    // It is every widget's; the application's own stays the desktop's, which the story view
    // follows.
    QApplication::setPalette(style->palette, "QWidget");
    qApp->setStyleSheet(style->styleSheet);
    qApp->installEventFilter(this);
    for (QWidget *window : QApplication::topLevelWidgets())
        skinWindow(*window);
}

void TSkinData::stop()
{
    if (!serving_)
        return;
    serving_ = false;
    qApp->removeEventFilter(this);
    for (const QPointer<SkinFrame> &frame : frames_) {
        if (frame) {
            frame->Restore();
            delete frame.data();
        }
    }
    frames_.clear();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QGuiApplication::palette(), "QWidget");
}

bool TSkinData::eventFilter(QObject *watched, QEvent *event)
{
    // A window is polished once, just before it is first shown: the frame goes on then.
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        skinWindow(*static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

void TSkinData::skinWindow(QWidget &window)
{
    if (!takesFrame(window))
        return;
    frames_.erase(std::remove(frames_.begin(), frames_.end(), nullptr), frames_.end());
    frames_.emplace_back(new SkinFrame(window, captionLook_, options_.testFlag(xoCaptionButtonHint)));
}
