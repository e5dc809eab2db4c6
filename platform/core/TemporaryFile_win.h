// The temporary files a save writes beside the file it replaces, named as TemporaryFileName.h
// tells. Paths are full paths: the system's relative forms are not understood everywhere.
#pragma once

#include "String.h"

// A fresh path for a temporary file of this process beside fullPath.
String NewTemporaryFilePath(const String &fullPath);

// Removes the temporary files for fullPath that copies of the program which are no longer
// running left behind (stopped in the middle of a save). Files of running copies, folders,
// links and every other name stay.
void RemoveLeftTemporaryFiles(const String &fullPath);
