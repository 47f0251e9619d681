#!/usr/bin/env python3
"""The error box of the real executable on small and usual screens: under
Xvfb with a window manager at 1024 x 768 and 800 x 600, for typed texts of
0 to 10^6 bytes with and without blanks. The box's frame and both buttons
lie on the screen, as found on a screenshot; each fixed line stands on one
line; the box is a dialog of the main window that cannot be minimized away;
OK and Cancel answer to the mouse.
Usage: error_box_fit_test.py PROJECT1 [--table] [unittest arguments]
(--table prints the geometry of every case and asserts nothing, for a
comparison of builds; ErrorBoxFit.test_800x600, for instance, runs one
screen)"""
import subprocess
import sys
import os
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402
from program_constants import BOX_TITLE, MAIN_TITLE  # noqa: E402

PROJECT1 = sys.argv[1] if len(sys.argv) > 1 else ""
TABLE = "--table" in sys.argv[2:]
SCREENS = ("1024x768", "800x600")
WORDS = "Wrap me at the blanks. "


def typed_text(length, blanks):
    if not blanks and length == 256:
        return "0" * 256  # the longest number plus one: rejected, and quoted whole
    if not blanks:
        return "W" * length
    return (WORDS * (length // len(WORDS) + 1))[:length]


# (length, with blanks); the empty text once.
CASES = [(0, False)] + [(length, blanks) for length in (1, 170, 256, 1999, 2001, 10 ** 6) for blanks in (False, True)]


class Picture:
    """A screenshot of the whole screen, as rows of RGB bytes."""

    def __init__(self, desktop):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=desktop.env, capture_output=True,
                              timeout=30).stdout
        fields, at = [], 0
        while len(fields) < 4:  # P6, width, height, maximum value, separated by white space
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def row(self, y, left, right):
        return self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)]

    def pixel(self, x, y):
        return self.pixels[3 * (y * self.width + x):3 * (y * self.width + x) + 3]


class Region:
    """A rectangle of the screenshot, clipped to the screen."""

    def __init__(self, picture, left, top, right, bottom):
        self.picture = picture
        self.left, self.top = max(0, left), max(0, top)
        self.right, self.bottom = min(picture.width, right), min(picture.height, bottom)

    def bands(self):
        """Runs of rows with ink, as (first, last) screen rows. A row of one colour has none: a margin,
        an empty line, a frame's edge."""
        runs = []
        for y in range(self.top, self.bottom):
            row = self.picture.row(y, self.left, self.right)
            if row == row[:3] * (self.right - self.left):
                continue
            if runs and runs[-1][1] == y - 1:
                runs[-1][1] = y
            else:
                runs.append([y, y])
        return [tuple(run) for run in runs]

    def columns(self, top, bottom, background):
        """Runs of columns with a colour other than background between the rows top and bottom, as
        (first, last) screen columns."""
        runs = []
        for x in range(self.left, self.right):
            if all(self.picture.pixel(x, y) == background for y in range(top, bottom + 1)):
                continue
            if runs and runs[-1][1] >= x - 2:  # a letter's own gaps are narrower than the gap between buttons
                runs[-1][1] = x
            else:
                runs.append([x, x])
        return [tuple(run) for run in runs]


def window_geometry(desktop, window):
    info = desktop.run("xwininfo", "-id", window)
    value = {line.split(":")[0].strip(): line.split(":")[1].strip() for line in info.splitlines() if ":" in line}
    x, y = int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"])
    width, height = int(value["Width"]), int(value["Height"])
    extents = desktop.run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[-1].split(",")
    left, right, top, bottom = (int(side) for side in extents) if len(extents) == 4 else (0, 0, 0, 0)
    return (x, y, width, height), (x - left, y - top, width + left + right, height + top + bottom)


def find_buttons(picture, client):
    """The button row: the lowest run of ink in the box that is as tall as a button; its two rightmost
    runs of columns at least 50 px wide are OK and Cancel (in that order). None when not on the screen."""
    x, y, width, height = client
    region = Region(picture, x, y, x + width, y + height)
    bands = region.bands()
    if not bands or bands[-1][1] - bands[-1][0] < 20 or bands[-1][1] >= region.bottom - 1:
        return None
    top, bottom = bands[-1]
    background = picture.pixel(region.left, top)  # the box's own colour, left of the buttons
    runs = [run for run in region.columns(top, bottom, background) if run[1] - run[0] >= 50]
    if len(runs) < 2 or runs[-1][1] >= region.right - 1:
        return None
    return [(left, top, right, bottom) for left, right in runs[-2:]]


def fixed_lines_on_one_line(picture, client, buttons):
    """On the screenshot, the text ends with the message's last line, an empty line and the two fixed
    lines: the empty line is taller than a line of ink, and the two fixed lines follow each other
    closely. A fixed line broken in two adds a line that follows its first part closely."""
    x, y, width, height = client
    region = Region(picture, x, y, x + width, y + height)
    icon_right = max((column for column in range(region.left, min(region.left + 90, region.right))
                      for row in range(region.top, min(region.top + 70, region.bottom), 2)
                      if (lambda r, g, b: r > 180 and g < 90 and b < 90)(*picture.pixel(column, row))),
                     default=region.left + 50)
    # Right of the icon and of a view's frame, left of a scroll bar; above the buttons.
    return ends_with_the_fixed_lines(Region(picture, icon_right + 14, y, x + width - 40, buttons[0][1] - 2).bands())


