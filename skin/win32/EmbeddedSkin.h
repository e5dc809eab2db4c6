// The skins built into the program: each file of a skin folder under the name the stored layout
// gives that folder, with its pictures decoded at build time (cmake/embed_skin.py).
#pragma once

#include "String.h"

#include <cstddef>

struct TEmbeddedSkinFile
{
    const char16_t *path;
    const unsigned char *data;
    size_t size;
    // A picture's size in pixels, its data premultiplied BGRA rows from the top; 0 for text.
    int width;
    int height;
};

extern const TEmbeddedSkinFile EmbeddedSkinFiles[];
extern const size_t EmbeddedSkinFileCount;

// The built-in file of that path, or null.
const TEmbeddedSkinFile *FindEmbeddedSkinFile(const String &path);
