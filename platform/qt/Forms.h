// The application object and the window base class: start-up, the message loop,
// and the default handling of exceptions that escape event handlers.
#pragma once

#include "Application.h"
#include "Classes.h"
#include "Events.h"
#include "FormLayout.h"
#include "Published.h"

#include <QWidget>

#include <memory>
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

class TApplication final : public TCustomApplication
{
public:
    // Takes only the program's own path from the command line: the program reads no
    // arguments, and the toolkit is given none.
    explicit TApplication(const char *programPath);
    ~TApplication();

    void Initialize();
    // Shows the main window and dispatches events until it is closed.
    void Run();
    TForm *MainForm() const { return mainForm_.get(); }

private:
    String ExecutablePath() const override;
    void ShowErrorBox(const String &caption, const String &message) override;
    void AdoptMainForm(TForm *form) override;

    std::unique_ptr<QApplication> qtApplication_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    std::unique_ptr<TForm> mainForm_;
};

extern TApplication *Application;

// The program's entry: creates the application object, runs program, and reports an
// exception that escapes it before exiting with 1. Returns the exit code.
int RunProgram(const char *programPath, void (*program)());
