#include "DarkPages.h"

#include "SystemLibrary.h"

#include <cwctype>
#include <string>

namespace {

// What the document's script interface is called with, from the automation library, looked
// up when first needed.
struct Automation
{
    decltype(SysAllocString) *allocate = SystemFunction<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    decltype(VariantClear) *clear = SystemFunction<decltype(VariantClear)>(L"oleaut32.dll", "VariantClear");

    bool complete() const { return allocate && clear; }
};

const Automation &automation()
{
    static const Automation functions;
    return functions;
}

// A variant that clears what it holds when it goes.
struct Variant : VARIANT
{
    Variant() { vt = VT_EMPTY; }
    explicit Variant(LONG number)
    {
        vt = VT_I4;
        lVal = number;
    }
    explicit Variant(const wchar_t *text)
    {
        bstrVal = automation().allocate(text);
        vt = bstrVal ? VT_BSTR : VT_EMPTY;
    }
    ~Variant() { automation().clear(this); }
    Variant(const Variant &) = delete;
    Variant &operator=(const Variant &) = delete;

    IDispatch *object() const { return vt == VT_DISPATCH ? pdispVal : nullptr; }
};

constexpr WORD call = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// Calls the member of that name, or gets or puts the property.
HRESULT invoke(IDispatch &object, const wchar_t *name, WORD kind, VARIANT *argument, VARIANT *result)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID member = DISPID_UNKNOWN;
    const HRESULT found = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    if (FAILED(found))
        return found;
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters {argument, put ? &named : nullptr, argument ? 1u : 0u, put ? 1u : 0u};
    return object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result, nullptr, nullptr);
}

// The query as the engine would compare it: without blanks, in small letters.
std::wstring folded(const wchar_t *text)
{
    std::wstring result;
    for (; text && *text; ++text) {
        if (!std::iswspace(*text))
            result += wchar_t(std::towlower(*text));
    }
    return result;
}

} // namespace

bool AppsUseDarkTheme(DWORD majorVersion, DWORD build, DarkModeQuery query)
{
    return majorVersion == 10 && build >= darkModeQueryBuild && query && query();
}

bool DesktopAppsUseDarkTheme()
{
    // The version the system reports to a program that declares none is not its own.
    using GetVersion = LONG WINAPI(RTL_OSVERSIONINFOW *);
    auto *getVersion = SystemFunction<GetVersion>(L"ntdll.dll", "RtlGetVersion");
    RTL_OSVERSIONINFOW version {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!getVersion || getVersion(&version) != 0)
        return false;
    const auto query = reinterpret_cast<DarkModeQuery>(
        reinterpret_cast<void (*)()>(SystemProcedure(L"uxtheme.dll", MAKEINTRESOURCEA(132))));
    return AppsUseDarkTheme(version.dwMajorVersion, version.dwBuildNumber, query);
}

int ShowDarkSheets(IDispatch &document)
{
    if (!automation().complete())
        return 0;
    Variant tag(L"link");
    Variant links;
    if (FAILED(invoke(document, L"getElementsByTagName", call, &tag, &links)) || !links.object())
        return 0;
    Variant count;
    if (FAILED(invoke(*links.object(), L"length", DISPATCH_PROPERTYGET, nullptr, &count)) || count.vt != VT_I4)
        return 0;
    const std::wstring darkQuery = L"(prefers-color-scheme:dark)";
    int changed = 0;
    for (LONG i = 0; i < count.lVal; ++i) {
        Variant index(i);
        Variant link;
        if (FAILED(invoke(*links.object(), L"item", call, &index, &link)) || !link.object())
            continue;
        Variant media;
        if (FAILED(invoke(*link.object(), L"media", DISPATCH_PROPERTYGET, nullptr, &media)) || media.vt != VT_BSTR
            || folded(media.bstrVal) != darkQuery)
            continue;
        Variant everyMedium(L"all");
        if (SUCCEEDED(invoke(*link.object(), L"media", DISPATCH_PROPERTYPUT, &everyMedium, nullptr)))
            ++changed;
    }
    return changed;
}
