#!/usr/bin/env python3
"""The real project1.exe with a reader's text settings, under Wine on Xvfb
with openbox: the message font and its siblings at 14 points (the
registry's WindowMetrics, binary LOGFONTW values as the Control Panel
writes them, set before the start), 120 DPI at the default font, and both
together, beside the default font at 96 DPI.

With each: every caption's ink is drawn whole (the probe draws each
label's and edit's text in the control's own font, and the picture of the
window must show all of that ink inside the control's box), no two
controls overlap that do not at the default, the window and every place in
it grow by one factor, the focused button's focus rectangle stays clear of
its caption, Edit1 shows "abc" whole, and the own error box shows whole rows
that stay apart. At the default font and 96 DPI the window after 1 and 0 is
the picture in docs/screenshot-windows.png, to the pixel.
One program run for each setting, its observations shared by the tests.
Usage: windows_text_size_test.py PROJECT1_EXE WIN32_PROBE_EXE"""
import os
import struct
import subprocess
import sys
import unittest

from harness.keys import calculate_one_and_zero
from harness.layout import CONTROLS, long_word_box, overlapping, places_of, relative
from harness.picture import Picture
from harness.program import CLIENT, LABELS, ROOT, TITLE as MAIN
from harness.wine import WineDesktopTestCase

PROJECT1, PROBE = (sys.argv[1:3] + ["", ""])[:2]
SCREENSHOT = os.path.join(ROOT, "docs", "screenshot-windows.png")
# Each setting: the DPI and the message font's size in points (None: the
# system's own, Tahoma at 8 points).
SETTINGS = {"default": (96, None), "14 pt": (96, 14), "120 DPI": (120, None), "14 pt at 120 DPI": (120, 14)}
# WindowMetrics' fonts that the Control Panel's text size sets.
FONTS = ("MessageFont", "StatusFont", "MenuFont", "CaptionFont", "SmCaptionFont", "IconFont")
# The screen docs/screenshot-windows.png was taken on (its frame differs on
# a larger one); the window with both settings still fits.
SCREEN = "1024x768"
VIEW_PADDING = 2  # between the box's text view and its rows (text_view.h)
EDGE_SHARED = 1  # the strip two boxes may share (kLayoutEdgeShared)


def logfont(height, weight):
    """A LOGFONTW of Tahoma, `height` pixels (negative: the character height)."""
    face = "Tahoma".encode("utf-16-le").ljust(64, b"\0")
    # height, width, escapement, orientation, weight; italic, underline,
    # strike-out, DEFAULT_CHARSET, precisions, quality, pitch and family
    return struct.pack("<5i8B", height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0) + face


def needed(drawn):
    """The width and height a text needs, from the probe's drawing of it:
    its advance and line, and its ink where that stands out of them."""
    left, top, right, bottom = drawn["ink"]
    return max(drawn["advance"], right) - min(0, left), max(drawn["line"], bottom) - min(0, top)


def dark_box(picture, box):
    """The picture's dark pixels inside (left, top, width, height): their box
    as (left, top, right, bottom) in the picture, or None."""
    left, top, width, height = box
    ink = picture.ink(left, top, left + width, top + height)
    return None if ink is None else (ink[0] + left, ink[1] + top, ink[2] + left, ink[3] + top)


