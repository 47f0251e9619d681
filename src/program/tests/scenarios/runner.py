"""Runs the scenarios of table.py on one back end, through its driver,
a ScenarioDriver (scenarios/driver.py says what a driver offers). Each
expectation is checked until it holds or the driver's timeout passes."""

from harness.picture import Picture
from harness.program import CONTROLS, EDITS
from scenarios import table
from scenarios.driver import ScenarioDriver
from harness.wait import WaitTimeout, wait_until


def text_of(table_text):
    """A TEXT of the table: a string, or {"repeat": STRING, "count": N}."""
    if isinstance(table_text, dict):
        return table_text["repeat"] * table_text["count"]
    return table_text


def shown(text, limit=80):
    """A text for a failure message: long ones by their length and ends."""
    if text is None or len(text) <= limit:
        return repr(text)
    return f"{text[:30]!r}…{text[-40:]!r} ({len(text)} characters)"


class ScenarioRunner:
    """Carries out one scenario on a driver; failures go to the test case."""

    def __init__(self, test, driver):
        if not isinstance(driver, ScenarioDriver):
            raise TypeError(f"{type(driver).__name__} is no ScenarioDriver")
        self.test = test
        self.driver = driver

    def run(self, scenario):
        self.effective_title = self.driver.start(scenario["start"])
        try:
            for number, step in enumerate(scenario["steps"], 1):
                self.step(number, step)
            problems = self.driver.problems()
            self.test.assertFalse(problems, "\n".join(problems))
        finally:
            self.driver.stop()

    def step(self, number, step):
        kind, *args = step
        if kind == "expect":
            self.expect(number, args[0])
        elif kind in ("type", "paste"):
            getattr(self.driver, kind)(text_of(args[0]))
        elif kind in ("key", "press", "release", "click", "answer"):
            getattr(self.driver, kind)(args[0])
        elif kind == "close_window":
            self.driver.close_window()
        elif kind == "remember_look":
            self.remembered = self.driver.look()
        else:
            raise ValueError(f"step {number}: no such step {kind!r}")

    def expect(self, number, aspects):
        problems = []

        def holds():
            problems[:] = self.problems(aspects)
            return not problems
        try:
            wait_until(holds, self.driver.timeout, "the expectations", interval=0.1)
        except WaitTimeout:
            self.test.fail(f"step {number}: " + "; ".join(problems))

    def problems(self, aspects):
        self.driver.refresh()
        problems = []
        if "exit" in aspects:
            code = self.driver.exit_code()
            if code != aspects["exit"]:
                problems.append(f"exit code {code}, expected {aspects['exit']}"
                                + (" (still running)" if code is None else ""))
        if aspects.get("running") and self.driver.exit_code() is not None:
            problems.append(f"the program ended with {self.driver.exit_code()}")
        if "box" in aspects:
            problems += self.box_problems(aspects["box"])
        if {"title", "layout", "texts", "focus"} & aspects.keys():
            problems += self.window_problems(aspects)
        if aspects.get("same_look"):
            problems += self.look_problems()
        return problems

    def look_problems(self):
        now, then = Picture(self.driver.look()), Picture(self.remembered)
        if (now.width, now.height) != (then.width, then.height):
            return [f"the window is {now.width} × {now.height} pixels, not {then.width} × {then.height} as it was"]
        differing = now.differing(then, [], now.width, now.height, most=self.driver.look_tolerance + 1)
        if len(differing) > self.driver.look_tolerance:
            return [f"the window does not look as it did when its look was remembered: it differs at {differing}"]
        return []

    def box_problems(self, expected):
        box = self.driver.box()
        if expected is None:
            return [] if box is None else [f"an error box is open: {box['caption']!r}, {shown(box['text'])}"]
        if box is None:
            return ["no error box"]
        problems = [] if box["count"] == 1 else [f"{box['count']} error boxes are open"]
        caption = self.effective_title if expected["caption"] == table.PROGRAM_TITLE else expected["caption"]
        if box["caption"] != caption:
            problems.append(f"the box's caption is {box['caption']!r}, expected {caption!r}")
        line_end = self.driver.line_end
        if "text" in expected:
            text = expected["text"].replace("\r", line_end)
            if box["text"] != text:
                problems.append(f"the box's text is {shown(box['text'])}, expected {shown(text)}")
        if "starts" in expected and not box["text"].startswith(expected["starts"].replace("\r", line_end)):
            problems.append(f"the box's text {shown(box['text'])} does not start with {expected['starts']!r}")
        if "ends" in expected and not box["text"].endswith(expected["ends"].replace("\r", line_end)):
            problems.append(f"the box's text {shown(box['text'])} does not end with {expected['ends']!r}")
        if expected.get("fits") and not box["fits"]:
            problems.append(f"the box does not fit: {box['why']}")
        return problems

    def window_problems(self, aspects):
        window = self.driver.window()
        if window is None:
            return [] if aspects.get("title", "") is None else ["no main window"]
        problems = []
        if "title" in aspects and window["title"] != aspects["title"]:
            problems.append(f"the title is {window['title']!r}, expected {aspects['title']!r}")
        controls = window["controls"]
        if aspects.get("layout"):
            problems += self.layout_problems(controls)
        for name, expected in aspects.get("texts", {}).items():
            expected = text_of(expected)
            if self.driver.spoken_captions and name.startswith("Label"):
                expected = expected.rstrip(" ")
            if controls[name]["text"] != expected:
                problems.append(f"{name} shows {shown(controls[name]['text'])}, expected {shown(expected)}")
        if "focus" in aspects:
            focused = [name for name, control in controls.items() if control["focused"]]
            if focused != [aspects["focus"]]:
                problems.append(f"the focus is on {focused}, expected on {aspects['focus']}")
        return problems

    def layout_problems(self, controls):
        problems = []
        tolerance = self.driver.tolerance
        if sorted(controls) != sorted(CONTROLS):
            return [f"the controls are {sorted(controls)}"]
        for name, stored in CONTROLS.items():
            rect = controls[name]["rect"]
            size_tolerance = tolerance["auto"] if name.startswith("Label") else tolerance["fixed"]
            limits = (tolerance["place"], tolerance["place"],
                      tolerance["fixed"] if name in EDITS else size_tolerance,
                      tolerance["auto"] if name in table.AUTO_SIZED else size_tolerance)
            if any(abs(got - want) > limit for got, want, limit in zip(rect, stored, limits)):
                problems.append(f"{name} is at {tuple(rect)}, stored at {stored} (tolerance {limits})")
        return problems


def add_scenario_tests(test_class):
    """Gives the test class one test per scenario, test_<name>, run on the
    driver that the class keeps in its attribute `driver` (set up by the
    class, for instance in setUpClass)."""
    for scenario in table.SCENARIOS:
        def test(self, scenario=scenario):
            ScenarioRunner(self, self.driver).run(scenario)
        test.__name__ = "test_" + scenario["name"]
        test.__doc__ = f"The scenario {scenario['name']} of the table."
        setattr(test_class, test.__name__, test)
    return test_class
