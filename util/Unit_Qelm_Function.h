// The text splitter used to take catalogue entries apart.
#pragma once

#include "Classes.h"

#include <memory>

// Cuts text at every occurrence of delimiter (searched left to right, case-sensitively).
// Each piece before an occurrence is the first (p - d + 1) code units of what is left,
// where p is the 1-based position of the occurrence and d the delimiter's length: with
// a one-character delimiter the piece keeps the delimiter, with two it is exactly the text
// before it. The text after the last occurrence is always the last piece; an empty text
// gives no pieces. The caller owns the list.
std::unique_ptr<TStringList> SplitText(const String &text, const String &delimiter);
