#!/usr/bin/env python3
"""The real project1.exe on screens of 96, 120, 144 and 192 DPI (the
LogPixels of one Wine prefix, set before each start), under Wine on Xvfb
with openbox: every place of the window and its controls is its place at
96 DPI times the scale (DPI / 96), the fixed sizes likewise, the auto-sized
controls grow with the font of that DPI, no two controls overlap that do
not at 96 DPI, every caption is drawn whole, and the icons and the own
error box come in the sizes of that DPI; a window and a box told of a new
DPI (WM_DPICHANGED, sent by the probe) are laid out as if started at it.
Read from the probe (places and sizes), from pictures (the captions' ink)
and from the X window (the icons Wine hands on to it). One program run for each DPI, its observations
shared by the tests.
Usage: windows_dpi_test.py PROJECT1_EXE WIN32_PROBE_EXE"""
import sys
import unittest

from harness.layout import CONTROLS, inset, long_word_box, overlapping, places_of, relative
from harness.picture import Picture
from harness.program import CLIENT, LABELS, TITLE as MAIN
from harness.wine import WineDesktopTestCase

PROJECT1, PROBE = (sys.argv[1:3] + ["", ""])[:2]
DPIS = (96, 120, 144, 192)
# The run at TOLD_FROM DPI is then told that its window and its box moved
# to a monitor of TOLD_TO DPI (WM_DPICHANGED), and must look as at TOLD_TO.
TOLD_FROM, TOLD_TO = 144, 192
# Large enough for the window at 192 DPI, which stands at twice its place.
SCREEN = "1600x1200"
# The own box at 96 DPI: its buttons, its margin, the system's icon.
BOX_BUTTON = (75, 23)
BOX_MARGIN = 11
ICON, SMALL_ICON = 32, 16


