#include "BrowserSite.h"

#include "DarkPages.h"
#include "Guard.h"
#include "SystemLibrary.h"

#include <exdispid.h>

namespace {

// What the site calls of OLE and its automation library, looked up when the first control
// is made rather than at the program's start.
struct OleFunctions
{
    decltype(OleInitialize) *initialize = SystemFunction<decltype(OleInitialize)>(L"ole32.dll", "OleInitialize");
    decltype(OleUninitialize) *uninitialize
        = SystemFunction<decltype(OleUninitialize)>(L"ole32.dll", "OleUninitialize");
    decltype(CoCreateInstance) *createInstance
        = SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    decltype(OleSetContainedObject) *setContainedObject
        = SystemFunction<decltype(OleSetContainedObject)>(L"ole32.dll", "OleSetContainedObject");
    decltype(SysAllocStringLen) *allocateString
        = SystemFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    decltype(SysFreeString) *freeString = SystemFunction<decltype(SysFreeString)>(L"oleaut32.dll", "SysFreeString");
    decltype(SysStringLen) *stringLength = SystemFunction<decltype(SysStringLen)>(L"oleaut32.dll", "SysStringLen");
    decltype(VariantClear) *clearVariant = SystemFunction<decltype(VariantClear)>(L"oleaut32.dll", "VariantClear");

    bool complete() const
    {
        return initialize && uninitialize && createInstance && setContainedObject && allocateString && freeString
            && stringLength && clearVariant;
    }
};

const OleFunctions &ole()
{
    static const OleFunctions functions;
    return functions;
}

// The dispatch identifier of the control's property Silent.
constexpr DISPID silentProperty = 551;
// The window property that leads from a host window to its site.
constexpr wchar_t siteProperty[] = L"VintrelBrowserSite";

template <class Interface>
void releaseInterface(Interface *&pointer)
{
    if (pointer) {
        pointer->Release();
        pointer = nullptr;
    }
}

// An event argument passed by reference to a variant, or the variant itself.
const VARIANT &dereferenced(const VARIANT &argument)
{
    if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal)
        return *argument.pvarVal;
    return argument;
}

} // namespace

BrowserSite::BrowserSite(HWND host, Events events)
    : host_(host), events_(std::move(events))
{
}

BrowserSite::~BrowserSite()
{
    release();
    if (oleInitialized_)
        ole().uninitialize();
}

HRESULT BrowserSite::Open()
{
    // Every site below only runs once Open has succeeded, so the functions are there.
    if (!ole().complete())
        return REGDB_E_CLASSNOTREG;
    if (!oleInitialized_) {
        // The control is an OLE control: OLE on this thread, a single-threaded apartment.
        const HRESULT initialized = ole().initialize(nullptr);
        if (FAILED(initialized))
            return initialized;
        oleInitialized_ = true;
    }
    PreferStandardsMode();
    // A page that could reach the network or any file is not shown at all.
    protocols_ = std::make_unique<StoryProtocols>(scope_);
    if (!protocols_->Active()) {
        protocols_.reset();
        return E_ACCESSDENIED;
    }
    HRESULT result = ole().createInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                          reinterpret_cast<void **>(&object_));
    if (SUCCEEDED(result))
        result = object_->SetClientSite(this);
    if (SUCCEEDED(result)) {
        // The control reads the download control when it has its site; tell it again, so
        // that no page is loaded without it.
        IOleControl *control = nullptr;
        if (SUCCEEDED(object_->QueryInterface(IID_IOleControl, reinterpret_cast<void **>(&control)))) {
            control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
            control->Release();
        }
    }
    if (SUCCEEDED(result))
        result = ole().setContainedObject(object_, TRUE);
    RECT area {};
    GetClientRect(host_, &area);
    if (SUCCEEDED(result))
        result = object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, host_, &area);
    if (SUCCEEDED(result))
        result = object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void **>(&browser_));
    if (SUCCEEDED(result))
        advise();
    if (FAILED(result)) {
        release();
        return result;
    }
    SetPropW(host_, siteProperty, this);
    return S_OK;
}

void BrowserSite::advise()
{
    // Without events the control still shows pages; only the program's answers are lost.
    IConnectionPointContainer *container = nullptr;
    if (FAILED(browser_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void **>(&container))))
        return;
    if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &eventSource_))
        && FAILED(eventSource_->Advise(static_cast<IDispatch *>(this), &eventCookie_)))
        releaseInterface(eventSource_);
    container->Release();
}

void BrowserSite::release()
{
    RemovePropW(host_, siteProperty);
    if (eventSource_) {
        eventSource_->Unadvise(eventCookie_);
        releaseInterface(eventSource_);
    }
    releaseInterface(active_);
    releaseInterface(browser_);
    if (object_) {
        IOleInPlaceObject *inPlace = nullptr;
        if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void **>(&inPlace)))) {
            inPlace->InPlaceDeactivate();
            inPlace->Release();
        }
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        releaseInterface(object_);
    }
    protocols_.reset();
}

