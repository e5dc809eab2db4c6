// The host of the system's web browser control: it is created and activated in place,
// Silent goes through the dispatch interface, a navigation reaches the control with its
// target unchanged, and a page's request for a new window is refused through the sink. Its
// answers about the view's look, menu and drops: flat, the program's own menu carried out
// by the document, nothing dropped.
#include "BrowserSite.h"
#include "Check.h"
#include "NewWindowRequest.h"

#include <docobj.h>

#include <memory>
#include <vector>

namespace {

struct HostWindow
{
    HWND window;
    HostWindow()
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~HostWindow() { DestroyWindow(window); }
};

struct Recorded
{
    std::wstring target;
    int newWindowRequests = 0;
};

std::unique_ptr<BrowserSite> openSite(HWND host, Recorded &recorded)
{
    BrowserSite::Events events;
    events.beforeNavigate = [&recorded](const std::wstring &target) { recorded.target = target; };
    events.newWindow = [&recorded](IDispatch **, bool &cancel) {
        ++recorded.newWindowRequests;
        cancel = true;
    };
    auto site = std::make_unique<BrowserSite>(host, std::move(events));
    CHECK_EQUAL(site->Open(), S_OK);
    return site;
}


// What the engine hands the context menu as its command target: a document that may hold a
// selection, and writes down the commands carried out.
class FakeDocument final : public IOleCommandTarget
{
public:
    bool selection = false;
    std::vector<ULONG> executed;

