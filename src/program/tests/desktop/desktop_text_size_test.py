#!/usr/bin/env python3
"""The program where the desktop sets a larger text: the screen's DPI as
xrdb sets Xft.dpi (the X resources on the root window, which Qt's xcb
platform reads), QT_FONT_DPI, and the platform theme's font (KDE's
kdeglobals, which Qt's KDE theme reads). Each case on an Xvfb display of
its own.

The real executable: its window grows as one (a higher DPI scales it by
the pixel ratio; a larger font by the layout's factor) and its gates'
boxes, found in its picture, stay apart and inside it. The window's own
tests (main_window_tests: the captions' ink whole in the picture, no new
overlap, the edits' text and the button's caption with its focus frame
whole) on the same desktops. Usage:
desktop_text_size_test.py PROJECT1 MAIN_WINDOW_TESTS"""
import os
import subprocess
import sys
import tempfile
import unittest

from harness.desktop import Desktop, Program
from harness.keys import calculate_one_and_zero
from harness.program import MAIN_TITLE

PROJECT1, MAIN_WINDOW_TESTS = (sys.argv[1:3] + ["", ""])[:2]
STORED_CLIENT = (405, 180)
# The window's own tests that hold at any text size.
TEXT_SIZE_TESTS = ("ALargerOrWiderFontScalesTheLayoutAsOne", "ACaptionThatGrowsWidensItsBoxToItsInk",
                   "TheButtonHoldsItsCaptionAndFocusFrameInEveryStyle")
GATE_YELLOW = (255, 255, 0)


class TextSetting:
    """One way a desktop makes the text larger, set on a desktop before a program starts."""

    def __init__(self, name, resources=None, environment=None, kde_font=None):
        self.name, self.resources, self.environment, self.kde_font = name, resources, environment or {}, kde_font

    def apply(self, desktop, folder):
        if self.resources:
            # What `xrdb -merge` leaves on the root window: "name:\tvalue" lines.
            desktop.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        "".join(f"{key}:\t{value}\n" for key, value in self.resources.items()))
        desktop.env.update(self.environment)
        if self.kde_font:
            config = os.path.join(folder, "config")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "kdeglobals"), "w", encoding="utf-8") as file:
                file.write(f"[General]\nfont={self.kde_font}\n")
            desktop.env.update({"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5", "XDG_CONFIG_HOME": config})


SETTINGS = (
    TextSetting("Xft.dpi 144", resources={"Xft.dpi": 144}),
    TextSetting("Xft.dpi 120", resources={"Xft.dpi": 120}),
    TextSetting("Xft.dpi 192", resources={"Xft.dpi": 192}),
    TextSetting("QT_FONT_DPI 144", environment={"QT_FONT_DPI": "144"}),
    TextSetting("KDE font 16 pt", kde_font="DejaVu Sans,16,-1,5,50,0,0,0,0,0"),
)


