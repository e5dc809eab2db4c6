#include "Shell.h"

#include "Forms.h"
#include "SystemLibrary.h"

#include <shellapi.h>

void OpenInDefaultBrowser(const String &address)
{
    static auto *const shellExecute = SystemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute)
        return;
    HWND owner = Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
    shellExecute(owner, nullptr, Wide(address), nullptr, nullptr, SW_SHOWNORMAL);
}
