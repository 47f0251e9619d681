#!/usr/bin/python3
"""What a blind student hears: the real executable under the real screen
reader, Orca, in a session of the test's own (harness/orca.py), driven by
keys with xdotool; what Orca speaks is read back from its debug log. Once in
the C locale and once in Russian. Usage: orca_test.py PROJECT1

Runs itself under dbus-run-session, so that it never touches the session bus
of the user who runs it."""
import sys
import unittest

from harness.session import own_session_bus

own_session_bus()

from harness.orca import RESULTS_1_0, Listener, OrcaSession, results  # noqa: E402
from harness.program import BUTTON_CAPTION, MAIN_TITLE, TITLE, rejected  # noqa: E402

PROJECT1 = (sys.argv[1:2] + [""])[0]
RESULTS_1_1 = results("True", "False", "True", "False")
ERROR_TEXT = rejected("abc").replace("\r", "\n")


class Heard(unittest.TestCase):
    LANGUAGE = "C.UTF-8"

    @classmethod
    def setUpClass(cls):
        cls.session = OrcaSession(cls.LANGUAGE)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start(self):
        self.session.start_program([PROJECT1])
        self.session.desktop.wait_window(MAIN_TITLE)
        print(f"\n== {self.LANGUAGE}", flush=True)
        listener = Listener(self.session)
        listener.do("start", quiet=1.5)
        return listener

    def calculate(self, listener, first, second, enter="Return", at_least=1):
        listener.do("A", text=first, expect=False, quiet=0.5)
        listener.do("Tab", "Tab")
        listener.do("B", text=second, expect=False, quiet=0.5)
        listener.do("Tab", "Tab")
        return listener.do(f"{first} and {second}: {enter}", enter, at_least=at_least, quiet=1.5)


class HeardInEnglish(Heard):
    def test_a_session(self):
        listener = self.start()
        self.assertEqual(listener.steps[-1][1][-2:], [f"{TITLE} frame.", "A text."])
        self.assertEqual(listener.do("Tab", "Tab"), ["B text."])
        self.assertEqual(listener.do("Tab", "Tab"), [f"{BUTTON_CAPTION} push button."])
        self.assertEqual(listener.do("Shift+Tab", "shift+Tab"), ["B text."])
        self.assertEqual(listener.do("Shift+Tab", "shift+Tab"), ["A text."])

        # The results once, each by what it is, as one sentence, and the focus
        # left on the button (nothing else is said).
        said = self.calculate(listener, "1", "0")
        self.assertEqual(said, [", ".join(RESULTS_1_0) + "."])
        # The same inputs again: nothing new to say.
        self.assertEqual(listener.do("again: Return", "Return", expect=False, quiet=2.0), [])

        # Flat review, from the button's line up to the top: the outputs by what they are.
        lines = listener.do("review: this line", "KP_Up")
        for _ in range(6):
            lines += listener.do("review: line above", "KP_Home")
        for result in RESULTS_1_0:
            self.assertEqual(sum(result in line for line in lines), 1, f"{result} in {lines}")

        listener.do("Shift+Tab", "shift+Tab")
        listener.do("Shift+Tab", "shift+Tab")
        said = self.calculate(listener, "1", "1", enter="space")
        self.assertEqual(said, [", ".join(RESULTS_1_1) + "."])

        # A failed calculation: only the box is heard, then the focus back on the button.
        listener.do("Shift+Tab", "shift+Tab")
        listener.do("Shift+Tab", "shift+Tab")
        said = self.calculate(listener, "abc", "1", enter="space", at_least=3)
        self.assertEqual(said[-3:], ["alert project1.", ERROR_TEXT, "OK push button."])
        self.assertFalse([u for u in said if "True" in u or "False" in u], said)
        self.assertEqual(listener.do("OK: Return", "Return", at_least=2)[-2:], [f"{TITLE} frame.", f"{BUTTON_CAPTION} push button."])


class HeardInRussian(Heard):
    """Orca speaks its own words in Russian; the program's stay as they are."""
    LANGUAGE = "ru_RU.UTF-8"

    def test_the_results_after_a_calculation(self):
        listener = self.start()
        self.assertEqual(listener.steps[-1][1][-2:], [f"{TITLE} рамка.", "A текст."])
        self.assertEqual(listener.do("Tab", "Tab"), ["B текст."])
        self.assertEqual(listener.do("Shift+Tab", "shift+Tab"), ["A текст."])
        said = self.calculate(listener, "1", "0")
        self.assertEqual(said, [", ".join(RESULTS_1_0) + "."])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
