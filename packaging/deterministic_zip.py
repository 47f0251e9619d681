#!/usr/bin/env python3
"""Writes a zip archive whose bytes depend only on the files' names and
contents: the entries in sorted order under one top folder, every entry
dated SOURCE_DATE_EPOCH (UTC), marked as made on Unix with the modes 0755
for folders and executables and 0644 for other files, and no owner, no
extra fields.
Usage: deterministic_zip.py ARCHIVE TOP_FOLDER SOURCE [SOURCE...]
A SOURCE is a folder, whose contents go under TOP_FOLDER, or a file, which
goes directly into it."""
import os
import sys
import time
import zipfile


def entries(sources):
    """(name in the archive, path on disk) for every file and folder."""
    found = []
    for source in sources:
        if os.path.isdir(source):
            for folder, folders, files in os.walk(source):
                relative = os.path.relpath(folder, source)
                for name in folders + files:
                    path = os.path.join(folder, name)
                    found.append((os.path.normpath(os.path.join(relative, name)), path))
        else:
            found.append((os.path.basename(source), source))
    names = [name for name, _ in found]
    duplicates = {name for name in names if names.count(name) > 1}
    if duplicates:
        sys.exit(f"deterministic_zip.py: the same name twice: {sorted(duplicates)}")
    return sorted(found)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    archive, top, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))  # else 1980-01-01, zip's first day
    date = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(archive + ".part", "w") as output:
        folder = zipfile.ZipInfo(top + "/", date)
        folder.create_system = 3
        folder.external_attr = (0o40755 << 16) | 0x10
        output.writestr(folder, b"")
        for name, path in entries(sources):
            info = zipfile.ZipInfo(f"{top}/{name}" + ("/" if os.path.isdir(path) else ""), date)
            info.create_system = 3
            if os.path.isdir(path):
                info.external_attr = (0o40755 << 16) | 0x10
                output.writestr(info, b"")
                continue
            executable = os.access(path, os.X_OK)
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as file:
                output.writestr(info, file.read(), compresslevel=9)
    os.replace(archive + ".part", archive)


if __name__ == "__main__":
    main()
