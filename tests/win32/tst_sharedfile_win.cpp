// The reading-position file's access on Windows: full paths with Chinese characters and
// blanks, reading shared with readers only, writing shared with nobody, the replace that
// keeps the old file whole when it fails, the read-only attribute, and the temporary files
// of the program's own that take nobody else's file and are cleared once their copy ends.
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
                RemoveDirectoryW(file.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(wide(path).c_str());
    }
    String file() const { return path + u"\\浏览记录.txt"; }
    String file(const String &name) const { return path + u"\\" + name; }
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
            if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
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

void writeFile(const String &path, const std::string &bytes)
{
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(file != INVALID_HANDLE_VALUE);
    DWORD written = 0;
    CHECK(WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size());
    CloseHandle(file);
}

bool exists(const String &path)
{
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Another copy of this test program, which waits until it is ended, or has ended already.
// It is held open, so its id names no other process meanwhile.
struct OtherCopy
{
    PROCESS_INFORMATION process{};
    explicit OtherCopy(bool ended)
    {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring command = L"\"" + std::wstring(self) + L"\" --wait";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        CHECK(CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
        if (ended) {
            TerminateProcess(process.hProcess, 0);
            CHECK_EQUAL(WaitForSingleObject(process.hProcess, 30000), DWORD(WAIT_OBJECT_0));
        }
    }
    ~OtherCopy()
    {
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    String temporaryFile(const String &fileName = u"浏览记录.txt") const
    {
        const std::string id = std::to_string(process.dwProcessId);
        return u"." + fileName + u".vintrel-" + String(id.begin(), id.end()) + u"-0123abcd.tmp";
    }
};

} // namespace

int wmain(int argc, wchar_t **)
{
    // Started as another copy by the tests below.
    if (argc > 1) {
        Sleep(INFINITE);
        return 0;
    }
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
    check::run("a user's file of the temporary file's plain name is never touched", [] {
        Folder folder;
        const String users = folder.file(u"浏览记录.txt.tmp");
        writeFile(users, "mine");
        ReplaceFileExclusive(folder.file(), "5");
        ReplaceFileExclusive(folder.file(), "630");
        CHECK_EQUAL(ReadFileShared(users, maxBytes), std::string("mine"));
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("630"));
        CHECK_EQUAL(folder.count(), 2);
    });
    check::run("a relative path is saved through the same temporary name", [] {
        Folder folder;
        wchar_t previous[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, previous);
        CHECK(SetCurrentDirectoryW(wide(folder.path).c_str()));
        ReplaceFileExclusive(u"浏览记录.txt", "5");
        ReplaceFileExclusive(u"浏览记录.txt", "630");
        SetCurrentDirectoryW(previous);
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("630"));
        CHECK_EQUAL(folder.count(), 1);
    });
    check::run("a save clears the temporary files of ended copies and keeps every other", [] {
        Folder folder;
        ReplaceFileExclusive(folder.file(), "5");
        const OtherCopy ended(true);
        const OtherCopy running(false);
        const String left = folder.file(ended.temporaryFile());
        const String kept[] = {folder.file(running.temporaryFile()), folder.file(ended.temporaryFile(u"其他.txt")),
                               folder.file(u"浏览记录.txt.tmp")};
        writeFile(left, "half");
        for (const String &name : kept)
            writeFile(name, "half");
        // A folder of a leftover's name is no file of the program's.
        const OtherCopy endedToo(true);
        CHECK(CreateDirectoryW(wide(folder.file(endedToo.temporaryFile())).c_str(), nullptr));
        ReplaceFileExclusive(folder.file(), "630");
        CHECK_EQUAL(ReadFileShared(folder.file(), maxBytes), std::string("630"));
        CHECK(!exists(left));
        for (const String &name : kept)
            CHECK_EQUAL(ReadFileShared(name, maxBytes), std::string("half"));
        CHECK(exists(folder.file(endedToo.temporaryFile())));
        CHECK_EQUAL(folder.count(), 5);
    });
    check::run("a missing file cannot be read", [] {
        Folder folder;
        CHECK(check::throws<EFileError>([&] { ReadFileShared(folder.file(), maxBytes); }));
    });
    return check::failures();
}
