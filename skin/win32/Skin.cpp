/*
 * Makes a built-in skin ready to draw. Load reads skin.ini from the embedded files and parses it.
 * It then turns each picture the description lists, plus a twice-as-large one where that fits,
 * into a bitmap kept for the skin's life. Colours, sizes and pictures are then asked for by part
 * and name, and sizes come back scaled from 96 dots per inch to the screen's.
 */
#include "Skin.h"

#include "EmbeddedSkin.h"
#include "SysUtils.h"

#include <cstring>

TSkinBitmap::TSkinBitmap(const unsigned char *pixels, int width, int height) : width_(width)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Rows from the top, as they are stored.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc_ || !bitmap_ || !bits) {
        if (bitmap_)
            DeleteObject(bitmap_);
        if (dc_)
            DeleteDC(dc_);
        throw Exception(u"The skin's pictures cannot be made");
    }
    // Copies exactly width × height 32-bit pixels. Load checks that the file's byte count matches
    // before it makes a picture.
    memcpy(bits, pixels, size_t(width) * size_t(height) * 4);
    // The bitmap stays selected into its own device context for its whole life, so Blend can read
    // from dc_. The destructor puts the previous object back before deleting both.
    previous_ = SelectObject(dc_, bitmap_);
}

TSkinBitmap::~TSkinBitmap()
{
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void TSkinBitmap::Blend(HDC dc, const RECT &from, const RECT &to) const
{
    if (to.right <= to.left || to.bottom <= to.top || from.right <= from.left || from.bottom <= from.top)
        return;
    // Source over, using the pixels' own alpha at full constant opacity, which is why the data
    // must be premultiplied.
    const BLENDFUNCTION blend {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, dc_, from.left, from.top,
               from.right - from.left, from.bottom - from.top, blend);
}

TSkinPicture::TSkinPicture(const unsigned char *pixels, int width, int height)
    : width_(width), height_(height), normal_(pixels, width, height)
{
}

void TSkinPicture::AddLarger(const unsigned char *pixels, int width, int height)
{
    larger_ = std::make_unique<TSkinBitmap>(pixels, width, height);
}

void TSkinPicture::Draw(HDC dc, const RECT &to) const
{
    Draw(dc, {0, 0, width_, height_}, to);
}

void TSkinPicture::Draw(HDC dc, const RECT &from, const RECT &to) const
{
    // Enlarged, the picture comes from the larger one; the part of it is then larger as well.
    if (larger_ && to.right - to.left > from.right - from.left) {
        // Load keeps a larger bitmap only if it is exactly twice each side, so ratio is 2. A part
        // {0, 0, 16, 16} is then read from {0, 0, 32, 32} of it.
        const int ratio = larger_->Width() / width_;
        larger_->Blend(dc, {from.left * ratio, from.top * ratio, from.right * ratio, from.bottom * ratio}, to);
        return;
    }
    normal_.Blend(dc, from, to);
}

TSkin::TSkin(TSkinDescription description, int dotsPerInch)
    : description_(std::move(description)), dotsPerInch_(dotsPerInch)
{
}

std::unique_ptr<TSkin> TSkin::Load(const String &folder, int dotsPerInch)
{
    const TEmbeddedSkinFile *text = FindEmbeddedSkinFile(folder + u"/skin.ini");
    if (!text)
        return nullptr;
    std::optional<TSkinDescription> description =
        TSkinDescription::Parse({reinterpret_cast<const char *>(text->data), text->size});
    if (!description)
        return nullptr;
    std::unique_ptr<TSkin> skin(new TSkin(std::move(*description), dotsPerInch));
    for (const std::string &name : skin->description_.Pictures()) {
        const TEmbeddedSkinFile *file = FindEmbeddedSkinFile(folder + u"/" + Utf8Decode(name));
        // A picture that is missing, empty, or whose byte count is not width × height × 4 fails
        // the whole skin. Every listed picture is therefore present once Load succeeds.
        if (!file || file->width <= 0 || file->height <= 0
            || file->size != size_t(file->width) * size_t(file->height) * 4)
            return nullptr;
        auto picture = std::make_unique<TSkinPicture>(file->data, file->width, file->height);
        const String largerName = Utf8Decode(name.substr(0, name.size() - 4)) + u"@2x.png";
        const TEmbeddedSkinFile *larger = FindEmbeddedSkinFile(folder + u"/" + largerName);
        // A larger picture with the wrong size or byte count is quietly left out, and the picture
        // then draws from its normal bitmap alone.
        if (larger && larger->width == 2 * file->width && larger->height == 2 * file->height
            && larger->size == size_t(larger->width) * size_t(larger->height) * 4)
            picture->AddLarger(larger->data, larger->width, larger->height);
        // A name listed twice keeps the last picture made for it.
        skin->pictures_[name] = std::move(picture);
    }
    return skin;
}

COLORREF TSkin::Colour(std::string_view part, std::string_view name) const
{
    return ColourRef(description_.Colour(part, name));
}

int TSkin::Size(std::string_view part, std::string_view name) const
{
    // For example, a size of 10 at 144 dots per inch gives MulDiv(10, 144, 96) = 15.
    return Scaled(description_.Number(part, name));
}

const TSkinPicture &TSkin::Picture(std::string_view part, std::string_view name) const
{
    // at throws std::out_of_range if the name is not among the pictures Load made.
    return *pictures_.at(description_.Picture(part, name));
}

COLORREF ColourRef(const TSkinColour &colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}
