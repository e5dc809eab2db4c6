// Whole-file reads and writes that copies of the program running side by side
// cannot interleave. Bytes travel in std::string.
#pragma once

#include "String.h"

#include <cstdint>

// Reads every byte of an existing regular file of at most maxBytes bytes. Other copies may
// read it meanwhile but not write it. Anything else (a folder, a pipe, a device, a link to
// one, a larger file) is refused at once, without waiting and without reading it. Throws
// EFileError when the file is missing, unreadable, refused or being written.
std::string ReadFileShared(const String &path, std::int64_t maxBytes);

// Replaces the file's contents, creating the file if needed. A link is written through to
// the file it names and stays a link. The new bytes go to a temporary file of the program's
// own beside that file, reach the disk, and then take the old file's place, which keeps the
// old file's owner and permissions. Where no file can be created beside it but the file
// itself may be written, it is written in place, never holding a mix of old and new bytes
// (at worst, cut short, it is empty). No other copy may read or write it meanwhile. A file
// without write permission bits counts as read-only (also for a user the system would let
// write it), and so does a folder. Throws EFileError when the file cannot be written; a
// file that was not written in place then stays as it was, and no temporary file is left.
void ReplaceFileExclusive(const String &path, std::string_view bytes);
