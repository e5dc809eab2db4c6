// The application object and the window base class: start-up, the message loop with the
// window's keyboard rules, and the default handling of exceptions that escape handlers.
#pragma once

#include "ApplicationObject.h"
#include "Classes.h"
#include "Controls.h"
#include "Events.h"
#include "FormLayout.h"
#include "LayoutLoader.h"
#include "Published.h"

#include <memory>
#include <vector>

// A top-level window of the program. Its constructor builds its components from the stored
// layout (LoadLayout); once all of them exist, DoCreate finishes loading and runs OnCreate.
class TForm : public TComponent, private TLayoutBuilder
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
    // Applies the window's keyboard rules to a message before it is dispatched: the page keys
    // switch pages, Tab and Shift+Tab move the focus, Enter clicks a focused button, and the
    // browser control gets its own keys. True when the message has been handled.
    bool PreTranslateMessage(MSG &message);

    TNotifyEvent OnCreate;

protected:
    // Builds the form's components from layout and binds them, and the form's own events,
    // through published.
    void LoadLayout(const TFormLayout &layout, const TPublished &published);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Respond(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The steps of loading the stored layout: the form's window is made once its own
    // properties are known, each control's when the control has its properties.
    TComponent &Form() override { return *this; }
    void SetFormProperty(const TLayoutProperty &property) override;
    void FormPropertiesSet() override;
    void SetName(TComponent &component, std::string_view name) override;
    void SetProperty(TComponent &component, const TLayoutProperty &property) override;
    TComponent &Adopt(std::unique_ptr<TComponent> component, size_t row, int parentRow) override;
    // Makes the window of the control in that row of the layout, on its parent's.
    void CreateControlWindow(size_t row);
    void AlignChildren(int row);
    void MoveFocus(bool forward);

    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    std::string_view name_;
    TLayoutScale scale_;
    TFormSettings settings_;
    bool shown_ = false;
    HWND lastFocus_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::vector<int> parents_;
    // Whether the control in each row of the layout holds others.
    std::vector<bool> holdsControls_;
    // The rows of the hidden controls, holding no others, whose windows wait for the first show.
    std::vector<size_t> unseen_;
};

