// The application object and the window base class: start-up, the message loop,
// and the default handling of exceptions that escape event handlers.
#pragma once

#include "SysUtils.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <new>
#include <vector>

class QApplication;
class QTranslator;
using TObject = QObject;

class TFormWindow;

// A window of the program. Its controls are created by its constructor from the stored
// layout; once all of them exist, DoCreate finishes loading and runs OnCreate. A form made
// without a parent gets a top-level window of its own and is that window's client area.
class TForm : public QWidget
{
    Q_OBJECT
    // The window font's character height in pixels, negative as stored (-13: 13 pixels).
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
    // The line height of the window font that the layout was made with.
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE setBorderIcons)
    // Where the window first appears.
    Q_PROPERTY(TPosition Position READ Position WRITE setPosition)

public:
    // The buttons of the window's caption; the close button comes with the system menu.
    enum TBorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)
    enum TPosition { poDesigned, poDesktopCenter };
    Q_ENUM(TPosition)

    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    void Show();
    void Close();

    // Finishes loading (the window fitted to its font, its components told), then runs
    // OnCreate under the default exception handling.
    void DoCreate();
    // Scales the window, its font and its controls by multiplier / divider.
    void ScaleBy(int multiplier, int divider);

    int fontHeight() const { return -font().pixelSize(); }
    void setFontHeight(int height);
    int TextHeight() const { return textHeight_; }
    void setTextHeight(int height) { textHeight_ = height; }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void setBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }

Q_SIGNALS:
    void OnCreate(TObject *Sender);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Loaded();

    TFormWindow *window_ = nullptr;
    int textHeight_ = 0;
    TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)

// Places the controls that the stored layout aligns to an edge of container, by their property
// "Align": first "alTop" and "alBottom" across the full width, then "alLeft" over the height
// that is left. Other controls keep their place.
void AlignControls(QWidget &container);

// The controls that Tab moves through, in the order in which the stored layout creates them:
// each shown and enabled control that takes the focus by Tab, followed by the controls on its
// shown pages. The parts of a control are not stops of their own.
QList<QWidget *> TabStops(const QWidget &container);

class TApplication
{
public:
    // Takes only the program's own path from the command line: the program reads no
    // arguments, and the toolkit is given none.
    explicit TApplication(const char *programPath);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    void Initialize();
    void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetTitle(const QString &title) { title_ = title; }
    const QString &Title() const { return title_; }

    // Stores the new window in reference before its constructor runs, builds it, runs its
    // OnCreate and makes it the main window. A failure while it is built sets reference
    // back to null and is passed on.
    template <class Form>
    void CreateForm(Form *&reference);

    // Shows the main window and dispatches events until it is closed.
    void Run();
    TForm *MainForm() const { return mainForm_.get(); }

    // The full path of the running executable as the system reports it.
    QString ExeName() const;
    // Tests run the window with a folder of their own as the program directory.
    void SetExeNameForTesting(const QString &exeName) { exeNameOverride_ = exeName; }

    // Reports the exception being handled: the silent abort shows nothing, any other
    // shows the error box. Call it from inside a catch block only.
    void HandleException();
    void ShowException(const QString &message);

    // Where the error box goes; tests observe it here instead of answering a modal box.
    using ErrorBox = std::function<void(const QString &caption, const QString &message)>;
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

private:
    void AdoptMainForm(TForm *form);

    std::unique_ptr<QApplication> qtApplication_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    std::unique_ptr<TForm> mainForm_;
    QString title_;
    QString exeNameOverride_;
    bool mainFormOnTaskBar_ = false;
    ErrorBox errorBox_;
};

extern TApplication *Application;

// Runs fn; an exception that escapes it goes to the default handling. This is where
// the controls deliver user events to the program's handlers.
template <class Fn>
void DeliverEvent(Fn &&fn)
{
    try {
        fn();
    } catch (...) {
        Application->HandleException();
    }
}

template <class Form>
void TApplication::CreateForm(Form *&reference)
{
    // The reference holds the window's address before the window exists, so that code
    // run while it is built already refers to it.
    void *memory = ::operator new(sizeof(Form));
    reference = static_cast<Form *>(memory);
    Form *form = nullptr;
    try {
        form = new (memory) Form(nullptr);
    } catch (...) {
        ::operator delete(memory);
        reference = nullptr;
        throw;
    }
    form->DoCreate();
    AdoptMainForm(form);
}

// The program's entry: creates the application object, runs program, and reports an
// exception that escapes it before exiting with 1. Returns the exit code.
int RunProgram(const char *programPath, void (*program)());
