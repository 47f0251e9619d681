"""What the tests of the deliverables share: the project's version, the
publisher's identity (packaging/identity) and the checks a distribution
makes of a Debian package (lintian, hardening-check)."""
import os
import re
import subprocess

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# What hardening-check confirms of a program built as the release builds it.
HARDENING = ("Position Independent Executable", "Stack protected", "Fortify Source functions",
             "Read-only relocations", "Immediate binding")


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as file:
        return re.search(r"^project\(half_adder VERSION ([0-9.]+) ", file.read(), re.M).group(1)


def identity():
    """packaging/identity as {KEY: value}."""
    with open(os.path.join(SOURCE, "packaging", "identity"), encoding="utf-8") as file:
        return dict(line.split("=", 1) for line in file.read().splitlines() if line and not line.startswith("#"))


def assert_lintian_clean(test, path):
    """lintian finds no error and no warning in a package, source package or .changes."""
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-level", ">=warning", path],
                            capture_output=True, text=True, timeout=900)
    tags = [line for line in result.stdout.splitlines() if re.match(r"[EW]: ", line)]
    test.assertEqual(tags, [], result.stdout + result.stderr)
    test.assertEqual(result.returncode, 0, result.stdout + result.stderr)


def assert_hardened(test, program):
    report = subprocess.run(["hardening-check", program], capture_output=True, text=True, timeout=300).stdout
    for point in HARDENING:
        with test.subTest(point=point):
            test.assertRegex(report, rf"\n {point}: yes\b", report)
