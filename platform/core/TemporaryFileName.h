// The names of the temporary files a save writes beside the file it replaces: names that
// only this program makes, so that it never takes or removes a file of someone else's.
// Names are spelt as the system spells them: bytes (char) or UTF-16 (char16_t).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A fresh name for a temporary file of the file called fileName (a name, not a path),
// made by process pid: the file's name, the program's mark, the process id and a random
// part, hidden where a leading dot hides: ".浏览记录.txt.vintrel-1234-9f3a01c2.tmp".
template <class Char>
std::basic_string<Char> NewTemporaryFileName(std::basic_string_view<Char> fileName, std::uint32_t pid);

// The id of the process that made name as a temporary file of the file called fileName;
// 0 for every other name, including the user's own "浏览记录.txt.tmp".
template <class Char>
std::uint64_t TemporaryFileOwner(std::basic_string_view<Char> name, std::basic_string_view<Char> fileName);

// Whether name is a temporary file of the file called fileName that a copy of the program
// left behind when it stopped in the middle of a save: the copy that made it no longer
// runs. Only such a file, and only if it is a regular file of the user's, may be removed.
template <class Char>
bool IsLeftTemporaryFile(std::basic_string_view<Char> name, std::basic_string_view<Char> fileName,
                         bool (*isRunning)(std::uint64_t pid))
{
    const std::uint64_t pid = TemporaryFileOwner(name, fileName);
    return pid != 0 && !isRunning(pid);
}
