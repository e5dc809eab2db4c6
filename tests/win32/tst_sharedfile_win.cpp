// The reading-position file's access on Windows: full paths with Chinese characters and
// blanks, reading shared with readers only, writing shared with nobody, the replace that
// keeps the old file whole when it fails, and the read-only attribute.
#include "Check.h"
#include "SharedFile.h"
#include "SysUtils.h"

namespace {

constexpr std::int64_t maxBytes = 1024;

std::wstring wide(const String &text)
{
    return std::wstring(text.begin(), text.end());
}

// A folder of the test's own under the system's temporary folder, named with Chinese
// characters and blanks, removed with what it holds at the end.
struct Folder
{
    String path;
    Folder()
    {
        wchar_t temporary[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, temporary);
        const std::wstring name = std::wstring(temporary, length) + L"读书 记录 " + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(name.c_str(), nullptr);
        path = String(name.begin(), name.end());
    }
    ~Folder()
    {
        WIN32_FIND_DATAW found;
        const std::wstring pattern = wide(path) + L"\\*";
        HANDLE search = FindFirstFileW(pattern.c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring file = wide(path) + L"\\" + found.cFileName;
                SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(file.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(wide(path).c_str());
    }
    String file() const { return path + u"\\浏览记录.txt"; }
    // The names in the folder, for finding files left behind.
    int count() const
    {
        int names = 0;
        WIN32_FIND_DATAW found;
        const std::wstring pattern = wide(path) + L"\\*";
        HANDLE search = FindFirstFileW(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        do {
            if (found.cFileName[0] != L'.')
                ++names;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }
};

// Another program holding the file open with the given access and sharing.
struct OtherProgram
{
    HANDLE handle;
    OtherProgram(const String &path, DWORD access, DWORD sharing)
    {
        handle = CreateFileW(wide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        CHECK(handle != INVALID_HANDLE_VALUE);
    }
    ~OtherProgram() { CloseHandle(handle); }
};

} // namespace

int wmain()
{
    check::run("writes a new file and replaces it in a folder named in Chinese with blanks", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("5"));
        ReplaceFileExclusive(folder.file(), "630");
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("630"));
        CHECK_EQUAL(folder.count(), 1);
    });
    check::run("another reader does not keep the file from being read", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        OtherProgram reader(folder.file(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("5"));
    });
    check::run("a file that another program is writing cannot be read", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        OtherProgram writer(folder.file(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        CHECK(check::throws<EFileError>([&] { ReadFileShared(folder.file(), maxBytes); }));
    });
    check::run("a file that another program has open is not replaced and stays whole", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        {
            OtherProgram writer(folder.file(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
            CHECK(check::throws<EFileError>([&] { ReplaceFileExclusive(folder.file(), "630"); }));
        }
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("5"));
        CHECK_EQUAL(folder.count(), 1);
    });
    check::run("while the file is being read, a second writer gets a sharing violation", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        // What reading asks of the system: readers may share, writers may not.
        HANDLE reading = CreateFileW(wide(folder.file()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        HANDLE writer = CreateFileW(wide(folder.file()).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        CHECK(writer == INVALID_HANDLE_VALUE);
        CHECK_EQUAL(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        CHECK(check::throws<EFileError>([&] { ReplaceFileExclusive(folder.file(), "630"); }));
        CloseHandle(reading);
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("5"));
    });
    check::run("a read-only file is read but never replaced", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        SetFileAttributesW(wide(folder.file()).c_str(), FILE_ATTRIBUTE_READONLY);
        CHECK(check::throws<EFileError>([&] { ReplaceFileExclusive(folder.file(), "630"); }));
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("5"));
        CHECK(GetFileAttributesW(wide(folder.file()).c_str()) & FILE_ATTRIBUTE_READONLY);
        CHECK_EQUAL(folder.count(), 1);
    });
    check::run("the replaced file keeps the old file's attributes", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        SetFileAttributesW(wide(folder.file()).c_str(), FILE_ATTRIBUTE_HIDDEN);
        ReplaceFileExclusive(folder.file(), "630");
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("630"));
        CHECK(GetFileAttributesW(wide(folder.file()).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    });
    check::run("a missing file cannot be read", [] {
        Folder folder;
        CHECK(check::throws<EFileError>([&] { ReadFileShared(folder.file(), maxBytes); }));
    });
    return check::failures();
}
