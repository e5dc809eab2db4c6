#include "SharedFile.h"

#include "SysUtils.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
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

// Readers and writers of files in one folder agree through an advisory lock on the folder
// itself: the file is replaced by renaming, so a lock on the file would not outlive a save.
Descriptor lockFolder(const QString &path, int operation)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        fail(QStringLiteral("Cannot open the folder of"), path);
    if (::flock(fd.get(), operation | LOCK_NB) != 0)
        fail(QStringLiteral("Another program is using"), path);
    return fd;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

QByteArray ReadFileShared(const QString &path)
{
    const Descriptor lock = lockFolder(path, LOCK_SH);
    const QByteArray name = QFile::encodeName(path);
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        fail(QStringLiteral("Cannot open file"), path);

    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(QStringLiteral("Cannot read file"), path);
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

void ReplaceFileExclusive(const QString &path, const QByteArray &bytes)
{
    const Descriptor folderLock = lockFolder(path, LOCK_EX);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());

    // Write bits are checked by hand because the system lets root past them.
    std::optional<mode_t> keptMode;
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0)
            failWith(EACCES, QStringLiteral("Cannot create file"), path);
        keptMode = status.st_mode & 07777;
    }
    struct stat folderStatus {};
    if (::stat(folder.constData(), &folderStatus) != 0)
        fail(QStringLiteral("Cannot create file"), path);
    if ((folderStatus.st_mode & 0222) == 0)
        failWith(EACCES, QStringLiteral("Cannot create file"), path);

    // One fixed name: the folder lock keeps other copies away, and a temporary file left
    // by a killed process is removed by the next save.
    const QByteArray temporary = name + ".tmp";
    ::unlink(temporary.constData());
    Descriptor fd(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid())
        fail(QStringLiteral("Cannot create file"), path);
    // The data must be on the disk before the new name points at it, or a crash could
    // leave an empty file in the old one's place.
    const bool written = (!keptMode || ::fchmod(fd.get(), *keptMode) == 0) && writeAll(fd.get(), bytes)
        && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        failWith(error, QStringLiteral("Cannot write file"), path);
    }
    // The file is replaced; this only hurries the new name to the disk.
    ::fsync(folderLock.get());
}
