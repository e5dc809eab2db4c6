// A memo's text as the program keeps it, and its lines read from and written to files. Each
// window system shows the text in a control of its own.
#pragma once

#include "String.h"
#include "TextEncoding.h"

#include <cstdint>
#include <optional>

class TMemoText;

// The lines of a memo as one text, read from and written to files. The encoding of the
// last file read is remembered and used by every later save.
class TMemoLines
{
public:
    explicit TMemoLines(TMemoText &memo) : memo_(memo) { }

    // Decodes the file by its byte-order mark (the ANSI code page without one), turns every
    // line break into CR LF and makes the result the memo's text. Throws EFileError, also for
    // anything but a regular file and for a file larger than MaxFileBytes.
    void LoadFromFile(const String &fileName);
    // Far more than any text the program keeps in a memo file; a larger file is not one of its own.
    static constexpr std::int64_t MaxFileBytes = 64 * 1024;
    // Writes the memo's text, with nothing added, in the remembered encoding (the ANSI code
    // page before any file was read) with that encoding's mark. Throws EFileError.
    void SaveToFile(const String &fileName) const;

    std::optional<TextEncoding> Encoding() const { return encoding_; }

private:
    TMemoText &memo_;
    std::optional<TextEncoding> encoding_;
};

// The text of a multi-line edit. Like the system's edit control it keeps its text exactly as
// set (line breaks included), but only the part before the first NUL character.
class TMemoText
{
public:
    TMemoText(const TMemoText &) = delete;
    TMemoText &operator=(const TMemoText &) = delete;

    const String &Text() const { return text_; }
    void SetText(const String &text);
    TMemoLines *Lines() { return &lines_; }

protected:
    TMemoText() : lines_(*this) { }
    ~TMemoText() = default;

    // Puts the kept text into the control on the screen.
    virtual void ShowText(const String &text) = 0;

private:
    String text_;
    TMemoLines lines_;
};
