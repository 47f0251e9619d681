#!/usr/bin/env python3
"""Writes the notices that the libraries linked into a deliverable ask to
go with it in binary form, from what the link really took in, so that they
stay true when the toolchain changes.

  notices.py windows --map project1.map --debug project1.exe.debug --build BUILD_DIR --output NOTICES.txt
  notices.py web --trace project1.link-trace --build BUILD_DIR --output NOTICES.txt

windows: the linker's map names every archive member and object file that
the link took in; the Debian package of each is asked of dpkg. The sources
of MinGW-w64's run time that went in are the compile units of the debug
information (./mingw-w64-crt/gdtoa/strtodg.c, ...), matched against the
package's machine-readable copyright file.
web: wasm-ld's --trace names every archive member taken in; Emscripten
builds its system libraries from its sources under /usr/share/emscripten,
where each member's source is found (emscripten-sources.txt says where),
matched against the emscripten package's copyright file. Emscripten's
JavaScript run time is in the site too (project1.js).

Which licences ask for their notice in binary form is licences.txt; which
packages' run time asks none (GCC's: the GCC Runtime Library Exception) is
exempt-packages.txt. Anything linked that these cannot account for (a
package without a machine-readable copyright, a source that no Files
paragraph names, a licence not in the table) is an error that names it:
the notices are never silently short."""
import argparse
import collections
import fnmatch
import os
import re
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
EMSCRIPTEN = "/usr/share/emscripten"
TABLES = [HERE]  # where the tables are read (--tables)


class NoticeError(Exception):
    pass


