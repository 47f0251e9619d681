#!/usr/bin/env python3
"""Runs a Win32 test executable that makes windows on a Wine desktop of its
own (harness/wine.py: Xvfb with openbox and a fresh prefix), as the console
tests cannot: their Wine has no display. Passes its output on, and exits
with its exit code. Usage: on_wine_desktop.py EXE [ARGUMENT ...]"""
import sys

from harness.wine import WineDesktop


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with WineDesktop() as desktop:
        code, output = desktop.wine(*sys.argv[1:], timeout=120)
    sys.stdout.write(output)
    sys.exit(code)


if __name__ == "__main__":
    main()
