#!/usr/bin/env python3
"""The Windows executables as built: a GUI program that imports only DLLs
that every Windows has, carries its real resources (the description TFORM1,
the icon MAINICON, the manifest, the version) and stays small: project1.exe
is stripped, at most a mebibyte, with its debug information in a file beside
it that the executable links to.
Usage: windows_executable_test.py PROJECT1_EXE STARTUP_FAILURE_EXE PROGRAM_SOURCE_FOLDER"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zlib

PROJECT1, STARTUP_FAILURE, SOURCE = (sys.argv[1:4] + ["", "", ""])[:3]
# Windows's own DLLs; anything of the compiler's run time (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll) would have to be shipped beside the .exe.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "shell32.dll",
               "advapi32.dll", "ole32.dll", "uxtheme.dll"}
MEBIBYTE = 1 << 20


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, timeout=60).stdout


class WindowsExecutable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = run("x86_64-w64-mingw32-objdump", "-p", PROJECT1).decode()

    def resource(self, executable, kind, name):
        return run("wrestool", "--extract", "--raw", f"--type={kind}", f"--name={name}", executable)

    def test_imports_only_system_dlls(self):
        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.headers)}
        self.assertTrue({"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll"} <= imports, imports)
        self.assertLessEqual(imports - {n for n in imports if n.startswith("api-ms-win-crt-")}, SYSTEM_DLLS)

    def test_is_a_gui_program_for_x86_64(self):
        self.assertRegex(self.headers, r"Subsystem\s+00000002\s+\(Windows GUI\)")
        self.assertIn("file format pei-x86-64", self.headers)

    def test_carries_the_description_the_icon_and_the_manifest(self):
        cases = [(PROJECT1, "unit1.json"), (STARTUP_FAILURE, os.path.join("tests", "broken_unit1.json"))]
        for executable, description in cases:
            with self.subTest(executable=os.path.basename(executable)):
                listing = run("wrestool", "--list", executable).decode()
                entries = sorted(re.findall(r"--type=(\S+) --name=(\S+) --language=(\S+)", listing))
                expected = [("10", "'TFORM1'", "0"), ("14", "'MAINICON'", "0"), ("24", "1", "0"), ("16", "1", "1049")]
                expected += [("3", str(n), "0") for n in range(1, 7)]
                self.assertEqual(entries, sorted(expected), listing)
                with open(os.path.join(SOURCE, description), "rb") as stored:
                    self.assertEqual(self.resource(executable, 10, "TFORM1"), stored.read())
                with open(os.path.join(SOURCE, "project1.manifest"), "rb") as manifest:
                    self.assertEqual(self.resource(executable, 24, 1), manifest.read())

    def sections(self, executable):
        return set(re.findall(r"^\s*\d+\s+(\S+)", run("x86_64-w64-mingw32-objdump", "-h", executable).decode(), re.M))

    def test_is_stripped_and_at_most_a_mebibyte(self):
        size = os.path.getsize(PROJECT1)
        print(f"project1.exe: {size} bytes, its debug information {os.path.getsize(PROJECT1 + '.debug')} bytes",
              file=sys.stderr)
        self.assertLessEqual(size, MEBIBYTE)
        sections = self.sections(PROJECT1)
        self.assertIn(".text", sections)
        self.assertFalse({s for s in sections if s.startswith(".debug")}, sections)
        self.assertIn("no symbols", run("x86_64-w64-mingw32-objdump", "-t", PROJECT1).decode())

    def test_links_to_its_debug_information_beside_it(self):
        # .gnu_debuglink: the file's name, zero-padded to four bytes, then the CRC-32 of that file.
        with tempfile.TemporaryDirectory() as folder:
            dumped = os.path.join(folder, "debuglink")
            run("x86_64-w64-mingw32-objcopy", "--dump-section", f".gnu_debuglink={dumped}", PROJECT1,
                os.path.join(folder, "copy.exe"))
            with open(dumped, "rb") as file:
                link = file.read()
        name = link[:link.index(b"\0")].decode()
        self.assertEqual(name, "project1.exe.debug")
        debug = os.path.join(os.path.dirname(PROJECT1), name)
        with open(debug, "rb") as file:
            self.assertEqual(int.from_bytes(link[-4:], "little"), zlib.crc32(file.read()))
        self.assertTrue({".debug_info", ".debug_line"} <= self.sections(debug), self.sections(debug))

if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
