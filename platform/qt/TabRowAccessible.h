// What a screen reader finds in a row of tabs: one page tab for each tab, and nothing else.
// The toolkit's own view of the row also offers its scroll buttons, which the row never
// shows, under English names.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

class TabRowAccessible final : public QAccessibleWidget
{
public:
    explicit TabRowAccessible(QTabBar *row);
    ~TabRowAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

private:
    QTabBar *row() const;

    // The tabs have no object of their own: their nodes are made once and kept.
    mutable QHash<int, QAccessible::Id> tabs_;
};
