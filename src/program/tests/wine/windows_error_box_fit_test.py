#!/usr/bin/env python3
"""The error box of the real project1.exe under Wine on a small or a usual
screen (one prefix for the screen), for pasted texts of 0 to 10^6 bytes with
and without blanks, and at a DPI of its own for the long texts (a screen
given as WIDTHxHEIGHT@DPI): the box's frame and both buttons lie inside the screen;
the box's view shows whole rows;
each fixed line stands on one line (on the screenshot, and in the rows the
probe reads from the box's own view); the box's text is exact (the probe
reads it, and copying it with Ctrl+A Ctrl+C gives it on the clipboard); the
box belongs to the main window and has no minimize or maximize box; OK
answers a mouse click, and a click on Cancel in the last case ends the
program with 0.
Usage: windows_error_box_fit_test.py PROJECT1_EXE WIN32_PROBE_EXE WIDTHxHEIGHT[@DPI]... [--table] [--pictures DIR]
(several screens run side by side, each in a process and a prefix of its
own; --table prints the geometry of every case and asserts nothing, for a
comparison of builds; --pictures keeps a screenshot of each box)"""
import argparse
import os
import subprocess
import sys
import unittest

from harness.error_box import (CASES, FitTable, Region, ends_with_the_fixed_lines, find_buttons,
                                fixed_lines_on_one_line, typed_text, window_geometry)
from harness.picture import Picture
from harness.program import CANCEL_LINE, OK_LINE, TEXT_VIEW_CLASS as VIEW
from harness.program import TITLE as MAIN, rejected as box_text
from harness.wine import WineDesktop

parser = argparse.ArgumentParser()
parser.add_argument("project1")
parser.add_argument("probe")
parser.add_argument("screens", nargs="+", metavar="screen")
parser.add_argument("--table", action="store_true")
parser.add_argument("--pictures")
ARGUMENTS, _ = parser.parse_known_args()


# At 96 DPI every case, and a hundred thousand characters without a blank
# too; at another DPI the long texts only, the last one still the megabyte.
LONG_WORD = (10 ** 5, False)
CASES_AT_96 = CASES[:-1] + [LONG_WORD, CASES[-1]]
CASES_AT_OTHER_DPI = [(2001, False), LONG_WORD, CASES[-1]]


def parse_screen(screen):
    """WIDTHxHEIGHT[@DPI] as ((width, height), dpi)."""
    size, _, dpi = screen.partition("@")
    width, height = (int(side) for side in size.split("x"))
    return (width, height), int(dpi or 96)


def whole_rows(view):
    """Whether the view's client area holds whole rows between its blank edges, as it opens (its first row at
    the top): rows of the height between the first two rows' tops."""
    tops, count = view.get("row_tops", []), view.get("row_count", 0)
    if count < 2 or len(tops) < 2 or view.get("first_visible_row") != 0:
        return True
    row = tops[1] - tops[0]
    return row > 0 and (view["client_height"] - 2 * tops[0]) % row == 0


def fixed_lines_on_one_line_in(picture, rect, dpi=96):
    """As fixed_lines_on_one_line, within the rows of a view on the screen (inside its frame, left of a scroll
    bar, both as wide as the DPI makes them): the text ends with the message's last line, an empty line and the
    two fixed lines."""
    left, top, right, bottom = rect
    inside, scroll_bar = round(3 * dpi / 96), round(24 * dpi / 96)
    return ends_with_the_fixed_lines(Region(picture, left + inside, top + inside, right - scroll_bar,
                                            bottom - inside).bands())