HRESULT BrowserSite::Navigate(const std::wstring &target)
{
    if (!browser_)
        return E_UNEXPECTED;
    BSTR address = ole().allocateString(target.data(), UINT(target.size()));
    if (!address)
        return E_OUTOFMEMORY;
    scope_->ShowFile(target);
    boxesLeft_ = boxesPerStory;
    VARIANT notGiven {}; // VT_EMPTY
    const HRESULT result = browser_->Navigate(address, &notGiven, &notGiven, &notGiven, &notGiven);
    ole().freeString(address);
    return result;
}

HRESULT BrowserSite::PutSilent(bool silent)
{
    if (!browser_)
        return E_UNEXPECTED;
    VARIANT value {};
    value.vt = VT_BOOL;
    value.boolVal = silent ? VARIANT_TRUE : VARIANT_FALSE;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters {&value, &named, 1, 1};
    const HRESULT result = browser_->Invoke(silentProperty, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                            &parameters, nullptr, nullptr, nullptr);
    if (SUCCEEDED(result))
        silent_ = silent;
    return result;
}

HRESULT BrowserSite::GetSilent(bool &silent) const
{
    if (!browser_)
        return E_UNEXPECTED;
    VARIANT value {}; // VT_EMPTY
    DISPPARAMS none {nullptr, nullptr, 0, 0};
    const HRESULT result = browser_->Invoke(silentProperty, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                            &none, &value, nullptr, nullptr);
    if (SUCCEEDED(result))
        silent = value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
    ole().clearVariant(&value);
    return result;
}

bool BrowserSite::TranslateKey(MSG &message)
{
    return active_ && active_->TranslateAccelerator(&message) == S_OK;
}

BrowserSite *BrowserSite::FromWindow(HWND window)
{
    for (; window; window = GetParent(window)) {
        if (auto *site = static_cast<BrowserSite *>(GetPropW(window, siteProperty)))
            return site;
    }
    return nullptr;
}

STDMETHODIMP BrowserSite::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *object = static_cast<IOleClientSite *>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *object = static_cast<IOleInPlaceSite *>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
        *object = static_cast<IOleInPlaceFrame *>(this);
    else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2)
        *object = static_cast<IDispatch *>(this);
    else if (iid == IID_IServiceProvider)
        *object = static_cast<IServiceProvider *>(this);
    else if (iid == __uuidof(IDocHostShowUI))
        *object = static_cast<IDocHostShowUI *>(this);
    else if (iid == __uuidof(IDocHostUIHandler))
        *object = static_cast<IDocHostUIHandler *>(&ui_);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

STDMETHODIMP BrowserSite::GetMoniker(DWORD, DWORD, IMoniker **moniker)
{
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetContainer(IOleContainer **container)
{
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::GetWindow(HWND *window)
{
    if (!window)
        return E_POINTER;
    *window = host_;
    return S_OK;
}

STDMETHODIMP BrowserSite::GetWindowContext(IOleInPlaceFrame **frame, IOleInPlaceUIWindow **document, LPRECT position,
                                           LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo)
{
    if (!frame || !document || !position || !clip || !frameInfo)
        return E_POINTER;
    *frame = this;
    *document = nullptr;
    GetClientRect(host_, position);
    *clip = *position;
    frameInfo->fMDIApp = FALSE;
    frameInfo->hwndFrame = GetAncestor(host_, GA_ROOT);
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP BrowserSite::OnPosRectChange(LPCRECT position)
{
    IOleInPlaceObject *inPlace = nullptr;
    if (!object_ || FAILED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void **>(&inPlace))))
        return E_UNEXPECTED;
    const HRESULT result = inPlace->SetObjectRects(position, position);
    inPlace->Release();
    return result;
}

STDMETHODIMP BrowserSite::SetActiveObject(IOleInPlaceActiveObject *object, LPCOLESTR)
{
    releaseInterface(active_);
    active_ = object;
    if (active_)
        active_->AddRef();
    return S_OK;
}

STDMETHODIMP BrowserSite::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserSite::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS *parameters, VARIANT *result,
                                 EXCEPINFO *, UINT *)
{
    if (member == DISPID_AMBIENT_DLCONTROL && (flags & DISPATCH_PROPERTYGET) && result) {
        result->vt = VT_I4;
        result->lVal = downloadControl;
        return S_OK;
    }
    if (flags & DISPATCH_PROPERTYGET)
        return DISP_E_MEMBERNOTFOUND;
    if (!parameters)
        return S_OK;
    return Guarded(HRESULT(S_OK), [&] { return answerEvent(member, *parameters); });
}