class WindowsTextSize(WineDesktopTestCase):
    seen = {}

    DESKTOP = {"probe": PROBE, "size": SCREEN}

    @classmethod
    def prepare(cls):
        cls.desktop.xdotool("mousemove", "0", "0")  # no button drawn hot
        for name, (dpi, points) in SETTINGS.items():
            cls.seen[name] = cls.observe(dpi, points)

    @classmethod
    def observe(cls, dpi, points):
        desktop = cls.desktop
        desktop.set_dpi(dpi)
        metrics = r"HKCU\Control Panel\Desktop\WindowMetrics"
        for font in FONTS:
            if points is None:
                desktop.wine("reg", "delete", metrics, "/v", font, "/f")
                continue
            value = logfont(-round(points * dpi / 72), 700 if font == "CaptionFont" else 400).hex()
            code, _ = desktop.wine("reg", "add", metrics, "/v", font, "/t", "REG_BINARY", "/d", value, "/f")
            assert code == 0, f"cannot set {font}"
        desktop.start(PROJECT1)
        seen = {"dpi": dpi}
        try:
            window = desktop.wait_window(f"^{MAIN}$")
            desktop.xdotool("windowactivate", "--sync", window)

            def take(name):
                picture = desktop.settled_picture(window, what=f"the window ({name}) to paint")
                seen[name] = (cls.main_window(), Picture(picture))
            take("start")
            # "abc" in both edits, the focus then on the button: its focus
            # rectangle drawn, and no caret in the edits.
            desktop.keys("a", "b", "c", "Tab", "a", "b", "c", "Tab")
            take("typed")
            # 1 and 0 replace them (each edit selects its text when Tab
            # brings the focus), and the outputs show False and True.
            desktop.keys("shift+Tab", "shift+Tab", "1", "Tab", "0", "Tab", "space")
            take("result")
            seen["box"], picture, _ = long_word_box(desktop)
            if picture is not None:
                seen["box_picture"] = picture
        finally:
            desktop.end_programs(MAIN)
        if points is None and dpi == 96:
            seen["framed"] = cls.documented_picture()
        return seen

    @classmethod
    def documented_picture(cls):
        """The window after 1 and 0 with its frame, as scripts/screenshot_windows.py
        takes it for docs/screenshot-windows.png."""
        desktop = cls.desktop
        desktop.start(PROJECT1)
        try:
            window = desktop.wait_window(f"^{MAIN}$")
            calculate_one_and_zero(desktop, window)
            return subprocess.run(["import", "-window", window, "-frame", "png:-"], env=desktop.env,
                                  capture_output=True, check=True, timeout=30).stdout
        finally:
            desktop.end_programs(MAIN)

    @classmethod
    def main_window(cls):
        windows = cls.desktop.wait_probe("--ink", "--title", MAIN,
                                         until=lambda ws: any(w["class"] == "HalfAdder.Form" for w in ws))
        [main] = [w for w in windows if w["class"] == "HalfAdder.Form"]
        return main

    def children(self, main):
        """Each control's (place in the client area, what the probe drew of its text)."""
        places = places_of(main)
        return {name: (places[name], child.get("drawn")) for (name, _, _), child in zip(CONTROLS, main["children"])}

    def factor(self, setting):
        main, _ = self.seen[setting]["start"]
        width = main["client"][2] - main["client"][0]
        return width / (CLIENT[2] * self.seen[setting]["dpi"] / 96)

    # --- the captions ---------------------------------------------------------

    def test_every_caption_has_its_ink_inside_its_box(self):
        """Each label's box is as large as its text needs in its font, and the
        picture shows all the dark pixels that the text has drawn on its own,
        inside the box: a caption cut at its box's edge (the last "с" of
        "перенос" at 120 DPI) shows fewer columns. Before and after the
        outputs change their captions."""
        for setting in SETTINGS:
            for moment in ("start", "result"):
                main, picture = self.seen[setting][moment]
                for name, (place, drawn) in self.children(main).items():
                    if name not in LABELS:
                        continue
                    with self.subTest(setting=setting, moment=moment, label=name):
                        self.assertIsNotNone(drawn, "the probe drew no caption")
                        width, height = needed(drawn)
                        self.assertGreaterEqual(place[2], width, f"the box {place} for the caption's {width} columns")
                        self.assertGreaterEqual(place[3], height, f"the box {place} for the caption's {height} rows")
                        # The probe draws on white; on a yellow box a smoothed
                        # edge can look darker, never lighter.
                        ink = dark_box(picture, place)
                        self.assertIsNotNone(ink, f"nothing shown in {place}")
                        left, top, right, bottom = drawn["dark"]
                        self.assertGreaterEqual(ink[2] - ink[0], right - left, f"the dark pixels shown in {place}: {ink}")
                        self.assertGreaterEqual(ink[3] - ink[1], bottom - top, f"the dark pixels shown in {place}: {ink}")

    def test_edits_show_their_text_whole(self):
        """"abc" typed into each edit shows all of its ink, as wide as it is
        drawn on its own, inside the edit's client edge."""
        for setting in SETTINGS:
            main, picture = self.seen[setting]["typed"]
            for name, (place, drawn) in self.children(main).items():
                if not name.startswith("Edit"):
                    continue
                with self.subTest(setting=setting, edit=name):
                    self.assertEqual(main["children"][[n for n, _, _ in CONTROLS].index(name)]["text"], "abc")
                    edge = round(2 * self.seen[setting]["dpi"] / 96)
                    inner = (place[0] + edge, place[1] + edge, place[2] - 2 * edge, place[3] - 2 * edge)
                    ink = dark_box(picture, inner)
                    self.assertIsNotNone(ink, f"{name} shows nothing")
                    # The EDIT control places the letters by its own rounding,
                    # a pixel apart from DrawTextW's; "bc" alone is a letter
                    # narrower.
                    left, top, right, bottom = drawn["dark"]
                    self.assertGreaterEqual(ink[2] - ink[0], right - left - 1, f"{name} shows {ink} of abc")
                    self.assertGreaterEqual(ink[3] - ink[1], bottom - top, f"{name} shows {ink} of abc")
                    # Not against the edit's inner edges, where a scrolled text is cut.
                    self.assertTrue(inner[0] < ink[0] and ink[2] < inner[0] + inner[2], (ink, inner))

    def test_the_focus_rectangle_stays_clear_of_the_button_caption(self):
        """The focused button's dotted rectangle is found in the picture (the
        outermost row and column on each side of which a third is dark); the
        caption's ink stands inside it with a clear pixel between, and nothing
        dark stands between the rectangle and the button's edge."""
        for setting in SETTINGS:
            main, picture = self.seen[setting]["typed"]
            left, top, width, height = self.children(main)["Button1"][0]
            with self.subTest(setting=setting):
                def dark(x, y):
                    i = 3 * (y * picture.width + x)
                    return sum(picture.rgb[i:i + 3]) < 384

                def line(offsets, along, vertical):
                    for offset in offsets:
                        count = sum(dark(offset, a) if vertical else dark(a, offset) for a in along)
                        if count >= len(along) / 3:
                            return offset
                    return None
                rows, columns = range(top + 1, top + height - 1), range(left + 1, left + width - 1)
                depth = min(width, height) // 3
                found = (line(range(left + 1, left + depth), rows, True), line(range(top + 1, top + depth), columns, False),
                         line(range(left + width - 2, left + width - depth, -1), rows, True),
                         line(range(top + height - 2, top + height - depth, -1), columns, False))
                self.assertNotIn(None, found, "no focus rectangle")
                focus_left, focus_top, focus_right, focus_bottom = found
                caption = picture.ink(focus_left + 1, focus_top + 1, focus_right, focus_bottom)
                self.assertIsNotNone(caption, "no caption inside the focus rectangle")
                caption = (caption[0] + focus_left + 1, caption[1] + focus_top + 1,
                           caption[2] + focus_left + 1, caption[3] + focus_top + 1)
                self.assertTrue(focus_left + 1 < caption[0] and caption[2] < focus_right and
                                focus_top + 1 < caption[1] and caption[3] < focus_bottom,
                                f"the caption's ink {caption} in the focus rectangle {found}")
                self.assertEqual(drawn_width(main, "Button1"), caption[2] - caption[0])
                for band in ((left + 1, top + 1, focus_left, top + height - 1),
                             (focus_right + 1, top + 1, left + width - 1, top + height - 1),
                             (left + 1, top + 1, left + width - 1, focus_top),
                             (left + 1, focus_bottom + 1, left + width - 1, top + height - 1)):
                    self.assertIsNone(picture.ink(*band), f"ink outside the focus rectangle {found}")

    # --- the layout -------------------------------------------------------------

    def test_no_two_controls_overlap_that_do_not_at_the_default(self):
        """As the layout keeps them apart (layout_scale.h): two boxes may share
        a strip of one pixel along an edge, the blank leading and descent of
        a caption's line, but no more."""
        at_default = overlapping(places_of(self.seen["default"]["start"][0]))
        for setting in SETTINGS:
            for moment in ("start", "result"):
                with self.subTest(setting=setting, moment=moment):
                    places = places_of(self.seen[setting][moment][0])
                    self.assertLessEqual(overlapping(places, beyond=EDGE_SHARED), at_default)

    def test_the_window_and_every_place_grow_by_one_factor(self):
        """The client area and every control's place are the stored ones times
        the DPI's scale and one factor, the same for all (to the pixel's
        rounding); at the default font it is 1, and at 14 points more."""
        for setting, (dpi, points) in SETTINGS.items():
            with self.subTest(setting=setting):
                factor = self.factor(setting)
                if points is None:
                    self.assertAlmostEqual(factor, 1, delta=1.5 / CLIENT[2])
                else:
                    self.assertGreater(factor, 1.2)
                scale = factor * dpi / 96
                main, _ = self.seen[setting]["start"]
                client = relative(main["client"], main["client"][:2])
                self.assertLessEqual(abs(client[3] - CLIENT[3] * scale), 2, "the client area's height")
                for name, (place, _) in self.children(main).items():
                    stored = next(stored for n, stored, _ in CONTROLS if n == name)
                    self.assertLessEqual(abs(place[0] - stored[0] * scale), 2, f"{name} left {place}")
                    self.assertLessEqual(abs(place[1] - stored[1] * scale), 2, f"{name} top {place}")

    def test_at_the_default_the_window_is_the_documented_picture(self):
        with open(SCREENSHOT, "rb") as file:
            documented = file.read()
        self.assertEqual(self.desktop.differing_pixels(documented, self.seen["default"]["framed"]), 0)

    # --- the own error box ------------------------------------------------------

    def test_the_box_shows_whole_rows_apart(self):
        """The text view's rows stand one line of the font apart, the view holds
        whole rows (no row cut at its bottom), and in the picture each row's
        ink stays within its own row."""
        for setting in SETTINGS:
            with self.subTest(setting=setting):
                box = self.seen[setting]["box"]
                self.assertIsNotNone(box, "no error box")
                [view] = [c for c in box["children"] if c["class"] == "HalfAdder.TextView"]
                main, _ = self.seen[setting]["start"]
                line = self.children(main)["Label9"][1]["line"]  # the labels' font is the box's
                first, second, last = view["row_tops"]
                self.assertEqual(second - first, line, view)
                rows = view["row_count"]
                self.assertEqual(last - first, (rows - 1) * line, view)
                self.assertEqual(view["client_height"] - 2 * VIEW_PADDING, rows * line, "a plain view of whole rows")
                picture = self.seen[setting]["box_picture"]
                origin = box["client"][:2]
                left, top, width, height = relative(view["rect"], origin)
                for row in range(rows):
                    band_top = top + first + row * line
                    above = picture.ink(left, band_top - 1, left + width, band_top + 1)
                    # No ink across the line between two rows: the row's top
                    # pixel row or the one above it is blank.
                    if above is not None:
                        self.assertFalse(above[1] == 0 and above[3] == 2, f"row {row} touches the one above")


def drawn_width(main, name):
    """The width of the ink of a control's text as the probe drew it."""
    child = main["children"][[n for n, _, _ in CONTROLS].index(name)]
    left, _, right, _ = child["drawn"]["dark"]
    return right - left


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
