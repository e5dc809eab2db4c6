#!/usr/bin/env python3
"""cmake --install lays out the folder that users start from, CPack packs that folder into
one .tar.gz, and the program unpacked from it into an empty folder starts there: it shows
its window with the program icon and loads its engine plugin from its own folder.
Needs a display; the test script provides one."""

import argparse
import glob
import os
import re
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest

args = None
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def files_under(folder):
    return {os.path.relpath(os.path.join(root, name), folder)
            for root, _, names in os.walk(folder) for name in names}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def mapped_files(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return maps.read()


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


class Delivery(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        stories = [os.path.basename(p) for p in glob.glob(os.path.join(args.stories, "*.html"))
                   + glob.glob(os.path.join(args.stories, "*.css"))]
        share = ["share/applications/%s.desktop", "share/metainfo/%s.metainfo.xml",
                 "share/icons/hicolor/scalable/apps/%s.svg"]
        share += ["share/icons/hicolor/%dx%d/apps/%%s.png" % (size, size) for size in ICON_SIZES]
        cls.expected = ({"Vintrel", "vintrel-webengine.so"} | {"txt/" + name for name in stories}
                        | {path % args.app_id for path in share})

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def check_folder(self, root):
        self.assertEqual(files_under(root), self.expected)
        self.assertTrue(os.path.isdir(os.path.join(root, "txt")), "the stories' folder")
        self.assertTrue(os.stat(os.path.join(root, "Vintrel")).st_mode & stat.S_IXUSR, "the program is executable")
        for size in ICON_SIZES:
            icon = os.path.join(root, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, args.app_id))
            self.assertEqual(png_size(icon), (size, size), icon)

    def unpack(self):
        package_dir = os.path.join(self.work.name, "package")
        subprocess.run(["cpack", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"), "-B", package_dir],
                       check=True, stdout=subprocess.DEVNULL)
        archives = glob.glob(os.path.join(package_dir, "*.tar.gz"))
        self.assertEqual(len(archives), 1, archives)
        unpacked = os.path.join(self.work.name, "unpacked")
        os.mkdir(unpacked)
        subprocess.run(["tar", "-xzf", archives[0], "-C", unpacked], check=True)
        folders = os.listdir(unpacked)
        self.assertEqual(len(folders), 1, "the archive holds one folder: %s" % folders)
        self.assertTrue(folders[0].startswith("Vintrel-"), folders[0])
        return os.path.join(unpacked, folders[0])

    def test_install_lays_out_the_folder(self):
        prefix = os.path.join(self.work.name, "installed")
        subprocess.run(["cmake", "--install", args.build_dir, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        self.check_folder(prefix)

    def test_unpacked_archive_starts_with_its_icon_and_engine(self):
        folder = self.unpack()
        self.check_folder(folder)

        log_path = os.path.join(self.work.name, "program.log")
        log = open(log_path, "w")
        program = subprocess.Popen([os.path.join(folder, "Vintrel")], cwd=self.work.name,
                                   stdout=log, stderr=subprocess.STDOUT)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.pid),
                                    "--name", "^Vintrel"], capture_output=True, text=True, timeout=90)
            windows = found.stdout.split()
            self.assertTrue(windows, "no window")
            icon = subprocess.run(["xprop", "-len", "100000000", "-id", windows[0], "_NET_WM_ICON"],
                                  capture_output=True, text=True).stdout
            sizes = sorted({int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", icon) if w == h})
            self.assertEqual(sizes, ICON_SIZES)

            plugin = os.path.join(folder, "vintrel-webengine.so")
            self.assertTrue(wait_for(lambda: plugin in mapped_files(program.pid), 60),
                            "the engine plugin beside the program is loaded")
            self.assertIsNone(program.poll(), "the program is still running")
        except BaseException:
            with open(log_path) as output:
                print("The program's output:\n" + output.read(), file=sys.stderr)
            raise
        finally:
            program.terminate()
            program.wait(30)
            log.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for option in ("--build-dir", "--stories", "--app-id"):
        parser.add_argument(option, required=True)
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
