// The skin a window is drawn with: its description, its pictures made into bitmaps once, and
// every size turned into this screen's pixels.
#pragma once

#include "SkinDescription.h"
#include "String.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>

// A picture of the skin, premultiplied, drawn with its own transparency.
class TSkinPicture
{
public:
    TSkinPicture(const unsigned char *pixels, int width, int height);
    ~TSkinPicture();
    TSkinPicture(const TSkinPicture &) = delete;
    TSkinPicture &operator=(const TSkinPicture &) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The whole picture stretched over to.
    void Draw(HDC dc, const RECT &to) const;
    // The part from of the picture stretched over to.
    void Draw(HDC dc, const RECT &from, const RECT &to) const;

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int width_;
    int height_;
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
