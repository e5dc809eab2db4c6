#!/usr/bin/env python3
"""Reads every resource of the Windows program back, either from the resource script compiled
with windres (--windres, --rc) or from the linked executable (--exe), so that a link step that
drops or mangles them is caught: the version record, the manifest and the program icon with
its nine images."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from icofile import expected_dib_length, read_dib_header, read_ico
from peimage import read_pe_resources

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ENGLISH_US = 0x0409
ICON_IMAGES = [(16, 8), (24, 8), (32, 8), (48, 8), (16, 32), (24, 32), (32, 32), (48, 32), (128, 32)]
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"

args = None


def align4(n):
    return (n + 3) & ~3


def read_wide_string(data, pos):
    end = pos
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def read_name(data, pos):
    """A resource type or name: a number after 0xFFFF, or a zero-terminated UTF-16 string."""
    if struct.unpack_from("<H", data, pos)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    return read_wide_string(data, pos)


def read_res(data):
    """{(type, name): (language, data)} of a .res file, without its empty leading entry."""
    resources, pos = {}, 0
    while pos < len(data):
        data_size, header_size = struct.unpack_from("<II", data, pos)
        kind, p = read_name(data, pos + 8)
        name, p = read_name(data, p)
        language = struct.unpack_from("<H", data, align4(p) + 6)[0]
        body = data[pos + header_size:pos + header_size + data_size]
        if data_size:
            if (kind, name) in resources:
                raise ValueError("resource %r %r appears twice" % (kind, name))
            resources[(kind, name)] = (language, body)
        pos = align4(pos + header_size + data_size)
    return resources


def read_version_node(data, pos):
    """One node of a version record: (key, value bytes, is text, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, pos)
    key, p = read_wide_string(data, pos + 6)
    p = align4(p)
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[p:p + value_bytes]
    p = align4(p + value_bytes)
    children = []
    while p < pos + length:
        child, p = read_version_node(data, p)
        children.append(child)
        p = align4(p)
    return (key, value, value_type == 1, children), pos + length


def shape(element):
    """An element's name, attributes and children, for comparing a whole document."""
    return (element.tag, dict(element.attrib), [shape(child) for child in element])


class ExeResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if args.exe:
            with open(args.exe, "rb") as f:
                cls.resources = read_pe_resources(f.read())
        else:
            with tempfile.TemporaryDirectory() as work:
                res = os.path.join(work, "Project1.res")
                subprocess.run([args.windres, "--input", args.rc, "--output", res, "--output-format", "res"], check=True)
                with open(res, "rb") as f:
                    cls.resources = read_res(f.read())
        with open(args.ico, "rb") as f:
            cls.ico = read_ico(f.read())

    def resource(self, kind, name):
        self.assertIn((kind, name), self.resources)
        language, body = self.resources[(kind, name)]
        self.assertEqual(language, ENGLISH_US, "language of resource %r %r" % (kind, name))
        return body

    def test_holds_exactly_the_version_record_manifest_and_icon(self):
        expected = {(RT_VERSION, 1), (RT_MANIFEST, 1), (RT_GROUP_ICON, "MAINICON")}
        expected |= {(RT_ICON, i) for i in range(1, len(ICON_IMAGES) + 1)}
        self.assertEqual(set(self.resources), expected)
        for key in expected:
            self.resource(*key)

    def test_version_record_fixed_part(self):
        (key, value, _, _), _ = read_version_node(self.resource(RT_VERSION, 1), 0)
        self.assertEqual(key, "VS_VERSION_INFO")
        self.assertEqual(len(value), 52)
        fields = struct.unpack("<13I", value)
        self.assertEqual(fields[0], 0xFEEF04BD, "signature")
        self.assertEqual(fields[1], 0x00010000, "structure version")
        self.assertEqual(fields[2:4], (0x00010000, 0), "file version 1.0.0.0")
        self.assertEqual(fields[4:6], (0x00010000, 0), "product version 1.0.0.0")
        self.assertEqual(fields[6], 0x3F, "flags mask")
        self.assertEqual(fields[7], 0, "flags")
        self.assertEqual(fields[8], 0x4, "VOS__WINDOWS32")
        self.assertEqual(fields[9], 0x1, "VFT_APP")
        self.assertEqual(fields[10], 0, "subtype")
        self.assertEqual(fields[11:13], (0, 0), "file date")

    def test_version_record_strings_and_translation(self):
        (_, _, _, children), _ = read_version_node(self.resource(RT_VERSION, 1), 0)
        self.assertEqual([child[0] for child in children], ["StringFileInfo", "VarFileInfo"])
        string_file_info, var_file_info = children
        self.assertEqual([table[0] for table in string_file_info[3]], ["040904E4"])
        entries = []
        for key, value, is_text, grandchildren in string_file_info[3][0][3]:
            self.assertTrue(is_text, key)
            self.assertEqual(grandchildren, [], key)
            text = value.decode("utf-16-le")
            self.assertTrue(text.endswith("\0"), "%s ends with its terminator" % key)
            entries.append((key, text[:-1]))
        self.assertEqual(entries, [
            ("CompanyName", args.company_name),
            ("FileDescription", "Vintrel"),
            ("FileVersion", "1.0.0.0"),
            ("InternalName", args.internal_name),
            ("OriginalFilename", "Vintrel"),
            ("ProductName", "Vintrel"),
            ("ProductVersion", "1.0.0.0"),
        ])
        self.assertEqual([(var[0], var[1], var[2]) for var in var_file_info[3]],
                         [("Translation", struct.pack("<HH", 0x0409, 1252), False)])

    def test_manifest(self):
        body = self.resource(RT_MANIFEST, 1)
        with open(args.manifest, "rb") as f:
            self.assertEqual(body, f.read())
        self.assertTrue(body.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'))
        identity = {"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
                    "publicKeyToken": "6595b64144ccf1df", "language": "*", "processorArchitecture": "*"}
        execution_level = {"level": "asInvoker", "uiAccess": "false"}
        # Nothing more than these: no DPI setting and no list of supported systems.
        self.assertEqual(shape(ElementTree.fromstring(body)),
                         (ASM_V1 + "assembly", {"manifestVersion": "1.0"}, [
                             (ASM_V1 + "dependency", {}, [
                                 (ASM_V1 + "dependentAssembly", {}, [
                                     (ASM_V1 + "assemblyIdentity", identity, [])])]),
                             (ASM_V3 + "trustInfo", {}, [
                                 (ASM_V3 + "security", {}, [
                                     (ASM_V3 + "requestedPrivileges", {}, [
                                         (ASM_V3 + "requestedExecutionLevel", execution_level, [])])])])]))

    def test_icon_file_images(self):
        self.assertEqual([(e.width, e.bit_count) for e in self.ico], ICON_IMAGES)
        for entry in self.ico:
            with self.subTest(size=entry.width, bits=entry.bit_count):
                self.assertEqual((entry.height, entry.colour_count, entry.reserved, entry.planes),
                                 (entry.width, 0, 0, 1))
                header = read_dib_header(entry.image)
                self.assertEqual((header.header_size, header.width, header.height, header.planes),
                                 (40, entry.width, 2 * entry.width, 1))
                self.assertEqual((header.bit_count, header.compression), (entry.bit_count, 0))
                self.assertEqual(header.palette_entries, 256 if entry.bit_count == 8 else 0)
                self.assertEqual(len(entry.image), expected_dib_length(header))

    def test_icon_group_holds_the_icon_file(self):
        group = self.resource(RT_GROUP_ICON, "MAINICON")
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, len(self.ico)))
        for i, entry in enumerate(self.ico):
            with self.subTest(image=i):
                w, h, colours, res, planes, bits, length, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
                self.assertEqual((w or 256, h or 256, colours, res, planes, bits),
                                 (entry.width, entry.height, entry.colour_count, entry.reserved, entry.planes,
                                  entry.bit_count))
                image = self.resource(RT_ICON, image_id)
                self.assertEqual(length, len(image))
                self.assertEqual(image, entry.image)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", help="the linked program, instead of --windres and --rc")
    parser.add_argument("--windres")
    parser.add_argument("--rc")
    for option in ("--ico", "--manifest", "--company-name", "--internal-name"):
        parser.add_argument(option, required=True)
    args, rest = parser.parse_known_args()
    if not args.exe and not (args.windres and args.rc):
        parser.error("either --exe or both --windres and --rc")
    unittest.main(argv=[sys.argv[0]] + rest)
