#!/usr/bin/env python3
"""The real project1.exe as a user meets it, under Wine on Xvfb with openbox:
driven with xdotool, read from pictures of the client area and, where
pixels cannot tell (texts of controls, the focus, owners), from the console
probe in the same prefix. The scenarios of scenarios/table.py (through
scenarios/wine_driver.py), and what only this platform shows: the place on
the screen, the styles, owners and the taskbar, pixels, what a screen reader
gets and the box's own view. A desktop and a prefix for the scenarios and
another for the rest (the classes WindowsScenarios and WindowsEndToEnd),
so that the two can run at the same time.
Usage: windows_end_to_end_test.py PROJECT1_EXE STARTUP_FAILURE_EXE WIN32_PROBE_EXE [unittest arguments]"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness.picture import Picture
from harness.program import BUTTON_CAPTION, CONTROLS, ERROR_ICON_NAME, OUTPUT_DESCRIPTIONS as DESCRIPTIONS
from harness.program import SPOKEN_CAPTIONS, TAIL, TITLE as MAIN
from harness.wait import wait_until
from harness.wine import WineDesktopTestCase
from scenarios.runner import add_scenario_tests
from scenarios.wine_driver import WineScenarioDriver

PROJECT1, STARTUP_FAILURE, PROBE = (sys.argv[1:4] + ["", "", ""])[:3]
SCREEN = (1024, 768)
YELLOW = (255, 255, 0)
HIGHLIGHT_TEXT = (255, 255, 255)  # COLOR_HIGHLIGHTTEXT of Wine's default colours
# The labels' places in the client area, as stored.
GATES = {name: CONTROLS[name][:2] for name in ("Label1", "Label2", "Label5", "Label7")}
OUTPUTS = {name: CONTROLS[name][:2] for name in DESCRIPTIONS}
HEADINGS = {name: CONTROLS[name][:2] for name in ("Label9", "Label10")}
# What a screen reader hears of each label: the caption without its trailing
# blanks; an output's is its placeholder caption before the first click.
SPOKEN = {**SPOKEN_CAPTIONS, **{name: name for name in DESCRIPTIONS}}
ROLE_TEXT, ROLE_PUSHBUTTON, ROLE_STATICTEXT = 42, 43, 41


def expected_outputs(a, b):
    carry = a and b
    return {"Label3": carry, "Label4": a or b, "Label6": not carry, "Label8": (a or b) and not carry}


@add_scenario_tests
class WindowsScenarios(WineDesktopTestCase):
    """The table, on a desktop and in a prefix of its own."""

    DESKTOP = {"probe": PROBE}

    @classmethod
    def prepare(cls):
        cls.driver = WineScenarioDriver(cls.desktop, {"program": PROJECT1, "startup_failure": STARTUP_FAILURE})


class WindowsEndToEnd(WineDesktopTestCase):
    DESKTOP = {"probe": PROBE}

    def tearDown(self):
        self.desktop.end_programs(MAIN)

    # --- helpers -----------------------------------------------------------

    def start(self, executable=PROJECT1):
        program = self.desktop.start(executable)
        self.main = self.desktop.wait_window(f"^{MAIN}$")
        self.desktop.xdotool("windowactivate", "--sync", self.main)
        self.desktop.wait_foreground(MAIN)  # Wine has it too, and the keys go there
        self.window(MAIN, "HalfAdder.Form")
        return program

    def window(self, title=MAIN, cls=None):
        """The one window with the title (and class): it may take Wine a moment
        to report a window that X already shows."""
        def matching(windows):
            return [w for w in windows if cls is None or w["class"] == cls]
        windows = matching(self.desktop.wait_probe("--title", title, until=lambda ws: len(matching(ws)) == 1))
        if len(windows) != 1:
            running = [(p.executable, p.process.poll()) for p in self.desktop.programs]
            self.fail(f"{len(windows)} windows titled {title!r} of class {cls}: {windows}; "
                      f"programs (exit code or None while running): {running}; "
                      f"all windows: {[(w['title'], w['class'], w['exe']) for w in self.desktop.probe('--all')]}")
        return windows[0]

    def controls(self):
        """Edit1, Edit2 and Button1 of the main window by their places."""
        main = self.window(MAIN, "HalfAdder.Form")
        left, top = main["client"][:2]
        by_place = {(c["rect"][0] - left, c["rect"][1] - top): c for c in main["children"]}
        return main, {"Edit1": by_place[(31, 27)], "Edit2": by_place[(31, 71)], "Button1": by_place[(76, 117)]}

    def focused(self):
        _, controls = self.controls()
        return [name for name, control in controls.items() if control["focused"]]

    def text(self, name):
        return self.controls()[1][name]["text"]

    def wait_box(self, caption="project1"):
        boxes = self.desktop.wait_probe("--title", caption,
                                        until=lambda ws: any(w["class"] == "#32770" for w in ws), timeout=30)
        boxes = [w for w in boxes if w["class"] == "#32770"]
        self.assertEqual(len(boxes), 1, f"no error box titled {caption}")
        return boxes[0]

    def wait_no_box(self, caption="project1"):
        windows = self.desktop.wait_probe("--title", caption,
                                          until=lambda ws: not any(w["class"] == "#32770" for w in ws))
        self.assertFalse([w for w in windows if w["class"] == "#32770"], "the box is still open")

    def answer(self, box, *keys):
        x_box = self.desktop.wait_window(f"^{box['title']}$")  # the box's X window (the application window is 1 × 1)
        for window in self.desktop.windows(f"^{box['title']}$"):
            geometry = self.desktop.client_geometry(window)
            if geometry[2] > 1:
                x_box = window
        self.desktop.xdotool("windowactivate", "--sync", x_box)
        self.desktop.keys(*keys)

    def picture(self):
        return Picture(self.desktop.settled_picture(self.main))

    def box_width(self, picture, place, colour):
        return picture.run_of(place[0], place[1], colour)

    def output_widths(self):
        picture = self.picture()
        return {name: self.box_width(picture, place, HIGHLIGHT_TEXT) for name, place in OUTPUTS.items()}

    def type(self, text):
        """Types ASCII text; "--" keeps xdotool from reading "-0.5" as an option."""
        self.assertTrue(text.isascii())
        self.desktop.xdotool("type", "--delay", "40", "--", text)

    def replace_inputs(self, a, b):
        """With the focus on Edit1 or coming to it by Tab: types both texts
        (AutoSelect replaces what is there) and clicks the button with Space."""
        if self.focused() != ["Edit1"]:
            self.desktop.keys("Tab")
        self.type(a)
        self.desktop.keys("Tab")
        self.type(b)
        self.desktop.keys("Tab", "space")

    # --- the window --------------------------------------------------------

    def test_the_window_its_place_on_the_screen_its_styles_and_its_owner(self):
        program = self.start()
        main = self.window(MAIN, "HalfAdder.Form")
        left, top, right, bottom = main["client"]
        self.assertEqual((left, top, right - left, bottom - top), (234, 157, 405, 180))
        self.assertEqual(self.desktop.client_geometry(self.main), (234, 157, 405, 180))
        self.assertTrue(main["minimize_box"] and main["maximize_box"] and main["thick_frame"])
        # The labels are windows of their own, in the description's order, none in the tab order.
        self.assertEqual([(c["class"], c["tab_stop"]) for c in main["children"]],
                         [("HalfAdder.Edit", True)] * 2 + [("Static", False)] * 8 + [("Button", True)] + [("Static", False)] * 2)
        # Owned by the hidden application window of the same process, titled with
        # the effective title: the taskbar entry is that window's.
        application = self.window("project1", "HalfAdder.Application")
        self.assertEqual((main["owner"], application["pid"]), (application["hwnd"], main["pid"]))
        rect = application["window"]
        self.assertEqual((rect[2] - rect[0], rect[3] - rect[1]), (0, 0))
        states = self.desktop.run("xprop", "-id", self.main, "_NET_WM_STATE")
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", states)
        self.assertIsNone(program.process.poll())

    def taskbar_entry(self, title):
        """The application window's X window, which carries the taskbar entry
        (1 × 1, titled with the effective title), once it is on the screen:
        its _NET_WM_STATE and the sizes of the icons Wine gives it, largest first."""
        entries = wait_until(lambda: [w for w in self.desktop.windows(f"^{title}$")
                                      if self.desktop.client_geometry(w)[2:] == (1, 1)], 10,
                             "the application window on the screen", interval=0.1)
        self.assertEqual(len(entries), 1, f"the application window is not one: {entries}")
        states = self.desktop.run("xprop", "-id", entries[0], "_NET_WM_STATE")
        values = self.desktop.run("xprop", "-id", entries[0], "-notype", "32c", "_NET_WM_ICON").partition("=")[2]
        numbers = [int(value) for value in values.replace(",", " ").split()]
        sizes = []
        while len(numbers) >= 2:
            sizes.append((numbers[0], numbers[1]))
            numbers = numbers[2 + numbers[0] * numbers[1]:]
        return states, sorted(sizes, reverse=True)

    def test_the_taskbar_entry_shows_with_the_icon_beside_the_main_window_and_beside_a_box_at_start_up(self):
        # The application window comes to the screen after the main window,
        # and before a box that comes first, with the icon in both sizes.
        for name, executable in (("program", PROJECT1), ("start-up failure", STARTUP_FAILURE)):
            with self.subTest(name):
                title = os.path.splitext(os.path.basename(executable))[0]  # the effective title
                if executable == PROJECT1:
                    self.start()
                else:
                    self.desktop.start(executable)
                    self.wait_box(title)
                states, icons = self.taskbar_entry(title)
                self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", states)
                self.assertEqual(icons, [(32, 32), (16, 16)])
                self.desktop.end_programs(MAIN)
                self.desktop.wait_no_window(f"^{title}$")

    def test_the_boxes_by_pixels(self):
        self.start()
        picture = self.picture()
        face = picture.at(2, 2)
        self.assertNotIn(face, (YELLOW, HIGHLIGHT_TEXT))
        widths = {}
        for name, place in GATES.items():
            widths[name] = self.box_width(picture, place, YELLOW)
        for name, place in OUTPUTS.items():
            widths[name] = self.box_width(picture, place, HIGHLIGHT_TEXT)
        for name, width in widths.items():
            with self.subTest(label=name):
                self.assertGreater(width, 20)
        self.assertEqual(len({widths[name] for name in OUTPUTS}), 1, widths)  # "Label3" ... "Label8": one width
        for name, (left, top) in HEADINGS.items():
            with self.subTest(heading=name):
                self.assertEqual(picture.at(left, top), face)  # no box of its own
                self.assertTrue(picture.dark_columns(left, top, left + 30, top + 13), "no text")
        # Label1 reads right to left: the letter stands at the right-hand end
        # of its box; the other gates' letters at the left-hand end.
        for name, (left, top) in GATES.items():
            with self.subTest(gate=name):
                columns = picture.dark_columns(left, top, left + widths[name], top + 12)
                self.assertTrue(columns)
                # The blanks' gap on one side, the letters against the other edge.
                gaps = (columns[0] - left, left + widths[name] - 1 - columns[-1])
                letters_side, blanks_side = gaps[::-1] if name == "Label1" else gaps
                self.assertLessEqual(letters_side, 2, (gaps, columns))
                self.assertGreater(blanks_side, 10, (gaps, columns))

    # --- what a screen reader gets -------------------------------------------

    def labels(self, window):
        """The main window's labels by name, found by their places."""
        left, top = window["client"][:2]
        places = {**GATES, **OUTPUTS, **HEADINGS}
        by_place = {(c["rect"][0] - left, c["rect"][1] - top): c for c in window["children"]}
        return {name: by_place[place] for name, place in places.items()}

    # Wine 8's annotation service keeps no annotation (its SetHwndPropStr
    # answers E_NOTIMPL), but it logs every call as a fixme of its channel:
    # (hwnd, object id, child id, property, value). Where the service keeps
    # them, the probe's answer shows them instead.
    ANNOTATION = re.compile(r"fixme:oleacc:AccPropServices_SetHwndProp(Str)? \((\w+) \S+ \S+ \{([\w-]+)\} (.*)\)$")
    NAME = "608d3df8-8128-4aa7-a428-f55e49267291"
    DESCRIPTION = "4d48dfe4-bd3f-491f-a648-492d6f20c588"
    ROLE = "cb905ff2-7bd1-4c05-b3c8-e6c241364d70"

    @staticmethod
    def logged_text(value):
        """A text as Wine's log writes it: L"…", each character past ASCII as \\xxxx."""
        inner = value[2:-1]
        return re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), inner)

    def test_the_annotations_reach_the_service_when_a_reader_first_asks_and_not_before(self):
        log_path = os.path.join(self.desktop.folder, "annotations.log")
        env = dict(self.desktop.env, WINEDEBUG="-all,+loaddll,fixme+oleacc")
        with open(log_path, "wb") as log:
            process = subprocess.Popen(["wine", PROJECT1], env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        try:
            self.main = self.desktop.wait_window(f"^{MAIN}$")
            main, controls = self.controls()
            labels = self.labels(main)
            # What is checked is that nothing loads the service before a reader
            # asks: no state comes about to be waited for, so a moment for a
            # load that should not happen to show in the log.
            time.sleep(0.5)
            with open(log_path, encoding="utf-8", errors="replace") as log:
                before = log.read()
            # No reader has asked: the service is not loaded. (ole32 may be:
            # Wine's own windowing loads it once a window shows.)
            self.assertNotIn("oleacc.dll", before)
            self.assertNotIn("AccPropServices", before)
            [seen] = self.desktop.probe("--accessible", "--title", MAIN)
            with open(log_path, encoding="utf-8", errors="replace") as log:
                lines = log.read().splitlines()
        finally:
            process.kill()
            process.wait()
        told = {}  # (hwnd, property) -> the last value the service was given
        if seen["annotations"]:
            # A service that keeps them: the probe's first answer carries them.
            for child in seen["children"]:
                hwnd, got = int(child["hwnd"], 16), child["client"]
                told.update({(hwnd, self.NAME): got["name"], (hwnd, self.DESCRIPTION): got["description"],
                             (hwnd, self.ROLE): f"VT_I4: {got['role']}"})
        for line in lines:
            if found := self.ANNOTATION.search(line):
                text, hwnd, prop, value = found.groups()
                told[(int(hwnd, 16), prop)] = self.logged_text(value) if text else value
        handle = {name: int(control["hwnd"], 16) for name, control in {**controls, **labels}.items()}
        # Everything the program annotated while no reader asked, handed on
        # before the probe's first question was answered.
        self.assertEqual([told.get((handle[e], self.NAME)) for e in ("Edit1", "Edit2")], ["A", "B"])
        for name, description in DESCRIPTIONS.items():
            with self.subTest(output=name):
                self.assertEqual(told.get((handle[name], self.DESCRIPTION)), description)
        names = {**SPOKEN_CAPTIONS, "Label3": "перенос Label3", "Label4": "ИЛИ Label4", "Label6": "НЕ Label6",
                 "Label8": "сумма Label8"}
        for name, spoken in names.items():
            with self.subTest(label=name):
                self.assertEqual(told.get((handle[name], self.NAME)), spoken)
                self.assertIn("VT_I4: 41", told.get((handle[name], self.ROLE), ""))  # static text
        if not seen["annotations"]:
            self.assertNotIn((handle["Button1"], self.NAME), told)  # the system names it by its caption

    def test_a_screen_reader_reads_the_labels_and_the_controls_and_hears_each_changed_output(self):
        self.start()
        main, controls = self.controls()
        labels = self.labels(main)
        [seen] = self.desktop.probe("--accessible", "--title", MAIN)
        objects = {c["hwnd"]: c["client"] for c in seen["children"]}
        # A label's window text and name are the caption without its trailing blanks.
        for name, spoken in SPOKEN.items():
            with self.subTest(label=name):
                self.assertEqual(labels[name]["text"], spoken)
                self.assertEqual(objects[labels[name]["hwnd"]]["name"], spoken)
        self.assertEqual(objects[controls["Button1"]["hwnd"]]["name"], BUTTON_CAPTION)
        # The edits' own objects: an edit's role and value, and the name the
        # description gives it, whether or not the system carries annotations.
        for edit, name in (("Edit1", "A"), ("Edit2", "B")):
            edit_object = objects[controls[edit]["hwnd"]]
            self.assertEqual((edit_object["role"], edit_object["value"], edit_object["name"]), (ROLE_TEXT, "", name))
        # Names and descriptions that the program annotates, where the system
        # carries annotations (Wine 8 does not: its SetHwndPropStr is not implemented).
        if seen["annotations"]:
            self.assertEqual(objects[controls["Button1"]["hwnd"]]["role"], ROLE_PUSHBUTTON)
            for name, description in DESCRIPTIONS.items():
                self.assertEqual(objects[labels[name]["hwnd"]]["description"], description)
            for name in SPOKEN:
                self.assertEqual(objects[labels[name]["hwnd"]]["role"], ROLE_STATICTEXT)
        # A click tells the reader of each output whose caption changed, in the
        # order they are set (carry, NOT, OR, sum), and of no other; then, after
        # the click, every output it set is a live region that changed, in the
        # same order, when anything changed, and none when nothing did.
        events = self.desktop.listen(9, "--title", MAIN)
        self.replace_inputs("1", "0")
        self.desktop.keys("space")      # the same outputs again: nothing changes
        self.replace_inputs("1", "1")   # carry, NOT and sum change; OR stays True
        by_handle = {label["hwnd"]: name for name, label in labels.items()}
        heard = [(e["event"], by_handle.get(e["hwnd"], e["hwnd"]), e["name"], e["object"]) for e in events()]
        named = [(label, name, object_) for event, label, name, object_ in heard if event == "namechange"]
        self.assertEqual(named, [("Label3", "False", -4), ("Label6", "True", -4), ("Label4", "True", -4),
                                 ("Label8", "True", -4), ("Label3", "True", -4), ("Label6", "False", -4),
                                 ("Label8", "False", -4)])
        live = [(event, label, name) for event, label, name, _ in heard]
        after_1_0 = [("liveregionchanged", "Label3", "False"), ("liveregionchanged", "Label6", "True"),
                     ("liveregionchanged", "Label4", "True"), ("liveregionchanged", "Label8", "True")]
        after_1_1 = [("liveregionchanged", "Label3", "True"), ("liveregionchanged", "Label6", "False"),
                     ("liveregionchanged", "Label4", "True"), ("liveregionchanged", "Label8", "False")]
        self.assertEqual([e for e in live if e[0] == "liveregionchanged"], after_1_0 + after_1_1)
        # Each click's live regions come after its name changes.
        self.assertEqual(live.index(after_1_0[0]), 4)
        self.assertEqual(live.index(after_1_1[0]), 4 + 4 + 3)
        self.assertEqual({name: self.labels(self.window(MAIN, "HalfAdder.Form"))[name]["text"] for name in OUTPUTS},
                         {"Label3": "True", "Label4": "True", "Label6": "False", "Label8": "False"})
        # A label takes no focus from a click.
        self.desktop.xdotool("mousemove", "--window", self.main, str(GATES["Label2"][0] + 3),
                             str(GATES["Label2"][1] + 3), "click", "1")
        # Nothing is to change, so no state marks the moment to look: a moment
        # for a focus change to show, had the click made one.
        time.sleep(0.3)
        self.assertEqual(self.focused(), ["Button1"])

    # --- calculations ------------------------------------------------------

    def test_the_outputs_are_drawn_as_they_change(self):
        """The table reads the outputs' texts; here what is drawn: each output box
        sizes itself again to its new caption."""
        self.start()
        initial = self.output_widths()
        # Each output shows both words in these three.
        cases = [("0", "0", False, False), ("1", "1", True, True), ("1", "0", True, False)]
        words = {True: set(), False: set()}
        for a, b, first, second in cases:
            with self.subTest(a=a, b=b):
                self.replace_inputs(a, b)
                widths = self.output_widths()
                for name, value in expected_outputs(first, second).items():
                    words[value].add(widths[name])
        # Every True box is as wide as every other, every False box too, and
        # "True" is narrower than "False"; neither is the placeholder.
        self.assertEqual(len(words[True]), 1, words)
        self.assertEqual(len(words[False]), 1, words)
        self.assertLess(min(words[True]), min(words[False]))
        self.assertNotIn(initial["Label3"], words[True] | words[False])

    # --- keys --------------------------------------------------------------

    # --- the error box -----------------------------------------------------

    def test_the_box_is_owned_and_disables_the_window_until_ok(self):
        """(That OK leaves the window the same to the pixel is the scenario table's.)"""
        program = self.start()
        self.replace_inputs("1", "1")
        self.desktop.keys("Tab")
        self.desktop.paste("истина")
        self.desktop.keys("Tab", "Tab", "space")
        box = self.wait_box()
        self.assertEqual(box["owner_title"], MAIN)
        self.assertEqual([c["text"] for c in box["children"] if c["class"] == "Button"], ["OK", "Cancel"])
        self.assertEqual([c["text"] for c in box["children"] if c["focused"]], ["OK"])
        self.assertFalse(self.window(MAIN)["enabled"])
        self.answer(box, "Return")
        self.wait_no_box()
        self.assertTrue(self.window(MAIN)["enabled"])
        self.assertIsNone(program.process.poll())

    def test_a_renamed_executable_changes_the_caption(self):
        with tempfile.TemporaryDirectory() as folder:
            renamed = os.path.join(folder, "Half adder.exe")
            shutil.copy2(PROJECT1, renamed)
            program = self.start(renamed)
            self.assertEqual(self.window("Half adder", "HalfAdder.Application")["pid"], self.window(MAIN)["pid"])
            self.desktop.type("2e308")  # overflows
            self.desktop.keys("Tab", "Tab", "space")
            box = self.wait_box("Half adder")
            self.assertIn("Floating point overflow." + TAIL, [c["text"] for c in box["children"]])
            self.answer(box, "Escape")
            self.assertEqual(program.wait_exit(), 0)

    def test_a_long_word_and_a_pasted_megabyte_are_reported_in_a_box_that_fits_and_can_be_copied_and_read(self):
        program = self.start()
        for what, text in (("a long word", "x" * 300), ("a pasted megabyte", "x" * (1 << 20))):
            with self.subTest(what=what):
                self.desktop.paste(text)
                self.desktop.keys("Tab", "Tab", "space")
                box = self.wait_box()
                left, top, right, bottom = box["window"]
                self.assertTrue(0 <= left < right <= SCREEN[0] and 0 <= top < bottom <= SCREEN[1], box["window"])
                buttons = [c for c in box["children"] if c["class"] == "Button"]
                self.assertEqual([b["text"] for b in buttons], ["OK", "Cancel"])
                for button in buttons:
                    l, t, r, b = button["rect"]
                    self.assertTrue(left <= l < r <= right and top <= t < b <= bottom, button["rect"])
                shown = '"' + text + '" is not a valid boolean.' + TAIL
                [view] = [c for c in box["children"] if c["class"] == "HalfAdder.TextView"]
                self.assertEqual(view["text"], shown)
                # Broken at the edge, with no sideways scrolling: more rows than paragraphs.
                self.assertFalse(view["h_scroll"])
                self.assertGreater(view["row_count"], 4)
                if what == "a long word":
                    self.check_selecting_copying_and_reading(box, view, shown)
                self.assertEqual(box["owner_title"], MAIN)
                self.assertFalse(box["minimize_box"] or box["maximize_box"])
                self.answer(box, "Return")
                self.wait_no_box()
                self.assertEqual(self.text("Edit1"), text)
                self.desktop.keys("Tab")  # to Edit1, whose text is then selected and replaced by the next paste
        self.assertIsNone(program.process.poll())

    def check_selecting_copying_and_reading(self, box, view, shown):
        """The own box's view: a drag selects, Ctrl+C copies it; the context menu selects all and copies the
        exact text; a screen reader gets the whole text, and where annotations work the view is static text
        and the icon is named Error."""
        left, top, right, bottom = view["rect"]
        # A drag along the first row selects its beginning; Ctrl+C copies just that.
        self.desktop.xdotool("mousemove", str(left + 3), str(top + 8), "mousedown", "1")
        self.desktop.xdotool("mousemove", str(left + 60), str(top + 8))
        self.desktop.xdotool("mousemove", str(left + 120), str(top + 8), "mouseup", "1")
        self.desktop.keys("ctrl+c")
        copied = self.clipboard()
        self.assertTrue(copied.startswith('"x') and shown.startswith(copied) and len(copied) < 60, copied)
        # The context menu: Select All, then Copy, by their underlined letters.
        self.desktop.xdotool("mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "3")
        self.desktop.wait_menu()
        self.desktop.keys("a")
        self.desktop.xdotool("click", "3")
        self.desktop.wait_menu()
        self.desktop.keys("c")
        wait_until(lambda: self.clipboard() == shown, 10,
                   lambda _: f"the box's whole text on the clipboard (it holds {len(self.clipboard())} characters)")
        [seen] = [w for w in self.desktop.probe("--accessible", "--title", "project1") if w["class"] == "#32770"]
        objects = {c["hwnd"]: c["client"] for c in seen["children"]}
        self.assertEqual(objects[view["hwnd"]]["name"], shown)
        if seen["annotations"]:
            self.assertEqual(objects[view["hwnd"]]["role"], ROLE_STATICTEXT)
            [icon] = [c for c in box["children"] if c["class"] == "Static"]
            self.assertEqual(objects[icon["hwnd"]]["name"], ERROR_ICON_NAME)
        self.mouse_away()

    def clipboard(self):
        """The clipboard's text as it is (text mode would turn its carriage returns into line feeds)."""
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desktop.env, capture_output=True,
                              timeout=30).stdout.decode("utf-8")

    def mouse_away(self):
        self.desktop.xdotool("mousemove", "0", "0")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[4:]])
