"""The publisher's identity, packaging/identity, and the copyright notice,
the first line of LICENSE, for the tests of what names them (the packages,
the Windows resources, the installation)."""
import os
import re

from harness.program import ROOT

IDENTITY_FILE = os.path.join(ROOT, "packaging", "identity")
KEYS = ("PACKAGE", "MAINTAINER_NAME", "MAINTAINER_EMAIL", "HOMEPAGE", "APPLICATION_ID", "VENDOR")


def read_identity(path=IDENTITY_FILE):
    """{KEY: value} of every KEY=value line, and MAINTAINER ("NAME <EMAIL>");
    an unknown, missing or malformed line is an error that names it."""
    identity = {}
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file.read().splitlines(), 1):
            if not line or line.startswith("#"):
                continue
            match = re.fullmatch(r"([A-Z_]+)=([^ ].*)", line)
            if not match or match.group(1) not in KEYS:
                raise ValueError(f"{path}:{number}: not a line KEY=value of a known key: {line!r}")
            identity[match.group(1)] = match.group(2)
    missing = [key for key in KEYS if key not in identity]
    if missing:
        raise ValueError(f"{path}: no {', '.join(missing)}")
    identity["MAINTAINER"] = f"{identity['MAINTAINER_NAME']} <{identity['MAINTAINER_EMAIL']}>"
    return identity


def copyright_line(source=ROOT):
    """LICENSE's first line, "Copyright YEARS HOLDER"."""
    with open(os.path.join(source, "LICENSE"), encoding="utf-8") as file:
        return file.readline().rstrip("\n")
