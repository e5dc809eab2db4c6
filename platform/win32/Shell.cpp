#include "Shell.h"

#include "Forms.h"

#include <shellapi.h>

void OpenInDefaultBrowser(const String &address)
{
    HWND owner = Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
    ShellExecuteW(owner, nullptr, Wide(address), nullptr, nullptr, SW_SHOWNORMAL);
}
