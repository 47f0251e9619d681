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
import time
import unittest

from harness.desktop import Desktop
from harness.error_box import CASES, FitTable, find_buttons, fixed_lines_on_one_line, typed_text, window_geometry
from harness.picture import Picture
from harness.program import BOX_TITLE, MAIN_TITLE
from harness.wait import wait_until

PROJECT1 = sys.argv[1] if len(sys.argv) > 1 else ""
TABLE = "--table" in sys.argv[2:]
SCREENS = ("1024x768", "800x600")


class ErrorBoxFit(FitTable, unittest.TestCase):
    rows = []
    HEADER = ("screen    length blanks  box frame (x, y, w, h)    OK button             Cancel button"
              "         inside  one-line")

    def check(self, condition, message):
        if not TABLE:
            self.assertTrue(condition, message)

    def paste(self, desktop, text):
        """Replaces Edit1's text (it has the focus) with text, through the clipboard, and presses the button."""
        if text:
            desktop.keys("ctrl+a")
            desktop.paste(text)
        else:
            desktop.keys("ctrl+a", "BackSpace")
        desktop.keys("Tab", "Tab", "space")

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
        self.paste(desktop, typed_text(length, blanks))
        box = desktop.wait_window(BOX_TITLE, timeout=30)
        desktop.end_clipboard()
        client, frame = window_geometry(desktop, box)
        picture = Picture.of_screen(desktop)
        screen = (0, 0, picture.width, picture.height)
        inside = frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= screen[2] and frame[1] + frame[3] <= screen[3]
        buttons = find_buttons(picture, client)
        if buttons and length > 2000 - 100:
            # A long text may scroll: the view takes the focus (Shift+Tab from OK) and goes to the end.
            desktop.xdotool("windowactivate", "--sync", box)
            desktop.keys("shift+Tab", "ctrl+End")
            picture = Picture.of_screen(desktop)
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
            # What is checked is that both are on the screen a moment after the minimizing: the program
            # shows them again at once, so no change of state marks the moment to look.
            time.sleep(1.0)
            shown = bool(desktop.windows(BOX_TITLE)) and bool(desktop.windows(MAIN_TITLE))
            self.rows.append(f"{size:9s} minimized box: box and main window {'shown again' if shown else 'GONE'}")
            if not shown:  # bring them back, to go on
                failures.append("after minimizing the box, the box or the main window is gone from the screen")
                desktop.xdotool("windowmap", main)
                desktop.xdotool("windowmap", box)
                wait_until(lambda: desktop.windows(BOX_TITLE) and desktop.windows(MAIN_TITLE), 10,
                           "the box and the main window mapped again")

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
        # Then away, so that no button is drawn hot in the next picture.
        desktop.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1",
                        "mousemove", "0", "0")

    def test_1024x768(self):
        self.run_screen(SCREENS[0])

    def test_800x600(self):
        self.run_screen(SCREENS[1])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *(argument for argument in sys.argv[2:] if argument != "--table")])
