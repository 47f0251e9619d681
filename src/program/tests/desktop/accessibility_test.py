#!/usr/bin/python3
"""What a screen reader (Orca reads AT-SPI) learns from the real executable:
under Xvfb with a window manager, on a session bus of the test's own with the
AT-SPI bus switched on as a desktop switches it on (org.a11y.Status.IsEnabled),
read with pyatspi. Usage: accessibility_test.py PROJECT1

Runs itself under dbus-run-session, so that it never touches the session bus
or the accessibility settings of the user who runs it. Needs Debian's python3
with python3-pyatspi (gir1.2-atspi-2.0), at-spi2-core and dbus."""
import subprocess
import sys
import time
import unittest
import warnings

from harness.session import own_session_bus

own_session_bus()

import gi  # noqa: E402
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from harness.desktop import Desktop  # noqa: E402
from harness.program import ACCESSIBLE_NAMES, BUTTON_CAPTION, CONTROLS, ERROR_ICON_NAME, LABELLED_BY, MAIN_TITLE, OUTPUT_DESCRIPTIONS, SPOKEN_CAPTIONS as CAPTIONS, TITLE, rejected  # noqa: E402
from harness.session import AccessibilityBus  # noqa: E402
from harness.wait import wait_until  # noqa: E402

PROJECT1 = (sys.argv[1:2] + [""])[0]

# The controls (CONTROLS) are in the order of the frame's children. The
# outputs, each with the gate caption that labels it in the description.
OUTPUTS = LABELLED_BY
# The order in which the click sets the outputs.
SET_ORDER = ["Label3", "Label6", "Label4", "Label8"]
ERROR_TEXT = rejected("abc").replace("\r", "\n")  # Qt's accessible text has line feeds


def pump(seconds):
    """Lets the bus deliver what it has for this long (events arrive through GLib's main context)."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_for(what, condition, timeout=20.0):
    """wait_until with the bus's events delivered meanwhile."""
    return wait_until(condition, timeout, what, interval=0.1, between=pump)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def actions_of(node):
    if "Action" not in node.get_interfaces():
        return []
    with warnings.catch_warnings():  # marked deprecated, but the one call that gives the name, not a translation
        warnings.simplefilter("ignore", DeprecationWarning)
        return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def relations_of(node):
    return [(relation.getRelationType().value_nick, [relation.getTarget(i) for i in range(relation.getNTargets())])
            for relation in node.getRelationSet()]


def dump(node, depth=0):
    """One line a node: role, name, text, description, relations, states, actions."""
    states = sorted(pyatspi.stateToString(state) for state in node.getState().getStates())
    relations = [(kind, [target.name for target in targets]) for kind, targets in relations_of(node)]
    line = (f"{'  ' * depth}{node.getRoleName()} name={node.name!r} text={text_of(node)!r} "
            f"description={node.description!r} relations={relations} states={states} actions={actions_of(node)}")
    return "\n".join([line] + [dump(child, depth + 1) for child in node])


