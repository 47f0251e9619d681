#!/usr/bin/python3
"""The Debian source package that scripts/release.sh writes, taken as a
distribution takes it: unpacked from its .dsc and built with
`dpkg-buildpackage -us -uc` without network (unshare -n), then lintian on
the .changes (the source, the package and its debug package: no error, no
warning), the package's dependency on libc6 against what the program needs,
and the autopkgtest (debian/tests/control) with autopkgtest's null server,
which installs the packages on this machine: with the debug package
installed too, gdb finds the program's debug information by its build id;
purged, the packages leave nothing. The packaging names the publisher of
packaging/identity. Usage: debian_package_test.py DIST"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness.identity import read_identity
from harness.release import assert_hardened, assert_lintian_clean

DIST = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "dist")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKAGES = ("half-adder", "half-adder-dbgsym")


def run(*command, check=True, timeout=900, **options):
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, **options)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def control_fields(text):
    """The fields of a deb822 paragraph, continuation lines joined."""
    fields, name = {}, None
    for line in text.splitlines():
        if line[:1] in (" ", "\t") and name:
            fields[name] += "\n" + line.strip()
        elif ":" in line:
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


def glibc_needed(program):
    """The glibc version that a program needs: the highest GLIBC_x.y it
    names, and 2.36 for packed relative relocations (GLIBC_ABI_DT_RELR)."""
    names = re.findall(r"Name: (GLIBC_[A-Z0-9_.]+)", run("readelf", "--version-info", "--wide", program).stdout)
    versions = [tuple(int(n) for n in name[6:].split(".")) for name in names if re.fullmatch(r"GLIBC_[0-9.]+", name)]
    if "GLIBC_ABI_DT_RELR" in names:
        versions.append((2, 36))
    return max(versions)


def libc6_minimum(depends):
    found = re.findall(r"(?:^|, )libc6 \(>= ([0-9.]+)\)", depends)
    return max(tuple(int(n) for n in version.split(".")) for version in found) if found else None


def installed(package):
    result = run("dpkg-query", "-W", "-f", "${db:Status-Status}", package, check=False)
    return result.returncode == 0 and result.stdout not in ("", "not-installed", "config-files")


class Packaging(unittest.TestCase):
    """debian/ names the publisher that packaging/identity names."""

    def read(self, path):
        with open(os.path.join(SOURCE, path), encoding="utf-8") as file:
            return file.read()

    def test_the_source_paragraph_names_the_identitys_package_maintainer_and_home_page(self):
        who = read_identity()
        source = control_fields(self.read("debian/control").split("\n\n")[0])
        self.assertEqual((source["Source"], source["Maintainer"], source["Homepage"]),
                         (who["PACKAGE"], f"{who['MAINTAINER_NAME']} <{who['MAINTAINER_EMAIL']}>", who["HOMEPAGE"]))

    def test_the_changelog_is_signed_by_the_identitys_maintainer(self):
        who = read_identity()
        changelog = self.read("debian/changelog")
        self.assertTrue(changelog.startswith(who["PACKAGE"] + " ("), changelog.splitlines()[0])
        trailers = re.findall(r"^ -- (.*?)  ", changelog, re.M)
        self.assertTrue(trailers)
        self.assertEqual(set(trailers), {f"{who['MAINTAINER_NAME']} <{who['MAINTAINER_EMAIL']}>"})

    def test_the_copyright_is_the_upstream_one(self):
        self.assertEqual(self.read("debian/copyright"), self.read("packaging/copyright"))


class Build:
    """The source package of DIST unpacked and built, once for all tests."""
    done = None

    @classmethod
    def get(cls):
        if cls.done is None:
            cls.done = cls()
        return cls.done

    def __init__(self):
        [dsc] = glob.glob(os.path.join(DIST, "half-adder_*.dsc"))
        self.version = os.path.basename(dsc)[len("half-adder_"):-len(".dsc")]
        self.folder = tempfile.mkdtemp(prefix="half-adder-debian-")
        self.tree = os.path.join(self.folder, "half-adder")
        run("dpkg-source", "--extract", dsc, self.tree)
        jobs = min(4, int(os.environ.get("HALF_ADDER_TEST_JOBS") or os.cpu_count() or 1))
        # Dated as the release dates its deliverables: the last commit.
        epoch = os.environ.get("SOURCE_DATE_EPOCH") or run("git", "-C", SOURCE, "log", "-1", "--format=%ct").stdout.strip()
        environment = dict(os.environ, DEB_BUILD_OPTIONS=f"parallel={jobs}", SOURCE_DATE_EPOCH=epoch)
        # Without network; unprivileged, as root in a user namespace of its own.
        unshare = ["unshare", "--net"] + ([] if os.geteuid() == 0 else ["--map-root-user"])
        started = time.monotonic()
        self.result = run(*unshare, "--", "dpkg-buildpackage", "-us", "-uc", cwd=self.tree, env=environment,
                          timeout=1800, check=False)
        print(f"dpkg-buildpackage: {time.monotonic() - started:.0f} s", file=sys.stderr)
        self.changes = os.path.join(self.folder, f"half-adder_{self.version}_amd64.changes")
        self.deb = os.path.join(self.folder, f"half-adder_{self.version}_amd64.deb")
        self.dbgsym = os.path.join(self.folder, f"half-adder-dbgsym_{self.version}_amd64.deb")

    def check(self, test):
        test.assertEqual(self.result.returncode, 0, self.result.stdout[-6000:] + self.result.stderr[-4000:])


def tearDownModule():
    if Build.done is not None:
        shutil.rmtree(Build.done.folder)


class SourcePackage(unittest.TestCase):
    def setUp(self):
        self.build = Build.get()
        self.build.check(self)
        self.folder, self.version = self.build.folder, self.build.version
        self.changes, self.deb, self.dbgsym = self.build.changes, self.build.deb, self.build.dbgsym

    def test_builds_the_package_and_its_debug_package_from_the_packaging_of_these_sources(self):
        names = set(os.listdir(self.folder))
        for name in (os.path.basename(self.changes), os.path.basename(self.deb), os.path.basename(self.dbgsym)):
            self.assertIn(name, names)
        # The source package holds the packaging of these sources, as they are.
        def packaging(root):
            found = {}
            for folder, _, names in os.walk(os.path.join(root, "debian")):
                for name in names:
                    path = os.path.join(folder, name)
                    with open(path, "rb") as file:
                        found[os.path.relpath(path, root)] = (os.access(path, os.X_OK), file.read())
            return found
        unpacked = os.path.join(self.folder, "unpacked")
        run("dpkg-source", "--extract", os.path.join(DIST, f"half-adder_{self.version}.dsc"), unpacked)
        self.assertEqual(packaging(unpacked), packaging(SOURCE))

    def test_lintian_finds_no_error_and_no_warning_in_the_source_and_the_packages(self):
        for path in (self.changes, os.path.join(DIST, f"half-adder_{self.version}.dsc")):
            with self.subTest(path=os.path.basename(path)):
                assert_lintian_clean(self, path)

    def test_ships_the_files_of_the_releases_deb_and_the_debian_changelog(self):
        def files(deb):
            listing = run("dpkg-deb", "--contents", deb).stdout.splitlines()
            return {line.split()[5] for line in listing if not line.startswith("d")}
        [released] = glob.glob(os.path.join(DIST, "half-adder_*_amd64.deb"))
        self.assertEqual(files(self.deb) - files(released), {"./usr/share/doc/half-adder/changelog.Debian.gz",
                                                             "./usr/share/lintian/overrides/half-adder"})
        self.assertEqual(files(released) - files(self.deb), set())

    def test_the_dependency_on_libc6_is_what_the_program_needs(self):
        debs = [self.deb] + glob.glob(os.path.join(DIST, "half-adder_*_amd64.deb"))
        for deb in debs:
            with self.subTest(deb=os.path.basename(deb)), tempfile.TemporaryDirectory() as root:
                run("dpkg-deb", "--extract", deb, root)
                needed = glibc_needed(os.path.join(root, "usr/lib/half-adder/project1"))
                depends = run("dpkg-deb", "--field", deb, "Depends").stdout.strip()
                self.assertEqual(libc6_minimum(depends), needed, depends)

    def test_the_program_is_hardened_as_the_release_builds_it(self):
        with tempfile.TemporaryDirectory() as root:
            run("dpkg-deb", "--extract", self.deb, root)
            assert_hardened(self, os.path.join(root, "usr/lib/half-adder/project1"))

    def test_the_debug_package_holds_the_debug_information_where_gdb_looks(self):
        with tempfile.TemporaryDirectory() as root:
            run("dpkg-deb", "--extract", self.deb, root)
            build_id = re.search(r"Build ID: ([0-9a-f]+)",
                                 run("readelf", "--notes", os.path.join(root, "usr/lib/half-adder/project1")).stdout)[1]
        contents = run("dpkg-deb", "--contents", self.dbgsym).stdout
        self.assertIn(f"./usr/lib/debug/.build-id/{build_id[:2]}/{build_id[2:]}.debug", contents)


class InstalledPackage(unittest.TestCase):
    """The packages of SourcePackage's build, installed on this machine by
    the autopkgtest and purged afterwards."""

    @classmethod
    def setUpClass(cls):
        already = [package for package in PACKAGES if installed(package)]
        if already:
            raise AssertionError(f"installed on this machine already: {already}; the test installs and purges them")
        cls.build = Build.get()
        cls.build.check(cls())
        cls.files = run("dpkg-deb", "--contents", cls.build.deb).stdout
        started = time.monotonic()
        cls.autopkgtest = run("autopkgtest", "--output-dir", os.path.join(cls.build.folder, "autopkgtest"),
                              cls.build.deb, cls.build.tree + "/", "--", "null", check=False)
        print(f"autopkgtest: {time.monotonic() - started:.0f} s", file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        for package in reversed(PACKAGES):
            if installed(package):
                run("dpkg", "--purge", package)

    def test_1_the_autopkgtest_passes(self):
        self.assertEqual(self.autopkgtest.returncode, 0, self.autopkgtest.stdout[-6000:] + self.autopkgtest.stderr[-6000:])
        self.assertRegex(self.autopkgtest.stdout, r"\ncommand1 +PASS\b")

    def test_2_gdb_finds_the_debug_information_of_the_installed_program(self):
        self.assertTrue(installed("half-adder"))
        command = ["gdb", "-nx", "-batch", "-iex", "set debuginfod enabled off", "-ex", "info line main",
                   "/usr/lib/half-adder/project1"]
        line = r'Line \d+ of "\./src/program/project1\.cpp" starts at address'
        without = run(*command, check=False)
        self.assertNotRegex(without.stdout, line, "found without the debug package")
        run("dpkg", "--install", self.build.dbgsym)
        found = run(*command)
        self.assertRegex(found.stdout, line, found.stdout + found.stderr)

    def test_3_purged_the_packages_leave_nothing(self):
        paths = [line.split()[5][1:].rstrip("/") for line in self.files.splitlines()]
        files = [path for path in paths if path and not os.path.isdir(path)]
        for package in reversed(PACKAGES):
            if installed(package):
                run("dpkg", "--purge", package)
        left = [path for path in files + ["/usr/lib/half-adder", "/usr/share/doc/half-adder"] if os.path.lexists(path)]
        self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
