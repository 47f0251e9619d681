#!/usr/bin/env python3
"""The real executable as a user meets it: under Xvfb with a window manager,
driven with xdotool. The scenarios of scenarios/table.py, read as a screen reader
reads the program (over AT-SPI, on a session bus of the test's own), and
what only this platform shows: the window's class, its pixels, its icons,
the caption that follows the file name, the primary selection and a start
without a display. Usage: end_to_end_test.py PROJECT1 STARTUP_FAILURE_BUILD

Needs Debian's python3 (pyatspi) and runs itself under dbus-run-session, as
accessibility_test.py does."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness.session import own_session_bus

own_session_bus()

from harness.desktop import Desktop, Program  # noqa: E402
from harness.program import MAIN_TITLE  # noqa: E402
from harness.session import AccessibilityBus  # noqa: E402
from harness.wait import wait_until  # noqa: E402
from scenarios.desktop_driver import DesktopScenarioDriver  # noqa: E402
from scenarios.runner import add_scenario_tests  # noqa: E402

PROJECT1, STARTUP_FAILURE = (sys.argv[1:3] + ["", ""])[:2]


@add_scenario_tests
class Scenarios(unittest.TestCase):
    """The table, on one desktop with the accessibility bus switched on."""

    @classmethod
    def setUpClass(cls):
        cls.bus = AccessibilityBus(enabled=True)
        cls.desktop = Desktop()
        cls.driver = DesktopScenarioDriver(cls.desktop, {"program": PROJECT1, "startup_failure": STARTUP_FAILURE})

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        cls.bus.close()


class EndToEnd(unittest.TestCase):
    """One desktop for all: a test starts once the last one's windows are gone."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def setUp(self):
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.kill()
        for program in self.programs:
            self.wait_no_windows_of(program)

    def wait_no_windows_of(self, program, timeout=10.0):
        wait_until(lambda: not self.windows_of(program), timeout, f"the windows of {program.process.pid} to go")

    def windows_of(self, program):
        return self.desktop.xdotool("search", "--onlyvisible", "--pid", str(program.process.pid)).split()

    def start(self, executable=PROJECT1):
        program = Program(self.desktop, [executable])
        self.programs.append(program)
        return program

    def click_with_text(self, text):
        """Types text into Edit1 (it has the first focus) and presses the button by keyboard."""
        self.desktop.type(text)
        self.desktop.keys("Tab", "Tab", "space")

    def test_the_window_class_is_the_programs(self):
        """The window's class is the program's. (That OK leaves the window the same
        to the pixel is the scenario table's.)"""
        program = self.start()
        main = self.desktop.wait_window(MAIN_TITLE)
        self.assertIn('"project1", "project1"', self.desktop.run("xprop", "-id", main, "WM_CLASS"))
        self.assertIsNone(program.process.poll())

    def test_the_caption_follows_the_file_name(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, "half.adder.bin")
            shutil.copy2(PROJECT1, copy)
            program = self.start(copy)
            self.desktop.wait_window(MAIN_TITLE)
            self.click_with_text("abc")
            self.desktop.wait_window("^half.adder$")
            self.desktop.keys("Escape")
            self.assertEqual(program.wait_exit(), 0)

    def test_the_caption_follows_the_name_it_was_started_as(self):
        """A symbolic link's name counts; so does a name that is only an extension."""
        with tempfile.TemporaryDirectory() as folder:
            for name, caption in (("Сумматор.link", "Сумматор"), (".hidden", "")):
                with self.subTest(name=name):
                    link = os.path.join(folder, name)
                    os.symlink(os.path.abspath(PROJECT1), link)
                    program = self.start(link)
                    self.desktop.wait_window(MAIN_TITLE)
                    self.click_with_text("abc")
                    box = self.wait_box_of(program)
                    self.assertEqual(self.desktop.xdotool("getwindowname", box).rstrip("\n"), caption)
                    self.desktop.keys("Escape")
                    self.assertEqual(program.wait_exit(), 0)

    def wait_box_of(self, program, timeout=20.0):
        """The program's visible window that is not its main window, once it has painted."""
        main = set(self.desktop.windows(MAIN_TITLE))
        box = wait_until(lambda: [w for w in self.windows_of(program) if w not in main], timeout,
                         "the error box of the program", interval=0.1)[0]
        self.desktop.settled_picture(box, what="the error box to paint")
        return box

    def icon_images(self, window, timeout=10.0):
        """The images of the window's _NET_WM_ICON as (width, height, share of visible pixels), once it is set."""
        output = wait_until(lambda: self.desktop.run("xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON")
                            .partition("=")[2], timeout, f"the window {window} to have a _NET_WM_ICON", interval=0.1)
        values = [int(v) for v in output.replace(",", " ").split()]
        images = []
        while len(values) >= 2:
            width, height = values[0], values[1]
            pixels = values[2:2 + width * height]
            visible = sum(1 for pixel in pixels if (pixel >> 24) & 0xFF)
            images.append((width, height, visible / max(1, width * height)))
            values = values[2 + width * height:]
        return images

    def test_the_window_and_the_error_box_carry_the_icon_in_six_sizes(self):
        program = self.start()
        main = self.desktop.wait_window(MAIN_TITLE)
        self.click_with_text("abc")
        box = self.wait_box_of(program)
        for name, window in (("main window", main), ("error box", box)):
            with self.subTest(window=name):
                images = self.icon_images(window)
                self.assertEqual([(w, h) for w, h, _ in images], [(n, n) for n in (16, 32, 48, 64, 128, 256)])
                for width, _, visible in images:
                    self.assertGreater(visible, 0.2, f"the {width} px image is (nearly) empty")
        self.desktop.keys("Escape")
        self.assertEqual(program.wait_exit(), 0)

    def test_an_edit_shares_its_selection_and_pastes_the_primary_one(self):
        program = self.start()
        main = self.desktop.wait_window(MAIN_TITLE)
        self.desktop.type("abc")
        self.desktop.keys("shift+Home")
        self.desktop.wait_selection("primary", "abc")
        # A middle click pastes another program's selection where it is clicked: past the end of the text.
        primary = subprocess.Popen(["xclip", "-quiet", "-selection", "primary", "-i"], env=self.desktop.env,
                                   stdin=subprocess.PIPE, text=True)
        primary.stdin.write("Да")
        primary.stdin.close()
        self.desktop.wait_selection("primary", "Да")
        self.desktop.xdotool("mousemove", "--window", main, "69", "37", "click", "2")

        def copied():
            self.desktop.keys("ctrl+a", "ctrl+c")
            return self.desktop.run("xclip", "-selection", "clipboard", "-o")
        wait_until(lambda: copied() == "abcДа", 10, lambda _: f"the edit to hold abcДа (copied: {copied()!r})")
        self.assertIsNone(program.process.poll())
        primary.kill()


class WithoutADisplay(unittest.TestCase):
    """Where no window can be shown, one line on the standard error stream says why."""

    def test_it_says_so_in_one_line_and_ends_with_217(self):
        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        cases = (({}, "no display"), ({"DISPLAY": ":8913"}, '":8913"'),
                 ({"WAYLAND_DISPLAY": "wayland-8913", "XDG_RUNTIME_DIR": tempfile.gettempdir()}, '"wayland-8913"'),
                 ({"QT_QPA_PLATFORM": "xcb"}, "no display"))
        for extra, named in cases:
            with self.subTest(environment=extra):
                result = subprocess.run([PROJECT1], env=dict(base, **extra), capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, 217)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("project1: cannot show the window: "), lines[0])
                self.assertIn(named, lines[0])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])
