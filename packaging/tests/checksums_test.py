#!/usr/bin/env python3
"""SHA256SUMS is the same file whatever the locale: packaging/checksums.sh
run under C.UTF-8, en_US.UTF-8 and ru_RU.UTF-8 (generated with localedef
into the test's own folder) on files whose names those locales collate
differently; the names in the order of their bytes, each with its sum.
Usage: checksums_test.py"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(SOURCE, "packaging", "checksums.sh")
# Names that the locales put in different orders: "-" and "_" are ignored at
# first by en_US and ru_RU, case comes second, and Cyrillic after Latin.
NAMES = ["half-adder_1.0.0_amd64.deb", "half-adder-1.0.0-site.zip", "half-adder-1.0.0-windows.zip",
         "B.txt", "a.txt", "_z.txt", "ж.txt", "Z.txt"]
LOCALES = ("C.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8")


class Checksums(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="checksums-test-")
        cls.locales = os.path.join(cls.folder, "locales")
        os.mkdir(cls.locales)
        for name in LOCALES[1:]:
            language = name.split(".")[0]
            subprocess.run(["localedef", "--no-archive", "-i", language, "-f", "UTF-8",
                            os.path.join(cls.locales, name)], check=True, capture_output=True, timeout=300)
        cls.dist = os.path.join(cls.folder, "dist")
        os.mkdir(cls.dist)
        for index, name in enumerate(NAMES):
            with open(os.path.join(cls.dist, name), "wb") as file:
                file.write(f"file {index}\n".encode())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def environment(self, locale):
        return dict(os.environ, LOCPATH=self.locales, LC_ALL=locale, LANG=locale)

    def sums(self, locale):
        subprocess.run(["bash", SCRIPT, self.dist], env=self.environment(locale), check=True, timeout=60)
        with open(os.path.join(self.dist, "SHA256SUMS"), "rb") as file:
            return file.read()

    def test_the_locales_collate_the_names_differently(self):
        """Else the comparison below would show nothing."""
        orders = {}
        for locale in LOCALES:
            result = subprocess.run(["bash", "-c", "cd \"$1\" && printf '%s\\n' *", "-", self.dist],
                                    env=self.environment(locale), capture_output=True, text=True, check=True)
            self.assertNotIn("Cannot set", result.stderr)
            orders[locale] = result.stdout
        self.assertNotEqual(orders["C.UTF-8"], orders["en_US.UTF-8"])
        self.assertNotEqual(orders["C.UTF-8"], orders["ru_RU.UTF-8"])

    def test_sha256sums_is_the_same_under_each_locale_in_the_order_of_the_bytes(self):
        written = {locale: self.sums(locale) for locale in LOCALES}
        self.assertEqual(written["en_US.UTF-8"], written["C.UTF-8"])
        self.assertEqual(written["ru_RU.UTF-8"], written["C.UTF-8"])
        lines = written["C.UTF-8"].decode("utf-8").splitlines()
        names = [line.split("  ", 1)[1] for line in lines]
        self.assertEqual(names, sorted(NAMES, key=lambda name: name.encode()))
        for line in lines:
            digest, name = line.split("  ", 1)
            with open(os.path.join(self.dist, name), "rb") as file:
                self.assertEqual(hashlib.sha256(file.read()).hexdigest(), digest, name)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
