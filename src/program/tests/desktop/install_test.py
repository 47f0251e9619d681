#!/usr/bin/env python3
"""cmake --install puts the program, the command half-adder that starts
it, its .desktop entry, the icons, the manual page, the AppStream metadata,
the copyright and the changelog in place, and CPack makes a .deb of them. Usage: install_test.py BUILD_FOLDER"""
import os
import subprocess
import sys
import tempfile
import unittest

from harness.identity import read_identity

BUILD = sys.argv[1]
SIZES = [256, 128, 64, 48, 32, 16]
IDENTITY = read_identity()
EXPECTED = (["bin/half-adder", "lib/half-adder/project1", "share/applications/project1.desktop",
             "share/man/man1/half-adder.1.gz", f"share/metainfo/{IDENTITY['APPLICATION_ID']}.metainfo.xml",
             f"share/doc/{IDENTITY['PACKAGE']}/copyright", f"share/doc/{IDENTITY['PACKAGE']}/changelog.gz"] +
            [f"share/icons/hicolor/{s}x{s}/apps/project1.png" for s in SIZES])


class Install(unittest.TestCase):
    def test_install_puts_the_program_the_entry_and_the_icons_in_place(self):
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, capture_output=True)
            for path in EXPECTED:
                self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
            for command in ("bin/half-adder", "lib/half-adder/project1"):
                self.assertTrue(os.access(os.path.join(prefix, command), os.X_OK), command)
            entry = open(os.path.join(prefix, "share/applications/project1.desktop"), encoding="utf-8").read()
            for line in ("Type=Application", "Exec=half-adder", "Icon=project1", "Name=Полусумматор"):
                self.assertIn(line + "\n", entry)
            # Without a display the program says so under its own name, project1, started by the command.
            environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            started = subprocess.run([os.path.join(prefix, "bin/half-adder")], env=environment, capture_output=True,
                                     text=True, timeout=30)
            self.assertEqual(started.returncode, 217, started.stderr)
            self.assertTrue(started.stderr.startswith("project1: cannot show the window: "), started.stderr)
            with open(os.path.join(prefix, "share/icons/hicolor/48x48/apps/project1.png"), "rb") as icon:
                header = icon.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(int.from_bytes(header[16:20], "big"), 48)

    def test_cpack_makes_a_deb_of_them(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", folder],
                           check=True, capture_output=True)
            packages = [name for name in os.listdir(folder) if name.endswith(".deb")]
            self.assertEqual(len(packages), 1, os.listdir(folder))
            deb = os.path.join(folder, packages[0])
            contents = subprocess.run(["dpkg-deb", "--contents", deb], check=True, capture_output=True, text=True).stdout
            for path in EXPECTED:
                self.assertIn("./usr/" + path, contents)
            depends = subprocess.run(["dpkg-deb", "--field", deb, "Depends"], check=True, capture_output=True,
                                     text=True).stdout
            self.assertIn("libqt6widgets6", depends)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
