#include "SystemMenu.h"

#include "SystemMenuEntries.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace {

// How far one press of an arrow key moves the window.
constexpr int moveStep = 8;

const QString menuKeyName = QStringLiteral("SystemMenuKey");

// The window follows the arrow keys until Enter, Esc or a mouse click ends the move.
class KeyboardMove final : public QObject
{
public:
    explicit KeyboardMove(QWidget &window) : QObject(&window), window_(window), origin_(window.pos())
    {
        window.grabKeyboard();
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
        qApp->installEventFilter(this);
    }

    ~KeyboardMove() override { finish(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            pressed(*static_cast<QKeyEvent *>(event));
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::WindowDeactivate:
            finish();
            return false;
        default:
            return false;
        }
    }

private:
    void pressed(const QKeyEvent &key)
    {
        switch (key.key()) {
        case Qt::Key_Left:
            window_.move(window_.pos() + QPoint(-moveStep, 0));
            break;
        case Qt::Key_Right:
            window_.move(window_.pos() + QPoint(moveStep, 0));
            break;
        case Qt::Key_Up:
            window_.move(window_.pos() + QPoint(0, -moveStep));
            break;
        case Qt::Key_Down:
            window_.move(window_.pos() + QPoint(0, moveStep));
            break;
        case Qt::Key_Escape:
            window_.move(origin_);
            finish();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finish();
            break;
        default:
            break;
        }
    }

    // The keys are the window's again from the moment the move ends.
    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        window_.releaseKeyboard();
        deleteLater();
    }

    QWidget &window_;
    const QPoint origin_;
    bool finished_ = false;
};

bool placesWindowsItself()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

void StartKeyboardMove(QWidget &window)
{
    if (placesWindowsItself()) {
        if (QWindow *handle = window.windowHandle())
            handle->startSystemMove();
        return;
    }
    new KeyboardMove(window);
}

QMenu *OpenSystemMenu(QWidget &window, const QPoint &at)
{
    const Qt::WindowFlags flags = window.windowFlags();
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("SystemMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const TSystemMenuWindow shown {flags.testFlag(Qt::WindowMinimizeButtonHint), flags.testFlag(Qt::WindowMaximizeButtonHint),
                                   window.isMinimized(), window.isMaximized()};
    for (const TSystemMenuEntry &entry : SystemMenuEntries(shown)) {
        if (entry.separated)
            menu->addSeparator();
        QAction *action = menu->addAction(QString::fromUtf16(entry.caption));
        action->setEnabled(entry.enabled);
        // The key is named as the entry's shortcut, so that a screen reader says it as the key
        // of the entry rather than as part of its name.
        if (entry.key)
            action->setShortcut(QKeySequence(QString::fromUtf16(entry.key)));
        QObject::connect(action, &QAction::triggered, &window, [&window, command = entry.command] {
            switch (command) {
            case TSystemCommand::Restore:
                window.showNormal();
                break;
            case TSystemCommand::Move:
                StartKeyboardMove(window);
                break;
            case TSystemCommand::Minimize:
                window.showMinimized();
                break;
            case TSystemCommand::Maximize:
                window.showMaximized();
                break;
            case TSystemCommand::Close:
                window.close();
                break;
            case TSystemCommand::Size:
                break;
            }
        });
    }
    menu->popup(at);
    return menu;
}

void InstallSystemKeys(QWidget &window)
{
    if (window.findChild<QShortcut *>(menuKeyName, Qt::FindDirectChildrenOnly))
        return;
    auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    menuKey->setObjectName(menuKeyName);
    QObject::connect(menuKey, &QShortcut::activated, &window,
                     [&window] { OpenSystemMenu(window, window.mapToGlobal(window.contentsRect().topLeft())); });
    // The menu names Alt+F4 for Close; it works where no window manager takes it first.
    auto *closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &window);
    QObject::connect(closeKey, &QShortcut::activated, &window, &QWidget::close);
}
