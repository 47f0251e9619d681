#!/usr/bin/env python3
"""The Windows resources of project1: compiled with MinGW's windres, linked
into a tiny stub .exe, and read back with icoutils' wrestool.
The version resource carries the project's version, which the build writes
into project1_version.h in VERSION_HEADER_FOLDER.
Usage: windows_resources_test.py PROGRAM_SOURCE_FOLDER VERSION_HEADER_FOLDER VERSION"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from harness.identity import copyright_line, read_identity

SOURCE, VERSION_HEADERS, VERSION = sys.argv[1:4]
SIZES = [256, 128, 64, 48, 32, 16]

# Every resource as built: (type, name, language); all language-neutral but
# the version, which is Russian (0x0419 = 1049).
RESOURCES = sorted([("10", "'TFORM1'", "0"), ("14", "'MAINICON'", "0"), ("24", "1", "0"), ("16", "1", "1049")] +
                   [("3", str(n), "0") for n in range(1, 7)])
# The compatibility GUIDs of Windows 7, 8, 8.1 and 10 (which 11 shares).
SUPPORTED_OS = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}


def version_nodes(data, at=0):
    """A version resource's tree from `at`: (key, value, children), where the
    value is text for a text node and bytes for a binary one."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    offset = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    raw = data[offset:offset + size]
    value = raw.decode("utf-16-le").rstrip("\0") if kind == 1 else raw
    offset = (offset + size + 3) & ~3
    children = []
    while offset < end:
        child = version_nodes(data, offset)
        children.append(child[:3])
        offset = (child[3] + 3) & ~3
    return key, value, children, end


def run(*command, cwd=None):
    return subprocess.run(command, cwd=cwd, check=True, capture_output=True, timeout=60).stdout


class WindowsResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        work = cls.folder.name
        run("x86_64-w64-mingw32-windres", "--preprocessor=cpp", "--include-dir", VERSION_HEADERS, "--input", "project1.rc", "--output", os.path.join(work, "resources.o"),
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

    def test_lists_exactly_the_description_the_group_icon_its_six_images_the_manifest_and_the_version(self):
        entries = sorted(re.findall(r"--type=(\S+) --name=(\S+) --language=(\S+)", self.listing))
        self.assertEqual(entries, RESOURCES, self.listing)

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
    def test_the_manifest_lists_windows_7_to_11_as_supported(self):
        root = ElementTree.fromstring(self.resource(24, 1))
        compatibility = "{urn:schemas-microsoft-com:compatibility.v1}"
        found = root.findall(f"{compatibility}compatibility/{compatibility}application/{compatibility}supportedOS")
        self.assertEqual(sorted(entry.get("Id") for entry in found), sorted(SUPPORTED_OS))

    def test_the_version_names_the_program_the_projects_version_and_the_publisher_in_russian(self):
        key, fixed, children, _ = version_nodes(self.resource(16, 1))
        self.assertEqual(key, "VS_VERSION_INFO")
        signature, _, file_ms, file_ls, product_ms, product_ls, _, flags, system, kind = struct.unpack_from("<10I", fixed)
        self.assertEqual(signature, 0xFEEF04BD)
        major, minor, patch = (int(part) for part in VERSION.split("."))
        numbers = (major << 16 | minor, patch << 16)
        self.assertEqual((file_ms, file_ls, product_ms, product_ls), numbers + numbers)
        self.assertEqual((flags, system, kind), (0, 0x40004, 1))  # no flags, Windows NT, an application
        blocks = {key: block for key, _, block in children}
        [(language, _, strings)] = blocks["StringFileInfo"]
        self.assertEqual(language, "041904B0")  # Russian, UTF-16
        self.assertEqual({key: value for key, value, _ in strings}, {
            "FileDescription": "Полусумматор", "ProductName": "Полусумматор", "FileVersion": VERSION + ".0",
            "ProductVersion": VERSION + ".0", "OriginalFilename": "project1.exe", "InternalName": "project1",
            "CompanyName": read_identity()["VENDOR"], "LegalCopyright": copyright_line()})
        [(translation, value, _)] = blocks["VarFileInfo"]
        self.assertEqual((translation, struct.unpack("<HH", value)), ("Translation", (0x0419, 1200)))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
