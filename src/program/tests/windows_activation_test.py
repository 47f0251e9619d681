#!/usr/bin/env python3
"""The keyboard of the real project1.exe after it comes back, under Wine on
Xvfb with openbox: minimized by its frame or its window menu, then brought
back the way the taskbar does it (SC_RESTORE and SetForegroundWindow on the
application window, which carries the taskbar entry) or by
SwitchToThisWindow; by Alt+Tab from another program; when another
program's window on top of it closes. After each, a key typed at once must
arrive in the focused control (read through the probe). With the error box
open (Alt+Tab, another program's window closed), the box comes back and
takes the key, and the main window stays disabled. Over another program's
window, the taskbar's activation and SwitchToThisWindow reach the main
window or the box (the activation only: see that test). The restores the
window manager does (Alt+Tab, the taskbar entry's X window activated) after
a minimize by the frame or the window menu, many times over, on several
desktops at once, with the keys typed seconds later: none may be lost. With
the box open, the disabled main window minimized by another program comes
back with its box. Also: Edit1 shows what is typed over its selected text,
and the own error box's view of a long text scrolls by whole rows.
Usage: windows_activation_test.py PROJECT1_EXE WIN32_PROBE_EXE WIN32_TEST_WINDOW_EXE"""
import os
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_desktop import WineDesktop  # noqa: E402

PROJECT1, PROBE, TEST_WINDOW = (sys.argv[1:4] + ["", "", ""])[:3]
MAIN = "Полусумматор"
OTHER = "Проба окна"  # win32_test_window.exe: another program's window
EDIT1 = (31, 27, 41, 21)  # left, top, width, height in the client area (unit1.json)


