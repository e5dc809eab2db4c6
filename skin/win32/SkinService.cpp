/*
 * Skins the thread's windows as they are made, through a creation hook of this thread: a child
 * window goes to SkinControl, any other to SkinFrame. Services nest through thread_local current:
 * each constructor keeps the previous one in outer_ and its destructor puts it back, so they must
 * end in the reverse order of their start. SharedSkin loads each skin once per folder and
 * resolution.
 */
#include "SkinService.h"

#include "Guard.h"
#include "SkinControls.h"
#include "SkinFrame.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The service of this thread; the hook is the thread's own, so no other thread meets it.
thread_local TSkinService *current = nullptr;

BOOL CALLBACK collectWindow(HWND window, LPARAM windows)
{
    // A failure inside the callback answers FALSE, which stops the enumeration.
    return Guarded(BOOL(FALSE), [&] {
        reinterpret_cast<std::vector<HWND> *>(windows)->push_back(window);
        return TRUE;
    });
}

} // namespace

const TSkin *SharedSkin(const String &folder, int dotsPerInch)
{
    static std::map<std::pair<String, int>, std::unique_ptr<TSkin>> skins;
    const auto key = std::make_pair(folder, dotsPerInch);
    const auto found = skins.find(key);
    if (found != skins.end())
        return found->second.get();
    // A failed load is stored as null as well, so the same folder and resolution are not loaded
    // again.
    return (skins[key] = TSkin::Load(folder, dotsPerInch)).get();
}

TSkinService::TSkinService(const TSkin &skin, const TSkinChoices &choices)
    : skin_(skin), choices_(choices), outer_(current)
{
    // If the hook cannot be set, hook_ stays null and the service becomes current but sees no new
    // windows.
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    current = this;
}

TSkinService::~TSkinService()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
    current = outer_;
}

void TSkinService::SkinWindowTree(HWND window)
{
    SkinFrame(window, skin_, choices_);
    std::vector<HWND> children;
    // EnumChildWindows reaches descendants at every depth, so controls on nested pages are skinned
    // too.
    EnumChildWindows(window, collectWindow, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children)
        SkinControl(child, skin_, choices_);
}

void TSkinService::skinNew(HWND window, const CREATESTRUCTW &creation)
{
    // The style comes from the creation data because the window is not yet made when the hook sees
    // it.
    if (creation.style & WS_CHILD)
        SkinControl(window, skin_, choices_);
    else
        SkinFrame(window, skin_, choices_);
}

LRESULT CALLBACK TSkinService::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && current) {
        const auto *creation = reinterpret_cast<const CBT_CREATEWNDW *>(lParam)->lpcs;
        // A window the skin cannot draw keeps the standard look; its creation goes on.
        Guarded(0, [&] {
            current->skinNew(reinterpret_cast<HWND>(wParam), *creation);
            return 0;
        });
    }
    // The next hook is called every time, and its answer lets the creation go on.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
