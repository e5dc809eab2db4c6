// Cases of the text splitter, as plain data for the Qt Test suite and the Windows runner.
#pragma once

#include "String.h"

#include <vector>

namespace SplitTextCases {

struct Split
{
    const char *name;
    String text;
    String delimiter;
    std::vector<String> pieces;
};

inline const Split splits[] = {
    {"empty text gives no pieces", u"", u"=", {}},
    {"no delimiter: the whole text", u"神射手和狮子", u"=", {u"神射手和狮子"}},
    {"empty delimiter: the whole text", u"a=b", u"", {u"a=b"}},
    {"catalogue entry keeps = on the title", u"神射手和狮子=10.html", u"=", {u"神射手和狮子=", u"10.html"}},
    {"trailing = gives an empty last piece", u"ab=", u"=", {u"ab=", u""}},
    {"leading = is a piece of its own", u"=ab", u"=", {u"=", u"ab"}},
    {"two = in a row", u"a==b", u"=", {u"a=", u"=", u"b"}},
    {"two separate =", u"a=b=c", u"=", {u"a=", u"b=", u"c"}},
    {"case-sensitive", u"aXbxc", u"x", {u"aXbx", u"c"}},
    {"two-character delimiter: text before it exactly", u"ab--cd--e", u"--", {u"ab", u"cd", u"e"}},
    {"three-character delimiter loses one character", u"abc---de", u"---", {u"ab", u"de"}},
    {"three-character delimiter at the start", u"---de", u"---", {u"", u"de"}},
    {"four-character delimiter after one character", u"a----b", u"----", {u"", u"b"}},
    // Positions count UTF-16 code units: a character outside the BMP is two of them.
    {"surrogate pair counts two", u"\U0001F600=x", u"=", {u"\U0001F600=", u"x"}},
};

} // namespace SplitTextCases
