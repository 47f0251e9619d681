#!/usr/bin/env python3
"""DLL planting, under Wine on Xvfb: DLLs named as the system libraries that
project1 loads when it needs them (uxtheme, oleacc, oleaut32, usp10, imm32,
ole32) are put beside project1.exe, as anyone could on a network share or a
USB stick, and Wine is told to prefer a DLL it finds over its own
(WINEDLLOVERRIDES NAME=n,b), as Windows does for these.

- A program that loads them by bare name (bare_name_loader.exe) from that
  folder gets the planted ones: the planting works.
- project1.exe, made to load each (its edits' theme, a Hebrew text for the
  complex scripts, a screen reader's questions for COM and the accessible
  objects), asks for each in the system folder only and gets the system's,
  as Wine's trace of its loads shows (+module: each search with its
  folders and the module it found). Wine's own libraries search on their
  own: before the program's code runs (with the program's folder first),
  and for their imports and delayed imports (no folders given); what they
  load from the folder is theirs, and a search of the program's own that
  then finds the module already loaded is not held against it. imm32 is
  not planted for project1: Wine's comctl32 imports it, and Wine's user32
  calls into it and ends at the first function the planted one lacks.

Usage: windows_dll_planting_test.py PROJECT1_EXE WIN32_PROBE_EXE PLANTED_DLL BARE_NAME_LOADER_EXE"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness.program import MAIN_TITLE, TITLE
from harness.wait import wait_until
from harness.wine import WineDesktopTestCase

PROJECT1, PROBE, PLANTED, LOADER = (sys.argv[1:5] + [""] * 4)[:4]
LIBRARIES = ("uxtheme.dll", "oleacc.dll", "oleaut32.dll", "usp10.dll", "imm32.dll", "ole32.dll")
SETTINGS = {
    "WINEDLLOVERRIDES": "mscoree,mshtml=;" + ",".join(name[:-4] for name in LIBRARIES) + "=n,b",
    # Each trace line carries the process (+pid); loaddll names every module
    # loaded and from where, module the folders searched for each.
    "WINEDEBUG": "+pid,+loaddll,+module",
}
# Imported by Wine's own libraries, and called by them.
WINE_IMPORTED = ("imm32.dll",)
HEBREW = "שלום"  # a complex script: the edit lays it out with Uniscribe (usp10)
# Generous: each load happens within a second of what asks for it.
LOAD_TIMEOUT = 60


SYSTEM_FOLDER = "C:\\windows\\system32\\"


class Trace:
    """The Wine trace of one process, read from the standard error that the
    process (and Wine's processes it started) wrote."""

    def __init__(self, path, executable):
        with open(path, encoding="utf-8", errors="replace") as file:
            lines = file.read().splitlines()
        name = re.escape(os.path.basename(executable))
        pids = {match.group(1) for line in lines
                if (match := re.match(rf"([0-9a-f]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L\"[^\"]*\\\\{name}\"", line))}
        self.lines = [line for line in lines if line.split(":", 1)[0] in pids]

    def searches(self):
        """Each search for a library, in order: (thread, name, folders or None where none
        were given, the path of the module it found or loaded)."""
        found = []
        open_searches = {}
        for line in self.lines:
            thread = line.split(":", 2)[1]
            if match := re.search(r'load_dll looking for L"([^"]+)" in (?:L"([^"]*)"|\(null\))', line):
                folders = match.group(2).replace("\\\\", "\\") if match.group(2) is not None else None
                open_searches[thread] = [match.group(1).lower(), folders]
            elif thread in open_searches and (
                    match := re.search(r'load_dll Found L"([^"]+)" for|get_load_order looking for L"([^"]+)"', line)):
                name, folders = open_searches.pop(thread)
                found.append((thread, name, folders, (match.group(1) or match.group(2)).replace("\\\\", "\\")))
        return found

    def searched_system_folder_only(self, name):
        """Whether the process asked for the library with the system folder as its one folder."""
        return any(found == name and folders == SYSTEM_FOLDER for _, found, folders, _ in self.searches())


class DllPlanting(WineDesktopTestCase):
    DESKTOP = {"probe": PROBE}

    @classmethod
    def prepare(cls):
        cls.folder = tempfile.mkdtemp(prefix="planted-", dir=cls.desktop.folder)
        for name in LIBRARIES:
            shutil.copy(PLANTED, os.path.join(cls.folder, name))
        for executable in (PROJECT1, LOADER):
            shutil.copy(executable, cls.folder)
        cls.windows_folder = "Z:" + cls.folder.replace("/", "\\")

    def setUp(self):
        self.remove_markers()

    def tearDown(self):
        self.remove_markers()

    def remove_markers(self):
        for name in LIBRARIES:
            marker = os.path.join(self.folder, name + ".loaded")
            if os.path.exists(marker):
                os.remove(marker)

    def planted_path(self, name):
        return self.windows_folder + "\\" + name

    def ran(self, name):
        return os.path.exists(os.path.join(self.folder, name + ".loaded"))

    def start(self, executable, log, *args):
        """Starts an executable of the folder there, with the settings, its standard error in `log`."""
        environment = dict(self.desktop.env, **SETTINGS)
        with open(log, "wb") as output:
            return subprocess.Popen(["wine", os.path.join(self.folder, os.path.basename(executable)), *args],
                                    cwd=self.folder, env=environment, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=output)

    def end(self, process):
        if process.poll() is None:
            process.kill()
        process.communicate(timeout=30)

    def wait_trace(self, log, executable, done, what):
        """The trace once `done(trace)` holds; fails after LOAD_TIMEOUT saying what was awaited
        (`what`, or what `what(trace)` says of the last trace)."""
        return wait_until(lambda: (lambda trace: trace if done(trace) else None)(Trace(log, executable)),
                          LOAD_TIMEOUT, lambda _: what(Trace(log, executable)) if callable(what) else what,
                          interval=0.2)

    def test_a_program_that_loads_by_bare_name_gets_the_planted_libraries(self):
        log = os.path.join(self.desktop.folder, "loader.log")
        process = self.start(LOADER, log, *LIBRARIES)
        output, _ = process.communicate(timeout=60)
        got = dict(line.split(" ", 1) for line in output.decode("utf-8").splitlines() if " " in line)
        self.assertEqual(got, {name: self.planted_path(name) for name in LIBRARIES}, output)
        self.assertEqual([name for name in LIBRARIES if not self.ran(name)], [])

    def test_project1_loads_each_library_from_the_system_folder_and_never_the_planted_one(self):
        planted = [name for name in LIBRARIES if name not in WINE_IMPORTED]
        for name in WINE_IMPORTED:
            os.remove(os.path.join(self.folder, name))
        try:
            log = os.path.join(self.desktop.folder, "project1.log")
            process = self.start(PROJECT1, log)
            try:
                try:
                    main = self.desktop.wait_window(MAIN_TITLE)
                except AssertionError as error:
                    # A program that took a planted DLL for the system's may never show its window.
                    taken = sorted({(name, path) for _, name, _, path in Trace(log, PROJECT1).searches()
                                    if name in planted and path.lower().startswith(self.windows_folder.lower())})
                    self.fail(f"{error}; the planted libraries it loaded: {taken}")
                self.desktop.xdotool("windowactivate", "--sync", main)
                self.desktop.paste(HEBREW)  # into Edit1, which has the focus
                self.desktop.probe("--accessible", "--title", TITLE)  # a screen reader's questions
                missing = lambda trace: [name for name in planted if not trace.searched_system_folder_only(name)]
                self.wait_trace(log, PROJECT1, lambda trace: not missing(trace),
                                lambda trace: "project1 to ask the system folder for " + ", ".join(missing(trace)))
            finally:
                self.end(process)
            searches = Trace(log, PROJECT1).searches()
        finally:
            for name in WINE_IMPORTED:
                shutil.copy(PLANTED, os.path.join(self.folder, name))
        folder = self.windows_folder.lower() + "\\"
        # Once the program's first search for one of them has asked the system folder
        # only, no search for one of them given folders asks the program's folder.
        first = next(index for index, (_, name, folders, _) in enumerate(searches)
                     if name in LIBRARIES and folders == SYSTEM_FOLDER)
        later = [(name, folders) for _, name, folders, _ in searches[first:]
                 if name in LIBRARIES and folders is not None and folder[:-1] in folders.lower().split(";")]
        self.assertEqual(later, [])
        # What Wine's imports and delayed imports took from the folder.
        wine_own = {name for _, name, folders, path in searches if folders is None and path.lower().startswith(folder)}
        checked = []
        for name in planted:
            got = {path.lower() for _, found, folders, path in searches if found == name and folders == SYSTEM_FOLDER}
            with self.subTest(library=name):
                if name in wine_own:
                    continue  # the planted one, already loaded by Wine's own
                self.assertEqual(got, {SYSTEM_FOLDER.lower() + name}, f"project1's search for {name} found these")
                checked.append(name)
        # uxtheme, the one every start loads, is always among those checked.
        self.assertIn("uxtheme.dll", checked, f"Wine's own libraries took {sorted(wine_own)} from the folder")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
