#!/usr/bin/env python3
"""What scripts/release.sh writes, checked with the tools a distribution
and a school's IT use: the .deb with lintian (no error, no warning),
hardening-check on its program, appstreamcli and desktop-file-validate on
its metadata; the packaged program stripped with its debug information
beside it; the Windows program with ASLR, DEP and high-entropy addresses
and the version resource of the same version; the site as one archive;
SHA256SUMS over everything.
Usage: release_test.py DIST [PRESET...]  (the presets whose deliverables DIST holds)"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from harness.identity import read_identity
from harness.release import assert_hardened, assert_lintian_clean, project_version

DIST = sys.argv[1] if len(sys.argv) > 1 else "dist"
PRESETS = set(sys.argv[2:]) or {"default", "windows", "web"}
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

IDENTITY = read_identity()


def run(*command, check=True):
    return subprocess.run(command, check=check, capture_output=True, text=True, timeout=600)


VERSION = project_version()


def dist_file(name):
    return os.path.join(DIST, name)


@unittest.skipUnless("default" in PRESETS, "no Debian package built")
class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb = dist_file(f"half-adder_{VERSION}_amd64.deb")
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = cls.folder.name
        run("dpkg-deb", "--extract", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_lintian_finds_no_error_and_no_warning(self):
        assert_lintian_clean(self, self.deb)

    def test_the_program_is_hardened_as_far_as_hardening_check_can_tell(self):
        """hardening-check confirms five points from the program itself and
        cannot confirm the other two (harness.release says why). The landing
        pads themselves are checked below."""
        assert_hardened(self, os.path.join(self.root, "usr/lib/half-adder/project1"))

    def test_the_programs_own_functions_begin_with_a_landing_pad(self):
        """-fcf-protection: each of the program's own global functions (the core's and the
        toolkit's, by the symbols of its debug information), which may be called through
        a pointer, starts with endbr64. (GCC leaves it out of local functions that are
        only called directly.)"""
        program = os.path.join(self.root, "usr/lib/half-adder/project1")
        build_id = re.search(r"Build ID: ([0-9a-f]+)", run("readelf", "--notes", program).stdout).group(1)
        with zipfile.ZipFile(dist_file(f"half-adder-{VERSION}-linux-debug.zip")) as archive, \
                tempfile.TemporaryDirectory() as folder:
            debug = archive.extract(f"half-adder-{VERSION}-linux-debug/usr/lib/debug/.build-id/"
                                    f"{build_id[:2]}/{build_id[2:]}.debug", folder)
            symbols = run("nm", "--defined-only", debug).stdout
        functions = {int(address, 16) for address, kind, name in
                     (line.split(" ", 2) for line in symbols.splitlines() if line.count(" ") >= 2)
                     if kind == "T" and name.startswith(("_ZN4core", "_ZN7toolkit"))}
        self.assertGreater(len(functions), 20)
        text = re.search(r"\s\.text\s+PROGBITS\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)",
                         run("readelf", "--sections", "--wide", program).stdout)
        address, offset, size = (int(value, 16) for value in text.groups())
        with open(program, "rb") as file:
            code = file.read()[offset:offset + size]
        without = [hex(entry) for entry in sorted(functions)
                   if address <= entry < address + size and code[entry - address:entry - address + 4] != b"\xf3\x0f\x1e\xfa"]
        self.assertEqual(without, [], "functions that do not begin with endbr64")

    def test_the_program_is_stripped_and_gdb_finds_its_debug_information_by_build_id(self):
        program = os.path.join(self.root, "usr/lib/half-adder/project1")
        sections = run("readelf", "--sections", "--wide", program).stdout
        self.assertNotIn(".debug_info", sections)
        self.assertNotIn(".symtab", sections)
        build_id = re.search(r"Build ID: ([0-9a-f]+)", run("readelf", "--notes", program).stdout).group(1)
        top = f"half-adder-{VERSION}-linux-debug/"
        with zipfile.ZipFile(dist_file(f"half-adder-{VERSION}-linux-debug.zip")) as archive, \
                tempfile.TemporaryDirectory() as folder:
            name = f"usr/lib/debug/.build-id/{build_id[:2]}/{build_id[2:]}.debug"
            self.assertIn(top + name, archive.namelist())
            archive.extractall(folder)
            # As gdb looks for it: under its debug-file-directory (/usr/lib/debug), by the build id.
            gdb = ["gdb", "-nx", "-batch", "-iex", "set debuginfod enabled off", "-iex",
                   f"set debug-file-directory {os.path.join(folder, top, 'usr/lib/debug')}", "-ex", "info line main",
                   program]
            found = run(*gdb)
            self.assertRegex(found.stdout, r'Line \d+ of "\./src/program/project1\.cpp" starts at address',
                             found.stdout + found.stderr)

    def test_the_appstream_metadata_validates_pedantically_and_names_the_desktop_entry(self):
        metainfo = os.path.join(self.root, f"usr/share/metainfo/{IDENTITY['APPLICATION_ID']}.metainfo.xml")
        result = run("appstreamcli", "validate", "--pedantic", "--no-net", "--no-color", metainfo, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        issues = [line for line in result.stdout.splitlines() if re.match(r"[EWIP]: ", line)]
        self.assertEqual(issues, [], result.stdout)
        with open(metainfo, encoding="utf-8") as file:
            text = file.read()
        self.assertIn('<launchable type="desktop-id">project1.desktop</launchable>', text)
        self.assertIn(f'<release version="{VERSION}" ', text)
        self.assertTrue(os.path.isfile(os.path.join(self.root, "usr/share/applications/project1.desktop")))

    def test_the_desktop_entry_validates(self):
        result = run("desktop-file-validate", os.path.join(self.root, "usr/share/applications/project1.desktop"),
                     check=False)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_the_manual_page_formats_without_warnings_and_gives_the_exit_codes(self):
        page = os.path.join(self.root, "usr/share/man/man1/half-adder.1.gz")
        result = run("man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", page, check=False)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        text = re.sub(r".\x08", "", result.stdout)
        self.assertRegex(text, r"EXIT STATUS\s+0\s")
        self.assertRegex(text, r"\s217\s")

    def test_the_version_is_the_projects(self):
        self.assertEqual(run("dpkg-deb", "--field", self.deb, "Version").stdout.strip(), VERSION)


def version_resource_numbers(executable):
    """The file and product versions of an executable's VS_FIXEDFILEINFO, and
    its FileVersion and ProductVersion texts."""
    data = subprocess.run(["wrestool", "--extract", "--raw", "--type=16", "--name=1", executable],
                          check=True, capture_output=True).stdout
    at = data.index(struct.pack("<I", 0xFEEF04BD))
    _, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", data, at)
    numbers = lambda high, low: f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
    texts = {}
    for key in ("FileVersion", "ProductVersion"):
        start = data.index(key.encode("utf-16-le") + b"\0\0") + 2 * len(key) + 2
        start += (4 - start % 4) % 4
        end = data.index(b"\0\0", start)
        end += (end - start) % 2
        texts[key] = data[start:end].decode("utf-16-le")
    return numbers(file_ms, file_ls), numbers(product_ms, product_ls), texts


@unittest.skipUnless("windows" in PRESETS, "no Windows program built")
class WindowsProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        with zipfile.ZipFile(dist_file(f"half-adder-{VERSION}-windows.zip")) as archive:
            cls.names = archive.namelist()
            archive.extractall(cls.folder.name)
        cls.exe = os.path.join(cls.folder.name, f"half-adder-{VERSION}-windows", "project1.exe")
        cls.headers = run("x86_64-w64-mingw32-objdump", "-p", cls.exe).stdout

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_archive_holds_the_program_its_read_me_licence_and_notices(self):
        top = f"half-adder-{VERSION}-windows/"
        self.assertEqual(self.names, [top, top + "LICENSE.txt", top + "NOTICES.txt", top + "README.txt",
                                      top + "project1.exe"])
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as file:
            licence = file.read()
        with open(os.path.join(self.folder.name, top, "LICENSE.txt"), "rb") as file:
            self.assertEqual(file.read(), licence.replace("\n", "\r\n").encode())
        with open(os.path.join(self.folder.name, top, "NOTICES.txt"), "rb") as file:
            notices = file.read().decode("utf-8-sig")
        self.assertIn(licence.splitlines()[0], notices)
        self.assertIn("License: ZPL-2.1", notices)
        with open(os.path.join(self.folder.name, top, "README.txt"), "rb") as file:
            text = file.read()
        self.assertTrue(text.startswith(b"\xef\xbb\xbf"))
        self.assertNotRegex(text, rb"[^\r]\n")
        self.assertIn(VERSION.encode(), text)

    def test_keeps_aslr_dep_and_high_entropy_addresses(self):
        characteristics = self.headers.split("DllCharacteristics", 1)[1].split("SizeOfStackReserve", 1)[0]
        for flag in ("DYNAMIC_BASE", "NX_COMPAT", "HIGH_ENTROPY_VA"):
            with self.subTest(flag=flag):
                self.assertIn(flag, characteristics)

    def test_the_time_stamp_is_zero_in_the_program_and_its_debug_information(self):
        self.assertRegex(self.headers, r"Time/Date\s+Thu Jan  1 00:00:00 1970")
        with zipfile.ZipFile(dist_file(f"half-adder-{VERSION}-windows-debug.zip")) as archive, \
                tempfile.TemporaryDirectory() as folder:
            debug = archive.extract(f"half-adder-{VERSION}-windows-debug/project1.exe.debug", folder)
            self.assertRegex(run("x86_64-w64-mingw32-objdump", "-p", debug).stdout,
                             r"Time/Date\s+Thu Jan  1 00:00:00 1970")

    def test_the_version_resource_is_the_projects_version(self):
        file_version, product_version, texts = version_resource_numbers(self.exe)
        self.assertEqual((file_version, product_version), (VERSION + ".0", VERSION + ".0"))
        self.assertEqual(texts, {"FileVersion": VERSION + ".0", "ProductVersion": VERSION + ".0"})


@unittest.skipUnless("web" in PRESETS, "no site built")
class Site(unittest.TestCase):
    def test_the_archive_holds_the_whole_site_under_one_folder(self):
        with zipfile.ZipFile(dist_file(f"half-adder-{VERSION}-site.zip")) as archive:
            names = archive.namelist()
        top = f"half-adder-{VERSION}-site/"
        self.assertTrue(all(name.startswith(top) for name in names), names)
        for name in ("index.html", "service-worker.js", "manifest.webmanifest", "README.txt", "LICENSE.txt",
                     "NOTICES.txt"):
            self.assertIn(top + name, names)
        # The rest under names that carry their digests, the large ones gzipped beside.
        for pattern in (r"project1\.[0-9a-f]{16}\.js", r"project1\.[0-9a-f]{16}\.wasm(\.gz)?", r"page\.[0-9a-f]{16}\.js",
                        r"MAINICON/256\.[0-9a-f]{16}\.png", r"index\.html\.gz"):
            self.assertTrue([n for n in names if re.fullmatch(re.escape(top) + pattern, n)], pattern)

    def test_the_archive_carries_the_licence_the_notices_and_a_read_me_for_the_host(self):
        top = f"half-adder-{VERSION}-site/"
        with zipfile.ZipFile(dist_file(f"half-adder-{VERSION}-site.zip")) as archive:
            licence, notices, readme = (archive.read(top + name).decode("utf-8")
                                        for name in ("LICENSE.txt", "NOTICES.txt", "README.txt"))
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as file:
            self.assertEqual(licence, file.read())
        self.assertIn("system/lib/libc/musl/", notices)
        for words in ("application/wasm", "HTTPS", "at any path", ".gz", "LICENSE.txt", VERSION):
            self.assertIn(words, readme)


class Archives(unittest.TestCase):
    def test_sha256sums_lists_every_file_of_dist_with_its_sum(self):
        with open(dist_file("SHA256SUMS"), encoding="utf-8") as file:
            listed = dict(reversed(line.split("  ", 1)) for line in file.read().splitlines())
        self.assertEqual(sorted(listed), sorted(set(os.listdir(DIST)) - {"SHA256SUMS"}))
        for name, digest in listed.items():
            with open(dist_file(name), "rb") as file:
                self.assertEqual(hashlib.sha256(file.read()).hexdigest(), digest, name)

    def test_every_archive_carries_the_licence_and_every_archive_of_the_windows_program_its_notices(self):
        # What each archive holds of the program, and so what it owes beside it.
        owed = {f"half-adder-{VERSION}-linux-debug.zip": ["LICENSE"],
                f"half-adder-{VERSION}-windows.zip": ["LICENSE.txt", "NOTICES.txt"],
                f"half-adder-{VERSION}-windows-debug.zip": ["LICENSE.txt", "NOTICES.txt"],
                f"half-adder-{VERSION}-site.zip": ["LICENSE.txt", "NOTICES.txt"]}
        self.assertEqual(sorted(owed), sorted(name for name in os.listdir(DIST) if name.endswith(".zip")))
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as file:
            licence = file.read()
        for name, files in owed.items():
            with self.subTest(archive=name), zipfile.ZipFile(dist_file(name)) as archive:
                top = name[:-len(".zip")] + "/"
                for file in files:
                    self.assertIn(top + file, archive.namelist())
                self.assertEqual(archive.read(top + files[0]).replace(b"\r\n", b"\n"), licence)

    def test_zip_entries_are_sorted_dated_from_the_last_commit_and_carry_only_their_modes(self):
        epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or run("git", "-C", SOURCE, "log", "-1", "--format=%ct").stdout)
        date = tuple(time.gmtime(epoch)[:5])
        for name in sorted(os.listdir(DIST)):
            if not name.endswith(".zip"):
                continue
            with self.subTest(archive=name), zipfile.ZipFile(dist_file(name)) as archive:
                entries = archive.infolist()
                self.assertEqual([e.filename for e in entries], sorted(e.filename for e in entries))
                for entry in entries:
                    self.assertEqual(entry.date_time[:5], date, entry.filename)
                    self.assertEqual((entry.create_system, entry.extra), (3, b""), entry.filename)
                    self.assertIn(entry.external_attr >> 16, (0o40755, 0o100755, 0o100644), entry.filename)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
