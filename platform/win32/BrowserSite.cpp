#include "BrowserSite.h"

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
    HRESULT result = ole().createInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                          reinterpret_cast<void **>(&object_));
    if (SUCCEEDED(result))
        result = object_->SetClientSite(this);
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
}

HRESULT BrowserSite::Navigate(const std::wstring &target)
{
    if (!browser_)
        return E_UNEXPECTED;
    BSTR address = ole().allocateString(target.data(), UINT(target.size()));
    if (!address)
        return E_OUTOFMEMORY;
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
    return browser_->Invoke(silentProperty, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters,
                            nullptr, nullptr, nullptr);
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

STDMETHODIMP BrowserSite::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS *parameters, VARIANT *, EXCEPINFO *,
                                 UINT *)
{
    if (!parameters)
        return S_OK;
    // The control lists the arguments last to first.
    VARIANTARG *arguments = parameters->rgvarg;
    const UINT count = parameters->cArgs;
    if (member == DISPID_BEFORENAVIGATE2 && count == 7 && events_.beforeNavigate) {
        const VARIANT &target = dereferenced(arguments[5]);
        if (target.vt == VT_BSTR && target.bstrVal)
            events_.beforeNavigate(std::wstring(target.bstrVal, ole().stringLength(target.bstrVal)));
    } else if (member == DISPID_NEWWINDOW2 && count == 2 && events_.newWindow) {
        VARIANTARG &cancelArgument = arguments[0];
        VARIANTARG &windowArgument = arguments[1];
        if (cancelArgument.vt == (VT_BYREF | VT_BOOL) && cancelArgument.pboolVal
            && windowArgument.vt == (VT_BYREF | VT_DISPATCH)) {
            bool cancel = *cancelArgument.pboolVal != VARIANT_FALSE;
            events_.newWindow(windowArgument.ppdispVal, cancel);
            *cancelArgument.pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
        }
    }
    return S_OK;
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
