#include "SharedFile.h"

#include "SysUtils.h"
#include "TemporaryFile_win.h"

#include <algorithm>

#include <windows.h>

namespace {

const wchar_t *wide(const String &text)
{
    return reinterpret_cast<const wchar_t *>(text.c_str());
}

[[noreturn]] void failWith(DWORD error, const String &what, const String &path)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    String reason(reinterpret_cast<const char16_t *>(buffer), length);
    LocalFree(buffer);
    // The system's message ends with a line break.
    while (!reason.empty() && (reason.back() == u'\n' || reason.back() == u'\r' || reason.back() == u' '))
        reason.pop_back();
    throw EFileError(what + u" \"" + path + u"\". " + reason);
}

[[noreturn]] void fail(const String &what, const String &path)
{
    failWith(GetLastError(), what, path);
}

// Closes a handle when it goes out of scope.
class Handle
{
public:
    explicit Handle(HANDLE handle) : handle_(handle) { }
    ~Handle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes it now; false when the system reports a failure.
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

String fullPathOf(const String &path)
{
    const DWORD size = GetFullPathNameW(wide(path), 0, nullptr, nullptr);
    std::u16string full(size, u'\0');
    const DWORD length = size ? GetFullPathNameW(wide(path), size, reinterpret_cast<wchar_t *>(full.data()), nullptr) : 0;
    if (length == 0 || length >= size)
        fail(u"Cannot create file", path);
    full.resize(length);
    return full;
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    const char *data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<size_t>(left, 1 << 20));
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

std::string ReadFileShared(const String &path, std::int64_t maxBytes)
{
    // Others may read meanwhile; nobody may write, nor replace the file.
    const Handle file(CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        fail(u"Cannot open file", path);
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
        failWith(ERROR_INVALID_FUNCTION, u"Not a regular file:", path);
    if (size.QuadPart > maxBytes)
        failWith(ERROR_FILE_TOO_LARGE, u"Cannot read file", path);

    std::string bytes;
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
            fail(u"Cannot read file", path);
        if (got == 0)
            return bytes;
        bytes.append(buffer, size_t(got));
        // It grew while being read.
        if (std::int64_t(bytes.size()) > maxBytes)
            failWith(ERROR_FILE_TOO_LARGE, u"Cannot read file", path);
    }
}

void ReplaceFileExclusive(const String &path, std::string_view bytes)
{
    const String fullPath = fullPathOf(path);
    const DWORD attributes = GetFileAttributesW(wide(fullPath));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        failWith(ERROR_ACCESS_DENIED, u"Cannot create file", path);

    RemoveLeftTemporaryFiles(fullPath);
    // A name of the program's own, created only if it is not there yet, so that no file of
    // anyone else's is taken; shared with nobody while it is written.
    const String temporary = NewTemporaryFilePath(fullPath);
    Handle file(CreateFileW(wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        fail(u"Cannot create file", path);
    // The data must be on the disk before the new name points at it, or a crash could
    // leave an empty file in the old one's place.
    bool done = writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
    // The new file takes the old one's attributes, then its name in one step. Renaming over
    // a file fails while another program has it open, because reading shares no deletion.
    // (ReplaceFileW would do the same but leaves a backup file behind when it fails.)
    if (done && exists)
        done = SetFileAttributesW(wide(temporary), attributes);
    if (done)
        done = MoveFileExW(wide(temporary), wide(fullPath), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!done) {
        const DWORD error = GetLastError();
        if (file.valid())
            file.close();
        DeleteFileW(wide(temporary));
        failWith(error, u"Cannot write file", path);
    }
}
