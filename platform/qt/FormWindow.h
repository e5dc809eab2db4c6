// The top-level window a form lives in. The form is its client area and keeps its own size;
// the window adds the frame and caption that the window system, or the skin, draws around it.
#pragma once

#include <QRect>
#include <QWidget>

class TForm;

class TFormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TFormWindow(TForm &form);

    TForm &Form() const { return form_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    TForm &form_;
    bool placed_ = false;
};

// The bounding rectangle of all screens, task bars included.
QRect DesktopRect();
// Where a window of frameSize goes to sit in the middle of desktop: never left of or above
// its edge, even when the window is the larger one.
QPoint DesktopCentredPosition(const QRect &desktop, const QSize &frameSize);
