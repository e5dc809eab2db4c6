// The temporary files a save writes beside the file it replaces, named as TemporaryFileName.h
// tells. Paths are the system's bytes (UTF-8).
#pragma once

#include <string>

// A fresh path for a temporary file of this process beside path.
std::string NewTemporaryFilePath(const std::string &path);

// Removes the temporary files for path that copies of the program which are no longer
// running left behind (killed in the middle of a save). Files of running copies, files of
// other users and every other name stay.
void RemoveLeftTemporaryFiles(const std::string &path);

// The folder that holds path ("." for a bare name, "/" for a file in the root).
std::string FolderOf(const std::string &path);
