#include "SkinData.h"

#include "SkinFrame.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QMetaEnum>
#include <QSettings>

#include <algorithm>
#include <utility>

namespace {

// The skin's style sheet comes in sections: the window frame, and one for each kind of
// control that the skin draws.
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
    return widget.isWindow() && (qobject_cast<const QDialog *>(&widget) || widget.inherits("TFormWindow"))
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

QString TSkinData::section(const QString &name) const
{
    QFile file(skinStream_ + u'/' + name + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString TSkinData::StyleSheet() const
{
    QString sheet = section(frameSection);
    if (sheet.trimmed().isEmpty())
        return {};
    for (const auto &[kind, name] : controlSections) {
        if (skinControls_.testFlag(kind))
            sheet += section(name);
    }
    return sheet;
}

QPalette TSkinData::Palette() const
{
    QSettings colours(skinStream_ + QStringLiteral("/palette.ini"), QSettings::IniFormat);
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QPalette palette;
    const auto apply = [&](const QString &group, const auto &set) {
        colours.beginGroup(group);
        for (const QString &role : colours.childKeys()) {
            bool known = false;
            const int value = roles.keyToValue(role.toLatin1().constData(), &known);
            if (known)
                set(QPalette::ColorRole(value), QColor::fromString(colours.value(role).toString()));
        }
        colours.endGroup();
    };
    apply(QStringLiteral("Colors"), [&palette](QPalette::ColorRole role, const QColor &colour) { palette.setColor(role, colour); });
    apply(QStringLiteral("Disabled"), [&palette](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::Disabled, role, colour);
    });
    return palette;
}

void TSkinData::start()
{
    const QString sheet = StyleSheet();
    if (sheet.isEmpty()) {
        // Nothing to draw with: every window keeps the standard look, and nothing is reported.
        active_ = false;
        return;
    }
    serving_ = true;
    // The palette goes first: the style sheet fixes each control's colours as it takes over.
    // It is every widget's; the application's own stays the desktop's, which the story view
    // follows.
    QApplication::setPalette(Palette(), "QWidget");
    qApp->setStyleSheet(sheet);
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
    const QIcon defaultIcon(skinStream_ + QStringLiteral("/icon.png"));
    frames_.erase(std::remove(frames_.begin(), frames_.end(), nullptr), frames_.end());
    frames_.emplace_back(new SkinFrame(window, defaultIcon, options_.testFlag(xoCaptionButtonHint)));
}
