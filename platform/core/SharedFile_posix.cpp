#include "SharedFile.h"

#include "SysUtils.h"

#include <cerrno>
#include <cstring>
#include <optional>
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

// The folder that holds the file: what comes before its last separator, the working
// folder for a bare name, the root for a file in it.
std::string folderOf(const std::string &name)
{
    const size_t cut = name.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : name.substr(0, cut);
}

// Readers and writers of files in one folder agree through an advisory lock on the folder
// itself: the file is replaced by renaming, so a lock on the file would not outlive a save.
Descriptor lockFolder(const String &path, int operation)
{
    const std::string folder = folderOf(Utf8Encode(path));
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        fail((u"Cannot open the folder of"), path);
    if (::flock(fd.get(), operation | LOCK_NB) != 0)
        fail((u"Another program is using"), path);
    return fd;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char *data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= size_t(written);
    }
    return true;
}

} // namespace

std::string ReadFileShared(const String &path)
{
    const Descriptor lock = lockFolder(path, LOCK_SH);
    const std::string name = Utf8Encode(path);
    const Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        fail((u"Cannot open file"), path);

    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail((u"Cannot read file"), path);
        if (got == 0)
            return bytes;
        bytes.append(buffer, size_t(got));
    }
}

void ReplaceFileExclusive(const String &path, std::string_view bytes)
{
    const Descriptor folderLock = lockFolder(path, LOCK_EX);
    const std::string name = Utf8Encode(path);
    const std::string folder = folderOf(name);

    // Write bits are checked by hand because the system lets root past them.
    std::optional<mode_t> keptMode;
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0 || ::access(name.c_str(), W_OK) != 0)
            failWith(EACCES, (u"Cannot create file"), path);
        keptMode = status.st_mode & 07777;
    }
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        fail((u"Cannot create file"), path);
    if ((folderStatus.st_mode & 0222) == 0)
        failWith(EACCES, (u"Cannot create file"), path);

    // One fixed name: the folder lock keeps other copies away, and a temporary file left
    // by a killed process is removed by the next save.
    const std::string temporary = name + ".tmp";
    ::unlink(temporary.c_str());
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid())
        fail((u"Cannot create file"), path);
    // The data must be on the disk before the new name points at it, or a crash could
    // leave an empty file in the old one's place.
    const bool written = (!keptMode || ::fchmod(fd.get(), *keptMode) == 0) && writeAll(fd.get(), bytes)
        && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporary.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWith(error, (u"Cannot write file"), path);
    }
    // The file is replaced; this only hurries the new name to the disk.
    ::fsync(folderLock.get());
}
