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
window manager does (minimized by the frame or the window menu, back by
Alt+Tab or by the taskbar entry's X window activated), many times over on
desktops side by side, and again with the window manager held back so that
it is slower than Wine at every step, with the keys typed seconds later:
none may be lost. With
the box open, the disabled main window minimized by another program comes
back with its box. Also: Edit1 shows what is typed over its selected text,
and the own error box's view of a long text scrolls by whole rows.
Usage: windows_activation_test.py PROJECT1_EXE WIN32_PROBE_EXE WIN32_TEST_WINDOW_EXE"""
import sys
import unittest

from harness.picture import Picture
from harness.restores import EDIT1, KEPT, MAIN, ROUTES, all_minimized, restores_on_desktops
from harness.wait import wait_until
from harness.wine import WineDesktop

PROJECT1, PROBE, TEST_WINDOW = (sys.argv[1:4] + ["", "", ""])[:3]
OTHER = "Проба окна"  # win32_test_window.exe: another program's window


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
        """Types into Edit1 (it has the focus) and waits until its text ends with what was typed."""
        self.desktop.xdotool("type", "--delay", "40", "--", text)
        self.wait_edit1(lambda shown: shown.endswith(text), f"Edit1's text to end with {text!r}")

    def wait_edit1(self, holds, what):
        """Until Edit1's text, as the probe reports it, satisfies `holds`; says what it showed when the bound passes."""
        wait_until(lambda: holds(self.edit1()[1]["text"]), 10,
                   lambda _: f"{what} (it shows {self.edit1()[1]['text']!r})", interval=0.1)

    def wait_active(self, cls):
        """Waits until the program's window of that class is the foreground window."""
        windows = self.desktop.wait_probe("--exe", "project1.exe",
                                          until=lambda ws: any(w["class"] == cls and w["foreground"] for w in ws))
        active = [w["class"] for w in windows if w["active"]]
        self.assertEqual(active, [cls], f"the active window is {active or 'none of the program'}")

    def taskbar_entries(self):
        """The titles of the X windows that openbox manages and a taskbar lists
        (those without _NET_WM_STATE_SKIP_TASKBAR)."""
        clients = self.desktop.run("xprop", "-root", "_NET_CLIENT_LIST").partition("#")[2].replace(",", " ").split()
        return sorted(self.desktop.xdotool("getwindowname", client).strip() for client in clients
                      if "_NET_WM_STATE_SKIP_TASKBAR" not in self.desktop.run("xprop", "-id", client, "_NET_WM_STATE"))

    def other_program(self):
        """Starts another program; its window comes on top and takes the keys."""
        self.desktop.start(TEST_WINDOW)
        other = self.desktop.wait_window(f"^{OTHER}$")
        self.desktop.xdotool("windowactivate", "--sync", other)
        self.desktop.wait_foreground(OTHER)
        return other

    def minimize(self, how):
        if how == "frame":
            self.desktop.xdotool("windowminimize", "--sync", self.main)  # openbox's minimize button
        else:
            self.desktop.do("minimize", self.handles["HalfAdder.Form"])  # the window menu's Minimize
        windows = self.desktop.wait_probe("--exe", "project1.exe", until=all_minimized)
        self.assertEqual(sorted((w["class"], w["iconic"]) for w in windows),
                         [("HalfAdder.Application", True), ("HalfAdder.Form", True)],
                         "the main window was not minimized with the application window")
        self.assertEqual(self.taskbar_entries(), ["project1"], "the taskbar has not one entry, the application window's")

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
                place = self.windows()["HalfAdder.Form"]["client"]
                if away == "other program":
                    self.other_program()
                else:
                    self.minimize(away)
                self.bring_back(back)
                self.wait_active("HalfAdder.Form")
                main, edit = self.edit1()
                self.assertEqual(main["client"], place, "the window came back elsewhere")
                self.assertEqual(main["focus"], edit["hwnd"], "Edit1 lost the focus")
                self.type("7")
                # The focus came back by the keyboard's way, not the mouse's: the
                # text was selected again and the key replaced it.
                self.wait_edit1(lambda shown: shown == "7", "the 7 typed to replace Edit1's text")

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
                windows = self.desktop.wait_probe("--exe", "project1.exe", until=lambda ws: all_minimized(ws) and
                                                  "#32770" not in {w["class"] for w in ws})
                self.assertEqual(sorted((w["class"], w["iconic"]) for w in windows),
                                 [("HalfAdder.Application", True), ("HalfAdder.Form", True)],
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
                self.wait_edit1(lambda shown: shown == "7", "the 7 typed to replace Edit1's text")
                left, top, width, height = EDIT1
                # Inside the client edge and the margins; the caret is one column.
                picture = Picture(self.desktop.settled_picture(self.main, what="Edit1 with its 7 to paint"))
                columns = picture.dark_columns(left + 3, top + 3, left + width - 3, top + height - 3)
                self.assertGreaterEqual(len(columns), 3, f"the field shows no 7: dark columns {columns}")
                self.desktop.keys("Tab", "Tab", "Tab")


class RepeatedRestores(unittest.TestCase):
    """The restores that the window manager does, each many times, with the
    keys typed seconds after it: the hand-over of the keyboard must not
    depend on which of Wine's messages comes first, nor on openbox being
    quicker than Wine (a main window hidden at the minimize and shown again
    at the restore had to be mapped by openbox before Wine gave it the X
    focus: it lost the keys in about one run of a hundred, and in every run
    with openbox held back; scripts/measure_windows_restores.py says why).
    Each route runs on desktops of its own (Xvfb, openbox, a Wine prefix),
    all at once."""

    RUNS = 20  # of each route
    DESKTOPS_PER_ROUTE = 2
    HELD_BACK_RUNS = 4  # of each route, with openbox held back: one desktop each

    def assertNoKeyLost(self, texts, runs):
        for (away, back), route_texts in texts.items():
            with self.subTest(away=away, back=back):
                self.assertEqual(len(route_texts), runs)
                lost = [text for text in route_texts if text != KEPT]
                self.assertEqual(lost, [], f"keys lost in {len(lost)} of {len(route_texts)} runs (Edit1's texts)")

    def test_no_key_is_lost_after_a_restore_by_the_window_manager(self):
        self.assertNoKeyLost(restores_on_desktops(PROJECT1, PROBE, ROUTES, self.RUNS, self.DESKTOPS_PER_ROUTE),
                             self.RUNS)

    def test_no_key_is_lost_after_a_restore_by_a_window_manager_slower_than_wine(self):
        self.assertNoKeyLost(restores_on_desktops(PROJECT1, PROBE, ROUTES, self.HELD_BACK_RUNS, 1, held_back=True),
                             self.HELD_BACK_RUNS)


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
