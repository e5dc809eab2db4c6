// Cases of the built-in catalogue and its expansion, as plain data for the Qt Test suite and
// the Windows runner.
#pragma once

#include "String.h"

#include <vector>

namespace CatalogueCases {

// A row of the built-in catalogue as it must stay.
struct FixedEntry
{
    const char *name;
    int position;
    String entry;
};

// A row of the title list and the key list expanded from the built-in catalogue.
struct ExpandedRow
{
    const char *name;
    int row;
    String title;
    String key;
};

struct Expansion
{
    const char *name;
    std::vector<String> catalogue;
    std::vector<String> titles;
    std::vector<String> keys;
    // The message of the list error the expansion stops with; empty when it completes.
    String error;
};

inline const FixedEntry fixedEntries[] = {
    {"0", 0, u"没有比脚更长的路=1.html"},
    {"1", 1, u"神射手和狮子=10.html"},
    {"2", 2, u"船和锚=100.html"},
    {"6", 6, u"哑 马=104.html"},
    {"101", 101, u"老人和女孩<br />=190.html"},
    {"110", 110, u"没有什么不可能 ?=199.html"},
    {"118", 118, u"9点到12点=205.html"},
    {"271", 271, u"什么时候才是最重要的时间，什么人才是最重要的人 [推]=343.html"},
    {"631", 631, u"农夫和死神=99.html"},
};

inline const ExpandedRow expandedRows[] = {
    {"first", 0, u"神射手和狮子", u"10"},
    {"a blank in the title", 5, u"哑 马", u"104"},
    {"markup stays text", 100, u"老人和女孩<br />", u"190"},
    {"last", 630, u"农夫和死神", u"99"},
};

inline const Expansion expansions[] = {
    {"empty", {}, {}, {}, u""},
    {"one entry is never expanded", {u"a=1.html"}, {}, {}, u""},
    {"first entry skipped", {u"a=1.html", u"b=2.html", u"c=3.html"}, {u"b", u"c"}, {u"2", u"3"}, u""},
    // Only the first piece has its "=" removed: the key keeps the one that ends it.
    {"two separate =", {u"x", u"ab=cd=7.html"}, {u"ab"}, {u"cd="}, u""},
    {"extension removed everywhere, case-sensitively", {u"x", u"t=5.html.HTML.html"}, {u"t"}, {u"5.HTML"}, u""},
    {"markup stays text", {u"x", u"<b>t</b>=5.html"}, {u"<b>t</b>"}, {u"5"}, u""},
    {"an entry without = stops with one title more",
     {u"x", u"a=2.html", u"broken", u"c=4.html"},
     {u"a", u"broken"},
     {u"2"},
     u"List index out of bounds (1)"},
};

} // namespace CatalogueCases
