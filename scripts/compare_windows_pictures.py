#!/usr/bin/env python3
"""Compares two builds of the Windows program pixel for pixel under Wine, at
one DPI (the LogPixels of the prefix, 96 unless given): the client area of
the main window at the start and after a calculation (1 and 0), the own
error box (a word longer than a line of the native box) and the native one
(an empty input). Prints the number of differing pixels of each picture
(and the sizes, where they differ); exits with 1 when any picture differs.

    scripts/harness-python scripts/compare_windows_pictures.py OLD.exe NEW.exe [--dpi 96]

For example, the executable of an earlier commit beside the current one,
to show that a change leaves the program as it looked."""
import argparse
import sys
import time

from harness.program import TITLE
from harness.wine import WineDesktop

MAIN = TITLE
LONG_WORD = "x" * 300


def boxes(desktop):
    """The error box's X window, if it is open (the application window,
    titled alike, is 1 × 1)."""
    return [w for w in desktop.windows("^project1$") if desktop.client_geometry(w)[2] > 1]


def box_window(desktop, open_=True):
    """Waits until the error box is open (and gives its X window) or closed."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        shown = boxes(desktop)
        if bool(shown) == open_:
            time.sleep(0.5)
            return shown[0] if shown else None
        time.sleep(0.1)
    raise AssertionError("the error box did not " + ("open" if open_ else "close"))


def pictures(desktop, executable):
    """The four pictures of one build, by name."""
    taken = {}
    program = desktop.start(executable)
    try:
        window = desktop.wait_window(f"^{MAIN}$")
        desktop.xdotool("windowactivate", "--sync", window)
        time.sleep(0.5)
        taken["start"] = desktop.picture(window)
        desktop.type("1")
        desktop.keys("Tab")
        desktop.type("0")
        desktop.keys("Tab", "space")
        time.sleep(0.5)
        taken["after 1 and 0"] = desktop.picture(window)
        desktop.keys("shift+Tab", "shift+Tab")
        desktop.paste(LONG_WORD)
        desktop.keys("Tab", "Tab", "space")
        box = box_window(desktop)
        taken["own error box"] = desktop.picture(box)
        desktop.xdotool("windowactivate", "--sync", box)
        desktop.keys("Return")
        box_window(desktop, open_=False)
        desktop.keys("Tab", "BackSpace", "Tab", "Tab", "space")
        box = box_window(desktop)
        taken["native error box"] = desktop.picture(box)
    finally:
        program.kill()
        desktop.programs = []
        desktop.wait_no_window(f"^{MAIN}$")
    return taken


def size(png):
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--dpi", type=int, default=96)
    arguments = parser.parse_args()
    with WineDesktop() as desktop:
        desktop.xdotool("mousemove", "0", "0")  # no button drawn hot
        desktop.set_dpi(arguments.dpi)
        old = pictures(desktop, arguments.old)
        new = pictures(desktop, arguments.new)
        differs = False
        for name in old:
            if size(old[name]) != size(new[name]):
                print(f"{name}: {size(old[name])} before, {size(new[name])} after")
                differs = True
                continue
            count = desktop.differing_pixels(old[name], new[name])
            width, height = size(old[name])
            print(f"{name} ({width} x {height}): {count} pixels differ")
            differs = differs or count > 0
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
