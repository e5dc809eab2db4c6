#!/usr/bin/env python3
"""The icon files in the repository are what app/icon/make_icons.py draws from the drawings,
and every image of the program icon shows the rendered drawing the right way up."""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

from icofile import read_ico, read_pixels

args = None


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names)


class IconFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, args.icon_dir)
        import make_icons
        cls.make_icons = make_icons
        with open(os.path.join(args.icon_dir, "Vintrel.ico"), "rb") as f:
            cls.ico = read_ico(f.read())

    def test_committed_files_are_what_the_script_draws(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(args.icon_dir, "make_icons.py"), out], check=True)
            generated = files_under(out)
            self.assertEqual(generated, sorted(["Vintrel.ico"] + ["png/Vintrel-%d.png" % s for s in self.make_icons.PNG_SIZES]))
            committed = [f for f in files_under(args.icon_dir) if f.endswith((".ico", ".png"))]
            self.assertEqual(committed, generated, "files the script no longer makes")
            for name in generated:
                self.assertTrue(filecmp.cmp(os.path.join(out, name), os.path.join(args.icon_dir, name), shallow=False),
                                "%s differs from what make_icons.py draws now: run it and commit the result" % name)

    def test_icon_images_show_the_rendered_drawing(self):
        for entry in self.ico:
            with self.subTest(size=entry.width, bits=entry.bit_count):
                png = os.path.join(args.icon_dir, "png", "Vintrel-%d.png" % entry.width)
                _, _, rendered = self.make_icons.read_png_rgba(png)
                rows, masks = read_pixels(entry.image)
                if entry.bit_count == 32:
                    self.assertEqual(rows, rendered)
                    self.assertEqual(masks, [[p[3] == 0 for p in row] for row in rendered])
                    self.assertTrue(any(0 < p[3] < 255 for row in rows for p in row), "edges are smoothed by alpha")
                    continue
                # 256 colours: a pixel is either drawn or not, and drawn ones keep their colour closely.
                self.assertEqual(masks, [[p[3] < 128 for p in row] for row in rendered])
                worst = 0
                for row, mask_row, rendered_row in zip(rows, masks, rendered):
                    for pixel, transparent, wanted in zip(row, mask_row, rendered_row):
                        if transparent:
                            self.assertEqual(pixel[:3], (0, 0, 0), "the background shows through unchanged")
                        else:
                            worst = max(worst, max(abs(pixel[k] - wanted[k]) for k in range(3)))
                self.assertLessEqual(worst, 8, "largest colour error of the 256-colour image")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--icon-dir", required=True)
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
