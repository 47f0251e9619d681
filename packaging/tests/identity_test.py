#!/usr/bin/env python3
"""The publisher's identity is written once, in packaging/identity, and the
copyright once, in LICENSE: no other file of the source tree repeats a value
of the identity, except the few that Debian's tools read as they are in the
tree (packaging/copyright, the changelogs, debian/control), and there only in
the lines this test checks against the identity. The copyright's years are
those of the history, from the first commit's year to the last one's.
Usage: identity_test.py"""
import os
import re
import subprocess
import sys
import unittest

from harness.identity import copyright_line, read_identity
from harness.program import ROOT as SOURCE

IDENTITY = read_identity()
# What a publisher sets; PACKAGE, the Debian package's name, is also the
# name of every deliverable's file and of the source package, and is not
# the publisher's.
PUBLISHER_KEYS = ("MAINTAINER_NAME", "MAINTAINER_EMAIL", "HOMEPAGE", "APPLICATION_ID", "VENDOR")
COPYRIGHT = copyright_line()
YEARS_AND_HOLDER = COPYRIGHT.removeprefix("Copyright ")
# Files that Debian's tools (dpkg-parsechangelog, dpkg-source, lintian) read
# as they stand in the tree, so they cannot be generated: each line of theirs
# that names the identity must be one of these, made from it.
CHECKED_COPIES = ("LICENSE", "packaging/copyright", "packaging/changelog",
                  "debian/control", "debian/changelog", "debian/copyright")
CHECKED_LINES = [re.escape(line) for line in (
    COPYRIGHT, "Copyright: " + YEARS_AND_HOLDER,
    "Upstream-Contact: " + IDENTITY["MAINTAINER"], "Source: " + IDENTITY["HOMEPAGE"],
    "Maintainer: " + IDENTITY["MAINTAINER"], "Homepage: " + IDENTITY["HOMEPAGE"])] + [
    # A changelog entry's trailer: " -- NAME <EMAIL>  DATE".
    re.escape(" -- " + IDENTITY["MAINTAINER"] + "  ") + r"[A-Z][a-z]{2}, [ 0-9]?[0-9] [A-Z][a-z]{2} [0-9]{4} "
    r"[0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}"]


def tree_files():
    """The source tree's files, committed or not, without the ignored ones."""
    listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, capture_output=True, timeout=60).stdout
    return sorted({name for name in listed.decode().split("\0") if name and os.path.isfile(os.path.join(SOURCE, name))})


def repeats(name, text):
    """The lines of a file that repeat a value of the identity, and are not
    lines of a checked copy made from it."""
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        values = [key for key in PUBLISHER_KEYS if IDENTITY[key] in line]
        if not values:
            continue
        if name in CHECKED_COPIES and any(re.fullmatch(pattern, line) for pattern in CHECKED_LINES):
            continue
        found.append(f"{name}:{number}: {', '.join(values)}: {line.strip()}")
    return found


def history_years():
    years = subprocess.run(["git", "-C", SOURCE, "log", "--format=%ad", "--date=format:%Y"],
                           check=True, capture_output=True, text=True, timeout=60).stdout.split()
    return min(years), max(years)


def expected_years():
    first, last = history_years()
    return first if first == last else f"{first}-{last}"


class OneIdentity(unittest.TestCase):
    def test_no_file_of_the_tree_repeats_a_value_of_the_identity(self):
        found = []
        for name in tree_files():
            if name == "packaging/identity":
                continue
            with open(os.path.join(SOURCE, name), "rb") as file:
                data = file.read()
            try:
                text = data.decode("utf-8")
            except UnicodeDecodeError:
                # A binary file: the values as bytes, in UTF-8 and in UTF-16.
                for key in PUBLISHER_KEYS:
                    for encoding in ("utf-8", "utf-16-le"):
                        if IDENTITY[key].encode(encoding) in data:
                            found.append(f"{name}: {key} ({encoding})")
                continue
            found += repeats(name, text)
        self.assertEqual(found, [], "\n".join(["Take these from packaging/identity:"] + found))

    def test_the_check_finds_a_repeated_value_and_passes_the_checked_lines(self):
        homepage, maintainer = IDENTITY["HOMEPAGE"], IDENTITY["MAINTAINER"]
        self.assertEqual(len(repeats("src/somewhere.cpp", f"x\nconst char* page = \"{homepage}\";\n")), 1)
        self.assertEqual(repeats("packaging/copyright", f"Source: {homepage}\nUpstream-Contact: {maintainer}\n"), [])
        # The same line in a file that is not a checked copy, or another line
        # in one that is, is a repeat.
        self.assertEqual(len(repeats("README.md", f"Source: {homepage}\n")), 1)
        self.assertEqual(len(repeats("packaging/copyright", f"Comment: see {homepage}\n")), 1)
        self.assertEqual(repeats("packaging/changelog", f" -- {maintainer}  Mon, 21 Dec 2026 22:00:00 +0000\n"), [])
        self.assertEqual(len(repeats("packaging/changelog", f" -- {maintainer}  yesterday\n")), 1)

    def test_packaging_copyright_names_the_identity_and_the_licence_of_license(self):
        with open(os.path.join(SOURCE, "packaging/copyright"), encoding="utf-8") as file:
            text = file.read()
        fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", text.split("\n\n", 1)[0], re.M))
        self.assertEqual((fields["Upstream-Name"], fields["Upstream-Contact"], fields["Source"]),
                         (IDENTITY["PACKAGE"], IDENTITY["MAINTAINER"], IDENTITY["HOMEPAGE"]))
        self.assertIn("\nFiles: *\nCopyright: " + YEARS_AND_HOLDER + "\nLicense: Expat\n", text)
        stanza = text.split("\nLicense: Expat\n")[-1]
        licence = "\n".join("" if line == " ." else line.removeprefix(" ") for line in stanza.rstrip("\n").split("\n"))
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as file:
            self.assertEqual(file.read(), COPYRIGHT + "\n\n" + licence + "\n")

    def test_the_changelog_names_the_package_and_its_maintainer(self):
        with open(os.path.join(SOURCE, "packaging/changelog"), encoding="utf-8") as file:
            text = file.read()
        headings = re.findall(r"^(\S+) \(", text, re.M)
        trailers = re.findall(r"^ -- (.*?)  ", text, re.M)
        self.assertTrue(headings and len(headings) == len(trailers), text)
        self.assertEqual(set(headings), {IDENTITY["PACKAGE"]})
        self.assertEqual(set(trailers), {IDENTITY["MAINTAINER"]})


@unittest.skipUnless(os.path.isdir(os.path.join(SOURCE, ".git")), "not a git checkout: no history to take the years from")
class CopyrightYears(unittest.TestCase):
    def test_license_gives_the_years_of_the_history(self):
        self.assertRegex(COPYRIGHT, r"^Copyright [0-9]{4}(-[0-9]{4})? \S")
        self.assertEqual(YEARS_AND_HOLDER.split(" ", 1)[0], expected_years(),
                         f"LICENSE: {COPYRIGHT!r}; the history runs {history_years()}")

    def test_packaging_copyright_gives_the_same_years_and_holder(self):
        with open(os.path.join(SOURCE, "packaging/copyright"), encoding="utf-8") as file:
            self.assertIn("\nCopyright: " + expected_years() + " " + YEARS_AND_HOLDER.split(" ", 1)[1] + "\n",
                          file.read())


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
