#!/usr/bin/env python3
"""A megabyte pasted into Edit1 of the real project1.exe, under Wine on Xvfb
with openbox, driven with xdotool and read from the probe and from pictures:
a megabyte of digits (which Wine's own EDIT control would take half an hour
to lay out) is reported in the error box, and the edit keeps working on a
line that long: it shows it, keys move and edit it, the clipboard, undo,
the context menu and a double click take it whole, and a screen reader
gets it as the edit's value.

Usage: windows_long_paste_test.py PROJECT1_EXE WIN32_PROBE_EXE [unittest arguments]"""
import subprocess
import sys
import unittest

from harness.picture import Picture
from harness.program import CONTROLS, rejected
from harness.program import TITLE as MAIN
from harness.wait import WaitTimeout, wait_until
from harness.wine import WineDesktopTestCase

PROJECT1, PROBE = (sys.argv[1:3] + ["", ""])[:2]
MEGABYTE = 10 ** 6
DIGITS = "7" * MEGABYTE
ROLE_TEXT = 42  # ROLE_SYSTEM_TEXT
# Generous: the paste and the box take well under a second; what failed
# here took minutes.
BOX_TIMEOUT = 90


class LongPaste(WineDesktopTestCase):
    DESKTOP = {"probe": PROBE}

    def setUp(self):
        self.desktop.start(PROJECT1)
        self.main = self.desktop.wait_window(f"^{MAIN}$")
        self.desktop.xdotool("windowactivate", "--sync", self.main)
        self.desktop.wait_foreground(MAIN)

    def tearDown(self):
        self.desktop.end_programs(MAIN)

    def edit1(self, timeout=BOX_TIMEOUT):
        """Edit1 as the probe reports it (its text through WM_GETTEXT)."""
        [window] = [w for w in self.desktop.wait_probe("--title", MAIN, timeout=timeout)
                    if w["class"] == "HalfAdder.Form"]
        left, top = window["client"][:2]
        [edit] = [c for c in window["children"] if (c["rect"][0] - left, c["rect"][1] - top) == CONTROLS["Edit1"][:2]]
        return edit

    def wait_text(self, expected, timeout=BOX_TIMEOUT):
        """Edit1's text once it is `expected`, or as it is after the timeout (for
        the caller's assertion to show)."""
        try:
            wait_until(lambda: self.edit1()["text"] == expected, timeout, f"Edit1 to hold {len(expected)} characters",
                       interval=0.2)
        except WaitTimeout:
            pass
        return self.edit1()["text"]

    def wait_clipboard(self, expected, then=lambda: None):
        """Until the clipboard holds `expected` (`then` is done before each look: the
        keys that copy); says how much it held when the bound passes."""
        def holds():
            then()
            return self.clipboard() == expected
        wait_until(holds, BOX_TIMEOUT, lambda _: f"the clipboard to hold {len(expected)} characters "
                                                 f"(it holds {len(self.clipboard())})", interval=0.2)


    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desktop.env, capture_output=True,
                              timeout=30).stdout.decode("utf-8")

    def paste_into_edit1(self, text):
        self.desktop.paste(text)
        self.assertEqual(len(self.wait_text(text)), len(text), "the paste did not arrive whole")

    def test_a_pasted_megabyte_of_digits_is_shown_and_reported_in_the_box(self):
        self.paste_into_edit1(DIGITS)
        # The field shows the line's end, where the caret is.
        left, top, width, height = CONTROLS["Edit1"]
        columns = Picture(self.desktop.picture(self.main)).dark_columns(left + 3, top + 3, left + width - 3,
                                                                        top + height - 3)
        self.assertGreaterEqual(len(columns), 6, f"Edit1 shows no digits: dark columns {columns}")
        # A screen reader gets the whole line as the edit's value.
        [seen] = self.desktop.probe("--accessible", "--title", MAIN)
        [client] = [c["client"] for c in seen["children"] if c["hwnd"] == self.edit1()["hwnd"]]
        self.assertEqual((client["role"], len(client["value"] or "")), (ROLE_TEXT, MEGABYTE))
        self.assertEqual(client["value"], DIGITS)
        self.desktop.keys("Tab", "Tab", "space")
        boxes = self.desktop.wait_probe("--title", "project1", timeout=BOX_TIMEOUT,
                                        until=lambda ws: any(w["class"] == "#32770" for w in ws))
        boxes = [w for w in boxes if w["class"] == "#32770"]
        self.assertEqual(len(boxes), 1, "no error box for a megabyte of digits")
        [view] = [c for c in boxes[0]["children"] if c["class"] == "HalfAdder.TextView"]
        self.assertEqual(view["text"], rejected(DIGITS))

    def test_keys_the_clipboard_undo_the_context_menu_and_a_double_click_on_a_megabyte(self):
        # (keys after the paste, what is typed then, Edit1's text after them)
        cases = [
            (["Home"], "1", "1" + DIGITS),
            (["End", "BackSpace"], "", DIGITS[:-1]),
            (["Home", "Delete", "Right", "Delete"], "", DIGITS[:MEGABYTE - 2]),
            (["Home", "shift+End", "Delete"], "", ""),
            (["Home", "shift+End", "Delete", "ctrl+z"], "", DIGITS),
            (["shift+Home", "ctrl+x"], "", ""),
        ]
        for keys, typed, expected in cases:
            with self.subTest(keys=keys, typed=typed):
                self.desktop.keys("ctrl+a")  # the paste replaces what is there
                self.paste_into_edit1(DIGITS)
                self.desktop.keys(*keys)
                if typed:
                    self.desktop.xdotool("type", "--delay", "40", "--", typed)
                text = self.wait_text(expected)
                self.assertEqual((len(text), text[:3], text[-3:]), (len(expected), expected[:3], expected[-3:]))
                self.assertEqual(text, expected)
        # What was cut is on the clipboard whole; Ctrl+A and Ctrl+C copy the line.
        self.assertEqual(len(self.clipboard()), MEGABYTE)
        self.paste_into_edit1(DIGITS)
        self.desktop.keys("Home", "1", "ctrl+a", "ctrl+c")
        self.wait_clipboard("1" + DIGITS)
        # The context menu: Select All, then Cut, by their underlined letters.
        self.desktop.keys("End", "2")
        left, top, width, height = CONTROLS["Edit1"]
        x, y = self.desktop.client_geometry(self.main)[:2]
        for item in ("a", "t"):
            self.desktop.xdotool("mousemove", str(x + left + width // 2), str(y + top + height // 2), "click", "3")
            self.desktop.wait_menu()
            self.desktop.keys(item)
        self.assertEqual(self.wait_text(""), "")
        self.wait_clipboard("1" + DIGITS + "2")
        # A double click selects the word, here the whole megabyte, which Ctrl+C copies.
        self.paste_into_edit1(DIGITS + " 5")
        self.desktop.keys("Home")
        self.desktop.xdotool("mousemove", str(x + left + width // 2), str(y + top + height // 2),
                             "click", "--repeat", "2", "--delay", "80", "1")
        self.wait_clipboard(DIGITS + " ", then=lambda: self.desktop.keys("ctrl+c"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
