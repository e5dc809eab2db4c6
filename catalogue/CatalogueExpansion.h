// Turns the built-in catalogue ("title=N.html" rows) into the title list and the
// parallel key list.
#pragma once

#include "Classes.h"

// Appends one title and one key for every catalogue row after the first: row r of the
// titles and row r of the keys come from catalogue row r + 1. The title of a row is
// added before its key is worked out, so a row without "=" leaves one title more than
// keys and throws EListError.
void ExpandCatalogue(const TStrings &catalogue, TStrings &titles, TStrings &keys);

// The catalogue that ships with the program (catalogue.txt, compiled in): UTF-8, one
// entry per line.
std::string_view BuiltInCatalogueUtf8();
std::vector<String> BuiltInCatalogue();
