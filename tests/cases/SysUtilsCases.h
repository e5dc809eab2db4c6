// Cases of the run-time functions, as plain data: the Qt Test suite and the Windows runner
// both go through these tables.
#pragma once

#include "String.h"

#include <vector>

namespace SysUtilsCases {

struct Number
{
    const char *name;
    String text;
    int value;
};

struct Text
{
    const char *name;
    String text;
};

struct Replacement
{
    const char *name;
    String text;
    String pattern;
    String replacement;
    String result;
};

struct FileDir
{
    const char *name;
    String fileName;
    String dir;
};

struct Position
{
    const char *name;
    String sub;
    String text;
    int position;
};

inline const Number strToIntAccepted[] = {
    {"digits", u"5", 5},
    {"leading blanks", u"   5", 5},
    {"plus", u"+5", 5},
    {"minus", u"-17", -17},
    {"leading zeros", u"0005", 5},
    {"largest", u"2147483647", 2147483647},
    {"smallest", u"-2147483648", -2147483647 - 1},
    {"dollar hex", u"$1F", 31},
    {"x hex", u"x1f", 31},
    {"X hex", u"X1F", 31},
    {"0x hex", u"0x1F", 31},
    {"0X hex", u"0X1f", 31},
    {"hex with leading zeros", u"$000000001F", 31},
    {"eight F digits are -1", u"$FFFFFFFF", -1},
    {"hex high bit is negative", u"0x80000000", -2147483647 - 1},
    {"minus hex", u"-$1F", -31},
    {"minus hex wraps within 32 bits", u"-$FFFFFFFF", 1},
    {"minus hex of the smallest wraps to itself", u"-$80000000", -2147483647 - 1},
    {"blank then sign then hex", u" -0x10", -16},
};

inline const Text strToIntRejected[] = {
    {"empty", u""},
    {"blanks only", u"   "},
    {"sign only", u"-"},
    {"two signs", u"+-5"},
    {"blank after sign", u"- 5"},
    {"leading tab", u"\t5"},
    {"trailing blank", u"5 "},
    {"trailing CR LF", u"5\r\n"},
    {"trailing LF", u"5\n"},
    {"trailing letter", u"5a"},
    {"dollar alone", u"$"},
    {"0x alone", u"0x"},
    {"nine significant hex digits", u"$1FFFFFFFF"},
    {"bad hex digit", u"$1G"},
    {"too large", u"2147483648"},
    {"too small", u"-2147483649"},
    {"far too large", u"99999999999999999999999"},
    {"full-width digit", u"５"},
    {"NUL inside", String(u"5\0" u"5", 3)},
};

inline const Number intToStr[] = {
    {"zero", u"0", 0},
    {"positive", u"630", 630},
    {"smallest", u"-2147483648", -2147483647 - 1},
};

inline const Replacement stringReplaceAll[] = {
    {"every occurrence", u"a=b=c", u"=", u"", u"abc"},
    {"case-sensitive", u"10.HTML.html", u".html", u"", u"10.HTML"},
    {"empty pattern changes nothing", u"abc", u"", u"x", u"abc"},
};

inline const Position pos[] = {
    {"found", u"=", u"ab=c", 3},
    {"absent", u"=", u"abc", 0},
    {"empty sub", u"", u"abc", 0},
    {"case-sensitive", u"B", u"abc", 0},
};

inline const FileDir extractFileDir[] = {
#ifdef _WIN32
    {"folder", u"D:\\Fables\\Vintrel.exe", u"D:\\Fables"},
    {"drive root keeps its separator", u"C:\\Vintrel.exe", u"C:\\"},
#else
    {"folder", u"/opt/fables/Vintrel", u"/opt/fables"},
    {"root keeps its separator", u"/Vintrel", u"/"},
    {"a folder with a blank and Chinese", u"/home/读者/my fables/Vintrel", u"/home/读者/my fables"},
#endif
    {"no folder", u"Vintrel", u""},
};

struct Index
{
    const char *name;
    int index;
};

// Row indices outside a list of two rows.
inline const Index badListIndices[] = {{"negative", -1}, {"one past the end", 2}};

} // namespace SysUtilsCases
