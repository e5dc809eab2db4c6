// The common controls of the window: tabbed pages and the status bar.
#pragma once

#include "Classes.h"
#include "Placement.h"
#include "TabStops.h"

#include <QLabel>
#include <QWidget>

#include <vector>

class QTabBar;

// One page of a tab control; its caption is the text of its tab. A page made with a tab
// control as its parent is added as that control's last page.
class TTabSheet : public QWidget, public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TTabSheet(QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Tabbed pages whose tabs are drawn as a row of push buttons above them. Every page fills the
// page area below that row; only the active page is shown. The control is one tab stop: the
// tab row takes the focus, and the arrow keys move between the tabs. The page keys (Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp) switch pages from anywhere in its window.
class TPageControl : public QWidget, public TComponent
{
    Q_OBJECT
    // The page shown first, by name; chosen once all pages are loaded.
    Q_PROPERTY(QString ActivePage READ activePageName WRITE setActivePageName)

public:
    explicit TPageControl(QWidget *parent = nullptr);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    QWidget *Pages(int index) const { return pages_.at(size_t(index)); }
    QWidget *ActivePage() const;
    // The page area in the control's own coordinates.
    QRect DisplayRect() const;

    // How the stored layout adds its pages and chooses the active one.
    int addTab(QWidget *page, const QString &caption);
    int indexOf(QWidget *page) const;
    void setTabText(int index, const QString &caption);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString activePageName() const;
    void setActivePageName(const QString &name) { storedActivePage_ = name; }
    void Loaded() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placePages();
    void showActivePage();
    // Shows the page the key leads to, as a click on its tab does; a focus on a control of
    // the page that goes moves to the tab row first.
    void switchPage(TPageKey key);

    QTabBar *tabs_;
    std::vector<QWidget *> pages_;
    QString storedActivePage_;
};

class TStatusPanel
{
public:
    explicit TStatusPanel(QLabel &label) : label_(label) { }
    String Text() const;
    void SetText(const String &text);

private:
    QLabel &label_;
};

// A row of text panels in the system's font. Each panel's left edge is the sum of the widths
// before it; the last panel always reaches the right end of the bar, whatever its stored width.
// It has no size grip.
class TStatusBar : public QWidget, public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QStringList panelTexts READ panelTexts WRITE setPanelTexts)
    Q_PROPERTY(QStringList panelWidths READ panelWidths WRITE setPanelWidths)

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    // The panel at index; panels exist once both stored lists are loaded.
    TStatusPanel *Panels(int index);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void ScalePanelWidths(const TLayoutScale &scale);

    QStringList panelTexts() const;
    void setPanelTexts(const QStringList &texts);
    QStringList panelWidths() const { return widths_; }
    void setPanelWidths(const QStringList &widths);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();
    void ensurePanels(qsizetype count);

    QStringList widths_;
    std::vector<QLabel *> labels_;
    std::vector<TStatusPanel> panels_;
};