    STDMETHODIMP QueryInterface(REFIID iid, void **object) override
    {
        if (iid == IID_IUnknown || iid == IID_IOleCommandTarget) {
            *object = static_cast<IOleCommandTarget *>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP QueryStatus(const GUID *group, ULONG count, OLECMD *commands, OLECMDTEXT *) override
    {
        if (group)
            return OLECMDERR_E_UNKNOWNGROUP;
        for (ULONG i = 0; i < count; ++i) {
            const bool enabled = commands[i].cmdID == OLECMDID_SELECTALL
                || (commands[i].cmdID == OLECMDID_COPY && selection);
            commands[i].cmdf = OLECMDF_SUPPORTED | (enabled ? OLECMDF_ENABLED : 0);
        }
        return S_OK;
    }
    STDMETHODIMP Exec(const GUID *group, DWORD command, DWORD, VARIANT *, VARIANT *) override
    {
        if (group)
            return OLECMDERR_E_UNKNOWNGROUP;
        executed.push_back(command);
        return S_OK;
    }
};

struct MenuEntry
{
    std::wstring caption;
    bool grayed;
    bool operator==(const MenuEntry &other) const { return caption == other.caption && grayed == other.grayed; }
};

std::vector<MenuEntry> entriesOf(HMENU menu)
{
    std::vector<MenuEntry> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[64] {};
        GetMenuStringW(menu, UINT(i), caption, 64, MF_BYPOSITION);
        entries.push_back({caption, (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0});
    }
    return entries;
}

IDocHostUIHandler *uiHandlerOf(BrowserSite &site)
{
    IDocHostUIHandler *handler = nullptr;
    site.QueryInterface(__uuidof(IDocHostUIHandler), reinterpret_cast<void **>(&handler));
    return handler;
}

// A site open on a window of its own, and what it answers the control about the view.
struct OpenView
{
    HostWindow host;
    Recorded recorded;
    std::unique_ptr<BrowserSite> site = openSite(host.window, recorded);
    IDocHostUIHandler *handler = uiHandlerOf(*site);
};

std::wstring programDir()
{
    wchar_t path[MAX_PATH];
    const std::wstring exe(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return exe.substr(0, exe.rfind(L'\\'));
}

} // namespace

int wmain()
{
    // Nobody brings up OLE here: each site does so for itself.
    check::run("created and activated in place", [] {
        HostWindow host;
        Recorded recorded;
        auto site = openSite(host.window, recorded);
        CHECK(site->IsOpen());
        // The control's own window fills the host.
        HWND control = GetWindow(host.window, GW_CHILD);
        CHECK(control != nullptr);
        CHECK(BrowserSite::FromWindow(control) == site.get());
    });
    check::run("Silent is put and read back", [] {
        HostWindow host;
        Recorded recorded;
        auto site = openSite(host.window, recorded);
        bool silent = true;
        CHECK_EQUAL(site->GetSilent(silent), S_OK);
        CHECK_EQUAL(silent, false);
        CHECK_EQUAL(site->PutSilent(true), S_OK);
        CHECK_EQUAL(site->GetSilent(silent), S_OK);
        CHECK_EQUAL(silent, true);
    });
    check::run("navigation reaches the control with its target unchanged", [] {
        HostWindow host;
        Recorded recorded;
        auto site = openSite(host.window, recorded);
        const std::wstring target = programDir() + L"\\txt\\10.html";
        CHECK_EQUAL(site->Navigate(target), S_OK);
        CHECK(check::pumpUntil([&] { return !recorded.target.empty(); }));
        CHECK_EQUAL(recorded.target, target);
    });
    check::run("a request for a new window is refused", [] {
        HostWindow host;
        Recorded recorded;
        auto site = openSite(host.window, recorded);
        CHECK_EQUAL(requestNewWindow(*site), VARIANT_TRUE);
        CHECK_EQUAL(recorded.newWindowRequests, 1);
    });
    check::run("the control is told to use its standards mode", [] {
        PreferStandardsMode();
        wchar_t path[MAX_PATH];
        std::wstring name(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
        name = name.substr(name.rfind(L'\\') + 1);
        DWORD mode = 0;
        DWORD size = sizeof mode;
        CHECK_EQUAL(RegGetValueW(HKEY_CURRENT_USER,
                                 L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION",
                                 name.c_str(), RRF_RT_REG_DWORD, nullptr, &mode, &size),
                    LONG(ERROR_SUCCESS));
        CHECK_EQUAL(mode, DWORD(11001));
    });
    check::run("the view is flat, with scroll bars and selectable text", [] {
        OpenView view;
        IDocHostUIHandler *handler = view.handler;
        CHECK(handler != nullptr);
        if (!handler)
            return;
        // One object: the handler leads back to the site.
        IUnknown *identity = nullptr;
        CHECK_EQUAL(handler->QueryInterface(IID_IUnknown, reinterpret_cast<void **>(&identity)), S_OK);
        CHECK(identity == static_cast<IOleClientSite *>(view.site.get()));
        DOCHOSTUIINFO info {sizeof info, 0, 0, nullptr, nullptr};
        CHECK_EQUAL(handler->GetHostInfo(&info), S_OK);
        CHECK((info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER) != 0);
        CHECK((info.dwFlags & (DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_DIALOG)) == 0);
        CHECK(info.pchHostCss == nullptr);
        // A page's script finds no object of the program's.
        IDispatch *external = reinterpret_cast<IDispatch *>(1);
        handler->GetExternal(&external);
        CHECK(external == nullptr);
    });
    check::run("nothing dragged over the view is taken", [] {
        OpenView view;
        IDropTarget *target = nullptr;
        CHECK(view.handler && view.handler->GetDropTarget(nullptr, &target) == S_OK && target);
        if (!target)
            return;
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
        CHECK_EQUAL(target->DragEnter(nullptr, MK_LBUTTON, {10, 10}, &effect), S_OK);
        CHECK_EQUAL(effect, DWORD(DROPEFFECT_NONE));
        effect = DROPEFFECT_COPY;
        CHECK_EQUAL(target->Drop(nullptr, 0, {10, 10}, &effect), S_OK);
        CHECK_EQUAL(effect, DWORD(DROPEFFECT_NONE));
    });
    // The menu as the reader sees it, and the entry chosen: the document carries it out.
    struct MenuCase
    {
        const char *name;
        bool selection;
        int chosen; // position of the entry chosen, -1 for none
        std::vector<ULONG> executed;
    };
    const MenuCase menuCases[] = {
        {"with a selection, Copy copies", true, 0, {OLECMDID_COPY}},
        {"with a selection, Select all selects all", true, 1, {OLECMDID_SELECTALL}},
        {"without a selection, Select all selects all", false, 1, {OLECMDID_SELECTALL}},
        {"a menu left without a choice does nothing", true, -1, {}},
    };
    for (const MenuCase &c : menuCases) {
        check::run(c.name, [&c] {
            HostWindow host;
            FakeDocument document;
            document.selection = c.selection;
            StoryViewUI ui(document, host.window);
            std::vector<MenuEntry> shown;
            POINT shownAt {};
            ui.SetMenuChoice([&](HMENU menu, POINT at) {
                shown = entriesOf(menu);
                shownAt = at;
                return c.chosen < 0 ? 0u : GetMenuItemID(menu, c.chosen);
            });
            POINT at {120, 80};
            CHECK_EQUAL(ui.ShowContextMenu(CONTEXT_MENU_TEXTSELECT, &at, &document, nullptr), S_OK);
            CHECK(shown == (std::vector<MenuEntry> {{L"复制(&C)", !c.selection}, {L"全选(&A)", false}}));
            CHECK(shownAt.x == 120 && shownAt.y == 80);
            CHECK(document.executed == c.executed);
        });
    }
    // The system's own menu over the view, answered by the keys a reader presses.
    struct KeyCase
    {
        const char *name;
        UINT message;
        WPARAM key;
        std::vector<ULONG> executed;
    };
    const KeyCase keyCases[] = {
        {"the access key A of the shown menu selects all", WM_CHAR, L'a', {OLECMDID_SELECTALL}},
        {"the access key C of the shown menu copies", WM_CHAR, L'c', {OLECMDID_COPY}},
        {"Esc closes the shown menu and does nothing", WM_KEYDOWN, VK_ESCAPE, {}},
    };
    for (const KeyCase &c : keyCases) {
        check::run(c.name, [&c] {
            OpenView view;
            CHECK(view.handler != nullptr);
            if (!view.handler)
                return;
            FakeDocument document;
            document.selection = true;
            // Waits in the queue until the menu reads it.
            PostMessageW(view.host.window, c.message, c.key, 0);
            POINT at {100, 100};
            CHECK_EQUAL(view.handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, &document, nullptr), S_OK);
            CHECK(document.executed == c.executed);
        });
    }
    return check::failures();
}
