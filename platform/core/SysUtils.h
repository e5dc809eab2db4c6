// Run-time helpers the program calls by their familiar names: exceptions,
// number conversion, text replacement and search, file-name parts.
#pragma once

#include "String.h"

#include <exception>

// An error carrying a message for the user; what the default error box shows.
class Exception : public std::exception
{
public:
    explicit Exception(String message);
    const String &Message() const { return message_; }
    // The message in UTF-8.
    const char *what() const noexcept override;

private:
    String message_;
    std::string utf8_;
};

// The silent abort: handled like any exception but never reported.
class EAbort : public Exception
{
public:
    using Exception::Exception;
};

class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Raised for a file that cannot be opened, created or written.
class EFileError : public Exception
{
public:
    using Exception::Exception;
};

// Throws the silent abort.
[[noreturn]] void Abort();

String IntToStr(int value);

// Decimal or hexadecimal ("$", "x", "X", "0x", "0X") text to a 32-bit integer;
// throws EConvertError for anything else, trailing blanks and line breaks included.
int StrToInt(const String &text);
// The value of one hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(char32_t c);

// Every occurrence of pattern removed or replaced, compared case-sensitively.
// An empty pattern leaves the text as it is.
String StringReplaceAll(const String &text, const String &pattern, const String &replacement);

// 1-based position of the first occurrence of sub in text; 0 when absent or when sub is empty.
int Pos(const String &sub, const String &text);

// The folder separator of the system the program runs on.
String PathDelim();

// The directory part of a file name without its trailing separator,
// except at the root, which keeps it ("/", "C:\").
String ExtractFileDir(const String &fileName);
