#!/usr/bin/env python3
"""The desktop entry and the AppStream metainfo pass their validators and name each other,
the program and its icon by one reverse-DNS id taken from the maker's domain."""

import argparse
import configparser
import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

args = None


def validate(command):
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, (result.stdout + result.stderr).strip()


class DesktopFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entry_path = os.path.join(args.folder, args.app_id + ".desktop")
        cls.metainfo_path = os.path.join(args.folder, args.app_id + ".metainfo.xml")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(cls.entry_path, encoding="utf-8")
        cls.entry = entry["Desktop Entry"]
        cls.metainfo = ElementTree.parse(cls.metainfo_path).getroot()

    def test_desktop_entry_is_valid(self):
        code, output = validate(["desktop-file-validate", self.entry_path])
        self.assertEqual((code, output), (0, ""))

    def test_metainfo_is_valid(self):
        # Strict: any warning or hint fails, except two that the maker's settings decide:
        # the placeholder domain .example is no known top-level domain, and the address may be http.
        code, output = validate(["appstreamcli", "validate", "--no-net", "--strict",
                                 "--override=cid-maybe-not-rdns=pedantic,url-not-secure=pedantic",
                                 self.metainfo_path])
        self.assertEqual(code, 0, output)

    def test_id_is_the_makers_domain_reversed(self):
        *domain, name = args.app_id.split(".")
        self.assertEqual(name, "Vintrel")
        self.assertGreaterEqual(len(domain), 2)
        self.assertTrue(("." + args.maker_host.lower()).endswith("." + ".".join(reversed(domain))), args.maker_host)

    def test_files_name_one_another(self):
        self.assertEqual(self.entry["Name"], "Vintrel")
        self.assertIn("Name[zh_CN]", self.entry)
        self.assertEqual(self.entry["Icon"], args.app_id)
        self.assertEqual(self.entry["Exec"], "Vintrel")
        self.assertEqual(self.metainfo.findtext("id"), args.app_id)
        self.assertEqual(self.metainfo.findtext("name"), "Vintrel")
        self.assertEqual(self.metainfo.findtext("launchable[@type='desktop-id']"), args.app_id + ".desktop")
        self.assertEqual(self.metainfo.findtext("provides/binary"), self.entry["Exec"])
        self.assertEqual([c.text for c in self.metainfo.iterfind("categories/category")],
                         [c for c in self.entry["Categories"].split(";") if c])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for option in ("--folder", "--app-id", "--maker-host"):
        parser.add_argument(option, required=True)
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
