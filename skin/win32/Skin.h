// The skin a window is drawn with: its description, its pictures made into bitmaps once, and
// every size turned into this screen's pixels.
#pragma once

#include "SkinDescription.h"
#include "String.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>

// Premultiplied pixels in a bitmap of their own, ready to be blended onto a window.
class TSkinBitmap
{
public:
    TSkinBitmap(const unsigned char *pixels, int width, int height);
    ~TSkinBitmap();
    TSkinBitmap(const TSkinBitmap &) = delete;
    TSkinBitmap &operator=(const TSkinBitmap &) = delete;

    int Width() const { return width_; }
    // The part from stretched over to, with its own transparency.
    void Blend(HDC dc, const RECT &from, const RECT &to) const;

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int width_;
};

// A picture of the skin. Where the skin has it twice as large too, a screen of more dots per
// inch gets it drawn from that one, so that it stays sharp.
class TSkinPicture
{
public:
    TSkinPicture(const unsigned char *pixels, int width, int height);

    // Its size at 96 dots per inch.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void AddLarger(const unsigned char *pixels, int width, int height);
    // The whole picture stretched over to.
    void Draw(HDC dc, const RECT &to) const;
    // The part from (in pixels at 96 dots per inch) of the picture stretched over to.
    void Draw(HDC dc, const RECT &from, const RECT &to) const;

private:
    int width_;
    int height_;
    TSkinBitmap normal_;
    std::unique_ptr<TSkinBitmap> larger_;
};

class TSkin
{
public:
    // The skin of the built-in folder of that name for a screen of that many dots per inch; null
    // when the folder yields no skin (no description, an incomplete one, a picture missing).
    static std::unique_ptr<TSkin> Load(const String &folder, int dotsPerInch);

    const TSkinDescription &Description() const { return description_; }
    // A colour of the description as the system's drawing calls take it (its opacity apart).
    COLORREF Colour(std::string_view part, std::string_view name) const;
    // A size of the description in this screen's pixels.
    int Size(std::string_view part, std::string_view name) const;
    // Any length at 96 dots per inch, in this screen's pixels.
    int Scaled(int length) const { return MulDiv(length, dotsPerInch_, 96); }
    const TSkinPicture &Picture(std::string_view part, std::string_view name) const;

private:
    TSkin(TSkinDescription description, int dotsPerInch);

    TSkinDescription description_;
    int dotsPerInch_;
    std::map<std::string, std::unique_ptr<TSkinPicture>> pictures_;
};

COLORREF ColourRef(const TSkinColour &colour);