def dark_columns(png, left, top, width, height):
    """The columns of the rectangle in the picture that hold text (dark) pixels."""
    rgb = subprocess.run(["convert", "png:-", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8", "rgb:-"],
                         input=png, capture_output=True, check=True).stdout
    return sorted({(i // 3) % width for i in range(0, len(rgb), 3) if sum(rgb[i:i + 3]) < 384})


desktop = None


def setUpModule():
    global desktop
    desktop = WineDesktop(probe=PROBE)  # one prefix for the run: making one takes 8-12 s


def tearDownModule():
    desktop.close()


class OnTheDesktop(unittest.TestCase):
    """A case on project1.exe of its own, alone on the shared desktop."""

    @property
    def desktop(self):
        return desktop

    def setUp(self):
        self.program = self.desktop.start(PROJECT1)
        self.main = self.desktop.wait_window(f"^{MAIN}$")
        self.desktop.xdotool("windowactivate", "--sync", self.main)
        windows = self.desktop.wait_probe("--exe", "project1.exe", until=lambda ws: len(ws) == 2)
        self.handles = {w["class"]: w["hwnd"] for w in windows}
        self.assertEqual(set(self.handles), {"HalfAdder.Form", "HalfAdder.Application"}, windows)

    def tearDown(self):
        for program in self.desktop.programs:
            program.kill()
        self.desktop.programs = []
        self.desktop.wait_no_window(f"^{MAIN}$")
        self.desktop.wait_no_window(f"^{OTHER}$")
        self.desktop.wait_probe("--exe", "project1.exe", until=lambda windows: not windows)

    # --- helpers -----------------------------------------------------------

    def windows(self):
        """The program's visible top-level windows by class (the box: "#32770")."""
        return {w["class"]: w for w in self.desktop.probe("--exe", "project1.exe")}

    def edit1(self):
        main = self.windows()["HalfAdder.Form"]
        left, top = main["client"][:2]
        [edit] = [c for c in main["children"] if (c["rect"][0] - left, c["rect"][1] - top) == EDIT1[:2]]
        return main, edit

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "40", "--", text)
        time.sleep(0.3)

    def wait_active(self, cls):
        """Waits until the program's window of that class is the foreground window."""
        windows = self.desktop.wait_probe("--exe", "project1.exe",
                                          until=lambda ws: any(w["class"] == cls and w["foreground"] for w in ws))
        active = [w["class"] for w in windows if w["active"]]
        self.assertEqual(active, [cls], f"the active window is {active or 'none of the program'}")

    def other_program(self):
        """Starts another program; its window comes on top and takes the keys."""
        self.desktop.start(TEST_WINDOW)
        other = self.desktop.wait_window(f"^{OTHER}$")
        self.desktop.xdotool("windowactivate", "--sync", other)
        time.sleep(0.3)
        return other

    def minimize(self, how):
        if how == "frame":
            self.desktop.xdotool("windowminimize", "--sync", self.main)  # openbox's minimize button
        else:
            self.desktop.do("minimize", self.handles["HalfAdder.Form"])  # the window menu's Minimize
        windows = self.desktop.wait_probe("--exe", "project1.exe", until=lambda ws: "HalfAdder.Form" not in
                                          {w["class"] for w in ws})
        self.assertEqual([(w["class"], w["iconic"]) for w in windows], [("HalfAdder.Application", True)],
                         "the main window was not minimized with the application window")

    def bring_back(self, route):
        application = self.handles["HalfAdder.Application"]
        if route == "taskbar":
            self.desktop.do("restore", application)
        elif route == "SwitchToThisWindow":
            self.desktop.do("switch", application)
        elif route == "Alt+Tab":
            self.desktop.keys("alt+Tab")
        elif route == "other window closed":
            self.desktop.keys("alt+F4")
            self.desktop.wait_no_window(f"^{OTHER}$")
        else:
            raise ValueError(route)

    def again(self):
        """The next case on a program of its own, alone on the desktop."""
        self.tearDown()
        self.setUp()



class Activation(OnTheDesktop):
    # --- the main window ---------------------------------------------------

    def test_after_each_route_back_a_typed_key_reaches_edit1(self):
        # How it went away, how it comes back.
        routes = [("frame", "taskbar"), ("window menu", "taskbar"), ("frame", "SwitchToThisWindow"),
                  ("window menu", "SwitchToThisWindow"), ("other program", "Alt+Tab"),
                  ("other program", "other window closed")]
        for number, (away, back) in enumerate(routes):
            with self.subTest(away=away, back=back):
                if number > 0:
                    self.again()
                self.type("12")
                if away == "other program":
                    self.other_program()
                else:
                    self.minimize(away)
                self.bring_back(back)
                self.wait_active("HalfAdder.Form")
                main, edit = self.edit1()
                self.assertEqual(main["focus"], edit["hwnd"], "Edit1 lost the focus")
                self.type("7")
                # The focus came back by the keyboard's way, not the mouse's: the
                # text was selected again and the key replaced it.
                self.assertEqual(self.edit1()[1]["text"], "7")

    # --- with the error box open -------------------------------------------

    def test_with_the_box_open_each_route_back_brings_the_box_and_its_key(self):
        for number, back in enumerate(["Alt+Tab", "other window closed"]):
            with self.subTest(back=back):
                if number > 0:
                    self.again()
                self.type("abc")
                self.desktop.keys("Tab", "Tab", "space")  # "abc" is not a valid boolean
                self.wait_active("#32770")
                self.other_program()
                self.bring_back(back)
                self.wait_active("#32770")
                windows = self.windows()
                self.assertFalse(windows["HalfAdder.Form"]["enabled"], "the main window is enabled under the box")
                self.assertEqual([c["text"] for c in windows["#32770"]["children"] if c["focused"]], ["OK"])
                self.desktop.keys("Return")  # OK, the box's focused button
                windows = self.desktop.wait_probe("--exe", "project1.exe", until=lambda ws: "#32770" not in
                                                  {w["class"] for w in ws})
                self.assertNotIn("#32770", {w["class"] for w in windows}, "the key did not reach the box")
                self.assertTrue(self.windows()["HalfAdder.Form"]["enabled"])
                self.assertIsNone(self.program.process.poll())

    def test_with_the_box_open_the_main_window_minimized_by_another_program_comes_back_with_its_box(self):
        for number, back in enumerate(["Alt+Tab", "taskbar"]):
            with self.subTest(back=back):
                if number > 0:
                    self.again()
                self.type("abc")
                self.desktop.keys("Tab", "Tab", "space")
                self.wait_active("#32770")
                # The window menu's Minimize, sent to the disabled main window.
                self.desktop.do("minimize", self.handles["HalfAdder.Form"])
                windows = self.desktop.wait_probe("--exe", "project1.exe", until=lambda ws: not {
                    "#32770", "HalfAdder.Form"} & {w["class"] for w in ws})
                self.assertEqual([(w["class"], w["iconic"]) for w in windows], [("HalfAdder.Application", True)],
                                 "the program did not go with its box")
                self.bring_back(back)
                self.wait_active("#32770")
                self.assertFalse(self.windows()["HalfAdder.Form"]["enabled"], "the main window is enabled under the box")
                self.desktop.keys("Return")  # OK
                windows = self.desktop.wait_probe("--exe", "project1.exe", until=lambda ws: "#32770" not in
                                                  {w["class"] for w in ws})
                self.assertNotIn("#32770", {w["class"] for w in windows}, "the key did not reach the box")
                self.wait_active("HalfAdder.Form")

    def test_the_taskbar_and_switch_to_this_window_over_another_program_activate_the_window_last_worked_in(self):
        # Only the activation is checked here: Wine 8 activates a window that
        # the window manager frames without giving it the X keyboard focus,
        # so keys would still go to the other program's window, whatever
        # this program does.
        application = self.handles["HalfAdder.Application"]
        for box in (False, True):
            for action in ("restore", "switch"):
                with self.subTest(box=box, route="taskbar" if action == "restore" else "SwitchToThisWindow"):
                    self.other_program()
                    self.desktop.do(action, application)
                    if box:
                        self.wait_active("#32770")
                        self.assertFalse(self.windows()["HalfAdder.Form"]["enabled"],
                                         "the main window is enabled under the box")
                    else:
                        self.wait_active("HalfAdder.Form")
                        main, edit = self.edit1()
                        self.assertEqual(main["focus"], edit["hwnd"], "Edit1 lost the focus")
                    for program in self.desktop.programs[1:]:
                        program.kill()
                    del self.desktop.programs[1:]
                    self.desktop.wait_no_window(f"^{OTHER}$")
            if not box:
                self.desktop.xdotool("windowactivate", "--sync", self.main)
                self.wait_active("HalfAdder.Form")
                self.desktop.keys("Tab", "Tab", "space")  # Edit1 is empty: not a valid boolean
                self.wait_active("#32770")

    # --- Edit1's view of what is typed -------------------------------------

    def test_a_character_typed_over_a_text_wider_than_edit1_shows(self):
        # Texts one character or more wider than the field, and one that fits.
        for text in ("FALSE", "12345", "1.0000000001", "1"):
            with self.subTest(text=text):
                self.type(text)
                self.desktop.keys("Tab", "Tab", "Tab")  # round to Edit1: its text is selected
                self.type("7")
                self.assertEqual(self.edit1()[1]["text"], "7")
                left, top, width, height = EDIT1
                # Inside the client edge and the margins; the caret is one column.
                columns = dark_columns(self.desktop.picture(self.main), left + 3, top + 3, width - 6, height - 6)
                self.assertGreaterEqual(len(columns), 3, f"the field shows no 7: dark columns {columns}")
                self.desktop.keys("Tab", "Tab", "Tab")


class RepeatedRestores(unittest.TestCase):
    """The restores that the window manager does, each many times, with the
    keys typed seconds after it: the hand-over of the keyboard must not
    depend on which of Wine's messages comes first. Each route runs on
    desktops of its own (Xvfb, openbox, a Wine prefix), all at once."""

    ROUTES = [("frame", "Alt+Tab"), ("frame", "taskbar entry activated"), ("window menu", "Alt+Tab")]
    RUNS = 20  # of each route
    DESKTOPS_PER_ROUTE = 2

    def test_no_key_is_lost_after_a_restore_by_the_window_manager(self):
        share = self.RUNS // self.DESKTOPS_PER_ROUTE
        jobs = [route for route in self.ROUTES for _ in range(self.DESKTOPS_PER_ROUTE)]
        results = [None] * len(jobs)

        def run(index, route):
            try:
                results[index] = restore_runs(*route, share)
            except BaseException as error:  # reported below, in the test's thread
                results[index] = error

        threads = [threading.Thread(target=run, args=item) for item in enumerate(jobs)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for route in self.ROUTES:
            with self.subTest(away=route[0], back=route[1]):
                outcomes = [result for job, result in zip(jobs, results) if job == route]
                for outcome in outcomes:
                    if isinstance(outcome, BaseException):
                        raise outcome
                texts = [text for outcome in outcomes for text in outcome]
                self.assertEqual(len(texts), self.RUNS)
                lost = [text for text in texts if text != "78"]
                self.assertEqual(lost, [], f"keys lost in {len(lost)} of {len(texts)} runs (Edit1's texts)")


def restore_runs(away, back, runs):
    """On a desktop of its own: `runs` times, "12" typed in Edit1, the window
    minimized (`away`) and brought back (`back`), then "7" typed after 2 s
    and "8" 2 s later. Edit1's text after each run: "78" when no key was
    lost (the focus came back by the keyboard and selected the text, which
    the 7 replaced). After a run that lost keys, the next one has a program
    of its own."""
    texts = []
    with WineDesktop(probe=PROBE) as wine:
        program = None
        for _ in range(runs):
            if program is None:
                program = wine.start(PROJECT1)
                main = wine.wait_window(f"^{MAIN}$")
                wine.xdotool("windowactivate", "--sync", main)
                windows = wine.wait_probe("--exe", "project1.exe", until=lambda ws: len(ws) == 2)
                form = {w["class"]: w["hwnd"] for w in windows}["HalfAdder.Form"]
            wine.xdotool("type", "--delay", "40", "--", "12")
            time.sleep(0.3)
            if away == "frame":
                wine.xdotool("windowminimize", "--sync", main)  # openbox's minimize button
            else:
                wine.do("minimize", form)  # the window menu's Minimize
            wine.wait_probe("--exe", "project1.exe", until=lambda ws: "HalfAdder.Form" not in
                            {w["class"] for w in ws})
            time.sleep(0.3)
            if back == "Alt+Tab":
                wine.keys("alt+Tab")
            else:  # as a taskbar does it: _NET_ACTIVE_WINDOW for the iconic window that carries the entry
                [entry] = wine.xdotool("search", "--name", "^project1$").split()
                wine.xdotool("windowactivate", entry)
            for key in "78":
                time.sleep(2)
                wine.xdotool("type", "--delay", "40", "--", key)
            time.sleep(0.3)
            texts.append(edit1_text(wine))
            if texts[-1] != "78":
                wine.end_programs(MAIN)
                program = None
    return texts


def edit1_text(wine):
    for window in wine.probe("--exe", "project1.exe"):
        if window["class"] == "HalfAdder.Form":
            left, top = window["client"][:2]
            for control in window["children"]:
                if (control["rect"][0] - left, control["rect"][1] - top) == EDIT1[:2]:
                    return control["text"]
    return None  # the main window is not on the screen


class OwnBoxView(OnTheDesktop):
    """The own error box's view of a text too long for the screen."""

    def view(self):
        [box] = [w for w in self.desktop.probe("--exe", "project1.exe") if w["class"] == "#32770"]
        [view] = [c for c in box["children"] if c["class"] == "HalfAdder.TextView"]
        return {key: view[key] for key in ("row_count", "first_visible_row", "row_tops", "client_height")}

    def test_the_view_scrolls_by_whole_rows(self):
        for length in (20000, 20100):  # two row counts: the last row ends at different heights
            with self.subTest(length=length):
                self.desktop.paste("x" * length)
                self.desktop.keys("Tab", "Tab", "space")
                self.wait_active("#32770")
                self.desktop.keys("shift+Tab")  # from OK to the view
                for keys, where in ((("ctrl+End",), "end"), (("ctrl+Home", "Next", "Next"), "page"),
                                    (("ctrl+End", "Prior", "Up"), "page")):
                    self.desktop.keys(*keys)
                    view = self.view()
                    first, second, last = view["row_tops"]
                    height = second - first
                    self.assertEqual(first, 2, f"{keys}: the top row is cut ({view})")  # the padding above the rows
                    self.assertGreater(height, 0, view)
                    self.assertGreater(view["first_visible_row"], 0, f"{keys}: the view did not scroll ({view})")
                    if where == "end":
                        # The last row whole, at the bottom of the view.
                        self.assertLessEqual(last + height, view["client_height"], view)
                        self.assertGreater(last + height, view["client_height"] - height, view)
                self.desktop.keys("Tab", "Return")  # OK
                self.desktop.wait_probe("--exe", "project1.exe",
                                        until=lambda ws: "#32770" not in {w["class"] for w in ws})
                self.desktop.keys("Tab")  # round to Edit1 and its selected text, which the next paste replaces


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
