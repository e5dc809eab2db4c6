#include "StoryViewUI.h"

#include "Guard.h"
#include "StoryMenu.h"

#include <docobj.h>

#include <memory>
#include <type_traits>

namespace {

// The document's command for each entry of the menu.
OLECMDID documentCommand(TStoryCommand command)
{
    return command == TStoryCommand::Copy ? OLECMDID_COPY : OLECMDID_SELECTALL;
}

// Whether the document can carry out the command now (Copy: whether some text is selected).
bool commandEnabled(IOleCommandTarget &document, OLECMDID command)
{
    OLECMD status {ULONG(command), 0};
    return SUCCEEDED(document.QueryStatus(nullptr, 1, &status, nullptr)) && (status.cmdf & OLECMDF_ENABLED);
}

struct MenuDestroyer
{
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using MenuPointer = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

struct Releaser
{
    void operator()(IUnknown *object) const { object->Release(); }
};

} // namespace

STDMETHODIMP RefusedDrops::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *object = static_cast<IDropTarget *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT RefusedDrops::refuse(DWORD *effect)
{
    if (effect)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP StoryViewUI::ShowContextMenu(DWORD, POINT *at, IUnknown *commands, IDispatch *)
{
    // Whatever fails, the engine's own menu stays away.
    return Guarded(HRESULT(S_OK), [&] {
        showMenu(at, commands);
        return S_OK;
    });
}

void StoryViewUI::showMenu(const POINT *at, IUnknown *commands)
{
    IOleCommandTarget *found = nullptr;
    if (commands)
        commands->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void **>(&found));
    const std::unique_ptr<IOleCommandTarget, Releaser> document(found);
    const MenuPointer menu(CreatePopupMenu());
    if (!menu)
        return;
    for (const TStoryMenuEntry &entry : StoryMenuEntries) {
        const bool enabled = document && commandEnabled(*document, documentCommand(entry.command));
        AppendMenuW(menu.get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), UINT_PTR(entry.command),
                    reinterpret_cast<const wchar_t *>(entry.caption));
    }
    POINT place {};
    if (at)
        place = *at;
    else
        GetCursorPos(&place);
    const UINT chosen = choose(menu.get(), place);
    for (const TStoryMenuEntry &entry : StoryMenuEntries) {
        const OLECMDID command = documentCommand(entry.command);
        if (chosen == UINT(entry.command) && document && commandEnabled(*document, command))
            document->Exec(nullptr, ULONG(command), OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
    }
}

UINT StoryViewUI::choose(HMENU menu, POINT at)
{
    if (choice_)
        return choice_(menu, at);
    return UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, owner_, nullptr));
}

STDMETHODIMP StoryViewUI::GetHostInfo(DOCHOSTUIINFO *info)
{
    if (!info)
        return E_POINTER;
    info->dwFlags = hostFlags;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}

STDMETHODIMP StoryViewUI::GetOptionKeyPath(LPOLESTR *key, DWORD)
{
    if (key)
        *key = nullptr;
    return S_FALSE; // the user's own settings
}

STDMETHODIMP StoryViewUI::GetDropTarget(IDropTarget *, IDropTarget **target)
{
    if (!target)
        return E_POINTER;
    *target = &drops_;
    return S_OK;
}

STDMETHODIMP StoryViewUI::GetExternal(IDispatch **external)
{
    if (external)
        *external = nullptr;
    return S_FALSE;
}

STDMETHODIMP StoryViewUI::TranslateUrl(DWORD, LPWSTR, LPWSTR *translated)
{
    if (translated)
        *translated = nullptr;
    return S_FALSE; // unchanged
}

STDMETHODIMP StoryViewUI::FilterDataObject(IDataObject *, IDataObject **filtered)
{
    if (filtered)
        *filtered = nullptr;
    return S_FALSE; // unchanged
}
