// Names for the temporary files a save writes beside the file it replaces: names that
// only this program makes, so that it never takes or removes a file of someone else's.
// Paths are the system's bytes (UTF-8).
#pragma once

#include <string>

// A fresh name beside path, hidden, holding the file's name, the program's mark, this
// process's id and a random part: ".浏览记录.txt.vintrel-1234-9f3a01c2.tmp".
std::string NewTemporaryFileName(const std::string &path);

// Removes the temporary files for path that copies of the program which are no longer
// running left behind (killed in the middle of a save). Files of running copies, files of
// other users and every other name stay.
void RemoveLeftTemporaryFiles(const std::string &path);

// The folder that holds path ("." for a bare name, "/" for a file in the root).
std::string FolderOf(const std::string &path);
