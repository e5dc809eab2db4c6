// Story pages on a dark desktop: the system is asked only where it can answer, and a
// complete page's links for the dark desktop are given to every medium through the
// document's script interface (a document of the test's own: Wine has no engine here).
#include "Check.h"
#include "DarkPages.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An object of a page's script interface: members by name, each answering an Invoke.
class ScriptObject final : public IDispatch
{
public:
    using Member = std::function<HRESULT(WORD kind, DISPPARAMS &parameters, VARIANT *result)>;

    void define(const std::wstring &name, Member member)
    {
        names_[name] = DISPID(members_.size() + 1);
        members_.push_back(std::move(member));
    }

    STDMETHODIMP QueryInterface(REFIID iid, void **object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR *names, UINT count, LCID, DISPID *ids) override
    {
        const auto found = count == 1 ? names_.find(names[0]) : names_.end();
        if (found == names_.end())
            return DISP_E_UNKNOWNNAME;
        ids[0] = found->second;
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *,
                        UINT *) override
    {
        if (id < 1 || size_t(id) > members_.size() || !parameters)
            return DISP_E_MEMBERNOTFOUND;
        return members_[size_t(id) - 1](kind, *parameters, result);
    }

private:
    std::map<std::wstring, DISPID> names_;
    std::vector<Member> members_;
};

// A link element whose media the program reads and may put.
struct Link
{
    std::wstring media;
    ScriptObject object;

    explicit Link(std::wstring linkMedia) : media(std::move(linkMedia))
    {
        object.define(L"media", [this](WORD kind, DISPPARAMS &parameters, VARIANT *result) {
            if (kind == DISPATCH_PROPERTYPUT) {
                if (parameters.cArgs != 1 || parameters.rgvarg[0].vt != VT_BSTR)
                    return DISP_E_TYPEMISMATCH;
                media = parameters.rgvarg[0].bstrVal;
                return S_OK;
            }
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(media.c_str());
            return S_OK;
        });
    }
};

// A document with links; getElementsByTagName("link") gives them, in order.
struct Document
{
    std::vector<std::unique_ptr<Link>> links;
    ScriptObject collection;
    ScriptObject object;
    std::wstring askedTag;

    explicit Document(const std::vector<std::wstring> &media)
    {
        for (const std::wstring &each : media)
            links.push_back(std::make_unique<Link>(each));
        collection.define(L"length", [this](WORD, DISPPARAMS &, VARIANT *result) {
            result->vt = VT_I4;
            result->lVal = LONG(links.size());
            return S_OK;
        });
        collection.define(L"item", [this](WORD, DISPPARAMS &parameters, VARIANT *result) {
            if (parameters.cArgs != 1 || parameters.rgvarg[0].vt != VT_I4)
                return DISP_E_TYPEMISMATCH;
            const LONG index = parameters.rgvarg[0].lVal;
            if (index < 0 || size_t(index) >= links.size())
                return E_INVALIDARG;
            result->vt = VT_DISPATCH;
            result->pdispVal = &links[size_t(index)]->object;
            return S_OK;
        });
        object.define(L"getElementsByTagName", [this](WORD, DISPPARAMS &parameters, VARIANT *result) {
            if (parameters.cArgs != 1 || parameters.rgvarg[0].vt != VT_BSTR)
                return DISP_E_TYPEMISMATCH;
            askedTag = parameters.rgvarg[0].bstrVal;
            result->vt = VT_DISPATCH;
            result->pdispVal = &collection;
            return S_OK;
        });
    }

    std::vector<std::wstring> media() const
    {
        std::vector<std::wstring> all;
        for (const auto &link : links)
            all.push_back(link->media);
        return all;
    }
};

// The system's answers, each noting that it was asked.
bool asked = false;
bool WINAPI darkAnswer()
{
    asked = true;
    return true;
}
bool WINAPI lightAnswer()
{
    asked = true;
    return false;
}

std::string shownList(const std::vector<std::wstring> &list)
{
    std::string text;
    for (const std::wstring &each : list)
        text += check::shown(each) + " ";
    return text;
}

} // namespace

int wmain()
{
    struct Decision
    {
        const char *name;
        DWORD major;
        DWORD build;
        DarkModeQuery query;
        bool dark;
        bool asked;
    };
    const Decision decisions[] = {
        {"Windows 10 1809 with a dark desktop", 10, 17763, darkAnswer, true, true},
        {"Windows 11 with a dark desktop", 10, 22631, darkAnswer, true, true},
        {"Windows 11 with a light desktop", 10, 22631, lightAnswer, false, true},
        {"Windows 10 1803: the ordinal is another function, never called", 10, 17134, darkAnswer, false, false},
        {"Windows 7: never called", 6, 7601, darkAnswer, false, false},
        {"no such function in the library: light", 10, 19045, nullptr, false, false},
    };
    for (const Decision &c : decisions) {
        check::run(c.name, [&c] {
            asked = false;
            CHECK_EQUAL(AppsUseDarkTheme(c.major, c.build, c.query), c.dark);
            CHECK_EQUAL(asked, c.asked);
        });
    }

    struct Page
    {
        const char *name;
        std::vector<std::wstring> media;
        std::vector<std::wstring> after;
    };
    const Page pages[] = {
        {"the story's dark sheet is given to every medium", {L"", L"(prefers-color-scheme: dark)"}, {L"", L"all"}},
        {"the query is compared as the engine would", {L" ( Prefers-Color-Scheme:DARK ) "}, {L"all"}},
        {"other media stay", {L"print", L"(prefers-color-scheme: light)", L"screen"},
         {L"print", L"(prefers-color-scheme: light)", L"screen"}},
        {"a page without links", {}, {}},
    };
    for (const Page &c : pages) {
        check::run(c.name, [&c] {
            Document document(c.media);
            size_t darkLinks = 0;
            for (size_t i = 0; i < c.media.size(); ++i)
                darkLinks += c.after[i] != c.media[i];
            CHECK_EQUAL(ShowDarkSheets(document.object), int(darkLinks));
            CHECK_EQUAL(document.askedTag, std::wstring(L"link"));
            if (document.media() != c.after)
                check::fail(__FILE__, __LINE__, "media: got " + shownList(document.media()));
        });
    }
    check::run("a document that answers nothing changes nothing", [] {
        ScriptObject empty;
        CHECK_EQUAL(ShowDarkSheets(empty), 0);
    });
    return check::failures();
}
