// The common controls of the window: tabbed pages and the status bar.
#pragma once

#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <vector>

class TTabSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TTabSheet(QWidget *parent = nullptr) : QWidget(parent) { }
};

class TPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TPageControl(QWidget *parent = nullptr) : QTabWidget(parent) { }
};

class TStatusPanel
{
public:
    explicit TStatusPanel(QLabel &label) : label_(label) { }
    QString Text() const { return label_.text(); }
    void SetText(const QString &text) { label_.setText(text); }

private:
    QLabel &label_;
};

// A row of text panels. Each panel's left edge is the sum of the widths before it; the
// last panel always reaches the right end of the bar, whatever its stored width.
class TStatusBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList panelTexts READ panelTexts WRITE setPanelTexts)
    Q_PROPERTY(QStringList panelWidths READ panelWidths WRITE setPanelWidths)

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    // The panel at index; panels exist once both stored lists are loaded.
    TStatusPanel *Panels(int index);
    int PanelCount() const { return static_cast<int>(panels_.size()); }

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
