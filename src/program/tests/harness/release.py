"""What the tests of the deliverables share: the project's version and the
checks a distribution makes of a Debian package and its program (lintian,
hardening-check). The publisher's identity is harness.identity's."""
import os
import re
import subprocess

from harness.program import ROOT

# What hardening-check confirms of a program built as the release builds it.
HARDENING = ("Position Independent Executable", "Stack protected", "Fortify Source functions",
             "Read-only relocations", "Immediate binding")
# What it cannot confirm from the program itself, and answers "no" or
# "unknown" (and exits 1) for: probes against stack clashes are emitted only
# for frames large enough to need them, and it finds none; control-flow
# protection it reads from the program's IBT/SHSTK property, which the
# linker keeps only when every object has it, and glibc's start-up objects
# (Scrt1.o, crti.o) lack it. (It answers so for /usr/bin/ls on Debian 12.)
UNCONFIRMED = {"Stack clash protection", "Control flow integrity"}


def project_version():
    """The version of CMakeLists.txt's project()."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as file:
        return re.search(r"^project\(half_adder VERSION ([0-9.]+) ", file.read(), re.M).group(1)


def assert_lintian_clean(test, path):
    """lintian finds no error and no warning in a package, source package or .changes."""
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-level", ">=warning", path],
                            capture_output=True, text=True, timeout=900)
    tags = [line for line in result.stdout.splitlines() if re.match(r"[EW]: ", line)]
    test.assertEqual(tags, [], result.stdout + result.stderr)
    test.assertEqual(result.returncode, 0, result.stdout + result.stderr)


def assert_hardened(test, program):
    """hardening-check confirms every point of HARDENING, and leaves no other
    unconfirmed than those of UNCONFIRMED."""
    result = subprocess.run(["hardening-check", program], capture_output=True, text=True, timeout=300)
    report = result.stdout
    for point in HARDENING:
        with test.subTest(point=point):
            test.assertRegex(report, rf"\n {point}: yes\b", report)
    unconfirmed = set(re.findall(r"\n ([^:\n]+): (?:no|unknown)\b", report))
    test.assertLessEqual(unconfirmed, UNCONFIRMED, report)
    test.assertEqual(result.returncode, 1 if unconfirmed else 0, report)
