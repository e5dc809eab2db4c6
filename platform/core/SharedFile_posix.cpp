#include "SharedFile.h"

#include "SysUtils.h"
#include "TemporaryFile_posix.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failWith(int error, const String &what, const String &path)
{
    throw EFileError(what + u" \"" + path + u"\". " + Utf8Decode(strerror(error)));
}

[[noreturn]] void fail(const String &what, const String &path)
{
    failWith(errno, what, path);
}

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) { }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes it now; false when the system reports a failure (a delayed write error).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An open regular file, locked, that the path still names.
struct LockedFile
{
    Descriptor fd;
    struct stat status;
};

// Copies agree through an advisory lock on the file itself, which needs no more rights than
// opening the file. A save replaces the file by renaming, so a lock only counts while the
// path still names the locked file. Anything but a regular file is refused before it is
// opened, and opened without waiting, so that neither a pipe nor a device can hold us up.
LockedFile lockFile(const std::string &name, const String &path, int access, int operation)
{
    struct stat before {};
    if (::stat(name.c_str(), &before) != 0)
        fail(u"Cannot open file", path);
    if (!S_ISREG(before.st_mode))
        failWith(EINVAL, u"Not a regular file:", path);
    LockedFile file{Descriptor(::open(name.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)), {}};
    if (!file.fd.valid())
        fail(u"Cannot open file", path);
    if (::fstat(file.fd.get(), &file.status) != 0 || !sameFile(before, file.status))
        failWith(EAGAIN, u"Another program is replacing", path);
    if (::flock(file.fd.get(), operation | LOCK_NB) != 0)
        fail(u"Another program is using", path);
    struct stat after {};
    if (::stat(name.c_str(), &after) != 0 || !sameFile(after, file.status))
        failWith(EAGAIN, u"Another program is replacing", path);
    return file;
}

// The number of bytes written from the start; all of them unless the system refused some.
size_t writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += size_t(written);
    }
    return done;
}

// A file without write bits is read-only to the program, even where the system would let it write.
bool mayWrite(const std::string &name, const struct stat &status)
{
    return (status.st_mode & 0222) != 0 && ::access(name.c_str(), W_OK) == 0;
}

bool folderTakesNewFiles(const std::string &name)
{
    const std::string folder = FolderOf(name);
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && mayWrite(folder, status);
}

// Writes the bytes to a new file beside path and renames it over path. False when no file
// could be created there, or the new one could not be given the old one's owner.
bool replaceByRenaming(const std::string &name, const String &path, std::string_view bytes, const struct stat *old)
{
    RemoveLeftTemporaryFiles(name);
    const std::string temporaryName = NewTemporaryFilePath(name);
    Descriptor fd(::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid() && (errno == EACCES || errno == EPERM))
        return false;
    if (!fd.valid())
        fail(u"Cannot create file", path);
    const auto discard = [&] {
        const int error = errno;
        if (fd.valid())
            fd.close();
        ::unlink(temporaryName.c_str());
        errno = error;
    };
    struct stat created {};
    if (old && (::fstat(fd.get(), &created) != 0 || ((created.st_uid != old->st_uid || created.st_gid != old->st_gid)
                                                     && ::fchown(fd.get(), old->st_uid, old->st_gid) != 0))) {
        discard();
        return false;
    }
    // The data must be on the disk before the new name points at it, or a crash could
    // leave an empty file in the old one's place.
    const bool written = (!old || ::fchmod(fd.get(), old->st_mode & 07777) == 0) && writeAll(fd.get(), bytes) == bytes.size()
        && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporaryName.c_str(), name.c_str()) != 0) {
        discard();
        fail(u"Cannot write file", path);
    }
    // The file is replaced; this only hurries the new name to the disk.
    const Descriptor folder(::open(FolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return true;
}

// Never leaves a mix of old and new bytes that could read as another position: shorter
// bytes first empty the file, and a write cut short empties it, so that at worst the file
// holds nothing.
void writeInPlace(const String &path, const LockedFile &file, std::string_view bytes)
{
    if (off_t(bytes.size()) < file.status.st_size && ::ftruncate(file.fd.get(), 0) != 0)
        fail(u"Cannot write file", path);
    const size_t written = writeAll(file.fd.get(), bytes);
    if (written != bytes.size()) {
        const int error = errno;
        if (written > 0)
            (void)::ftruncate(file.fd.get(), 0);
        failWith(error, u"Cannot write file", path);
    }
    if (::fsync(file.fd.get()) != 0)
        fail(u"Cannot write file", path);
}

// The file a link names; the path itself when it is none.
std::string throughLinks(const std::string &name, const String &path)
{
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return name;
    char *resolved = ::realpath(name.c_str(), nullptr);
    if (!resolved)
        fail(u"Cannot open file", path);
    const std::string target = resolved;
    ::free(resolved);
    return target;
}

} // namespace

std::string ReadFileShared(const String &path, std::int64_t maxBytes)
{
    const LockedFile file = lockFile(Utf8Encode(path), path, O_RDONLY, LOCK_SH);
    if (file.status.st_size > maxBytes)
        failWith(EFBIG, u"Cannot read file", path);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(u"Cannot read file", path);
        if (got == 0)
            return bytes;
        bytes.append(buffer, size_t(got));
        // It grew while being read.
        if (std::int64_t(bytes.size()) > maxBytes)
            failWith(EFBIG, u"Cannot read file", path);
    }
}

void ReplaceFileExclusive(const String &path, std::string_view bytes)
{
    const std::string target = throughLinks(Utf8Encode(path), path);
    struct stat entry {};
    if (::lstat(target.c_str(), &entry) != 0) {
        if (errno != ENOENT)
            fail(u"Cannot create file", path);
        // Nothing there yet: the rename puts the file in place whole.
        if (!folderTakesNewFiles(target) || !replaceByRenaming(target, path, bytes, nullptr))
            failWith(EACCES, u"Cannot create file", path);
        return;
    }
    const LockedFile file = lockFile(target, path, O_RDWR, LOCK_EX);
    if (!mayWrite(target, file.status))
        failWith(EACCES, u"Cannot write file", path);
    if (!folderTakesNewFiles(target) || !replaceByRenaming(target, path, bytes, &file.status))
        writeInPlace(path, file, bytes);
}
