// What the browser control asks its host about the story view's look and its menu: a flat
// view without the sunken 3-D border, the program's own context menu in place of the
// engine's, and no drops. It belongs to the browser site and answers for the site's identity.
#pragma once

#include <windows.h>

#include <mshtmhst.h>

#include <functional>

// Refuses whatever is dragged over the story view: a dropped file or address would load it.
class RefusedDrops final : public IDropTarget
{
public:
    // IUnknown: it lives as long as its owner, so counting references frees nothing.
    STDMETHODIMP QueryInterface(REFIID iid, void **object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP DragEnter(IDataObject *, DWORD, POINTL, DWORD *effect) override { return refuse(effect); }
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD *effect) override { return refuse(effect); }
    STDMETHODIMP DragLeave() override { return S_OK; }
    STDMETHODIMP Drop(IDataObject *, DWORD, POINTL, DWORD *effect) override { return refuse(effect); }

private:
    static HRESULT refuse(DWORD *effect);
};

class StoryViewUI final : public IDocHostUIHandler
{
public:
    // Shows the menu at a point of the screen and gives the command chosen, 0 for none.
    using MenuChoice = std::function<UINT(HMENU menu, POINT at)>;

    // The look of the view: flat, its scroll bars and controls in the desktop's visual style.
    static constexpr DWORD hostFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_THEME;

    // The menu is the reader's, shown over owner; the identity is site's.
    StoryViewUI(IUnknown &site, HWND owner) : site_(site), owner_(owner) { }
    // Who chooses from the menu in place of the reader.
    void SetMenuChoice(MenuChoice choice) { choice_ = std::move(choice); }

    // IUnknown: the site's.
    STDMETHODIMP QueryInterface(REFIID iid, void **object) override { return site_.QueryInterface(iid, object); }
    STDMETHODIMP_(ULONG) AddRef() override { return site_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return site_.Release(); }

    // The program's menu, whatever was clicked; the engine's never shows.
    STDMETHODIMP ShowContextMenu(DWORD, POINT *at, IUnknown *commands, IDispatch *) override;
    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO *info) override;
    // The control has no menus or tools of its own to show; the rest leaves the engine's
    // behaviour as it is.
    STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject *, IOleCommandTarget *, IOleInPlaceFrame *,
                        IOleInPlaceUIWindow *) override
    {
        return S_FALSE;
    }
    STDMETHODIMP HideUI() override { return S_OK; }
    STDMETHODIMP UpdateUI() override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow *, BOOL) override { return S_OK; }
    // The window's own keys come first, in its message loop; the engine handles the rest.
    STDMETHODIMP TranslateAccelerator(LPMSG, const GUID *, DWORD) override { return S_FALSE; }
    STDMETHODIMP GetOptionKeyPath(LPOLESTR *key, DWORD) override;
    STDMETHODIMP GetDropTarget(IDropTarget *, IDropTarget **target) override;
    // A page's script finds no object of the program's.
    STDMETHODIMP GetExternal(IDispatch **external) override;
    STDMETHODIMP TranslateUrl(DWORD, LPWSTR, LPWSTR *translated) override;
    STDMETHODIMP FilterDataObject(IDataObject *, IDataObject **filtered) override;

private:
    void showMenu(const POINT *at, IUnknown *commands);
    UINT choose(HMENU menu, POINT at);

    IUnknown &site_;
    HWND owner_;
    MenuChoice choice_;
    RefusedDrops drops_;
};
