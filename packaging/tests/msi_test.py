#!/usr/bin/env python3
"""The installer for school IT, half-adder-VERSION.msi, under Wine in a
fresh prefix on a virtual desktop (harness.wine), as group policy runs
it: `msiexec /i … /qn` puts the program and the licence into Program Files,
the Start-menu shortcut with the icon and the entry in Programs and
Features with the version and the publisher (packaging/identity); the
installed program computes 1 and 0; a later version of the same upgrade
code replaces it; `msiexec /x … /qn` leaves no file and no registry key
behind. Usage: msi_test.py DIST WIN32_PROBE_EXE"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

from harness.identity import read_identity
from harness.program import ROOT, TITLE
from harness.release import project_version
from harness.wine import WineDesktop
from scenarios.runner import ScenarioRunner
from scenarios.table import INSTALLED
from scenarios.wine_driver import WineScenarioDriver

DIST, PROBE = (sys.argv[1:3] + ["dist", ""])[:2]


VERSION = project_version()
IDENTITY = read_identity()
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def msi_property(msi, name):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], check=True, capture_output=True,
                           text=True).stdout
    return dict(line.split("\t", 1) for line in table.splitlines()[3:] if "\t" in line)[name]


# The components' codes (half-adder.wxs).
with open(os.path.join(ROOT, "packaging", "windows", "half-adder.wxs"), encoding="utf-8") as wxs:
    COMPONENTS = ["{" + code + "}" for code in re.findall(r'<Component [^>]*Guid="([0-9A-F-]+)"', wxs.read())]


def packed(code):
    """A GUID as Windows Installer writes it into key names: each of the first
    three groups reversed, then each byte of the last two with its digits swapped."""
    groups = code.strip("{}").split("-")
    tail = "".join(groups[3:])
    return "".join(group[::-1] for group in groups[:3]) + "".join(tail[i + 1] + tail[i] for i in range(0, len(tail), 2))


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def tree(root):
    """Every file and folder under root, relative to it."""
    found = set()
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.msi = os.path.join(DIST, f"half-adder-{VERSION}.msi")
        cls.product_code = msi_property(cls.msi, "ProductCode")
        cls.desktop = WineDesktop(probe=PROBE)
        # Wine would mirror the Start-menu shortcut into this machine's own menus and icons.
        cls.desktop.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        cls.drive_c = os.path.join(cls.desktop.env["WINEPREFIX"], "drive_c")
        cls.folder = os.path.join(cls.drive_c, "Program Files", IDENTITY["PACKAGE"])
        # Windows puts a per-machine package's shortcuts into the common Start
        # menu; Wine 8 into the user's, whatever ALLUSERS says (the package's
        # tables are checked for it in test_the_package_is_per_machine_...).
        programs = os.path.join("Microsoft", "Windows", "Start Menu", "Programs", "Полусумматор.lnk")
        cls.shortcuts = [os.path.join(cls.drive_c, "ProgramData", programs),
                         os.path.join(cls.drive_c, "users", os.environ.get("USER") or "root", "AppData", "Roaming",
                                      programs)]

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def msiexec(self, *args):
        code, _ = self.desktop.wine("msiexec", *args, "/qn", timeout=300)
        self.assertEqual(code, 0, f"msiexec {' '.join(args)} ended with {code}")

    def registry(self, key, check=True):
        """The values under a key as {name: text} (reg export's UTF-16, exact
        where reg query's output would go through the console's code page);
        None for no key."""
        exported = os.path.join(self.desktop.folder, "key.reg")
        code, _ = self.desktop.wine("reg", "export", key, windows_path(exported), "/y")
        if code != 0:
            self.assertFalse(check, f"no key {key}")
            return None
        with open(exported, "rb") as file:
            text = file.read().decode("utf-16")
        return dict(re.findall(r'^"([^"]+)"=(.*?)\r?$', text, re.M))

    def snapshot(self):
        """The files of drive C:, the keys of the machine's and the user's
        software settings and their text (reg export)."""
        keys, texts = set(), []
        for root in (r"HKLM\Software", r"HKCU\Software"):
            exported = os.path.join(self.desktop.folder, "software.reg")
            code, _ = self.desktop.wine("reg", "export", root, windows_path(exported), "/y")
            self.assertEqual(code, 0, f"reg export {root}")
            with open(exported, "rb") as file:
                text = file.read().decode("utf-16")
            keys |= {line for line in text.splitlines() if line.startswith("[")}
            texts.append(text)
        return tree(self.drive_c), keys, "\n".join(texts)

    def test_the_package_is_per_machine_with_the_icon_in_programs_and_features_and_a_major_upgrade(self):
        def table(name):
            # msiinfo writes a table's binary columns as files under the current folder.
            with tempfile.TemporaryDirectory() as folder:
                lines = subprocess.run(["msiinfo", "export", os.path.abspath(self.msi), name], check=True,
                                       capture_output=True, text=True, cwd=folder).stdout.splitlines()[3:]
            return [line.split("\t") for line in lines if line]
        properties = {row[0]: row[1] for row in table("Property")}
        self.assertEqual((properties["ALLUSERS"], properties["ARPPRODUCTICON"], properties["Manufacturer"]),
                         ("1", "project1.ico", IDENTITY["VENDOR"]))
        self.assertEqual([row[0] for row in table("Icon")], ["project1.ico"])
        [shortcut] = table("Shortcut")
        self.assertEqual((shortcut[1], shortcut[4], shortcut[8]), ("ProgramMenuFolder", "[INSTALLDIR]project1.exe",
                                                                   "project1.ico"))
        upgrade_code = properties["UpgradeCode"]
        # Earlier versions are found and removed; a later one is only detected, and stops the installation.
        self.assertEqual(sorted((row[0], row[1], row[2], row[4], row[6]) for row in table("Upgrade")),
                         [(upgrade_code, "0.0.0", VERSION, "256", "WIX_UPGRADE_DETECTED"),
                          (upgrade_code, VERSION, "", "2", "WIX_DOWNGRADE_DETECTED")])
        self.assertIn("RemoveExistingProducts", [row[0] for row in table("InstallExecuteSequence")])

    def test_installs_runs_upgrades_and_uninstalls_without_a_trace(self):
        files_before, keys_before, _ = self.snapshot()

        self.msiexec("/i", windows_path(self.msi))
        with self.subTest("the files"):
            with open(os.path.join(self.folder, "LICENSE.txt"), "rb") as licence, \
                    open(os.path.join(ROOT, "LICENSE"), "rb") as source:
                self.assertEqual(licence.read(), source.read().replace(b"\n", b"\r\n"))
            # The notices the executable's run time owes, as the Windows zip carries them.
            with zipfile.ZipFile(os.path.join(DIST, f"half-adder-{VERSION}-windows.zip")) as archive, \
                    open(os.path.join(self.folder, "NOTICES.txt"), "rb") as notices:
                self.assertEqual(notices.read(), archive.read(f"half-adder-{VERSION}-windows/NOTICES.txt"))
            self.assertEqual(sorted(os.listdir(self.folder)), ["LICENSE.txt", "NOTICES.txt", "project1.exe"])
        with self.subTest("the shortcut"):
            found = [path for path in self.shortcuts if os.path.isfile(path)]
            self.assertEqual(len(found), 1, f"the shortcut is not in one of {self.shortcuts}")
            with open(found[0], "rb") as file:
                link = file.read()
            self.assertEqual(link[:4], b"L\0\0\0", "not a shell link")
            # The target (the link's local base path) and the icon, which the installer keeps in its cache.
            target = rf"C:\Program Files\{IDENTITY['PACKAGE']}\project1.exe"
            self.assertIn(target.encode() + b"\0", link)
            icon = rf"C:\windows\Installer\{self.product_code}\project1.ico"
            self.assertIn(icon.encode("utf-16-le"), link)
            with open(os.path.join(self.drive_c, "windows", "Installer", self.product_code, "project1.ico"), "rb") as file, \
                    open(os.path.join(ROOT, "src", "program", "icons", "project1.ico"), "rb") as source:
                self.assertEqual(file.read(), source.read())
        with self.subTest("Programs and Features"):
            entry = self.registry(rf"{UNINSTALL}\{self.product_code}")
            self.assertEqual((entry["DisplayName"], entry["DisplayVersion"], entry["Publisher"], entry["URLInfoAbout"]),
                             ('"Полусумматор"', f'"{VERSION}"', f'"{IDENTITY["VENDOR"]}"', f'"{IDENTITY["HOMEPAGE"]}"'))
            self.assertIn("UninstallString", entry)
        with self.subTest("the installed program computes 1 and 0"):
            driver = WineScenarioDriver(self.desktop, {"program": os.path.join(self.folder, "project1.exe")})
            ScenarioRunner(self, driver).run(INSTALLED)
            self.desktop.end_programs(TITLE)

        with self.subTest("a later version replaces it"), tempfile.TemporaryDirectory() as folder:
            later = os.path.join(folder, "half-adder-later.msi")
            version = VERSION.rsplit(".", 1)[0] + "." + str(int(VERSION.rsplit(".", 1)[1]) + 1)
            subprocess.run(["bash", os.path.join(ROOT, "packaging", "windows", "build_msi.sh"), version,
                            os.path.join(self.folder, "project1.exe"), os.path.join(self.folder, "NOTICES.txt"), later],
                           check=True, capture_output=True,
                           env=dict(os.environ, SOURCE_DATE_EPOCH=os.environ.get("SOURCE_DATE_EPOCH", "0")))
            later_code = msi_property(later, "ProductCode")
            self.assertNotEqual(later_code, self.product_code)
            self.msiexec("/i", windows_path(later))
            self.assertIsNone(self.registry(rf"{UNINSTALL}\{self.product_code}", check=False), "the earlier entry")
            self.assertEqual(self.registry(rf"{UNINSTALL}\{later_code}")["DisplayVersion"], f'"{version}"')
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "project1.exe")))
            self.msiexec("/x", windows_path(later))
            self.msiexec("/i", windows_path(self.msi))

        self.msiexec("/x", windows_path(self.msi))
        files_after, keys_after, settings = self.snapshot()
        self.assertIsNone(self.registry(rf"{UNINSTALL}\{self.product_code}", check=False))
        self.assertFalse(os.path.lexists(self.folder))
        self.assertFalse([path for path in self.shortcuts if os.path.lexists(path)])
        # Windows Installer's own cache folder, which Windows always has, stays (empty).
        self.assertEqual(os.listdir(os.path.join(self.drive_c, "windows", "Installer")), [])
        self.assertEqual(sorted(files_after - files_before - {os.path.join("windows", "Installer")}), [], "files left")
        # Windows Installer's own keys stay, as on Windows, where they are always there: the
        # empty containers that Wine makes at its first installation. Nothing names the
        # product, its upgrade code or its components, plainly or packed as the installer keeps them.
        installer = ("Installer", "Features", "Products", "UpgradeCodes", "Components", "UserData", "S-1-5-18")
        left = [key for key in keys_after - keys_before if key.rstrip("]").rsplit("\\", 1)[-1] not in installer]
        self.assertEqual(sorted(left), [], "registry keys left")
        codes = [self.product_code, msi_property(self.msi, "UpgradeCode")] + [row for row in COMPONENTS]
        for text in [IDENTITY["PACKAGE"], "Полусумматор", "project1"] + codes + [packed(code) for code in codes]:
            self.assertNotIn(text.lower(), settings.lower(), "left in the registry")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
