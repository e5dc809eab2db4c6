// The base of every control: a window of one of the system's classes, made from its row of
// the stored layout, and the notifications that its parent window hands back to it.
#pragma once

#include "Classes.h"
#include "FormLayout.h"
#include "LayoutLoader.h"
#include "Placement.h"

#include <windows.h>

// What a control is created with: its parent's window and the form's font and scale.
struct TCreateContext
{
    HWND parent;
    HFONT font;
    TLayoutScale scale;
};

// A component that takes the properties the layout stores for it, one at a time.
class TStoredProperties
{
public:
    virtual ~TStoredProperties() = default;
    // Takes one stored property; throws EPropertyError for one the component does not know.
    virtual void SetProperty(std::string_view name, std::string_view value) = 0;
};

class TWinControl : public TComponent, public TStoredProperties
{
public:
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    // The control of a window made by this layer, or null.
    static TWinControl *FromHandle(HWND window);

    void SetProperty(std::string_view name, std::string_view value) override;
    // Turns the stored place and size into this screen's pixels, once the properties are taken.
    void Scale(const TLayoutScale &scale);
    // Makes the window with the properties taken so far.
    virtual void CreateHandle(TWinControl *parentControl, const TCreateContext &context);
    // The window that the controls placed on this one belong to; null when none can be.
    virtual HWND ClientHandle() const { return nullptr; }

    const std::string &Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    // The stored caption or text.
    const String &Caption() const { return caption_; }
    const RECT &Bounds() const { return bounds_; }
    void SetBounds(const RECT &bounds);
    bool Visible() const { return stored_.visible; }
    TAlign Align() const { return stored_.align; }
    // False for a control that keeps the system's font rather than the form's.
    virtual bool ParentFont() const { return true; }
    // Runs when the form is shown for the first time.
    virtual void FormShown() { }
    // True for a control that Tab stops on while it is shown.
    virtual bool TabStop() const { return false; }

    // What the parent window hands on: a WM_COMMAND code, a WM_NOTIFY, the colours of a
    // static control (null keeps the defaults).
    virtual void Command(WORD) { }
    virtual LRESULT Notify(const NMHDR &) { return 0; }
    virtual HBRUSH ControlColor(HDC) { return nullptr; }

protected:
    // The window class, styles and text the window is made with.
    virtual const wchar_t *WindowClass() const = 0;
    virtual DWORD Style() const = 0;
    virtual DWORD ExStyle() const { return 0; }
    virtual String WindowText() const { return caption_; }
    // Runs once the window exists.
    virtual void Created(const TCreateContext &) { }

    // Wires OnClick, the one event these controls have; any other throws EPropertyError.
    void SetClickEvent(TNotifyEvent &onClick, std::string_view event, const TMethod &method);

    HWND handle_ = nullptr;

private:
    std::string name_;
    // The place as stored, until Scale makes it the screen's.
    TControlPlace stored_;
    RECT bounds_ {};
    String caption_;
    String accessibleName_;
};

// Hands a message that a window gets about one of its child controls (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR...) on to that control; false when it is not such a message.
bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// The window procedure of this layer's windows that hold controls: it hands the messages
// about them on to them.
LRESULT CALLBACK ContainerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class of this layer's own once per process, and gives its name. Only a
// top-level window's class has an icon: for a child's, the system would make and keep a
// small copy of it for nothing.
const wchar_t *OwnWindowClass(const wchar_t *name, WNDPROC procedure, HBRUSH background, HICON icon = nullptr);

// The Windows form of the text, and back.
inline const wchar_t *Wide(const String &text)
{
    return reinterpret_cast<const wchar_t *>(text.c_str());
}
String WindowTextOf(HWND window);
