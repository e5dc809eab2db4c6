/*
 * Makes and cleans up temporary file paths beside a file on POSIX systems. Paths are split by
 * FolderOf and fileNameOf and named as TemporaryFileName.h describes; a leftover file is removed
 * only after isRunning and isOwnRegularFile both allow it.
 */
#include "TemporaryFile_posix.h"

#include "TemporaryFileName.h"

#include <cerrno>
#include <csignal>
#include <limits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string fileNameOf(const std::string &path)
{
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    // For a file in the root this avoids a doubled slash.
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// A number past the largest process id names no process of ours, and stays.
bool isRunning(std::uint64_t pid)
{
    // errno is read only when kill failed; any error but ESRCH, such as EPERM for another user's
    // process, counts as running.
    return pid > std::uint64_t(std::numeric_limits<pid_t>::max()) || pid_t(pid) == ::getpid() || ::kill(pid_t(pid), 0) == 0
        || errno != ESRCH;
}

bool isOwnRegularFile(const std::string &path)
{
    struct stat status {};
    // lstat does not follow a link, so a symbolic link is never taken for a regular file.
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

} // namespace

std::string FolderOf(const std::string &path)
{
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string NewTemporaryFilePath(const std::string &path)
{
    return inFolder(FolderOf(path), NewTemporaryFileName<char>(fileNameOf(path), std::uint32_t(::getpid())));
}

void RemoveLeftTemporaryFiles(const std::string &path)
{
    const std::string folder = FolderOf(path);
    const std::string fileName = fileNameOf(path);
    // A folder that may not be listed simply keeps what it holds.
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (IsLeftTemporaryFile<char>(name, fileName, isRunning) && isOwnRegularFile(inFolder(folder, name)))
            ::unlink(inFolder(folder, name).c_str());
    }
    ::closedir(listing);
}