class WindowsErrorBoxFit(FitTable, unittest.TestCase):
    rows = []
    HEADER = ("screen    length blanks  kind    box frame (x, y, w, h)    OK button             Cancel button"
              "         inside  one-line  text")

    def check(self, failures):
        if not ARGUMENTS.table:
            self.assertFalse(failures, "; ".join(failures))

    def wait_box(self, desktop):
        boxes = desktop.wait_probe("--title", "project1", until=lambda ws: any(w["class"] == "#32770" for w in ws),
                                   timeout=60)
        boxes = [w for w in boxes if w["class"] == "#32770"]
        self.assertEqual(len(boxes), 1, "no error box")
        return boxes[0]

    def x_box(self, desktop):
        """The box's X window (the application window of the same title is 1 x 1)."""
        desktop.wait_window("^project1$", timeout=30)
        for window in desktop.windows("^project1$"):
            if desktop.client_geometry(window)[2] > 1:
                return window
        raise AssertionError("no X window of the box")

    def test_the_box_fits_at_every_length(self):
        [screen] = ARGUMENTS.screens
        (width, height), dpi = parse_screen(screen)
        cases = CASES_AT_96 if dpi == 96 else CASES_AT_OTHER_DPI
        with WineDesktop(probe=ARGUMENTS.probe, size=f"{width}x{height}") as desktop:
            if dpi != 96:
                desktop.set_dpi(dpi)
            program = desktop.start(ARGUMENTS.project1)
            main = desktop.wait_window(f"^{MAIN}$")
            desktop.xdotool("windowactivate", "--sync", main)
            desktop.wait_foreground(MAIN)
            for index, (length, blanks) in enumerate(cases):
                with self.subTest(screen=screen, length=length, blanks=blanks):
                    self.run_case(desktop, program, (width, height), dpi, length, blanks, first=index == 0,
                                  last=index == len(cases) - 1)
            if not ARGUMENTS.table:
                self.assertEqual(program.wait_exit(), 0, "Cancel ends the program with 0")

    def run_case(self, desktop, program, screen, dpi, length, blanks, first, last):
        typed = typed_text(length, blanks)
        # Edit1 has the focus and its text is selected: the paste replaces it.
        if typed:
            desktop.paste(typed)
        else:
            desktop.keys("BackSpace")
        desktop.keys("Tab", "Tab", "space")
        box = self.wait_box(desktop)
        expected = box_text(typed)
        x_box = self.x_box(desktop)
        client, frame = window_geometry(desktop, x_box)
        failures = []

        # Inside the screen: the frame the window manager draws, the box's window and its buttons.
        def inside(left, top, right, bottom):
            return 0 <= left < right <= screen[0] and 0 <= top < bottom <= screen[1]
        buttons = [c for c in box["children"] if c["class"] == "Button"]
        labels = [b["text"] for b in buttons]
        if labels != ["OK", "Cancel"]:
            failures.append(f"the buttons are {labels}")
        fits = inside(frame[0], frame[1], frame[0] + frame[2], frame[1] + frame[3]) and inside(*box["window"])
        for button in buttons:
            fits = fits and inside(*button["rect"]) and button["visible"]
        if not fits:
            failures.append(f"frame {frame}, box {box['window']} or buttons {[b['rect'] for b in buttons]} "
                            f"not inside the screen {screen}")

        # The exact text: in the native box's static text or the layer's view.
        # (A multi-line edit stands where an older build had its view.)
        views = [c for c in box["children"] if c["class"] in (VIEW, "Edit")]
        kind = "own" if views else "native"
        texts = [c["text"] for c in box["children"] if c["class"] in ("Static", "Edit", VIEW) and c["text"]]
        exact = texts == [expected]
        if not exact:
            failures.append(f"the texts are not the box's text: {[t[:60] + '...' for t in texts]}")

        # Each fixed line on one row of the view, after an empty row.
        if views:
            view = views[0]
            rows = view.get("last_rows", [])
            wanted = [[len(expected) - len(CANCEL_LINE) - len(OK_LINE) - 2, 0],
                      [len(expected) - len(CANCEL_LINE) - len(OK_LINE) - 1, len(OK_LINE)],
                      [len(expected) - len(CANCEL_LINE), len(CANCEL_LINE)]]
            if rows[-3:] != wanted:
                failures.append(f"the view's last rows {rows[-3:]} are not an empty row and the fixed lines {wanted}")
            if view["h_scroll"]:
                failures.append("the view scrolls sideways")
            if not whole_rows(view):
                failures.append(f"the view's client area of {view.get('client_height')} pixels cuts a row (row tops "
                                f"{view.get('row_tops')})")

        # On the screen: the buttons found on the screenshot, the fixed lines at
        # the end of the text (a view that scrolls is first scrolled to its end,
        # then the focus goes back to OK).
        desktop.xdotool("windowactivate", "--sync", x_box)
        if views:
            desktop.keys("shift+Tab", "ctrl+End", "Tab")
        picture = Picture.of_screen(desktop)
        found = find_buttons(picture, client)
        if views:
            one_line, bands = fixed_lines_on_one_line_in(picture, views[0]["rect"], dpi)
        else:
            one_line, bands = fixed_lines_on_one_line(picture, client, found) if found else (False, [])
        if not found:
            failures.append("OK and Cancel are not both on the screenshot")
        if not one_line:
            failures.append(f"a fixed line is not on one line on the screenshot (runs of ink {bands})")
        if ARGUMENTS.pictures:
            os.makedirs(ARGUMENTS.pictures, exist_ok=True)
            name = f"{ARGUMENTS.screens[0]}-{length}-{'blanks' if blanks else 'word'}.png"
            subprocess.run(["import", "-window", "root", os.path.join(ARGUMENTS.pictures, name)], env=desktop.env,
                           timeout=30)

        # Copying the view's whole text gives the box's text.
        if views:
            desktop.keys("shift+Tab", "ctrl+a", "ctrl+c", "Tab")
            copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=desktop.env, capture_output=True,
                                    timeout=60).stdout.decode("utf-8", "replace")
            if copied != expected:
                failures.append(f"copied {len(copied)} characters {copied[:40]!r}...{copied[-40:]!r}, not the text")

        if first:
            # A dialog of the main window without minimize and maximize boxes.
            if box["owner_title"] != MAIN or box["minimize_box"] or box["maximize_box"]:
                failures.append(f"owner {box['owner_title']}, minimize box {box['minimize_box']}, "
                                f"maximize box {box['maximize_box']}")

        self.rows.append(f"{ARGUMENTS.screens[0]:9s} {length:7d} {'yes' if blanks else 'no':6s}  {kind:6s}  {str(frame):24s}  "
                         f"{str(buttons[0]['rect']) if buttons else '-':20s}  "
                         f"{str(buttons[-1]['rect']) if buttons else '-':20s}  {'yes' if fits else 'NO':6s}  "
                         f"{'yes' if one_line else 'NO':8s}  {'exact' if exact else 'WRONG'}")

        # The answer: a click on OK for the first 256 zeros, on Cancel in the last case, else Enter.
        by_label = dict(zip(labels, buttons))
        if last and "Cancel" in by_label:
            self.click(desktop, by_label["Cancel"]["rect"])
        elif length == 256 and not blanks and "OK" in by_label:
            self.click(desktop, by_label["OK"]["rect"])
        else:
            desktop.xdotool("windowactivate", "--sync", x_box)
            desktop.keys("Return")
        windows = desktop.wait_probe("--title", "project1", until=lambda ws: not any(w["class"] == "#32770" for w in ws))
        if any(w["class"] == "#32770" for w in windows):
            failures.append("the box is still open after the answer")
        if not last:
            if program.process.poll() is not None:
                failures.append("the program ended after OK")
            desktop.keys("Tab")  # from the button, which has the focus again, to Edit1, its text selected
        self.check(failures)

    def click(self, desktop, rect):
        left, top, right, bottom = rect
        # Then away, so that no button is drawn hot in the next picture.
        desktop.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1",
                        "mousemove", "0", "0")


def run_side_by_side():
    """Runs this test for each screen in a process of its own, at the same time; fails when one fails."""
    options = (["--table"] if ARGUMENTS.table else []) + (["--pictures", ARGUMENTS.pictures] if ARGUMENTS.pictures else [])
    runs = [subprocess.Popen([sys.executable, os.path.abspath(__file__), ARGUMENTS.project1, ARGUMENTS.probe, screen,
                              *options], stdout=subprocess.PIPE, stderr=subprocess.STDOUT) for screen in ARGUMENTS.screens]
    codes = []
    for run in runs:
        output, _ = run.communicate()
        sys.stdout.write(output.decode("utf-8", "replace"))
        codes.append(run.returncode)
    return 0 if all(code == 0 for code in codes) else 1


if __name__ == "__main__":
    if len(ARGUMENTS.screens) > 1:
        sys.exit(run_side_by_side())
    unittest.main(argv=[sys.argv[0], "-v"])
