#!/usr/bin/env python3
"""The scenario runner on a driver that shows a window and a box made up by
the test: every kind of expectation is checked, within the driver's
tolerance and no further, and a driver must implement the whole protocol.
A runner that let a wrong look pass would let every back end's end-to-end
test pass with it. Usage: scenarios/runner_test.py"""
import copy
import hashlib
import subprocess
import sys
import unittest

from harness.program import CONTROLS, EFFECTIVE_TITLE, TITLE
from scenarios import table
from scenarios.driver import ScenarioDriver
from scenarios.runner import ScenarioRunner


class MadeUpDriver(ScenarioDriver):
    """Shows what the test sets: the window at its stored places with the
    first look, no box, the program running; records the steps."""
    line_end = "\n"
    spoken_captions = False
    tolerance = {"place": 0, "fixed": 0, "auto": 10}
    timeout = 0.0
    look_tolerance = 0

    def __init__(self):
        self.steps = []
        self.shown = {"title": TITLE, "controls": {
            name: {"rect": rect, "text": table.FIRST_LOOK[name], "focused": name == "Edit1"}
            for name, rect in CONTROLS.items()}}
        self.open_box = None
        self.code = None

    def start(self, which):
        self.steps.append(("start", which))
        return EFFECTIVE_TITLE

    def stop(self):
        self.steps.append(("stop",))

    def exit_code(self):
        return self.code

    def window(self):
        return copy.deepcopy(self.shown)

    def box(self):
        return copy.deepcopy(self.open_box)

    def look(self):
        """The window's look: a picture of 2 × 2 pixels of a colour that stands for what it shows."""
        colour = hashlib.sha256(repr(self.shown).encode()).hexdigest()[:6]
        return subprocess.run(["convert", "-size", "2x2", f"xc:#{colour}", "png:-"], capture_output=True,
                              check=True).stdout

    def type(self, text):
        self.steps.append(("type", text))

    def paste(self, text):
        self.steps.append(("paste", text))

    def key(self, key):
        self.steps.append(("key", key))

    def press(self, key):
        self.steps.append(("press", key))

    def release(self, key):
        self.steps.append(("release", key))

    def click(self, control):
        self.steps.append(("click", control))

    def answer(self, how):
        self.steps.append(("answer", how))

    def close_window(self):
        self.steps.append(("close_window",))


def moved(name, left=0, top=0, width=0, height=0):
    def change(driver):
        x, y, w, h = driver.shown["controls"][name]["rect"]
        driver.shown["controls"][name]["rect"] = (x + left, y + top, w + width, h + height)
    return change


def shows(name, text):
    def change(driver):
        driver.shown["controls"][name]["text"] = text
    return change


def focused(*names):
    def change(driver):
        for name, control in driver.shown["controls"].items():
            control["focused"] = name in names
    return change


def box(text="x\ny", caption=EFFECTIVE_TITLE, count=1, fits=True):
    def change(driver):
        driver.open_box = {"caption": caption, "text": text, "fits": fits, "why": "made up", "count": count}
    return change


def ended(code):
    def change(driver):
        driver.code = code
    return change


def spoken(driver):
    driver.spoken_captions = True


LAYOUT = {"layout": True}
BOX = {"box": {"caption": table.PROGRAM_TITLE, "text": "x\ry", "fits": True}}