class WindowsDpi(WineDesktopTestCase):
    seen = {}

    DESKTOP = {"probe": PROBE, "size": SCREEN}

    @classmethod
    def prepare(cls):
        # The pointer away from every window, so that no button is drawn hot.
        cls.desktop.xdotool("mousemove", "0", "0")
        for dpi in DPIS:
            cls.seen[dpi] = cls.observe(dpi)

    @classmethod
    def observe(cls, dpi):
        """Starts the program at that DPI and gathers what the tests check: the
        window at the start, with "abc" typed into both edits, and the own
        error box; at TOLD_FROM DPI then the box and, once it is closed, the
        window, each told of TOLD_TO DPI."""
        desktop = cls.desktop
        desktop.set_dpi(dpi)
        program = desktop.start(PROJECT1)
        seen = {}
        try:
            window = desktop.wait_window(f"^{MAIN}$")
            desktop.xdotool("windowactivate", "--sync", window)
            seen["main"] = cls.main_window()
            seen["start"] = Picture(desktop.settled_picture(window, what="the window at the start to paint"))
            seen["icons"] = cls.icon_sizes(window)
            # The focus then goes on to the button, so that no caret stands in
            # the edits' picture.
            desktop.keys("a", "b", "c", "Tab", "a", "b", "c", "Tab")
            seen["typed"] = Picture(desktop.settled_picture(window, what="the window with abc typed to paint",
                                                            unlike=seen["start"].png))
            seen["box"], picture, box_window = long_word_box(desktop)
            if picture is not None:
                seen["box_picture"] = picture
                if dpi == TOLD_FROM:
                    seen["told_box"] = cls.tell_dpi(seen["box"], "project1", "#32770")
                    desktop.xdotool("windowactivate", "--sync", box_window)
                    desktop.keys("Return")  # OK
                    desktop.wait_probe("--title", "project1", until=lambda ws: all(w["class"] != "#32770" for w in ws))
                    desktop.keys("Tab")  # from the button, which has the focus again, to Edit1, as at the start
                    seen["told_main"] = cls.tell_dpi(seen["main"], MAIN, "HalfAdder.Form")
                    seen["told_picture"] = Picture(desktop.settled_picture(window, what="the window told of a new DPI "
                                                                                        "to paint"))
        finally:
            program.kill()
            desktop.programs = []
            desktop.wait_no_window(f"^{MAIN}$")
            desktop.wait_probe("--title", MAIN, until=lambda windows: not windows)
        return seen

    @classmethod
    def tell_dpi(cls, window, title, window_class):
        """Sends the window WM_DPICHANGED for TOLD_TO DPI with a suggested
        rectangle at its place, its client area scaled by TOLD_TO / TOLD_FROM
        (the frame as it is); gives the window as the probe then sees it, and
        the suggested rectangle."""
        left, top, right, bottom = window["window"]
        client = window["client"]
        width = right - left + round((client[2] - client[0]) * (TOLD_TO / TOLD_FROM - 1))
        height = bottom - top + round((client[3] - client[1]) * (TOLD_TO / TOLD_FROM - 1))
        code, _ = cls.desktop.wine(PROBE, "--dpi-changed", str(TOLD_TO), str(left), str(top), str(left + width),
                                   str(top + height), "--title", title)
        assert code == 0, f"no window {title} to tell of the DPI"

        def told(windows):
            return [w for w in windows if w["class"] == window_class and w["window"] != window["window"]]
        found = told(cls.desktop.wait_probe("--title", title, until=told))
        assert found, f"{title} did not move on WM_DPICHANGED"
        return found[0], [left, top, left + width, top + height]

    @classmethod
    def main_window(cls):
        windows = cls.desktop.wait_probe("--title", MAIN,
                                         until=lambda ws: any(w["class"] == "HalfAdder.Form" for w in ws))
        [main] = [w for w in windows if w["class"] == "HalfAdder.Form"]
        return main

    @classmethod
    def icon_sizes(cls, window):
        """The sizes of the icons that Wine gives the X window, largest first
        (_NET_WM_ICON: width, height, then the pixels, for each icon)."""
        values = cls.desktop.run("xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON").partition("=")[2]
        numbers = [int(value) for value in values.replace(",", " ").split()]
        sizes = []
        while len(numbers) >= 2:
            sizes.append((numbers[0], numbers[1]))
            numbers = numbers[2 + numbers[0] * numbers[1]:]
        return sorted(sizes, reverse=True)

    def assertNear(self, actual, expected, tolerance, what):
        self.assertLessEqual(abs(actual - expected), tolerance, f"{what}: {actual}, expected {expected:.1f}")

    # --- the window and its controls ------------------------------------------

    def test_the_window_stands_at_its_place_times_the_scale(self):
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                client = relative(self.seen[dpi]["main"]["client"], (0, 0))
                # Rounded to whole pixels; at 96 DPI exactly the stored pixels.
                tolerance = 0 if dpi == 96 else 1
                for actual, stored, what in zip(client, CLIENT, ("left", "top", "width", "height")):
                    self.assertNear(actual, stored * dpi / 96, tolerance, f"client {what}")

    def test_every_control_stands_at_its_place_and_keeps_its_fixed_size_times_the_scale(self):
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                scale, tolerance = dpi / 96, 0 if dpi == 96 else 1
                places = places_of(self.seen[dpi]["main"])
                for name, stored, sizes in CONTROLS:
                    left, top, width, height = places[name]
                    self.assertNear(left, stored[0] * scale, tolerance, f"{name} left")
                    self.assertNear(top, stored[1] * scale, tolerance, f"{name} top")
                    if sizes != "both":
                        self.assertNear(width, stored[2] * scale, tolerance, f"{name} width")
                    if sizes == "none":
                        self.assertNear(height, stored[3] * scale, tolerance, f"{name} height")

    def test_auto_sized_controls_grow_with_the_font_of_the_dpi(self):
        """Measured in the font of that DPI: roughly, not exactly, the scale
        (the font's sizes and the blanks' advances round differently)."""
        at96 = places_of(self.seen[96]["main"])
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                scale = dpi / 96
                places = places_of(self.seen[dpi]["main"])
                for name, _, sizes in CONTROLS:
                    grown = [3] if sizes == "height" else [2, 3] if sizes == "both" else []
                    for side in grown:
                        expected = at96[name][side] * scale
                        self.assertNear(places[name][side], expected, max(2, 0.15 * expected), f"{name} side {side}")
                # The labels of one font are all as high as its line.
                self.assertEqual(len({places[name][3] for name in LABELS}), 1, places)

    def test_no_two_controls_overlap_that_do_not_at_96_dpi(self):
        at96 = overlapping(places_of(self.seen[96]["main"]))
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                self.assertLessEqual(overlapping(places_of(self.seen[dpi]["main"])), at96)

    def test_every_caption_is_drawn_whole(self):
        """The ink of each label's caption, of the button's and of "abc" typed
        into the edits is as wide as at 96 DPI, times the scale, and as far
        from the edge it starts at: a caption cut at its control's edge, or
        scrolled in an edit ("abc" showing as "bc"), is narrower or starts
        elsewhere."""
        def inks(seen, scale):
            places = places_of(seen["main"])
            found = {name: (seen["start"].ink(*inset(places[name], 0)), places[name][2]) for name in LABELS}
            # Inside the frames: the button's edges, the edits' client edge.
            found["Button1"] = (seen["start"].ink(*inset(places["Button1"], round(4 * scale))), None)
            for name in ("Edit1", "Edit2"):
                found[name] = (seen["typed"].ink(*inset(places[name], round(3 * scale))), None)
            return found
        at96 = inks(self.seen[96], 1)
        self.assertTrue(all(ink for ink, _ in at96.values()), at96)
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                scale = dpi / 96
                for name, (ink, width) in inks(self.seen[dpi], scale).items():
                    self.assertIsNotNone(ink, f"{name} shows no text")
                    (left, _, right, _), ((left96, _, right96, _), width96) = ink, at96[name]
                    expected = (right96 - left96) * scale
                    self.assertNear(right - left, expected, max(2, 0.15 * expected), f"{name}: the ink's width")
                    # Label1 reads right to left: its letter stands at its right-hand end.
                    if name == "Label1":
                        left, left96 = width - right, width96 - right96
                    self.assertNear(left, left96 * scale, max(2, 0.15 * left96 * scale), f"{name}: the ink's start")

    def test_the_icons_come_in_the_sizes_of_the_dpi(self):
        """From MAINICON's six images (256 to 16 pixels), in the sizes the
        system uses for large and small icons at that DPI."""
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                large, small = round(ICON * dpi / 96), round(SMALL_ICON * dpi / 96)
                self.assertEqual(self.seen[dpi]["icons"], [(large, large), (small, small)])

    # --- told of another DPI ----------------------------------------------------

    def test_a_window_told_of_another_dpi_looks_as_if_started_at_it(self):
        (told, suggested), started = self.seen[TOLD_FROM]["told_main"], self.seen[TOLD_TO]["main"]
        self.assertEqual(told["window"], suggested, "the window takes the suggested rectangle")
        for actual, expected in zip(relative(told["client"], (0, 0))[2:], relative(started["client"], (0, 0))[2:]):
            self.assertNear(actual, expected, 1, "the client area's side")
        self.assertEqual(places_of(told), places_of(started))
        # Pixel for pixel, but for the edits, whose texts differ.
        picture, yardstick = self.seen[TOLD_FROM]["told_picture"], self.seen[TOLD_TO]["start"]
        places = places_of(started)
        masked = [inset(places[name], 0) for name in ("Edit1", "Edit2")]
        width, height = min(picture.width, yardstick.width), min(picture.height, yardstick.height)
        self.assertEqual(picture.differing(yardstick, masked, width, height), [])

    def test_a_box_told_of_another_dpi_is_laid_out_anew(self):
        (told, _), started = self.seen[TOLD_FROM]["told_box"], self.seen[TOLD_TO]["box"]
        self.assertEqual([(c["class"], c["text"], relative(c["rect"], told["client"][:2])) for c in told["children"]],
                         [(c["class"], c["text"], relative(c["rect"], started["client"][:2])) for c in started["children"]])

    # --- the own error box ------------------------------------------------------

    def box_children(self, dpi):
        """The own box's controls by caption (buttons) or class, each as (left,
        top, width, height) in its client area."""
        box = self.seen[dpi]["box"]
        self.assertIsNotNone(box, "no error box")
        origin = box["client"][:2]
        return {child["text"] if child["class"] == "Button" else child["class"]: relative(child["rect"], origin)
                for child in box["children"]}

    def test_the_own_error_box_its_buttons_icon_and_view_scale(self):
        captions96 = {button: self.seen[96]["box_picture"].ink(*inset(self.box_children(96)[button], 4))
                      for button in ("OK", "Cancel")}
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                scale = dpi / 96
                children = self.box_children(dpi)
                self.assertIn("HalfAdder.TextView", children, "the own box, with its view")
                for button in ("OK", "Cancel"):
                    self.assertNear(children[button][2], BOX_BUTTON[0] * scale, 1, f"{button} width")
                    self.assertNear(children[button][3], BOX_BUTTON[1] * scale, 1, f"{button} height")
                    # The caption in the font of that DPI, as wide as at 96 DPI, times the scale.
                    ink = self.seen[dpi]["box_picture"].ink(*inset(children[button], round(4 * scale)))
                    self.assertIsNotNone(ink, f"{button} shows no caption")
                    expected = (captions96[button][2] - captions96[button][0]) * scale
                    self.assertNear(ink[2] - ink[0], expected, max(2, 0.15 * expected), f"{button}: the ink's width")
                    # With room on both sides inside the button's edges: not cut.
                    inner = children[button][2] - 2 * round(4 * scale)
                    self.assertTrue(0 < ink[0] and ink[2] < inner, f"{button}: the ink {ink} in {inner} pixels")
                icon, view = children["Static"], children["HalfAdder.TextView"]
                self.assertEqual(icon[2:], (round(ICON * scale),) * 2, "the error icon")
                self.assertNear(icon[0], BOX_MARGIN * scale, 1, "the margin left of the icon")
                self.assertNear(view[0] - icon[0] - icon[2], BOX_MARGIN * scale, 1, "the margin right of the icon")
                ok_top = children["OK"][1]
                self.assertNear(ok_top - view[1] - view[3], BOX_MARGIN * scale, 1, "the margin above the buttons")
                left, top, right, bottom = self.seen[dpi]["box"]["window"]
                width, height = (int(side) for side in SCREEN.split("x"))
                self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height, (left, top, right, bottom))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
