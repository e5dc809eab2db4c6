#!/usr/bin/env python3
"""Draws Vintrel's icons from the drawings beside this script.

Writes Vintrel.ico (the Windows program icon: 16, 24, 32 and 48 pixels at 256 colours,
then 16, 24, 32, 48 and 128 pixels with an alpha channel, all as bitmaps) and
png/Vintrel-N.png (the window icon and the Linux desktop icons). The 16-pixel images
come from Vintrel-16.svg, drawn on the pixel grid; every other size from Vintrel.svg.

Usage: make_icons.py [output-folder]   (default: the folder of this script)
Needs rsvg-convert (Debian package librsvg2-bin). The output depends only on the
drawings and the renderer, so the files in the repository can be checked against it.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ICO_IMAGES = [(16, 8), (24, 8), (32, 8), (48, 8), (16, 32), (24, 32), (32, 32), (48, 32), (128, 32)]
PNG_SIZES = [16, 24, 32, 48, 64, 128, 256]


def drawing_for(size):
    return os.path.join(HERE, "Vintrel-16.svg" if size == 16 else "Vintrel.svg")


def render(size, folder):
    """Renders the drawing for size into a PNG file in folder and returns its path."""
    path = os.path.join(folder, "Vintrel-%d.png" % size)
    subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--output", path,
                    drawing_for(size)], check=True)
    return path


def read_png_rgba(path):
    """Returns (width, height, rows) of an 8-bit RGBA PNG; each row holds (r, g, b, a) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError("%s is not 8-bit RGBA without interlacing" % path)
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            upper_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - upper_left
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - upper_left)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[x] = (line[x] + nearest) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return width, height, rows


def median_cut(counts, limit):
    """Reduces a {colour: count} table to at most limit colours, splitting the widest box at its median."""
    boxes = [sorted(counts.items())]
    while len(boxes) < limit:
        def spread(box):
            return max(max(c[0][i] for c in box) - min(c[0][i] for c in box) for i in range(3))
        splittable = [box for box in boxes if len(box) > 1]
        if not splittable:
            break
        box = max(splittable, key=spread)
        channel = max(range(3), key=lambda i: max(c[0][i] for c in box) - min(c[0][i] for c in box))
        box.sort(key=lambda c: (c[0][channel], c[0]))
        half, seen, cut = sum(c[1] for c in box) / 2, 0, 1
        for cut in range(1, len(box)):
            seen += box[cut - 1][1]
            if seen >= half:
                break
        boxes.remove(box)
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(c[1] for c in box)
        palette.append(tuple((sum(c[0][i] * c[1] for c in box) + total // 2) // total for i in range(3)))
    return palette


def mask_rows(rows, opaque):
    """The 1-bit AND mask, bottom row first: set where the background shows through."""
    width = len(rows[0])
    stride = (width + 31) // 32 * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            if not opaque(pixel):
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return out


def dib_header(size, bit_count, image_bytes):
    # The height counts the colour bitmap and the mask together.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, image_bytes, 0, 0, 0, 0)


def dib_32(rows):
    size = len(rows)
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask = mask_rows(rows, lambda p: p[3] > 0)
    return dib_header(size, 32, len(colour) + len(mask)) + colour + mask


def dib_8(rows):
    """256 colours: index 0 stays black for the transparent pixels, the other 255 are fitted to the image."""
    size = len(rows)
    opaque = lambda p: p[3] >= 128
    counts = {}
    for row in rows:
        for pixel in row:
            if opaque(pixel):
                counts[pixel[:3]] = counts.get(pixel[:3], 0) + 1
    palette = [(0, 0, 0)] + median_cut(counts, 255)
    palette += [(0, 0, 0)] * (256 - len(palette))
    nearest = {}
    for colour in counts:
        nearest[colour] = min(range(1, 256), key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))
    stride = (size + 3) // 4 * 4
    indices = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            if opaque(pixel):
                line[x] = nearest[pixel[:3]]
        indices += line
    mask = mask_rows(rows, opaque)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return dib_header(size, 8, len(indices) + len(mask)) + colours + indices + mask


def write_ico(path, images):
    """images: (size, bit count, DIB) in directory order."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bit_count, dib in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bit_count, len(dib), offset)
        offset += len(dib)
    with open(path, "wb") as f:
        f.write(directory + b"".join(dib for _, _, dib in images))


def main():
    out = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else HERE
    os.makedirs(os.path.join(out, "png"), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        pngs = {size: render(size, work) for size in sorted(set(PNG_SIZES) | {s for s, _ in ICO_IMAGES})}
        for size in PNG_SIZES:
            shutil.copyfile(pngs[size], os.path.join(out, "png", "Vintrel-%d.png" % size))
        images = []
        for size, bit_count in ICO_IMAGES:
            _, _, rows = read_png_rgba(pngs[size])
            images.append((size, bit_count, dib_8(rows) if bit_count == 8 else dib_32(rows)))
        write_ico(os.path.join(out, "Vintrel.ico"), images)


if __name__ == "__main__":
    main()
