// The application object and the window base class: start-up, the message loop,
// and the default handling of exceptions that escape event handlers.
#pragma once

#include "Classes.h"
#include "Events.h"
#include "FormLayout.h"
#include "Published.h"

#include <QWidget>

#include <memory>
#include <new>
#include <vector>

class QApplication;
class QTranslator;
class TFormWindow;

// A window of the program, with a top-level window of its own whose client area it is. Its
// constructor builds its components from the stored layout (LoadLayout); once all of them exist,
// DoCreate finishes loading and runs OnCreate.
class TForm : public QWidget, public TComponent
{
    Q_OBJECT
    // The line height of the window font that the layout was made with.
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)
    Q_PROPERTY(TBorderIcons BorderIcons READ BorderIcons WRITE setBorderIcons)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    // Where the window first appears.
    Q_PROPERTY(TPosition Position READ Position WRITE setPosition)

public:
    // The buttons of the window's caption; the close button comes with the system menu.
    enum TBorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)
    // bsSingle: the user cannot resize the window.
    enum TBorderStyle { bsSizeable, bsSingle };
    Q_ENUM(TBorderStyle)
    enum TPosition { poDesigned, poDesktopCenter };
    Q_ENUM(TPosition)

    // The application object owns every form; Owner is not used.
    explicit TForm(TComponent *Owner = nullptr);
    ~TForm() override;

    String Caption() const;
    void SetCaption(const String &caption);
    void Show();
    void Close();

    // Finishes loading (the window fitted to its font, its components told), then runs
    // OnCreate under the default exception handling.
    void DoCreate();
    // Scales the window, its font and its controls by multiplier / divider.
    void ScaleBy(int multiplier, int divider);
    void SetEvent(std::string_view event, const TMethod &method) override;

    int TextHeight() const { return textHeight_; }
    void setTextHeight(int height) { textHeight_ = height; }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void setBorderIcons(TBorderIcons icons);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style) { borderStyle_ = style; }
    TPosition Position() const { return position_; }
    void setPosition(TPosition position);

    TNotifyEvent OnCreate;

protected:
    // Builds the form's components from layout and binds them, and the form's own events,
    // through published.
    void LoadLayout(const TFormLayout &layout, const TPublished &published);

    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Loaded() override;

    TFormWindow *window_ = nullptr;
    std::vector<TComponent *> components_;
    int textHeight_ = 0;
    TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
    TBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TForm::TBorderIcons)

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
    void SetTitle(const String &title) { title_ = title; }
    const String &Title() const { return title_; }

    // Stores the new window in reference before its constructor runs, builds it, runs its
    // OnCreate and makes it the main window. A failure while it is built sets reference
    // back to null and is passed on.
    template <class Form>
    void CreateForm(Form *&reference);

    // Shows the main window and dispatches events until it is closed.
    void Run();
    TForm *MainForm() const { return mainForm_.get(); }

    // The full path of the running executable as the system reports it.
    String ExeName() const;
    // Tests run the window with a folder of their own as the program directory.
    void SetExeNameForTesting(const String &exeName) { exeNameOverride_ = exeName; }

    // Reports the exception being handled: the silent abort shows nothing, any other
    // shows the error box. Call it from inside a catch block only.
    void HandleException();
    void ShowException(const String &message);

    // Where the error box goes; tests observe it here instead of answering a modal box.
    using ErrorBox = std::function<void(const String &caption, const String &message)>;
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

private:
    void AdoptMainForm(TForm *form);

    std::unique_ptr<QApplication> qtApplication_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    std::unique_ptr<TForm> mainForm_;
    String title_;
    String exeNameOverride_;
    bool mainFormOnTaskBar_ = false;
    ErrorBox errorBox_;
};

extern TApplication *Application;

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
