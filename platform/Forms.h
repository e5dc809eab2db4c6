// The application object and the window base class: start-up, the message loop,
// and the default handling of exceptions that escape event handlers.
#pragma once

#include "SysUtils.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <new>

class QApplication;
using TObject = QObject;

// A top-level window. Its controls are created by its constructor from the stored
// layout; OnCreate runs once all of them exist.
class TForm : public QWidget
{
    Q_OBJECT
    // The window font's character height in pixels, negative as stored (-13: 13 pixels).
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)

public:
    explicit TForm(QWidget *parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    void Close() { close(); }

    // Runs OnCreate under the default exception handling.
    void DoCreate();

    int fontHeight() const { return -font().pixelSize(); }
    void setFontHeight(int height);

Q_SIGNALS:
    void OnCreate(TObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;
};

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
