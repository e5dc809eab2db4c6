#!/usr/bin/env python3
"""Embeds a skin folder into the Windows program as C++ data: its description as text and each
of the PNG pictures it names (and their versions twice as large, <name>@2x.png) decoded into premultiplied 32-bit BGRA rows, top row first, as the system's
alpha blending takes them. The program then needs no picture decoder of the system's.

Usage: embed_skin.py SKIN-DIR RESOURCE-PATH OUT.cpp
The files are named RESOURCE-PATH/<file name>, the folder the stored layout names."""

import pathlib
import struct
import sys
import zlib


def png_pixels(data):
    """Width, height and RGBA rows of an 8-bit RGB or RGBA, non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA pictures without interlacing are embedded")
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line if channels == 4 else bytearray(
            b for i in range(width) for b in (*line[i * 3:i * 3 + 3], 255)))
        previous = line
    return width, height, rows


def premultiplied_bgra(rows):
    out = bytearray()
    for row in rows:
        for i in range(0, len(row), 4):
            r, g, b, a = row[i:i + 4]
            out += bytes(((b * a + 127) // 255, (g * a + 127) // 255, (r * a + 127) // 255, a))
    return out


def array(name, data):
    body = ",".join(str(b) for b in data)
    return f"const unsigned char {name}[] = {{{body}}};\n"


def main():
    folder, resource_path, out = pathlib.Path(sys.argv[1]), sys.argv[2].rstrip("/"), pathlib.Path(sys.argv[3])
    code = ["// Made by cmake/embed_skin.py from the skin folder; not edited by hand.\n",
            '#include "EmbeddedSkin.h"\n\nnamespace {\n\n']
    rows = []
    description = folder / "skin.ini"
    # The description and the pictures it names; nothing else of the folder.
    named = {line.split("=", 1)[1].strip() for line in description.read_text(encoding="utf-8").splitlines()
             if "=" in line and line.strip().endswith(".png")}
    # A picture drawn twice as large, where the folder has one, for screens of more dots per inch.
    larger = [name.replace(".png", "@2x.png") for name in sorted(named)]
    files = [description] + [folder / name for name in sorted(named)] + [folder / name for name in larger
                                                                          if (folder / name).exists()]
    for index, path in enumerate(files):
        data = path.read_bytes()
        if path.suffix == ".png":
            width, height, pixels = png_pixels(data)
            data = premultiplied_bgra(pixels)
        else:
            width = height = 0
        code.append(array(f"file{index}", data))
        rows.append(f'    {{u"{resource_path}/{path.name}", file{index}, sizeof file{index}, {width}, {height}}},\n')
    code.append("\n} // namespace\n\nconst TEmbeddedSkinFile EmbeddedSkinFiles[] = {\n")
    code += rows
    code.append("};\n\nconst size_t EmbeddedSkinFileCount = sizeof EmbeddedSkinFiles / sizeof EmbeddedSkinFiles[0];\n")
    out.write_text("".join(code), encoding="utf-8")


if __name__ == "__main__":
    main()
