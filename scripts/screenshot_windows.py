#!/usr/bin/env python3
"""Takes the Windows program's picture under Wine, as the Linux one is taken:
on Xvfb with openbox, after the calculation 1 and 0, with the window frame.
Usage: scripts/harness-python scripts/screenshot_windows.py PROJECT1_EXE OUTPUT_PNG"""
import os
import subprocess
import sys

from harness.keys import calculate_one_and_zero
from harness.program import MAIN_TITLE
from harness.wine import WineDesktop


def main():
    executable, output = sys.argv[1:3]
    with WineDesktop() as desktop:
        program = desktop.start(executable)
        window = desktop.wait_window(MAIN_TITLE, timeout=60)
        calculate_one_and_zero(desktop, window)
        subprocess.run(["import", "-window", window, "-frame", os.path.abspath(output)], env=desktop.env,
                       check=True, capture_output=True, timeout=30)
        program.kill()
    print("Wrote", output)


if __name__ == "__main__":
    main()
