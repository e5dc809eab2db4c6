#include "SystemLibrary.h"

#include <string>

FARPROC SystemProcedure(const wchar_t *library, const char *name)
{
    // By its full path, so that a file of the same name beside the program or in the working
    // folder is never loaded in its place.
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + library;
    HMODULE module = LoadLibraryW(path.c_str());
    return module ? GetProcAddress(module, name) : nullptr;
}
