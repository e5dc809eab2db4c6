// Hosts the system's web browser control inside a child window: the container side of
// OLE in-place activation, the control's dispatch interface for its properties, and the
// events the program answers (a navigation about to start, a page asking for a new window).
// The site keeps the pages to the story folder: its security manager, the protocols it takes
// over, the download control it hands the control and its answers to the navigation events.
// It gives the view its flat look and the program's own context menu (StoryViewUI), and a
// page its dark sheet on a dark desktop (DarkPages).
#pragma once

#include "StoryProtocols.h"
#include "StoryScope.h"
#include "StorySecurity.h"
#include "StoryViewUI.h"

#include <windows.h>

#include <exdisp.h>
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <oleidl.h>
#include <servprov.h>

#include <functional>
#include <memory>
#include <string>

class BrowserSite final : public IOleClientSite,
                          public IOleInPlaceSite,
                          public IOleInPlaceFrame,
                          public IDispatch,
                          public IServiceProvider,
                          public IDocHostShowUI
{
public:
    struct Events
    {
        // A navigation is about to start, with its target as the control reports it.
        std::function<void(const std::wstring &target)> beforeNavigate;
        // A page asks for a new window; setting cancel refuses it.
        std::function<void(IDispatch **ppDisp, bool &cancel)> newWindow;
        // The reader followed a page's link to the web: it goes to the default browser, and
        // the view keeps its story.
        std::function<void(const std::wstring &address)> outsideLink;
        // When the reader last pressed a key or a button, in the system's milliseconds:
        // what the system records for the session unless given.
        std::function<DWORD()> lastInput;
        // Whether the desktop's apps use the dark theme, asked as each page completes: what
        // the system says unless given.
        std::function<bool()> darkDesktop;
    };

    // How many boxes of its own (alert, confirm, prompt) a page may show for each story the
    // program shows, while Silent is off.
    static constexpr int boxesPerStory = 3;
    // What the control is told to fetch and run: pictures, sound and video of the page, its
    // scripts; no ActiveX control, no Java, no binary behaviour, no reload or redirection by
    // the page's headers, nothing over the network, no dialog of its own.
    static constexpr LONG downloadControl = LONG(DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS | DLCTL_NO_JAVA
                                                 | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS | DLCTL_NO_BEHAVIORS
                                                 | DLCTL_NO_CLIENTPULL | DLCTL_FORCEOFFLINE | DLCTL_SILENT);

    // Nothing is created until Open.
    BrowserSite(HWND host, Events events);
    ~BrowserSite();
    BrowserSite(const BrowserSite &) = delete;
    BrowserSite &operator=(const BrowserSite &) = delete;

    // Brings up OLE on this thread for the site's lifetime, takes the page's protocols over,
    // creates the control and activates it in place over the whole client area of the host;
    // a failure (no OLE or no such control on the system, hosting or the protocols refused)
    // leaves nothing open.
    HRESULT Open();
    bool IsOpen() const { return browser_ != nullptr; }
    IWebBrowser2 *Control() const { return browser_; }

    // Hands the target to the control's Navigate with the optional arguments not given;
    // the control loads it by itself. The folder of the file becomes the one the pages may
    // reach, and the page gets a new allowance of boxes.
    HRESULT Navigate(const std::wstring &target);
    // The property Silent, through the control's dispatch interface.
    HRESULT PutSilent(bool silent);
    HRESULT GetSilent(bool &silent) const;

    // Gives the control the keys it handles itself (Tab inside a page) while it holds the
    // focus; true when it took the message.
    bool TranslateKey(MSG &message);
    // The site of the control that window belongs to, or null.
    static BrowserSite *FromWindow(HWND window);

    // IUnknown: the site lives as long as its owner, so counting references frees nothing.
    STDMETHODIMP QueryInterface(REFIID iid, void **object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker **moniker) override;
    STDMETHODIMP GetContainer(IOleContainer **container) override;
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, for both the in-place site and the frame
    STDMETHODIMP GetWindow(HWND *window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame **frame, IOleInPlaceUIWindow **document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT position) override;

    // IOleInPlaceUIWindow and IOleInPlaceFrame: the control gets no menus, tools or status.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject *object, LPCOLESTR) override;
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the sink of the control's events, and the ambient properties it asks for
    STDMETHODIMP GetTypeInfoCount(UINT *count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS *parameters, VARIANT *result,
                        EXCEPINFO *, UINT *) override;

    // IServiceProvider: the security manager
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void **object) override;

    // IDocHostShowUI: the boxes of a page, within its allowance; no help.
    STDMETHODIMP ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT *result) override;
    STDMETHODIMP ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch *) override { return S_OK; }

private:
    void advise();
    void release();
    HRESULT answerEvent(DISPID member, DISPPARAMS &parameters);
    // Whether an event's frame argument is the control itself rather than a frame of its page.
    bool isControl(const VARIANT &frame) const;
    void pageComplete();
    // Whether the reader has just acted on the view (a click, a key) and that act has not
    // yet opened a link: a page's own script opens nothing.
    bool readerJustActed();

    HWND host_;
    Events events_;
    IOleObject *object_ = nullptr;
    IWebBrowser2 *browser_ = nullptr;
    IOleInPlaceActiveObject *active_ = nullptr;
    IConnectionPoint *eventSource_ = nullptr;
    DWORD eventCookie_ = 0;
    bool oleInitialized_ = false;
    std::shared_ptr<StoryScope> scope_ = std::make_shared<StoryScope>();
    StorySecurity security_ {scope_};
    StoryViewUI ui_ {*static_cast<IOleClientSite *>(this), host_};
    std::unique_ptr<StoryProtocols> protocols_;
    bool silent_ = false;
    int boxesLeft_ = boxesPerStory;
    DWORD inputUsed_ = 0;
};

// Makes the control show this program's pages in its newest standards mode rather than the
// old mode it keeps for programs that do not ask: the system reads that choice per
// executable name from the user's settings.
void PreferStandardsMode();
