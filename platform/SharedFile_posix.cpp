#include "SharedFile.h"

#include "SysUtils.h"
#include "TemporaryFile_posix.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failWith(int error, const QString &what, const QString &path)
{
    throw EFileError(QStringLiteral("%1 \"%2\". %3").arg(what, path, QString::fromLocal8Bit(strerror(error))));
}

[[noreturn]] void fail(const QString &what, const QString &path)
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
LockedFile lockFile(const QString &path, int access, int operation)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        fail(QStringLiteral("Cannot open file"), path);
    if (!S_ISREG(before.st_mode))
        failWith(EINVAL, QStringLiteral("Not a regular file:"), path);
    LockedFile file{Descriptor(::open(name.constData(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)), {}};
    if (!file.fd.valid())
        fail(QStringLiteral("Cannot open file"), path);
    if (::fstat(file.fd.get(), &file.status) != 0 || !sameFile(before, file.status))
        failWith(EAGAIN, QStringLiteral("Another program is replacing"), path);
    if (::flock(file.fd.get(), operation | LOCK_NB) != 0)
        fail(QStringLiteral("Another program is using"), path);
    struct stat after {};
    if (::stat(name.constData(), &after) != 0 || !sameFile(after, file.status))
        failWith(EAGAIN, QStringLiteral("Another program is replacing"), path);
    return file;
}

// The number of bytes written from the start; all of them unless the system refused some.
qsizetype writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
    }
    return done;
}

// A file without write bits is read-only to the program, even where the system would let it write.
bool mayWrite(const QString &path, const struct stat &status)
{
    return (status.st_mode & 0222) != 0 && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool folderTakesNewFiles(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    struct stat status {};
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 && mayWrite(folder, status);
}

// Writes the bytes to a new file beside path and renames it over path. False when no file
// could be created there, or the new one could not be given the old one's owner.
bool replaceByRenaming(const QString &path, const QByteArray &bytes, const struct stat *old)
{
    RemoveLeftTemporaryFiles(path);
    const QString temporary = NewTemporaryFileName(path);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    Descriptor fd(::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid() && (errno == EACCES || errno == EPERM))
        return false;
    if (!fd.valid())
        fail(QStringLiteral("Cannot create file"), path);
    const auto discard = [&] {
        const int error = errno;
        if (fd.valid())
            fd.close();
        ::unlink(temporaryName.constData());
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
    if (!written || ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        discard();
        fail(QStringLiteral("Cannot write file"), path);
    }
    // The file is replaced; this only hurries the new name to the disk.
    const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return true;
}

// Never leaves a mix of old and new bytes that could read as another position: shorter
// bytes first empty the file, and a write cut short empties it, so that at worst the file
// holds nothing.
void writeInPlace(const QString &path, const LockedFile &file, const QByteArray &bytes)
{
    if (bytes.size() < file.status.st_size && ::ftruncate(file.fd.get(), 0) != 0)
        fail(QStringLiteral("Cannot write file"), path);
    const qsizetype written = writeAll(file.fd.get(), bytes);
    if (written != bytes.size()) {
        const int error = errno;
        if (written > 0)
            (void)::ftruncate(file.fd.get(), 0);
        failWith(error, QStringLiteral("Cannot write file"), path);
    }
    if (::fsync(file.fd.get()) != 0)
        fail(QStringLiteral("Cannot write file"), path);
}

// The file a link names; the path itself when it is none.
QString throughLinks(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return path;
    char *resolved = ::realpath(name.constData(), nullptr);
    if (!resolved)
        fail(QStringLiteral("Cannot open file"), path);
    const QString target = QFile::decodeName(resolved);
    ::free(resolved);
    return target;
}

} // namespace

QByteArray ReadFileShared(const QString &path, qint64 maxBytes)
{
    const LockedFile file = lockFile(path, O_RDONLY, LOCK_SH);
    if (file.status.st_size > maxBytes)
        failWith(EFBIG, QStringLiteral("Cannot read file"), path);
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(QStringLiteral("Cannot read file"), path);
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
        // It grew while being read.
        if (bytes.size() > maxBytes)
            failWith(EFBIG, QStringLiteral("Cannot read file"), path);
    }
}

void ReplaceFileExclusive(const QString &path, const QByteArray &bytes)
{
    const QString target = throughLinks(path);
    struct stat entry {};
    if (::lstat(QFile::encodeName(target).constData(), &entry) != 0) {
        if (errno != ENOENT)
            fail(QStringLiteral("Cannot create file"), path);
        // Nothing there yet: the rename puts the file in place whole.
        if (!folderTakesNewFiles(target) || !replaceByRenaming(target, bytes, nullptr))
            failWith(EACCES, QStringLiteral("Cannot create file"), path);
        return;
    }
    const LockedFile file = lockFile(target, O_RDWR, LOCK_EX);
    if (!mayWrite(target, file.status))
        failWith(EACCES, QStringLiteral("Cannot write file"), path);
    if (!folderTakesNewFiles(target) || !replaceByRenaming(target, bytes, &file.status))
        writeInPlace(target, file, bytes);
}
