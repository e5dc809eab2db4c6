#include "ComCtrls.h"

#include "Classes.h"

TStatusBar::TStatusBar(QWidget *parent)
    : QWidget(parent)
{
}

TStatusPanel *TStatusBar::Panels(int index)
{
    if (index < 0 || index >= PanelCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return &panels_[size_t(index)];
}

QStringList TStatusBar::panelTexts() const
{
    QStringList texts;
    for (const QLabel *label : labels_)
        texts << label->text();
    return texts;
}

void TStatusBar::ensurePanels(qsizetype count)
{
    while (qsizetype(labels_.size()) < count) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(labels_.size()));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labels_.push_back(label);
    }
    panels_.clear();
    for (QLabel *label : labels_)
        panels_.emplace_back(*label);
}

void TStatusBar::setPanelTexts(const QStringList &texts)
{
    ensurePanels(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        labels_[size_t(i)]->setText(texts[i]);
    placePanels();
}

void TStatusBar::setPanelWidths(const QStringList &widths)
{
    widths_ = widths;
    ensurePanels(widths.size());
    placePanels();
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanels();
}

void TStatusBar::placePanels()
{
    int left = 0;
    for (size_t i = 0; i < labels_.size(); ++i) {
        const bool last = i + 1 == labels_.size();
        const int stored = i < size_t(widths_.size()) ? widths_[qsizetype(i)].toInt() : 0;
        const int panelWidth = last ? std::max(width() - left, 0) : stored;
        labels_[i]->setGeometry(left, 0, panelWidth, height());
        left += panelWidth;
    }
}
