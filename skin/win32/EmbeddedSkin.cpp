/*
 * A linear search of the built-in files by exact path, where the first match wins.
 */
#include "EmbeddedSkin.h"

const TEmbeddedSkinFile *FindEmbeddedSkinFile(const String &path)
{
    for (size_t i = 0; i < EmbeddedSkinFileCount; ++i) {
        if (path == EmbeddedSkinFiles[i].path)
            return &EmbeddedSkinFiles[i];
    }
    return nullptr;
}
