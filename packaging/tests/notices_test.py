#!/usr/bin/env python3
"""The notices written at build time (NOTICES.txt) against what the link
really took in, read here on its own: every source of a library that the
debug information (MinGW) or the link's trace (Emscripten) names is in the
notices, and each that owes a notice comes with its copyright and licence
text; and notices.py refuses what it cannot account for (a file of no
package, a licence its table lacks, a member without a source, a source no
paragraph names) instead of writing short notices.
Usage: notices_test.py windows NOTICES PROJECT1_EXE_DEBUG BUILD_DIR
       notices_test.py web NOTICES LINK_TRACE BUILD_DIR"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(SOURCE, "packaging", "notices", "notices.py")
KIND, NOTICES, LINKED, BUILD = (sys.argv[1:5] + [""] * 4)[:4]
TRACE_LIBRARY = "/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten/libc-optz.a"
EMSCRIPTEN_COPYRIGHT = "/usr/share/doc/emscripten/copyright"


def notices_text():
    with open(NOTICES, encoding="utf-8-sig") as file:
        return file.read().replace("\r\n", "\n")


def sections(text):
    """{(package, licence): section text} of the notices owed."""
    found = {}
    parts = re.split(r"^={72}\n(.+): (.+)\n={72}\n", text, flags=re.M)
    for index in range(1, len(parts) - 2, 3):
        found.setdefault((parts[index], parts[index + 1]), []).append(parts[index + 2])
    return found


def named_files(section):
    files = re.search(r"^Files: (.*?)\n\n", section, re.M | re.S).group(1)
    return {name.strip() for name in re.sub(r"\s+", " ", files).split(",")}


def run_tool(*arguments):
    return subprocess.run([sys.executable, TOOL, *arguments, "--build", BUILD or ".", "--program", "test",
                           "--copyright", "Copyright 2026 Test"], capture_output=True, text=True, timeout=300)


@unittest.skipUnless(KIND == "windows", "the MinGW build's notices")
class WindowsNotices(unittest.TestCase):
    def test_every_source_of_the_run_time_in_the_debug_information_is_in_the_notices(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "--dwarf=info", "--dwarf-depth=1", LINKED],
                              capture_output=True, text=True, check=True, timeout=300).stdout
        names = re.findall(r"DW_AT_name\s*:\s*(?:\([^)]*\):\s*)?(\S+)", dump)
        foreign = sorted({os.path.normpath(name) for name in names if not name.startswith("./src/")})
        self.assertTrue(any(name.startswith("mingw-w64-crt/gdtoa/") for name in foreign), foreign)
        text = re.sub(r"\s+", " ", notices_text())
        missing = [name for name in foreign if name not in text]
        self.assertEqual(missing, [], "linked, but not in NOTICES.txt")

    def test_each_notice_owed_carries_its_copyright_and_its_licence_text(self):
        owed = sections(notices_text())
        by_licence = {licence: bodies for (package, licence), bodies in owed.items()
                      if package.startswith("mingw-w64-x86-64-dev ")}
        # The licences of MinGW-w64's run time that ask for their notice and are linked.
        for licence, words in (("ZPL-2.1", "Redistributions in binary form must reproduce"),
                               ("Lucent", "LUCENT DISCLAIMS ALL WARRANTIES"),
                               ("David-Gay", "THE AUTHOR DISCLAIMS ALL WARRANTIES"),
                               ("expat", "Permission is hereby granted, free of charge")):
            with self.subTest(licence=licence):
                self.assertIn(licence, by_licence)
                [body] = by_licence[licence]
                self.assertRegex(body, r"\nCopyright: \S")
                self.assertIn(words, re.sub(r"\s+", " ", body))
        self.assertTrue(any(name.startswith("mingw-w64-crt/gdtoa/") for name in named_files(by_licence["Lucent"][0])))
        self.assertTrue(all(name.startswith("mingw-w64-libraries/winpthreads/")
                            for name in named_files(by_licence["expat"][0])))

    def test_gcc_run_time_is_named_with_its_exception(self):
        self.assertRegex(re.sub(r"\s+", " ", notices_text()), r"libstdc\+\+\)? is under GPL-3\+ with the GCC Runtime "
                                                               r"Library Exception")

    def test_the_notices_are_for_notepad(self):
        with open(NOTICES, "rb") as file:
            data = file.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        self.assertNotRegex(data, rb"[^\r]\n")


@unittest.skipUnless(KIND == "web", "the site's notices")
class WebNotices(unittest.TestCase):
    def test_every_member_of_emscripten_libraries_in_the_link_is_in_the_notices(self):
        with open(LINKED, encoding="utf-8") as file:
            members = re.findall(r"^(/usr/share/emscripten/\S+\.a)\((\S+)\.o\)$", file.read(), re.M)
        self.assertTrue(members, "the link's trace names no member of Emscripten's libraries")
        text = re.sub(r"\s+", " ", notices_text())
        named = set(re.findall(r"system/lib/\S+?\.(?:c|cpp|S|s)\b", text))
        missing = [f"{os.path.basename(archive)}({member}.o)" for archive, member in members
                   if not any(os.path.basename(name).rsplit(".", 1)[0] == member for name in named)]
        self.assertEqual(missing, [], "linked, but no source of it in NOTICES.txt")

    def test_musl_and_emscripten_notices_are_owed_with_their_text(self):
        owed = sections(notices_text())
        licences = {licence for (package, licence) in owed if package.startswith("emscripten ")}
        self.assertIn("Expat", licences)  # musl
        self.assertTrue(any(licence.startswith("Expat or NCSA") for licence in licences), licences)
        for (package, licence), bodies in owed.items():
            for body in bodies:
                with self.subTest(licence=licence):
                    self.assertRegex(body, r"\nCopyright: \S")
                    self.assertRegex(body, r"\nLicense: \S+\n\S")
        self.assertIn("src/*.js (the JavaScript run time in project1.js)", notices_text())


class Refusals(unittest.TestCase):
    """notices.py on made-up links: each thing it cannot account for stops it with an error naming it."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="notices-test-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def trace(self, *lines):
        path = os.path.join(self.folder, "trace")
        with open(path, "w", encoding="utf-8") as file:
            file.write("\n".join(lines) + "\n")
        return path

    def tables_without(self, licence):
        tables = os.path.join(self.folder, "tables")
        shutil.copytree(os.path.dirname(TOOL), tables)
        path = os.path.join(tables, "licences.txt")
        with open(path, encoding="utf-8") as file:
            lines = [line for line in file if not line.startswith(licence + " ")]
        with open(path, "w", encoding="utf-8") as file:
            file.writelines(lines)
        return tables

    @unittest.skipUnless(os.path.exists(TRACE_LIBRARY) and os.path.exists(EMSCRIPTEN_COPYRIGHT), "no Emscripten")
    def test_what_cannot_be_accounted_for_stops_the_notices(self):
        stray = os.path.join(self.folder, "libstray.a")
        open(stray, "w").close()
        cases = [  # (trace lines, extra arguments, what the error names)
            ([f"{stray}(stray.o)"], [], "in no Debian package"),
            ([f"{TRACE_LIBRARY}(no_such_member_anywhere.o)"], [], "no source of libc-optz.a(no_such_member_anywhere.o)"),
            ([f"{TRACE_LIBRARY}(strlen.o)"], ["--tables", self.tables_without("Expat")], "the licence Expat is not in"),
            (["src/program/CMakeFiles/project1.dir/project1.cpp.o"], [], "names no archive member"),
        ]
        for lines, extra, expected in cases:
            with self.subTest(expected=expected):
                output = os.path.join(self.folder, "NOTICES.txt")
                result = run_tool("web", "--trace", self.trace(*lines), "--output", output, *extra)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(expected, result.stderr)
                self.assertFalse(os.path.exists(output))

    @unittest.skipUnless(os.path.exists(TRACE_LIBRARY), "no Emscripten")
    def test_a_member_of_musl_gets_musl_notice(self):
        output = os.path.join(self.folder, "NOTICES.txt")
        result = run_tool("web", "--trace", self.trace(f"{TRACE_LIBRARY}(strlen.o)"), "--output", output)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(output, encoding="utf-8") as file:
            text = file.read()
        self.assertRegex(text, r": Expat\n={72}\n\nFiles: system/lib/libc/musl/src/string/strlen.c\n")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