# (what the driver shows, differing from the first look; the aspects
# expected; the start of each problem the runner must find, none when it
# must find none).
CASES = [
    ([], {"title": TITLE, **LAYOUT, "texts": table.FIRST_LOOK, "focus": "Edit1", "box": None,
          "running": True}, []),
    ([moved("Label1", left=1)], LAYOUT, ["Label1 is at (86, 14, 38, 14)"]),
    ([moved("Button1", top=-1)], LAYOUT, ["Button1 is at"]),
    # An edit's width is fixed, its height follows the font; a label's size follows the font.
    ([moved("Edit1", width=1)], LAYOUT, ["Edit1 is at"]),
    ([moved("Edit2", height=10), moved("Label9", width=10, height=-10)], LAYOUT, []),
    ([moved("Label9", width=11)], LAYOUT, ["Label9 is at"]),
    ([moved("Button1", height=1)], LAYOUT, ["Button1 is at"]),
    ([lambda driver: driver.shown["controls"].pop("Label10")], LAYOUT, ["the controls are"]),
    ([], {"title": "Half adder"}, ["the title is 'Полусумматор'"]),
    ([shows("Label3", "True")], {"texts": {"Label3": "False"}}, ["Label3 shows 'True', expected 'False'"]),
    ([shows("Edit1", "x" * 9)], {"texts": {"Edit1": {"repeat": "x", "count": 10}}}, ["Edit1 shows"]),
    # A label's trailing blanks count, unless the driver reads captions as a screen reader hears them.
    ([shows("Label1", "И")], {"texts": {"Label1": "И          "}}, ["Label1 shows"]),
    ([shows("Label1", "И"), spoken], {"texts": {"Label1": "И          "}}, []),
    ([focused()], {"focus": "Edit1"}, ["the focus is on [], expected on Edit1"]),
    ([focused("Edit1", "Edit2")], {"focus": "Edit1"}, ["the focus is on ['Edit1', 'Edit2']"]),
    ([lambda driver: setattr(driver, "shown", None)], {"title": TITLE}, ["no main window"]),
    ([lambda driver: setattr(driver, "shown", None)], {"title": None}, []),
    # The box: its caption is the started program's effective title; a carriage return is the driver's line end.
    ([box()], BOX, []),
    ([box()], {"box": None}, ["an error box is open: 'project1'"]),
    ([], BOX, ["no error box"]),
    ([box(caption="project2")], BOX, ["the box's caption is 'project2', expected 'project1'"]),
    ([box(text="x\ry")], BOX, ["the box's text is 'x\\ry', expected 'x\\ny'"]),
    ([box(count=2)], BOX, ["2 error boxes are open"]),
    ([box(fits=False)], BOX, ["the box does not fit: made up"]),
    ([box(text="ab\nc")], {"box": {"caption": EFFECTIVE_TITLE, "starts": "a", "ends": "b\rc"}}, []),
    ([box(text="ab\nc")], {"box": {"caption": EFFECTIVE_TITLE, "starts": "b", "ends": "c\rc"}},
     ["the box's text 'ab\\nc' does not start with 'b'", "the box's text 'ab\\nc' does not end with 'c\\rc'"]),
    ([], {"exit": 0}, ["exit code None, expected 0 (still running)"]),
    ([ended(217)], {"exit": 0}, ["exit code 217, expected 0"]),
    ([ended(0)], {"exit": 0, "running": True}, ["the program ended with 0"]),
    ([], {"same_look": True}, []),
    ([shows("Label3", "True")], {"same_look": True}, ["the window does not look as it did"]),
    ([focused("Button1")], {"same_look": True}, ["the window does not look as it did"]),
]


class ScenarioRunnerTest(unittest.TestCase):
    def test_each_expectation_finds_what_differs_and_nothing_else(self):
        for number, (changes, aspects, expected) in enumerate(CASES):
            with self.subTest(case=number, aspects=aspects):
                driver = MadeUpDriver()
                for change in changes:
                    change(driver)
                runner = ScenarioRunner(self, driver)
                runner.effective_title = EFFECTIVE_TITLE
                runner.remembered = MadeUpDriver().look()  # as it looked at the start
                problems = runner.problems(aspects)
                self.assertEqual(len(problems), len(expected), problems)
                for problem, start in zip(problems, expected):
                    self.assertTrue(problem.startswith(start), f"{problem!r} does not start with {start!r}")

    def test_a_scenario_runs_its_steps_in_order_and_stops_the_program_even_when_it_fails(self):
        driver = MadeUpDriver()
        scenario = {"name": "made_up", "start": "startup_failure", "steps": [
            ["type", {"repeat": "ab", "count": 2}], ["paste", "в"], ["key", "Tab"], ["press", "Space"],
            ["release", "Space"], ["click", "Button1"], ["answer", "ok"], ["close_window"],
            ["expect", {"focus": "Button1"}], ["key", "Enter"]]}
        with self.assertRaises(self.failureException) as failure:
            ScenarioRunner(self, driver).run(scenario)
        self.assertIn("step 9: the focus is on ['Edit1'], expected on Button1", str(failure.exception))
        self.assertEqual(driver.steps, [("start", "startup_failure"), ("type", "abab"), ("paste", "в"),
                                        ("key", "Tab"), ("press", "Space"), ("release", "Space"),
                                        ("click", "Button1"), ("answer", "ok"), ("close_window",), ("stop",)])

    def test_an_unknown_step_is_an_error(self):
        driver = MadeUpDriver()
        with self.assertRaisesRegex(ValueError, "step 1: no such step 'wait'"):
            ScenarioRunner(self, driver).run({"name": "made_up", "start": "program", "steps": [["wait", 1]]})
        self.assertEqual(driver.steps[-1], ("stop",))

    def test_a_driver_implements_the_whole_protocol(self):
        with self.assertRaisesRegex(TypeError, "no ScenarioDriver"):
            ScenarioRunner(self, object())

        class WithoutABox(MadeUpDriver):
            box = ScenarioDriver.box
        with self.assertRaisesRegex(TypeError, "abstract method.* box"):
            WithoutABox()
        with self.assertRaisesRegex(TypeError, "does not say its timeout"):
            type("WithoutATimeout", (ScenarioDriver,), {"line_end": "\n", "spoken_captions": False,
                                                        "tolerance": MadeUpDriver.tolerance})
        with self.assertRaisesRegex(TypeError, "has the tolerances"):
            type("WithAnOddTolerance", (MadeUpDriver,), {"tolerance": {"place": 0, "fixed": 0}})


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
