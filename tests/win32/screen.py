"""What the screen shows, read back for the tests of the skin: a part of the display grabbed with
ImageMagick's import, the skin's description and pictures read from the source folder, and
colours compared with the small tolerance that the display's rounding needs."""

import configparser
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SKIN = ROOT / "skin" / "parchment"
sys.path.insert(0, str(ROOT / "cmake"))
from embed_skin import png_pixels  # noqa: E402  (the build's own decoder of the skin's pictures)

# Gradients and blending round differently from one drawing engine to another.
TOLERANCE = 6


def description():
    """The skin's description: description()["Caption"]["Top"]."""
    parser = configparser.ConfigParser(interpolation=None, comment_prefixes=(";",), inline_comment_prefixes=None)
    parser.optionxform = str
    parser.read(SKIN / "skin.ini", encoding="utf-8")
    return parser


def colour(text):
    """(r, g, b, a) of "#rrggbb" or "#rrggbbaa"."""
    text = text.lstrip("#")
    channels = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
    return tuple(channels + [255] * (4 - len(channels)))


def skin_colour(part, name):
    return colour(description()[part][name])


def over(top, beneath):
    """The RGB that top (r, g, b, a) shows over the opaque colour beneath."""
    alpha = top[3] / 255
    return tuple(round(t * alpha + b * (1 - alpha)) for t, b in zip(top[:3], beneath[:3]))


def near(a, b, tolerance=TOLERANCE):
    return all(abs(x - y) <= tolerance for x, y in zip(a[:3], b[:3]))


def picture(name):
    """Width, height and the RGBA of each pixel of a picture of the skin, rows from the top."""
    width, height, rows = png_pixels((SKIN / name).read_bytes())
    pixels = [[tuple(row[x * 4:x * 4 + 4]) for x in range(width)] for row in rows]
    return width, height, pixels


class Shot:
    """The screen's pixels in a rectangle (x, y, width, height), in screen coordinates."""

    def __init__(self, rect):
        self.x, self.y, self.width, self.height = rect
        raw = subprocess.run(["import", "-silent", "-window", "root", "-crop",
                              "%dx%d+%d+%d" % (self.width, self.height, self.x, self.y), "+repage",
                              "-depth", "8", "rgb:-"], check=True, capture_output=True, timeout=60).stdout
        if len(raw) != self.width * self.height * 3:
            raise AssertionError("the display gave %d bytes for %r" % (len(raw), rect))
        self.raw = raw

    def pixel(self, x, y):
        """The RGB at screen point (x, y)."""
        i = ((y - self.y) * self.width + (x - self.x)) * 3
        return tuple(self.raw[i:i + 3])

    def save(self, path):
        """Keeps the shot as a PNG for a person to look at."""
        subprocess.run(["convert", "-size", "%dx%d" % (self.width, self.height), "-depth", "8", "rgb:-", str(path)],
                       input=self.raw, check=True, timeout=60)

    def shows_picture(self, name, left, top, beneath):
        """The share of the picture's opaque pixels that the screen shows at (left, top), each
        blended over the colour beneath it, at the picture's own size."""
        width, height, pixels = picture(name)
        opaque = matched = 0
        for y in range(height):
            for x in range(width):
                p = pixels[y][x]
                if p[3] < 200:
                    continue
                opaque += 1
                matched += near(self.pixel(left + x, top + y), over(p, beneath))
        return matched / opaque if opaque else 0.0
