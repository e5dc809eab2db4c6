"""Reads Windows icons: the directory of an .ico file and the bitmap (DIB) of each image."""

import struct
from dataclasses import dataclass

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


@dataclass
class DibHeader:
    header_size: int
    width: int
    height: int
    planes: int
    bit_count: int
    compression: int
    image_size: int
    colours_used: int

    @property
    def palette_entries(self):
        if self.bit_count > 8:
            return 0
        return self.colours_used or 1 << self.bit_count


def read_dib_header(image):
    if image.startswith(PNG_SIGNATURE):
        raise ValueError("the image is stored as PNG, not as a bitmap")
    fields = struct.unpack_from("<IiiHHIIiiII", image)
    return DibHeader(*fields[:7], fields[9])


def stride(width, bit_count):
    return (width * bit_count + 31) // 32 * 4


def expected_dib_length(header):
    """Header, palette, colour bitmap and 1-bit mask of an icon image."""
    size = header.width
    return (header.header_size + 4 * header.palette_entries
            + stride(size, header.bit_count) * size + stride(size, 1) * size)


@dataclass
class IconEntry:
    width: int
    height: int
    colour_count: int
    reserved: int
    planes: int
    bit_count: int
    image: bytes


def read_ico(data):
    """The entries of an .ico file, in directory order; each carries its image's bytes."""
    reserved, kind, count = struct.unpack_from("<HHH", data)
    if (reserved, kind) != (0, 1):
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        w, h, colours, res, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if offset + length > len(data):
            raise ValueError("image %d lies beyond the end of the file" % i)
        entries.append(IconEntry(w or 256, h or 256, colours, res, planes, bits, data[offset:offset + length]))
    return entries


def read_pixels(image):
    """(rows of (r, g, b, a) from the top, mask rows from the top) of a 8- or 32-bit icon image."""
    header = read_dib_header(image)
    size = header.width
    pos = header.header_size
    palette = [image[pos + 4 * i:pos + 4 * i + 3] for i in range(header.palette_entries)]
    pos += 4 * header.palette_entries
    colour_stride, mask_stride = stride(size, header.bit_count), stride(size, 1)
    mask_start = pos + colour_stride * size
    rows, masks = [], []
    for y in range(size):
        line = image[pos + colour_stride * y:pos + colour_stride * (y + 1)]
        if header.bit_count == 32:
            rows.append([(b[2], b[1], b[0], b[3]) for b in (line[4 * x:4 * x + 4] for x in range(size))])
        else:
            rows.append([(palette[i][2], palette[i][1], palette[i][0], 255) for i in line[:size]])
        mask_line = image[mask_start + mask_stride * y:mask_start + mask_stride * (y + 1)]
        masks.append([bool(mask_line[x // 8] & (0x80 >> (x % 8))) for x in range(size)])
    # Bitmaps are stored bottom row first.
    return rows[::-1], masks[::-1]
