// The host of the system's web browser control: it is created and activated in place,
// Silent goes through the dispatch interface, a navigation reaches the control with its
// target unchanged, and a page's request for a new window is refused through the sink.
#include "BrowserSite.h"
#include "Check.h"
#include "NewWindowRequest.h"

#include <memory>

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
    return check::failures();
}