def pixels(picture):
    """The picture's pixels as rows of (r, g, b), through ImageMagick's PPM."""
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=picture, capture_output=True,
                         timeout=30, check=True).stdout
    magic, width, height, depth, raw = ppm.split(maxsplit=4)
    if magic != b"P6" or depth != b"255":
        raise AssertionError("not a picture of 8-bit channels")
    width, height = int(width), int(height)
    return [[tuple(raw[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)] for y in range(height)]


def boxes_of_colour(rows, colour):
    """The bounding boxes (left, top, right, bottom, exclusive) of the
    connected areas of exactly this colour, holes (the text) included."""
    height, width = len(rows), len(rows[0])
    seen = [[False] * width for _ in range(height)]
    boxes = []
    for y in range(height):
        for x in range(width):
            if seen[y][x] or rows[y][x] != colour:
                continue
            stack, box = [(x, y)], [x, y, x + 1, y + 1]
            seen[y][x] = True
            while stack:
                cx, cy = stack.pop()
                box = [min(box[0], cx), min(box[1], cy), max(box[2], cx + 1), max(box[3], cy + 1)]
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= nx < width and 0 <= ny < height and not seen[ny][nx] and rows[ny][nx] == colour:
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            if (box[2] - box[0]) * (box[3] - box[1]) >= 20:
                boxes.append(tuple(box))
    return boxes


def window_size(desktop, window):
    info = dict(line.strip().split(":", 1) for line in desktop.run("xwininfo", "-id", window).splitlines()
                if ":" in line)
    return int(info["Width"]), int(info["Height"])


class TheRealExecutable(unittest.TestCase):
    pictures = {}

    def show(self, setting):
        """The window after 1 and 0 and a click, on a desktop with the setting:
        (its size, its picture). The screen holds the window whole at its stored
        place (234, 157) at twice the size."""
        desktop = Desktop("2048x1536")
        try:
            with tempfile.TemporaryDirectory() as folder:
                if setting:
                    setting.apply(desktop, folder)
                program = Program(desktop, [PROJECT1])
                try:
                    window = desktop.wait_window(MAIN_TITLE)
                    calculate_one_and_zero(desktop, window)
                    return window_size(desktop, window), desktop.picture(window)
                finally:
                    program.kill()
        finally:
            desktop.close()

    def test_the_window_grows_as_one_and_its_gates_stay_apart(self):
        (width, height), picture = self.show(None)
        self.assertEqual((width, height), STORED_CLIENT)
        default_gates = boxes_of_colour(pixels(picture), GATE_YELLOW)
        self.assertEqual(len(default_gates), 4, default_gates)
        shown = {}
        for setting in SETTINGS:
            with self.subTest(setting=setting.name):
                (width, height), picture = self.show(setting)
                shown[setting.name] = picture
                growth = width / STORED_CLIENT[0]
                self.assertGreater(growth, 1.2)
                # One factor for both sides, to the rounding of a pixel.
                self.assertLessEqual(abs(height - STORED_CLIENT[1] * growth), 1.5, (width, height))
                rows = pixels(picture)
                self.assertEqual((len(rows[0]), len(rows)), (width, height))
                gates = sorted(boxes_of_colour(rows, GATE_YELLOW))
                self.assertEqual(len(gates), 4, gates)
                for i, a in enumerate(gates):
                    self.assertTrue(0 <= a[0] and 0 <= a[1] and a[2] <= width and a[3] <= height, a)
                    for b in gates[i + 1:]:
                        apart = a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]
                        self.assertTrue(apart, f"{a} and {b} overlap")
                if os.environ.get("HALF_ADDER_PICTURES"):
                    folder = os.environ["HALF_ADDER_PICTURES"]
                    os.makedirs(folder, exist_ok=True)
                    with open(os.path.join(folder, setting.name.replace(" ", "-") + ".png"), "wb") as file:
                        file.write(picture)
        # Xft.dpi, as a desktop sets it, and QT_FONT_DPI give one and the same window.
        self.assertEqual(shown["Xft.dpi 144"], shown["QT_FONT_DPI 144"])


class TheWindowsOwnTests(unittest.TestCase):
    """main_window_tests' text-size tests on the xcb platform of each desktop."""

    def test_on_each_desktop(self):
        for setting in SETTINGS:
            with self.subTest(setting=setting.name):
                # A screen large enough for the window at the tests' largest fonts.
                desktop = Desktop("3200x2000")
                try:
                    with tempfile.TemporaryDirectory() as folder:
                        setting.apply(desktop, folder)
                        env = dict(desktop.env, QT_QPA_PLATFORM="xcb")
                        run = subprocess.run([MAIN_WINDOW_TESTS, *TEXT_SIZE_TESTS], env=env, capture_output=True,
                                             text=True, timeout=120)
                        self.assertEqual(run.returncode, 0, run.stdout[-4000:] + run.stderr[-2000:])
                finally:
                    desktop.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])
