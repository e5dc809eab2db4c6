#include "TemporaryFile_posix.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <random>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string fileNameOf(const std::string &path)
{
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string prefix(const std::string &path)
{
    return "." + fileNameOf(path) + ".vintrel-";
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

bool isRunning(pid_t pid)
{
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool isOwnRegularFile(const std::string &path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// The process id in a name made by NewTemporaryFileName for the same file; 0 for any other name.
long long ownerOf(const std::string &name, const std::string &prefix)
{
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    size_t at = prefix.size();
    long long pid = 0;
    size_t digits = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && digits < 10; ++at, ++digits)
        pid = pid * 10 + (name[at] - '0');
    if (digits == 0 || at >= name.size() || name[at] != '-')
        return 0;
    ++at;
    for (size_t i = 0; i < 8; ++i, ++at) {
        const char c = at < name.size() ? name[at] : '\0';
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return 0;
    }
    return name.compare(at, std::string::npos, ".tmp") == 0 ? pid : 0;
}

} // namespace

std::string FolderOf(const std::string &path)
{
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string NewTemporaryFileName(const std::string &path)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%d-%08x.tmp", int(::getpid()), unsigned(random()));
    return inFolder(FolderOf(path), prefix(path) + suffix);
}

void RemoveLeftTemporaryFiles(const std::string &path)
{
    const std::string folder = FolderOf(path);
    const std::string own = prefix(path);
    // A folder that may not be listed simply keeps what it holds.
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        const long long pid = ownerOf(name, own);
        if (pid > 0 && pid <= std::numeric_limits<pid_t>::max() && !isRunning(pid_t(pid))
            && isOwnRegularFile(inFolder(folder, name)))
            ::unlink(inFolder(folder, name).c_str());
    }
    ::closedir(listing);
}