class Accessibility(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bus = AccessibilityBus()
        global pyatspi
        # Once the launcher is up, so that no call of pyatspi's for the bus's
        # address can have the session bus start another launcher.
        import pyatspi
        cls.desktop = Desktop()
        # Nothing that forces Qt's accessibility on: the program finds the bus as a user's program does.
        cls.program_env = {k: v for k, v in cls.desktop.env.items()
                           if k not in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        cls.bus.close()

    def setUp(self):
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            if program.poll() is None:
                program.kill()
            program.wait()

    def start(self, accessible):
        self.bus.set_enabled(accessible)
        self.assertEqual(self.bus.enabled(), accessible)
        program = subprocess.Popen([PROJECT1], env=self.program_env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.programs.append(program)
        window = self.desktop.wait_window(MAIN_TITLE)
        return program, window

    def application(self, program):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    def frame(self, program):
        app = wait_for("the program in the AT-SPI registry", lambda: self.application(program))
        return wait_for("the main window in the tree", lambda: next(
            (child for child in app if child is not None and child.getRoleName() == "frame"), None))

    def controls(self, frame):
        children = list(frame)
        # After the first calculation, a status bar follows the controls (results()).
        self.assertIn(len(children), (len(CONTROLS), len(CONTROLS) + 1))
        return dict(zip(CONTROLS, children))

    def results(self, frame):
        """The sentence that was last spoken after a click: the name of the
        notification in the status bar after the controls, neither of them
        shown on the screen."""
        status = list(frame)[len(CONTROLS)]
        self.assertEqual((status.getRoleName(), status.childCount), ("status bar", 1))
        [notice] = list(status)
        self.assertEqual(notice.getRoleName(), "notification")
        for node in (status, notice):
            self.assertNotIn("showing", [pyatspi.stateToString(s) for s in node.getState().getStates()])
        return notice.name

    def calculate(self, first, second):
        """Types the inputs (Edit1 has the first focus) and presses the button by keyboard."""
        self.desktop.type(first)
        self.desktop.keys("Tab")
        self.desktop.type(second)
        self.desktop.keys("Tab", "space")

    def check_window(self, frame, outputs):
        """The points that hold for the main window whatever it shows; `outputs` are the four captions."""
        self.assertEqual(frame.getRoleName(), "frame")
        self.assertEqual(frame.name, TITLE)
        controls = self.controls(frame)
        for name, reads in [("Edit1", "A"), ("Edit2", "B")]:
            self.assertEqual(controls[name].getRoleName(), "text", name)
            self.assertEqual(controls[name].name, reads, name)
        for name, caption in CAPTIONS.items():
            label = controls[name]
            self.assertEqual((label.getRoleName(), label.name, text_of(label)), ("label", caption, caption), name)
        # An output is a notification named by what it is and what it shows,
        # and labelled by nothing (a reader would name it by its gate instead).
        for output, gate in OUTPUTS.items():
            node = controls[output]
            self.assertEqual((node.getRoleName(), node.name, text_of(node)),
                             ("notification", ACCESSIBLE_NAMES[output] + " " + outputs[output], outputs[output]),
                             output)
            self.assertEqual(relations_of(node), [], output)
            self.assertEqual(relations_of(controls[gate]), [], gate)
            self.assertEqual(node.description, OUTPUT_DESCRIPTIONS[output], output)
        self.assertEqual(controls["Button1"].name, BUTTON_CAPTION)
        self.assertIn("Press", actions_of(controls["Button1"]))
        return controls

    def test_the_program_joins_the_tree_only_when_the_bus_is_on_and_looks_the_same_either_way(self):
        pictures = {}
        for accessible in (False, True):
            program, window = self.start(accessible)
            if accessible:
                self.frame(program)
            else:
                pump(3.0)  # a program on the bus registers well within this
                self.assertIsNone(self.application(program), "registered while the bus is off")
            # Each picture with the focus on the button, so that no caret blinks in it.
            self.desktop.keys("Tab", "Tab")
            before = self.desktop.settled_picture(window, what="the window with the focus on the button to paint")
            self.desktop.keys("shift+Tab", "shift+Tab")
            self.calculate("1", "0")
            pictures[accessible] = (before, self.desktop.settled_picture(window, what="the outputs of 1 and 0 to paint",
                                                                         unlike=before))
            program.kill()
            program.wait()
        for moment, off, on in zip(("before", "after"), pictures[False], pictures[True]):
            self.assertEqual(self.desktop.differing_pixels(off, on), 0, f"{moment} the calculation")

    def announcements(self, controls, first, second, expected):
        """What the labels announce while the inputs are typed and the button pressed:
        all that comes until `expected` many have come, and a second more."""
        heard = []
        by_node = {node: name for name, node in controls.items()}

        def listen(event):
            # The labels only: typing into the edits changes their texts too.
            source = by_node.get(event.source, "")
            if source.startswith("Label"):
                # Qt's name event carries no value: a reader reads the name afresh.
                data = None if event.type.startswith("object:property-change") else event.any_data
                heard.append((event.type, source, data))

        events = ("object:property-change:accessible-name", "object:text-changed")
        pyatspi.Registry.registerEventListener(listen, *events)
        try:
            # The program learns that someone listens, which nothing shows to wait for.
            pump(1.0)
            self.calculate(first, second)
            wait_for(f"{expected} announcements", lambda: len(heard) >= expected or None, timeout=10)
            pump(1.0)
        finally:
            pyatspi.Registry.deregisterEventListener(listen, *events)
        return heard

    @staticmethod
    def expected_announcements(before, after):
        """Each output whose caption changes, in the order the click sets them: its name, then its text."""
        expected = []
        for label in SET_ORDER:
            if before[label] != after[label]:
                expected += [("object:property-change:accessible-name", label, None),
                             ("object:text-changed:delete", label, before[label]),
                             ("object:text-changed:insert", label, after[label])]
        return expected

    def test_the_tree_before_and_after_a_calculation_and_the_announcements(self):
        program, _ = self.start(True)
        frame = self.frame(program)
        print("\n== before the calculation\n" + dump(frame), flush=True)
        start = {output: output for output in OUTPUTS}
        controls = self.check_window(frame, start)
        self.assertIn("focused", [pyatspi.stateToString(s) for s in controls["Edit1"].getState().getStates()])

        after_1_0 = {"Label3": "False", "Label6": "True", "Label4": "True", "Label8": "True"}
        expected = self.expected_announcements(start, after_1_0)
        self.assertEqual(self.announcements(controls, "1", "0", len(expected)), expected)
        print("== after 1 and 0\n" + dump(frame), flush=True)
        controls = self.check_window(frame, after_1_0)
        self.assertEqual(self.results(frame), "перенос False, НЕ True, ИЛИ True, сумма True")
        self.assertEqual((text_of(controls["Edit1"]), text_of(controls["Edit2"])), ("1", "0"))

        # Again with 1 and 1: the OR stays True and is not announced again.
        self.desktop.keys("shift+Tab", "shift+Tab")  # back to Edit1; each edit's text is selected, so typing replaces it
        after_1_1 = {"Label3": "True", "Label6": "False", "Label4": "True", "Label8": "False"}
        expected = self.expected_announcements(after_1_0, after_1_1)
        self.assertEqual(self.announcements(controls, "1", "1", len(expected)), expected)
        self.check_window(frame, after_1_1)
        self.assertEqual(self.results(frame), "перенос True, НЕ False, ИЛИ True, сумма False")

    def test_a_rejected_input_raises_an_alert_and_ok_through_the_bus_goes_on(self):
        program, window = self.start(True)
        frame = self.frame(program)
        app = self.application(program)
        self.desktop.type("abc")
        self.desktop.keys("Tab", "Tab")
        before = self.desktop.picture(window)
        self.desktop.keys("space")
        alert = wait_for("the error box in the tree", lambda: next(
            (child for child in app if child is not None and child.getRoleName() == "alert"), None))
        print("\n== after abc\n" + dump(alert), flush=True)
        self.assertEqual(alert.name, "project1")
        self.assertEqual(text_of(alert), ERROR_TEXT)
        # The message and the fixed lines are English in a Russian program: the text says so.
        self.assertEqual(Atspi.Text.get_text_attribute_value(alert, 0, "language"), "en")
        self.assertEqual(Atspi.Text.get_text_attribute_value(alert, len(ERROR_TEXT) - 1, "language"), "en")

        def find(node, role):
            found = [node] if node.getRoleName() == role else []
            for child in node:
                found += find(child, role)
            return found

        icons = find(alert, "image")
        self.assertEqual([icon.name for icon in icons], [ERROR_ICON_NAME])
        buttons = {button.name: button for button in find(alert, "push button")}
        self.assertEqual(sorted(buttons), ["Cancel", "OK"])
        for button in buttons.values():
            self.assertIn("Press", actions_of(button))

        self.assertTrue(Atspi.Action.do_action(buttons["OK"], actions_of(buttons["OK"]).index("Press")))
        self.desktop.wait_no_window("^project1$")
        wait_for("the alert gone from the tree", lambda: all(
            child is None or child.getRoleName() != "alert" for child in app) or None)
        # Where the box stood, the window paints again; once it has, it is the same to the pixel.
        wait_until(lambda: self.desktop.differing_pixels(before, self.desktop.picture(window)) == 0, 10,
                   "the window to look as before the box, to the pixel")
        self.assertIsNone(program.poll(), "the program ended after OK")
        controls = self.check_window(frame, {output: output for output in OUTPUTS})
        self.assertEqual(text_of(controls["Edit1"]), "abc")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