def ends_with_the_fixed_lines(bands):
    """Whether the last three bands of ink are the message's last line, then (after an empty line, taller
    than a line of ink) the two fixed lines, close together and each one line high; with the bands."""
    if len(bands) < 3:
        return False, bands
    message, first, second = bands[-3:]
    ink = second[1] - second[0]
    ok = first[0] - message[1] > ink and second[0] - first[1] < ink / 2 and abs((first[1] - first[0]) - ink) <= 3
    return ok, bands


class ErrorBoxFit(unittest.TestCase):
    rows = []

    @classmethod
    def tearDownClass(cls):
        print("\nscreen    length blanks  box frame (x, y, w, h)    OK button             Cancel button"
              "         inside  one-line", file=sys.stderr)
        for row in cls.rows:
            print(row, file=sys.stderr)

    def check(self, condition, message):
        if not TABLE:
            self.assertTrue(condition, message)

    def paste(self, desktop, text):
        """Replaces Edit1's text (it has the focus) with text, through the clipboard, and presses the button."""
        clipboard = None
        if text:
            clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-loops", "1"], env=desktop.env,
                                         stdin=subprocess.PIPE, text=True)
            clipboard.stdin.write(text)
            clipboard.stdin.close()
            time.sleep(0.3)
            desktop.keys("ctrl+a", "ctrl+v")
        else:
            desktop.keys("ctrl+a", "BackSpace")
        desktop.keys("Tab", "Tab", "space")
        return clipboard

    def run_screen(self, size):
        desktop = Desktop(size)
        program = subprocess.Popen([PROJECT1], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            main = desktop.wait_window(MAIN_TITLE)
            for index, (length, blanks) in enumerate(CASES):
                with self.subTest(screen=size, length=length, blanks=blanks):
                    last = index == len(CASES) - 1
                    self.run_case(desktop, program, main, size, length, blanks, first=index == 0, last=last)
            if not TABLE:
                self.assertEqual(program.wait(timeout=15), 0, "Cancel ends the program with 0")
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            desktop.close()

    def run_case(self, desktop, program, main, size, length, blanks, first, last):
        clipboard = self.paste(desktop, typed_text(length, blanks))
        box = desktop.wait_window(BOX_TITLE, timeout=30)
        if clipboard:
            clipboard.kill()
            clipboard.wait()
        client, frame = window_geometry(desktop, box)
        picture = Picture(desktop)
        screen = (0, 0, picture.width, picture.height)
        inside = frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= screen[2] and frame[1] + frame[3] <= screen[3]
        buttons = find_buttons(picture, client)
        if buttons and length > 2000 - 100:
            # A long text may scroll: the view takes the focus (Shift+Tab from OK) and goes to the end.
            desktop.xdotool("windowactivate", "--sync", box)
            desktop.keys("shift+Tab", "ctrl+End")
            picture = Picture(desktop)
        one_line, bands = fixed_lines_on_one_line(picture, client, buttons) if buttons else (False, [])
        self.rows.append(f"{size:9s} {length:7d} {'yes' if blanks else 'no':6s}  {str(frame):24s}  "
                         f"{str(buttons[0]) if buttons else 'not on the screen':20s}  "
                         f"{str(buttons[1]) if buttons else 'not on the screen':20s}  {'yes' if inside else 'NO':6s}  "
                         f"{'yes' if one_line else 'NO'}")
        failures = [] if inside else [f"the box's frame {frame} is not inside the screen {screen}"]
        failures += [] if buttons else ["OK and Cancel are not both on the screenshot"]
        failures += [] if one_line else [f"a fixed line is not on one line (runs of ink {bands})"]

        if first:
            # A dialog of the main window: transient for it; the window manager offers no maximizing; when the
            # box is minimized (with the main window, by openbox), both are shown again at once.
            transient = desktop.run("xprop", "-id", box, "WM_TRANSIENT_FOR").split()[-1]
            if int(transient, 16) != int(main):
                failures.append(f"transient for {transient}, not for the main window {main}")
            actions = desktop.run("xprop", "-id", box, "_NET_WM_ALLOWED_ACTIONS")
            if "MAXIMIZE" in actions:
                failures.append(actions)
            desktop.xdotool("windowminimize", box)
            time.sleep(1.0)
            shown = bool(desktop.windows(BOX_TITLE)) and bool(desktop.windows(MAIN_TITLE))
            self.rows.append(f"{size:9s} minimized box: box and main window {'shown again' if shown else 'GONE'}")
            if not shown:  # bring them back, to go on
                failures.append("after minimizing the box, the box or the main window is gone from the screen")
                desktop.xdotool("windowmap", main)
                desktop.xdotool("windowmap", box)
                time.sleep(0.5)

        if buttons is None:  # the table of a build whose box leaves the screen: answer with the keyboard
            desktop.xdotool("windowactivate", "--sync", box)
            desktop.keys("Return")
        elif last:
            self.click(desktop, buttons[1])  # Cancel
        elif length == 256 and not blanks:
            self.click(desktop, buttons[0])  # OK
        else:
            desktop.xdotool("windowactivate", "--sync", box)
            desktop.keys("Return")
        desktop.wait_no_window(BOX_TITLE)
        if not last:
            if program.poll() is not None:
                failures.append("the program ended after OK")
            desktop.keys("Tab")  # from the button, which has the focus again, to Edit1
        self.check(not failures, "; ".join(failures))

    def click(self, desktop, button):
        left, top, right, bottom = button
        desktop.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1")
        time.sleep(0.3)
        desktop.xdotool("mousemove", "0", "0")

    def test_1024x768(self):
        self.run_screen(SCREENS[0])

    def test_800x600(self):
        self.run_screen(SCREENS[1])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *(argument for argument in sys.argv[2:] if argument != "--table")])
