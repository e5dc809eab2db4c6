// The application object and the window base class: start-up, the message loop with the
// window's keyboard rules, and the default handling of exceptions that escape handlers.
#pragma once

#include "Classes.h"
#include "Controls.h"
#include "Events.h"
#include "FormLayout.h"
#include "Published.h"

#include <memory>
#include <new>
#include <vector>

// A top-level window of the program. Its constructor builds its components from the stored
// layout (LoadLayout); once all of them exist, DoCreate finishes loading and runs OnCreate.
class TForm : public TComponent
{
public:
    // The application object owns every form; Owner is not used.
    explicit TForm(TComponent *Owner = nullptr);
    ~TForm() override;
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    HWND Handle() const { return handle_; }
    String Caption() const { return WindowTextOf(handle_); }
    void SetCaption(const String &caption) { SetWindowTextW(handle_, Wide(caption)); }
    // Shows the window; the first time, in its stored place and with the show command the
    // process was started with, and with the focus on the first control in tab order.
    void Show();
    // Closing the main window ends the message loop.
    void Close();

    // Aligns the controls, tells every component that loading is complete, then runs
    // OnCreate under the default exception handling.
    void DoCreate();
    void SetEvent(std::string_view event, const TMethod &method) override;

    // The controls that Tab moves through, in the stored order: each shown control that takes
    // the focus by Tab, followed, for a page control, by the controls of its shown page.
    std::vector<TWinControl *> TabStops() const;
    // Applies the window's keyboard rules to a message before it is dispatched: Tab and
    // Shift+Tab move the focus, Enter clicks a focused button, and the browser control gets
    // its own keys. True when the message has been handled.
    bool PreTranslateMessage(MSG &message);

    TNotifyEvent OnCreate;

protected:
    // Builds the form's components from layout and binds them, and the form's own events,
    // through published.
    void LoadLayout(const TFormLayout &layout, const TPublished &published);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetProperty(std::string_view name, std::string_view value);
    void CreateWindowFor(std::string_view name);
    void AlignChildren(int row);
    void CollectTabStops(int row, std::vector<TWinControl *> &stops) const;
    void MoveFocus(bool forward);

    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    TLayoutScale scale_;
    SIZE clientSize_ {};
    String fontName_;
    int fontHeight_ = 0;
    int textHeight_ = 0;
    DWORD style_ = WS_OVERLAPPEDWINDOW;
    bool desktopCentre_ = false;
    bool shown_ = false;
    HWND lastFocus_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::vector<int> parents_;
};

class TApplication
{
public:
    // The program reads no arguments; the path is not used on Windows, where the system
    // reports the executable's own.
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

    // Shows the main window and dispatches messages until it is closed.
    void Run();
    TForm *MainForm() const { return mainForm_.get(); }

    // The full path of the running executable as the system reports it.
    String ExeName() const;
    // Tests run the window with a folder of their own as the program directory.
    void SetExeNameForTesting(const String &exeName) { exeNameOverride_ = exeName; }

    // Reports the exception being handled: the silent abort shows nothing, any other
    // shows the error box. Call it from inside a catch block only.
    void HandleException();
    // A modal box with the message, the application title as its caption and the error icon.
    void ShowException(const String &message);

    // Where the error box goes; tests observe it here instead of answering a modal box.
    using ErrorBox = std::function<void(const String &caption, const String &message)>;
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

private:
    void AdoptMainForm(TForm *form) { mainForm_.reset(form); }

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