def table(name):
    """The lines of one of the tables beside this script: (first column, the rest), comments left
    out; the columns are two spaces or more apart, so that a name may hold a space."""
    rows = []
    with open(os.path.join(TABLES[0], name), encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if line:
                first, _, rest = re.split(r"(\s{2,})", line, 1) + ["", ""] if not re.search(r"\s{2,}", line) else \
                    re.split(r"(\s{2,})", line, 1)
                rows.append((first, rest.strip()))
    return rows


def licence_policy():
    """{licence name: True if it asks for its notice in binary form}."""
    policy = {}
    for name, rest in table("licences.txt"):
        verdict = rest.split()[0] if rest else ""
        if verdict not in ("notice", "none"):
            raise NoticeError(f"licences.txt: {name}: the verdict is 'notice' or 'none', not {verdict!r}")
        policy[name] = verdict == "notice"
    return policy


class Copyright:
    """A machine-readable Debian copyright file (copyright-format 1.0)."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as file:
            text = file.read()
        if not text.startswith("Format: "):
            raise NoticeError(f"{path} is not a machine-readable copyright file")
        self.files = []      # (patterns, copyright, licence name, licence text), in order
        self.licences = {}   # licence name: text, from the standalone License paragraphs
        for paragraph in re.split(r"\n[ \t]*\n", text.strip()):
            fields = self.fields(paragraph)
            licence = fields.get("license", "")
            name, _, body = licence.partition("\n")
            name = name.strip()
            if "files" in fields:
                self.files.append((fields["files"].split(), fields.get("copyright", "").strip(), name, body))
            elif "license" in fields and body.strip():
                self.licences[name] = body

    @staticmethod
    def fields(paragraph):
        fields = {}
        key = None
        for line in paragraph.split("\n"):
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line
            elif ":" in line:
                key, _, value = line.partition(":")
                key = key.strip().lower()
                fields[key] = value.strip()
        return fields

    def top_folders(self):
        """The first folders that the Files paragraphs name (mingw-w64-crt, system, ...)."""
        return {pattern.split("/", 1)[0] for patterns, *_ in self.files for pattern in patterns if "/" in pattern}

    def paragraph_for(self, path):
        """The last Files paragraph that names the path (the format's rule), or None."""
        found = None
        for paragraph in self.files:
            if any(fnmatch.fnmatchcase(path, pattern) for pattern in paragraph[0]):
                found = paragraph
        return found

    def paragraph_for_bare_name(self, name):
        """For a source whose folder the debug information does not give (an
        assembler file): the last paragraph with a pattern naming the file
        itself, not a whole folder."""
        found = None
        for paragraph in self.files:
            for pattern in paragraph[0]:
                last = pattern.rsplit("/", 1)[-1]
                if last != "*" and fnmatch.fnmatchcase(name, last):
                    found = paragraph
        return found

    def licence_text(self, name, body):
        """The texts of a licence expression's licences: [(name, text)]."""
        if body.strip():
            return [(name, body)]
        texts = []
        for part in re.split(r"\s+(?:or|and)\s+", name):
            text = self.licences.get(name) or self.licences.get(part) or self.licences.get(
                re.sub(r"\s+with\s+.*$", "", part))
            if text is None:
                raise NoticeError(f"{self.path}: no text of the licence {part!r}")
            texts.append((part, text))
        return texts


def owes_notice(policy, expression, where):
    """Whether a licence expression asks for its notice in binary form: if any of its licences does."""
    parts = [part.strip() for part in re.split(r"\s+(?:or|and)\s+", expression)]
    unknown = [part for part in parts if part not in policy]
    if unknown:
        raise NoticeError(f"{where}: the licence {', '.join(unknown)} is not in packaging/notices/licences.txt; "
                          "read it and say there whether it asks for its notice in binary form")
    return any(policy[part] for part in parts)


def owning_packages(paths):
    """{path: Debian package} from dpkg, for files outside the build."""
    real = {path: os.path.realpath(path) for path in paths}
    if not real:
        return {}
    result = subprocess.run(["dpkg", "-S", *sorted(set(real.values()))], capture_output=True, text=True, timeout=120)
    owners = {}
    for line in result.stdout.splitlines():
        package, _, path = line.partition(": ")
        owners[path] = package.split(":")[0]
    missing = sorted(path for path in paths if real[path] not in owners)
    if missing:
        raise NoticeError("linked, but in no Debian package: " + ", ".join(missing))
    return {path: owners[real[path]] for path in paths}


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True,
                          check=True, timeout=60).stdout


def inside(path, folder):
    path = os.path.realpath(path)
    return path == folder or path.startswith(folder.rstrip("/") + "/")


class Notices:
    """What the notices file says: per package, the licences owed with their files."""

    def __init__(self):
        self.policy = licence_policy()
        self.exempt = dict(table("exempt-packages.txt"))
        self.owed = collections.OrderedDict()   # (package, copyright, licence) -> files
        self.free = collections.OrderedDict()   # the same, for licences that ask nothing
        self.texts = {}
        self.exempt_used = {}

    def add(self, package, copyright_file, source, paragraph):
        patterns, holders, licence, body = paragraph
        key = (package, holders, licence)
        owed = owes_notice(self.policy, licence, f"{copyright_file.path}, for {source}")
        (self.owed if owed else self.free).setdefault(key, []).append(source)
        self.texts[key] = copyright_file.licence_text(licence, body)

    def write(self, output, program, copyright_line, crlf):
        lines = [f"Notices for {program}", "", copyright_line, "",
                 *textwrap.wrap(f"{program} is the half adder, under the Expat licence (LICENSE.txt beside "
                                "it). Parts of the libraries below are compiled into it; their licences ask "
                                "that these notices go with it. The files named are those of each library's "
                                "sources that the build took in.", 72), ""]
        for (package, holders, licence), files in self.owed.items():
            lines += ["=" * 72, f"{package} {package_version(package)}: {licence}", "=" * 72, ""]
            lines += textwrap.wrap("Files: " + ", ".join(sorted(set(files))), 72, subsequent_indent="       ",
                                   break_on_hyphens=False) + [""]
            lines += ["Copyright: " + holders.replace("\n", "\n          "), ""]
            for name, text in self.texts[(package, holders, licence)]:
                lines += [f"License: {name}"]
                lines += ["" if line.strip() == "." else line[1:] if line.startswith(" ") else line
                          for line in text.strip("\n").split("\n")]
                lines += [""]
        if self.free:
            lines += ["=" * 72, "Also linked in, under licences that ask no notice:", "=" * 72, ""]
            for (package, holders, licence), files in self.free.items():
                lines += textwrap.wrap(f"{package} ({licence}): " + ", ".join(sorted(set(files))), 72,
                                       subsequent_indent="    ", break_on_hyphens=False)
            lines += [""]
        for package, reason in self.exempt_used.items():
            lines += textwrap.wrap(f"{package} {package_version(package)}: {reason}", 72, break_on_hyphens=False)
        text = "\n".join(lines).rstrip("\n") + "\n"
        if crlf:
            text = "\ufeff" + text.replace("\n", "\r\n")
        with open(output + ".part", "w", encoding="utf-8", newline="") as file:
            file.write(text)
        os.replace(output + ".part", output)


def linked_files_windows(map_path):
    """The archives whose members the link took in, and the object files it loaded."""
    archives, objects = set(), set()
    with open(map_path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    members = text.split("\n\n", 1)[1].split("\nDiscarded input sections", 1)[0] if text.startswith(
        "Archive member included") else ""
    for line in members.splitlines():
        if line and not line[0].isspace() and (match := re.match(r"(.+\.a)\((.+)\)$", line)):
            archives.add(match.group(1))
    for match in re.finditer(r"^LOAD (\S+)$", text, re.M):
        if not match.group(1).endswith(".a"):
            objects.add(match.group(1))
    return archives, objects


def compile_units(debug):
    """(name, comp_dir) of every compile unit of an executable's debug information."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "--dwarf=info", "--dwarf-depth=1", debug],
                          capture_output=True, text=True, check=True, timeout=300).stdout
    units = []
    for unit in dump.split("DW_TAG_compile_unit")[1:]:
        # "DW_AT_name : (indirect line string, offset: 0x199): ./src/program/project1.cpp"
        name = re.search(r"DW_AT_name\s*:\s*(?:\([^)]*\):\s*)?(.*)$", unit, re.M)
        folder = re.search(r"DW_AT_comp_dir\s*:\s*(?:\([^)]*\):\s*)?(.*)$", unit, re.M)
        if name:
            units.append((name.group(1).strip(), folder.group(1).strip() if folder else ""))
    return units


def windows(arguments, notices):
    build = os.path.realpath(arguments.build)
    archives, objects = linked_files_windows(arguments.map)
    outside = sorted(path for path in archives | objects if os.path.isabs(path) and not inside(path, build))
    packages = owning_packages(outside)
    copyrights = {}
    for path, package in sorted(packages.items()):
        if package in notices.exempt:
            notices.exempt_used[package] = notices.exempt[package]
            continue
        copyright_path = f"/usr/share/doc/{package}/copyright"
        copyrights.setdefault(package, Copyright(copyright_path))
    # Every package that the link took from is accounted for by its copyright
    # file: what the debug information names of its sources, and its Files: *
    # paragraph for what it does not name (the import libraries' members).
    for package, copyright_file in copyrights.items():
        catch_all = copyright_file.paragraph_for("any-file-of-" + package)
        if catch_all is not None:
            notices.add(package, copyright_file, "(what else of it the link took in)", catch_all)
    for name, folder in compile_units(arguments.debug):
        if folder == "build" or name.startswith("./src/"):
            continue  # the program's own (the build maps its folders to . and build)
        relative = os.path.normpath(name).lstrip("./") if not os.path.isabs(name) else name
        matched = False
        for package, copyright_file in copyrights.items():
            if "/" in relative and relative.split("/", 1)[0] in copyright_file.top_folders():
                paragraph = copyright_file.paragraph_for(relative)
            elif "/" not in relative:
                paragraph = copyright_file.paragraph_for_bare_name(relative)
            else:
                continue
            if paragraph is not None:
                notices.add(package, copyright_file, relative, paragraph)
                matched = True
                break
        if not matched:
            raise NoticeError(f"the debug information names {name} (in {folder}), which the copyright files of "
                              f"{', '.join(copyrights) or 'no package'} do not name")


def emscripten_source(archive, member, folders):
    """The source of an archive member of Emscripten's system libraries: the
    shallowest file of that stem under the library's folders."""
    stem = member.rsplit(".", 1)[0]
    for folder in folders:
        found = []
        for directory, _, files in os.walk(os.path.join(EMSCRIPTEN, folder)):
            for name in files:
                if name.rsplit(".", 1)[0] == stem and name.rsplit(".", 1)[-1] in ("c", "cpp", "cc", "S", "s"):
                    found.append(os.path.relpath(os.path.join(directory, name), EMSCRIPTEN))
        if found:
            return min(found, key=lambda path: (path.count("/"), path))
    raise NoticeError(f"no source of {os.path.basename(archive)}({member}) under {', '.join(folders)}")


def web(arguments, notices):
    build = os.path.realpath(arguments.build)
    sources = {name: rest.split() for name, rest in table("emscripten-sources.txt")}
    members = []
    with open(arguments.trace, encoding="utf-8", errors="replace") as file:
        for line in file:
            line = line.strip()
            if match := re.match(r"(.+\.a)\((.+)\)$", line):
                path = match.group(1)
                if os.path.isabs(path) and not inside(path, build):
                    members.append((path, match.group(2)))
            elif line.endswith((".o", ".obj")) and os.path.isabs(line) and not inside(line, build):
                raise NoticeError(f"the link took in {line}, whose sources this script cannot tell")
    if not members:
        raise NoticeError(f"{arguments.trace} names no archive member: was the link run with -Wl,--trace?")
    packages = owning_packages(sorted({path for path, _ in members}))
    copyright_file = None
    for path, member in members:
        package = packages[path]
        if package != "emscripten":
            raise NoticeError(f"{path} is of the package {package}, not Emscripten's")
        copyright_file = copyright_file or Copyright(f"/usr/share/doc/{package}/copyright")
        stem = os.path.basename(path)[:-2]
        library = max((name for name in sources if stem == name or stem.startswith(name + "-")), key=len, default=None)
        if library is None:
            raise NoticeError(f"{path}: emscripten-sources.txt does not say where the sources of {stem} are")
        source = emscripten_source(path, member, sources[library])
        paragraph = copyright_file.paragraph_for(source)
        if paragraph is None:
            raise NoticeError(f"{copyright_file.path} names no paragraph for {source}")
        notices.add(package, copyright_file, source, paragraph)
    # The JavaScript run time that Emscripten writes into project1.js.
    notices.add("emscripten", copyright_file, "src/*.js (the JavaScript run time in project1.js)",
                copyright_file.paragraph_for("src/library.js"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("kind", choices=("windows", "web"))
    parser.add_argument("--map")
    parser.add_argument("--debug")
    parser.add_argument("--trace")
    parser.add_argument("--build", required=True)
    parser.add_argument("--program", required=True, help="what the notices are of: project1.exe, the site")
    parser.add_argument("--tables", default=HERE, help="the folder of licences.txt and the other tables")
    parser.add_argument("--copyright", required=True, help="the program's copyright line (LICENSE's first)")
    parser.add_argument("--crlf", action="store_true", help="CR LF and a byte-order mark, for Notepad")
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()
    TABLES[0] = arguments.tables
    try:
        notices = Notices()
        (windows if arguments.kind == "windows" else web)(arguments, notices)
        notices.write(arguments.output, arguments.program, arguments.copyright, arguments.crlf)
    except (NoticeError, OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"notices.py: {error}")


if __name__ == "__main__":
    main()
