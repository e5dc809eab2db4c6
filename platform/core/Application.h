// What the application object is the same for on every window system: its title, the path of
// the executable, building the main window, and reporting an exception in the error box.
#pragma once

#include "String.h"

#include <functional>
#include <new>

class TForm;

class TCustomApplication
{
public:
    TCustomApplication(const TCustomApplication &) = delete;
    TCustomApplication &operator=(const TCustomApplication &) = delete;

    void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetTitle(const String &title) { title_ = title; }
    const String &Title() const { return title_; }

    // Stores the new window in reference before its constructor runs, builds it, runs its
    // OnCreate and makes it the main window. A failure while it is built sets reference
    // back to null and is passed on.
    template <class Form>
    void CreateForm(Form *&reference);

    // The full path of the running executable as the system reports it.
    String ExeName() const;
    // Tests run the window with a folder of their own as the program directory.
    void SetExeNameForTesting(const String &exeName) { exeNameOverride_ = exeName; }

    // Reports the exception being handled: the silent abort shows nothing, any other
    // shows the error box. Call it from inside a catch block only.
    void HandleException();
    // The error box with the message and the application title as its caption.
    void ShowException(const String &message);

    // Where the error box goes; tests observe it here instead of answering a modal box.
    using ErrorBox = std::function<void(const String &caption, const String &message)>;
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

protected:
    TCustomApplication() = default;
    ~TCustomApplication() = default;

    virtual String ExecutablePath() const = 0;
    // A modal box with the error icon and an OK button.
    virtual void ShowErrorBox(const String &caption, const String &message) = 0;
    // Takes over a window that CreateForm has built.
    virtual void AdoptMainForm(TForm *form) = 0;

private:
    String title_;
    String exeNameOverride_;
    bool mainFormOnTaskBar_ = false;
    ErrorBox errorBox_;
};

template <class Form>
void TCustomApplication::CreateForm(Form *&reference)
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
