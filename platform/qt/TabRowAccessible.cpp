#include "TabRowAccessible.h"

#include <QPointer>
#include <QTabBar>

namespace {

// One tab of the row: named by its text, selected while it is the current one, chosen by
// the screen reader's press.
class Tab final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Tab(QTabBar *row, int index) : row_(row), index_(index) { }

    int index() const { return index_; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    bool isValid() const override { return row_ && index_ < row_->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return row_ ? row_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(row_.data()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString &) override { }

    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? row_->tabText(index_) : QString();
    }

    QRect rect() const override
    {
        return isValid() ? QRect(row_->mapToGlobal(row_->tabRect(index_).topLeft()), row_->tabRect(index_).size()) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        state.selectable = true;
        state.selected = index_ == row_->currentIndex();
        state.focused = state.selected && row_->hasFocus();
        state.disabled = !row_->isTabEnabled(index_);
        state.invisible = !row_->isVisible() || !row_->isTabVisible(index_);
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        if (isValid() && name == pressAction() && row_->isTabEnabled(index_))
            row_->setCurrentIndex(index_);
    }

private:
    QPointer<QTabBar> row_;
    int index_;
};

} // namespace

TabRowAccessible::TabRowAccessible(QTabBar *row)
    : QAccessibleWidget(row, QAccessible::PageTabList)
{
}

TabRowAccessible::~TabRowAccessible()
{
    for (const QAccessible::Id id : std::as_const(tabs_))
        QAccessible::deleteAccessibleInterface(id);
}

QTabBar *TabRowAccessible::row() const
{
    return static_cast<QTabBar *>(widget());
}

int TabRowAccessible::childCount() const
{
    return row()->count();
}

QAccessibleInterface *TabRowAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const QAccessible::Id id = tabs_.value(index))
        return QAccessible::accessibleInterface(id);
    auto *tab = new Tab(row(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int TabRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *tab = dynamic_cast<const Tab *>(child);
    return tab && tab->parent() == this && tab->isValid() ? tab->index() : -1;
}

QAccessibleInterface *TabRowAccessible::focusChild() const
{
    return row()->hasFocus() ? child(row()->currentIndex()) : nullptr;
}
