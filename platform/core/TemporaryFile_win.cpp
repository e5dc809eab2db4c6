#include "TemporaryFile_win.h"

#include "TemporaryFileName.h"

#include <windows.h>

namespace {

const wchar_t *wide(const String &text)
{
    return reinterpret_cast<const wchar_t *>(text.c_str());
}

// The folder with its closing separator.
String folderOf(const String &fullPath)
{
    return fullPath.substr(0, fullPath.find_last_of(u"\\/") + 1);
}

String fileNameOf(const String &fullPath)
{
    return fullPath.substr(fullPath.find_last_of(u"\\/") + 1);
}

// A process that cannot be asked about (another user's) counts as running.
bool isRunning(std::uint64_t pid)
{
    if (pid > MAXDWORD || DWORD(pid) == GetCurrentProcessId())
        return true;
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    // A process that has ended keeps its id while anyone holds a handle to it.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

bool isRegularFile(const WIN32_FIND_DATAW &entry)
{
    return (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

} // namespace

String NewTemporaryFilePath(const String &fullPath)
{
    return folderOf(fullPath) + NewTemporaryFileName<char16_t>(fileNameOf(fullPath), std::uint32_t(GetCurrentProcessId()));
}

void RemoveLeftTemporaryFiles(const String &fullPath)
{
    const String folder = folderOf(fullPath);
    const String fileName = fileNameOf(fullPath);
    // Only names of the right shape are listed; each is still checked whole, since the
    // pattern also matches the system's short names.
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(wide(folder + u"." + fileName + u".vintrel-*.tmp"), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const String name(reinterpret_cast<const char16_t *>(entry.cFileName));
        if (IsLeftTemporaryFile<char16_t>(name, fileName, isRunning) && isRegularFile(entry))
            DeleteFileW(wide(folder + name));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}
