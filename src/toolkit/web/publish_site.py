#!/usr/bin/python3
"""Publishes a site built in STAGING into SITE, one version at a time:

    publish_site.py STAGING SITE PROGRAM
    publish_site.py --compress SITE

Every file but index.html and the manifest is written under a name that
carries its content's digest (page.js as page.0123456789abcdef.js,
MAINICON/16.png as MAINICON/16.0123456789abcdef.png), and index.html and the
manifest refer to those names; so a page, whatever a cache between it and
the server holds, always runs the files of its own version. The program's
script (PROGRAM.js) is told where its WebAssembly is (data-wasm). What SITE
held that this version does not have is removed (the service worker is
written afterwards, service_worker.cmake). The digests are of the
contents, so the same sources give the same site.

With --compress, each file of SITE that is text and large enough to gain
gets its gzipped copy beside it (NAME.gz, at the best level, with no name or
time in it, so that it too depends on the contents alone), which a server
sends to a browser that takes gzip (nginx: gzip_static; docs/hosting.md)."""
import gzip
import hashlib
import os
import re
import sys

DIGEST_LENGTH = 16
UNNAMED = ("index.html", "manifest.webmanifest")
# An attribute of the page or the manifest that names files of the site.
REFERENCE = re.compile(r'((?:src|href|srcset)="|"src": ")([^"]*)(")')


def digest_name(path, content):
    stem, extension = os.path.splitext(path)
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:DIGEST_LENGTH]}{extension}"


def renamed(text, names):
    """`text` with every file named in a reference given its digest name."""
    def one(match):
        words = [names.get(word, word) for word in match.group(2).split(" ")]
        return match.group(1) + " ".join(words) + match.group(3)
    return REFERENCE.sub(one, text)


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as file:
            if file.read() == content:
                return
    with open(path + ".new", "wb") as file:
        file.write(content)
    os.replace(path + ".new", path)


# What is worth sending gzipped: text and WebAssembly (the icons are
# compressed already), from this size on.
COMPRESSED = (".html", ".js", ".css", ".wasm", ".webmanifest")
COMPRESS_FROM = 1024


def compress(site):
    for folder, _, files in os.walk(site):
        for file in files:
            path = os.path.join(folder, file)
            if not file.endswith(COMPRESSED) or os.path.getsize(path) < COMPRESS_FROM:
                continue
            with open(path, "rb") as opened:
                write(path + ".gz", gzip.compress(opened.read(), compresslevel=9, mtime=0))


def main():
    if sys.argv[1:2] == ["--compress"] and len(sys.argv) == 3:
        compress(sys.argv[2])
        return
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    staging, site, program = sys.argv[1:]
    names = {}  # a file's name in the staging folder: its name in the site
    contents = {}
    for folder, _, files in os.walk(staging):
        for file in files:
            path = os.path.relpath(os.path.join(folder, file), staging).replace(os.sep, "/")
            with open(os.path.join(folder, file), "rb") as opened:
                contents[path] = opened.read()
            names[path] = path if path in UNNAMED else digest_name(path, contents[path])
    for path in UNNAMED:
        if path not in contents:
            raise SystemExit(f"publish_site.py: {staging} has no {path}")
    page = renamed(contents["index.html"].decode("utf-8"), names)
    script = f'src="{names[program + ".js"]}" data-program'
    if page.count(script) != 1:
        raise SystemExit(f"publish_site.py: index.html has not exactly one program script {program}.js")
    page = page.replace(script, f'{script}="{program}.js" data-wasm="{names[program + ".wasm"]}"')
    contents["index.html"] = page.encode("utf-8")
    contents["manifest.webmanifest"] = renamed(contents["manifest.webmanifest"].decode("utf-8"), names).encode("utf-8")

    published = {names[path] for path in contents}
    for path, content in contents.items():
        write(os.path.join(site, names[path]), content)
    # What an earlier version left, the worker aside (it is written next).
    for folder, _, files in os.walk(site, topdown=False):
        for file in files:
            path = os.path.relpath(os.path.join(folder, file), site).replace(os.sep, "/")
            if path not in published and path != "service-worker.js" and path.removesuffix(".gz") not in published:
                os.remove(os.path.join(folder, file))
        if folder != site and not os.listdir(folder):
            os.rmdir(folder)


if __name__ == "__main__":
    main()
