#!/usr/bin/env python3
"""The Windows resources of project1: compiled with MinGW's windres, linked
into a tiny stub .exe, and read back with icoutils' wrestool.
Usage: windows_resources_test.py PROGRAM_SOURCE_FOLDER"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

SOURCE = sys.argv[1]
SIZES = [256, 128, 64, 48, 32, 16]


def run(*command, cwd=None):
    return subprocess.run(command, cwd=cwd, check=True, capture_output=True, timeout=60).stdout


class WindowsResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        work = cls.folder.name
        run("x86_64-w64-mingw32-windres", "--preprocessor=cpp", "--input", "project1.rc", "--output", os.path.join(work, "resources.o"),
            "--output-format", "coff", cwd=SOURCE)
        with open(os.path.join(work, "stub.s"), "w") as stub:
            stub.write(".globl _start\n_start:\n    ret\n")
        run("x86_64-w64-mingw32-as", "-o", os.path.join(work, "stub.o"), os.path.join(work, "stub.s"))
        cls.exe = os.path.join(work, "stub.exe")
        run("x86_64-w64-mingw32-ld", "--subsystem", "windows", "-e", "_start", "-o", cls.exe,
            os.path.join(work, "stub.o"), os.path.join(work, "resources.o"))
        cls.listing = run("wrestool", "--list", cls.exe).decode()

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def resource(self, kind, name):
        return run("wrestool", "--extract", "--raw", f"--type={kind}", f"--name={name}", self.exe)

    def test_lists_exactly_the_description_the_group_icon_its_six_images_and_the_manifest(self):
        entries = sorted(re.findall(r"--type=(\S+) --name=(\S+) --language=(\S+)", self.listing))
        expected = sorted([("10", "'TFORM1'", "0"), ("14", "'MAINICON'", "0"), ("24", "1", "0")] +
                          [("3", str(n), "0") for n in range(1, 7)])
        self.assertEqual(entries, expected, self.listing)

    def test_the_description_is_unit1_json_byte_for_byte(self):
        with open(os.path.join(SOURCE, "unit1.json"), "rb") as description:
            self.assertEqual(self.resource(10, "TFORM1"), description.read())

    def test_the_group_names_six_32_bit_images_largest_first(self):
        group = self.resource(14, "MAINICON")
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, 6))
        for index, size in enumerate(SIZES):
            width, height, colours, _, planes, bits, length, number = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
            with self.subTest(size=size):
                self.assertEqual((width, height), (size % 256, size % 256))
                self.assertEqual((colours, planes, bits, number), (0, 1, 32, index + 1))
                self.assertEqual(length, len(self.resource(3, number)))

    def test_the_largest_is_png_and_the_others_bitmaps_with_alpha(self):
        png = self.resource(3, 1)
        self.assertTrue(png.startswith(b"\x89PNG\r\n\x1a\n"))
        width, height, depth, colour_type = struct.unpack_from(">IIBB", png, 16)
        self.assertEqual((width, height, depth, colour_type), (256, 256, 8, 6))  # 8 bits a channel, RGBA
        for number, size in zip(range(2, 7), SIZES[1:]):
            header = self.resource(3, number)
            length, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", header)
            with self.subTest(size=size):
                self.assertEqual((length, width, height, planes, bits, compression), (40, size, 2 * size, 1, 32, 0))
                pixels = header[40:40 + size * size * 4]
                self.assertTrue(any(pixels[i] not in (0, 255) for i in range(3, len(pixels), 4)),
                                "the alpha channel carries no translucency")

    def test_the_manifest_asks_for_common_controls_6_and_no_elevation(self):
        text = self.resource(24, 1)
        self.assertTrue(text.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'))
        root = ElementTree.fromstring(text)
        v1, v3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
        self.assertEqual(root.tag, v1 + "assembly")
        self.assertEqual(root.get("manifestVersion"), "1.0")
        identity = root.find(v1 + "assemblyIdentity")
        self.assertEqual((identity.get("version"), identity.get("processorArchitecture"), identity.get("type")),
                         ("1.0.0.0", "*", "win32"))
        self.assertTrue(identity.get("name"))
        self.assertTrue(root.find(v1 + "description").text.strip())
        dependencies = root.findall(f"{v1}dependency/{v1}dependentAssembly/{v1}assemblyIdentity")
        self.assertEqual(len(dependencies), 1)
        self.assertEqual(dependencies[0].attrib, {
            "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
            "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"})
        level = root.find(f"{v3}trustInfo/{v3}security/{v3}requestedPrivileges/{v3}requestedExecutionLevel")
        self.assertEqual(level.attrib, {"level": "asInvoker", "uiAccess": "false"})

    def test_the_manifest_declares_per_monitor_dpi_awareness_version_2_and_the_older_element(self):
        """Windows reads each element only in its own namespace and ignores it
        silently in another: per monitor version 2 (Windows 10 1703 on), per
        monitor for Windows 8.1, and the system's DPI before that."""
        root = ElementTree.fromstring(self.resource(24, 1))
        v3 = "{urn:schemas-microsoft-com:asm.v3}"
        settings = root.findall(f"{v3}application/{v3}windowsSettings")
        self.assertEqual(len(settings), 1)
        aware = settings[0].findall("{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware")
        awareness = settings[0].findall("{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")
        self.assertEqual([element.text for element in aware], ["true/pm"])
        self.assertEqual([[value.strip() for value in element.text.split(",")] for element in awareness],
                         [["PerMonitorV2", "PerMonitor"]])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
