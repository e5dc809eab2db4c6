// Whole-file reads and writes that copies of the program running side by side
// cannot interleave. Bytes travel in std::string.
#pragma once

#include "String.h"

// Reads every byte of an existing file. Other copies may read it meanwhile but not
// write it. Throws EFileError when the file is missing, unreadable or being written.
std::string ReadFileShared(const String &path);

// Replaces the file's contents in one step, creating the file if needed: the new bytes
// go to a temporary file beside it, reach the disk, and then take the old file's place,
// which keeps the old file's permissions. No other copy may read or write it meanwhile.
// A file without write permission bits counts as read-only (also for a user the system
// would let write it), and so does a folder. Throws EFileError when the file cannot be
// written; the old file then stays as it was and no temporary file is left behind.
void ReplaceFileExclusive(const String &path, std::string_view bytes);
