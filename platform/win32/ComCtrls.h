// The common controls of the window: tabbed pages and the status bar.
#pragma once

#include "Controls.h"

#include <commctrl.h>

#include <vector>

class TPageControl;

// One page of a tab control, a window on the page area of its control; its caption is the
// text of its tab.
class TTabSheet : public TWinControl
{
public:
    void CreateHandle(TWinControl *parentControl, const TCreateContext &context) override;
    HWND ClientHandle() const override { return handle_; }

protected:
    const wchar_t *WindowClass() const override;
    DWORD Style() const override { return WS_CLIPCHILDREN; }
    DWORD ExStyle() const override { return WS_EX_CONTROLPARENT; }
};

// Tabbed pages whose tabs are drawn as a row of push buttons above them. Every page fills the
// page area below that row; only the active page is shown. The control is one tab stop, and
// the arrow keys move between its tabs; the page keys switch pages from anywhere in its window.
class TPageControl : public TWinControl
{
public:
    int PageCount() const { return int(pages_.size()); }
    TTabSheet *Pages(int index) const { return pages_.at(size_t(index)); }
    TTabSheet *ActivePage() const;
    // The page area in the control's own coordinates.
    RECT DisplayRect() const;

    // The pages are windows inside the control.
    HWND ClientHandle() const override { return handle_; }
    void AddPage(TTabSheet &page);
    void SetProperty(std::string_view name, std::string_view value) override;
    void Loaded() override;
    bool TabStop() const override { return true; }
    LRESULT Notify(const NMHDR &header) override;
    // Shows the page at index as a click on its tab does: the parent is asked first and told
    // after, and a focus on a control of the page that goes moves to the tab row.
    void SelectPage(int index);
    // Takes a key of its window that switches pages (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn,
    // Ctrl+PgUp; the arrows while the tab row has the focus); true when it took it.
    bool TakePageKey(const MSG &message);

protected:
    const wchar_t *WindowClass() const override { return WC_TABCONTROLW; }
    DWORD Style() const override { return TCS_BUTTONS | TCS_SINGLELINE | WS_TABSTOP | WS_CLIPCHILDREN; }

private:
    void ShowActivePage();

    std::vector<TTabSheet *> pages_;
    std::string activePage_;
};

class TStatusPanel
{
public:
    TStatusPanel(HWND bar, int index) : bar_(bar), index_(index) { }
    String Text() const;
    void SetText(const String &text);

private:
    HWND bar_;
    int index_;
};

// A row of text panels in the system's status-bar font. Each panel's left edge is the sum of
// the widths before it; the last panel always reaches the right end of the bar, whatever
// its stored width. It has no size grip.
class TStatusBar : public TWinControl
{
public:
    // The panel at index; an index outside the panels throws EListError.
    TStatusPanel *Panels(int index);
    int PanelCount() const { return int(panels_.size()); }

    void SetProperty(std::string_view name, std::string_view value) override;

protected:
    const wchar_t *WindowClass() const override { return STATUSCLASSNAMEW; }
    DWORD Style() const override { return CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER; }
    void Created(const TCreateContext &context) override;

private:
    std::vector<String> storedTexts_;
    std::vector<int> storedWidths_;
    std::vector<TStatusPanel> panels_;
};