HRESULT BrowserSite::answerEvent(DISPID member, DISPPARAMS &parameters)
{
    // The control lists the arguments last to first.
    VARIANTARG *arguments = parameters.rgvarg;
    const UINT count = parameters.cArgs;
    // A cancel flag is set before anything else is looked at: whatever fails after, the
    // request stays refused.
    const auto cancelFlag = [&](UINT index) -> VARIANT_BOOL * {
        VARIANTARG &argument = arguments[index];
        return argument.vt == (VT_BYREF | VT_BOOL) ? argument.pboolVal : nullptr;
    };
    if (member == DISPID_BEFORENAVIGATE2 && count == 7) {
        VARIANT_BOOL *cancel = cancelFlag(0);
        if (!cancel)
            return S_OK;
        *cancel = VARIANT_TRUE;
        const VARIANT &target = dereferenced(arguments[5]);
        if (target.vt != VT_BSTR || !target.bstrVal)
            return S_OK;
        const std::wstring address(target.bstrVal, ole().stringLength(target.bstrVal));
        if (events_.beforeNavigate)
            events_.beforeNavigate(address);
        if (scope_->Admits(address)) {
            *cancel = VARIANT_FALSE;
            return S_OK;
        }
        // Only a link of the page itself leaves for the default browser, never one of its frames.
        const bool page = isControl(dereferenced(arguments[6]));
        if (IsWebAddress(address) && page && events_.outsideLink && readerJustActed())
            events_.outsideLink(address);
    } else if (member == DISPID_NEWWINDOW2 && count == 2) {
        VARIANT_BOOL *cancel = cancelFlag(0);
        VARIANTARG &windowArgument = arguments[1];
        if (!cancel || windowArgument.vt != (VT_BYREF | VT_DISPATCH))
            return S_OK;
        bool refused = *cancel != VARIANT_FALSE;
        *cancel = VARIANT_TRUE;
        if (events_.newWindow)
            events_.newWindow(windowArgument.ppdispVal, refused);
        *cancel = refused ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (member == DISPID_DOCUMENTCOMPLETE && count == 2) {
        if (isControl(dereferenced(arguments[1])))
            pageComplete();
    } else if (member == DISPID_FILEDOWNLOAD && count == 2) {
        // Fired for every page too; only what the control would not show itself is a download.
        VARIANT_BOOL *cancel = cancelFlag(0);
        const VARIANT &document = dereferenced(arguments[1]);
        if (cancel && !(document.vt == VT_BOOL && document.boolVal != VARIANT_FALSE))
            *cancel = VARIANT_TRUE;
    }
    return S_OK;
}

bool BrowserSite::isControl(const VARIANT &frame) const
{
    return frame.vt == VT_DISPATCH && frame.pdispVal && browser_
        && static_cast<IUnknown *>(frame.pdispVal) == static_cast<IUnknown *>(browser_);
}

void BrowserSite::pageComplete()
{
    if (!(events_.darkDesktop ? events_.darkDesktop() : DesktopAppsUseDarkTheme()))
        return;
    IDispatch *document = nullptr;
    if (SUCCEEDED(browser_->get_Document(&document)) && document) {
        ShowDarkSheets(*document);
        document->Release();
    }
}

bool BrowserSite::readerJustActed()
{
    // The act is the reader's when it went to the view and is recent; each act opens at most
    // one link.
    constexpr DWORD recent = 2000;
    DWORD input = 0;
    if (events_.lastInput) {
        input = events_.lastInput();
    } else {
        LASTINPUTINFO info {sizeof info, 0};
        if (!GetLastInputInfo(&info))
            return false;
        input = info.dwTime;
    }
    const HWND focus = GetFocus();
    if (input == inputUsed_ || GetTickCount() - input > recent || !(focus == host_ || IsChild(host_, focus)))
        return false;
    inputUsed_ = input;
    return true;
}

STDMETHODIMP BrowserSite::QueryService(REFGUID service, REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (service == SID_SInternetSecurityManager)
        return security_.QueryInterface(iid, object);
    return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT *result)
{
    if (result)
        *result = IDCANCEL;
    if (silent_ || boxesLeft_ <= 0)
        return S_OK; // answered: no box
    --boxesLeft_;
    return S_FALSE; // the control shows its own
}

void PreferStandardsMode()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return;
    const wchar_t *name = path;
    for (const wchar_t *c = path; *c; ++c) {
        if (*c == L'\\' || *c == L'/')
            name = c + 1;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return;
    // 11001: the newest document mode, whatever the page's own declaration says.
    const DWORD mode = 11001;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&mode), sizeof mode);
    RegCloseKey(key);
}
