// Functions of the system's own libraries, looked up the first time they are needed. The
// program imports directly only what its window needs to come up. The libraries behind the
// browser control (OLE) and the links (the shell) load when first used, after the window is
// on screen: under Wine, loading them at start held the window back by some 15 ms.
#pragma once

#include <windows.h>

// The procedure of that name in that library of the system folder, loading the library if
// it is not yet loaded; null if either is missing. The library stays loaded.
FARPROC SystemProcedure(const wchar_t *library, const char *name);

// The same, as a pointer of the function's declared type (calling convention included):
// SystemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW"). decltype does
// not refer to the function, so the program does not import it.
template <typename Function>
Function *SystemFunction(const wchar_t *library, const char *name)
{
    // Through the generic function pointer type, which converts to any other.
    return reinterpret_cast<Function *>(reinterpret_cast<void (*)()>(SystemProcedure(library, name)));
}
