#!/usr/bin/env python3
"""A scripted session with the program built with AddressSanitizer: a
calculation, a rejected text answered with OK, then the window closed.
LeakSanitizer's report at the end must name no leak allocated by our code.
Usage: leak_session_test.py PROJECT1 SOURCE_FOLDER"""
import os
import re
import subprocess
import sys
import unittest

from harness.desktop import Desktop
from harness.program import BOX_TITLE, MAIN_TITLE

PROJECT1, SOURCE = sys.argv[1], os.path.realpath(sys.argv[2])


def leaks(report):
    """Each leak of the report as (headline, frames)."""
    found = []
    for block in re.split(r"\n(?=(?:Direct|Indirect) leak of )", report):
        if re.match(r"(Direct|Indirect) leak of ", block):
            lines = block.splitlines()
            found.append((lines[0], [line.strip() for line in lines[1:] if re.match(r"\s*#\d+ ", line)]))
    return found


class LeakSession(unittest.TestCase):
    def test_a_session_leaks_nothing_of_ours(self):
        desktop = Desktop()
        try:
            env = dict(desktop.env, ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0",
                       LSAN_OPTIONS="exitcode=0")  # the program's own exit code stays visible
            program = subprocess.Popen([PROJECT1], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            self.addCleanup(lambda: program.poll() is None and program.kill())
            main = desktop.wait_window(MAIN_TITLE, timeout=60)
            desktop.type("1")
            desktop.keys("Tab")
            desktop.type("0")
            desktop.keys("Tab", "space")
            desktop.keys("Tab")  # from the button back to Edit1, whose text is selected
            desktop.type("abc")
            desktop.keys("Tab", "Tab", "space")
            desktop.wait_window(BOX_TITLE, timeout=30)
            desktop.keys("Return")
            desktop.wait_no_window(BOX_TITLE)
            desktop.xdotool("windowactivate", "--sync", main)
            desktop.keys("alt+F4")
            _, report = program.communicate(timeout=120)
        finally:
            desktop.close()
        self.assertEqual(program.returncode, 0, report[-3000:])
        all_leaks = leaks(report)
        ours = [(headline, frames) for headline, frames in all_leaks if any(SOURCE in frame for frame in frames)]
        print(f"{len(all_leaks)} leaks reported, {len(ours)} allocated through our code")
        for headline, frames in all_leaks:
            print(headline + "\n    " + "\n    ".join(frames[:8]))
        self.assertEqual(ours, [], "\n\n".join(h + "\n" + "\n".join(f) for h, f in ours)[:6000])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
