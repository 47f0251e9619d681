#!/usr/bin/env python3
"""The Wine harness (harness/wine.py) and the probe (win32_probe.cpp) on a
window whose make-up is known (win32_test_window.cpp): what the probe
reports against the program's own layout and against the X server, keys,
pasted text, exit codes and pictures; and that nothing of Wine is left
running afterwards. Usage: wine_harness_test.py WIN32_PROBE WIN32_TEST_WINDOW"""
import struct
import sys
import unittest

from harness.wine import WineDesktop, prefix_processes

PROBE, TEST_WINDOW = (sys.argv[1:3] + ["", ""])[:2]
TITLE = "Проба окна"
# The controls as win32_test_window.cpp makes them: class, id, text, and the
# rectangle in client coordinates (left, top, right, bottom).
CONTROLS = [("Edit", 101, "один", (20, 20, 180, 44)),
            ("Static", 102, "Метка", (200, 24, 280, 44)),
            ("Button", 103, "Кнопка", (20, 90, 140, 122))]


def png_size(picture):
    assert picture[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", picture[16:24])


class WineHarness(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = WineDesktop(probe=PROBE)  # one prefix for the run: making one takes 8-12 s

    @classmethod
    def tearDownClass(cls):
        prefix = cls.desktop.env["WINEPREFIX"]
        cls.desktop.close()
        left = prefix_processes(prefix)
        if left:
            raise AssertionError(f"Wine processes left running after close(): {left}")

    def tearDown(self):
        for program in self.desktop.programs:
            program.kill()
        self.desktop.programs = []
        self.desktop.wait_no_window("^" + TITLE + "$")

    def start(self, *args):
        program = self.desktop.start(TEST_WINDOW, *args)
        window = self.desktop.wait_window("^" + TITLE + "$")
        return program, window

    def main_window(self):
        [window] = self.desktop.wait_probe("--title", TITLE)
        return window

    def focused(self, window):
        return [child["id"] for child in window["children"] if child["focused"]]

    def wait_main_window(self, until):
        """The main window once `until` holds for it (keys and paste take effect a little later)."""
        [window] = self.desktop.wait_probe("--title", TITLE, until=lambda found: len(found) == 1 and until(found[0]))
        return window

    def test_the_probe_describes_the_window_and_its_controls(self):
        self.start()
        window = self.main_window()
        self.assertEqual((window["title"], window["class"], window["exe"]),
                         (TITLE, "HalfAdderTestWindow", "win32_test_window.exe"))
        self.assertEqual((window["minimize_box"], window["maximize_box"], window["thick_frame"]), (True, False, False))
        self.assertIsNone(window["owner"])
        self.assertTrue(window["foreground"])
        left, top, right, bottom = window["client"]
        self.assertEqual((right - left, bottom - top), (300, 150))
        outer = window["window"]
        self.assertTrue(outer[0] <= left and outer[1] < top and right <= outer[2] and bottom <= outer[3], window)
        self.assertEqual(
            [(c["class"], c["id"], c["text"], tuple(c["rect"]), c["parent"], c["visible"]) for c in window["children"]],
            [(name, number, text, (left + r[0], top + r[1], left + r[2], top + r[3]), window["hwnd"], True)
             for name, number, text, r in CONTROLS])
        self.assertEqual(self.focused(window), [101])
        self.assertEqual(window["focus"], window["children"][0]["hwnd"])
        # The other selections find the same window; a title nobody has, none.
        self.assertEqual([w["hwnd"] for w in self.desktop.probe("--exe", "WIN32_TEST_WINDOW.EXE")], [window["hwnd"]])
        self.assertEqual([w["hwnd"] for w in self.desktop.probe("--pid", str(window["pid"]))], [window["hwnd"]])
        self.assertIn(window["hwnd"], [w["hwnd"] for w in self.desktop.probe("--all")])
        self.assertEqual(self.desktop.probe("--title", "Проба"), [])

    def test_the_client_area_is_where_the_x_server_shows_it(self):
        _, x_window = self.start()
        left, top, right, bottom = self.main_window()["client"]
        self.assertEqual(self.desktop.client_geometry(x_window), (left, top, right - left, bottom - top))
        self.assertEqual(png_size(self.desktop.picture(x_window)), (right - left, bottom - top))

    def test_keys_move_the_focus_and_press_the_button(self):
        self.start()
        for keys, focus in [(("Tab",), [103]), (("shift+Tab",), [101]), (("Tab", "Tab"), [101])]:
            self.desktop.keys(*keys)
            self.assertEqual(self.focused(self.wait_main_window(lambda w: self.focused(w) == focus)), focus, keys)
        self.desktop.keys("Tab", "space")
        self.desktop.wait_window("^Спутник$")
        [owned] = self.desktop.wait_probe("--title", "Спутник")
        self.assertEqual((owned["owner"], owned["owner_title"]), (self.main_window()["hwnd"], TITLE))
        self.assertEqual([(c["class"], c["text"]) for c in owned["children"]], [("Static", "Спутник окна")])
        self.desktop.keys("Escape")
        self.desktop.wait_no_window("^Спутник$")
        self.assertEqual(self.desktop.probe("--title", "Спутник"), [])

    def test_typed_and_pasted_text_arrives_whole(self):
        _, x_window = self.start()
        before = self.desktop.picture(x_window)
        self.desktop.keys("End")
        self.desktop.type(" and ")
        self.desktop.paste("истина, ЛОЖЬ ё €")
        expected = "один and истина, ЛОЖЬ ё €"
        edit = self.wait_main_window(lambda w: w["children"][0]["text"] == expected)["children"][0]
        self.assertEqual(edit["text"], expected)
        self.assertGreater(self.desktop.differing_pixels(before, self.desktop.picture(x_window)), 0)

    def test_the_exit_code_is_the_programs(self):
        for args, code in [((), 0), (("7",), 7), (("217",), 217)]:
            program, x_window = self.start(*args)
            self.desktop.xdotool("windowactivate", "--sync", x_window)
            self.desktop.keys("alt+F4")
            self.assertEqual(program.wait_exit(), code, args)
            self.desktop.wait_no_window("^" + TITLE + "$")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
