#!/usr/bin/env python3
"""Reads which libraries the linked Windows program imports. It must start on any Windows
with nothing installed, so it imports only libraries of the system: the C++ run time is
linked in. And it imports only what its window needs to come up: OLE (for the browser
control) and the shell (for the links) load when first used, since loading them at start
held the window back."""

import argparse
import sys
import unittest

from peimage import read_pe_imports

# What the window needs: the kernel, windows and drawing, the common controls (tabs and the
# status bar), the skin's blending of its pictures and gradients (a small library of the
# system, on every Windows), the registry, and the C run time that ships with Windows.
AT_START = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msimg32.dll", "advapi32.dll", "msvcrt.dll"}

args = None


class ExeImports(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(args.exe, "rb") as f:
            cls.imports = {name.lower() for name in read_pe_imports(f.read())}

    def test_imports_only_what_the_window_needs_from_the_system(self):
        self.assertEqual(self.imports - AT_START, set(), "imported beyond the system libraries the window needs")

    def test_imports_the_controls_it_is_made_of(self):
        self.assertLessEqual({"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll"}, self.imports)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
