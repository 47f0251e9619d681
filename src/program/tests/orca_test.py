#!/usr/bin/python3
"""What a blind student hears: the real executable under the real screen
reader, Orca, in a session of the test's own (orca_session.py), driven by
keys with xdotool; what Orca speaks is read back from its debug log. Once in
the C locale and once in Russian. Usage: orca_test.py PROJECT1

Runs itself under dbus-run-session, so that it never touches the session bus
of the user who runs it."""
import os
import re
import sys
import time
import unittest

OWN_SESSION = "HALF_ADDER_ORCA_SESSION"
if os.environ.get(OWN_SESSION) != "1":
    os.environ[OWN_SESSION] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import OrcaSession  # noqa: E402

PROJECT1 = (sys.argv[1:2] + [""])[0]
MAIN_TITLE = "^Полусумматор$"
# The outputs as the click sets them, each by what it is.
RESULTS_1_0 = ["перенос False", "НЕ True", "ИЛИ True", "сумма True"]
RESULTS_1_1 = ["перенос True", "НЕ False", "ИЛИ True", "сумма False"]
ERROR_TEXT = ('"abc" is not a valid boolean.\n\nPress OK to ignore and risk data corruption.\n'
              "Press Cancel to kill the program.")


class Listener:
    """Presses keys and collects what Orca says in answer, until it has been
    quiet for a moment. Orca's echo of the keys pressed is left out."""

    def __init__(self, session):
        self.session = session
        self.heard = len(session.spoken())
        self.steps = []  # (what was done, what was said), for the log

    def do(self, what, *keys, text=None, expect=True, quiet=1.0, timeout=15.0):
        """Types `text`, presses `keys`, and gives what Orca said in answer:
        when `expect`, at least one utterance (or the timeout) and then all
        that follows until it has been quiet for `quiet` seconds."""
        if text is not None:
            self.session.desktop.type(text)
        if keys:
            self.session.desktop.xdotool("key", "--delay", "100", *keys)
        deadline = time.monotonic() + timeout
        last_change, count = time.monotonic(), self.heard
        while time.monotonic() < deadline:
            time.sleep(0.1)
            said = self.answer()
            if len(said) != count:
                last_change, count = time.monotonic(), len(said)
            if (said or not expect) and time.monotonic() - last_change >= quiet:
                break
        said = self.answer()
        self.heard += len(self.session.spoken()[self.heard:])
        self.steps.append((what, said))
        print(f"{what:<28} {said}", flush=True)
        return said


    def all(self):
        return [u for _, said in self.steps for u in said]

    def answer(self):
        # Key echo ("tab ", "space ") ends in a blank; nothing else Orca says here does.
        return [u for u in self.session.spoken()[self.heard:] if not u.endswith(" ")]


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
        listener = Listener(self.session)
        listener.heard = 0
        listener.do("start", expect=False, quiet=1.5)
        print(f"\n== {self.LANGUAGE}", flush=True)
        return listener

    def calculate(self, listener, first, second, enter="Return"):
        listener.do("A", text=first, expect=False, quiet=0.5)
        listener.do("Tab", "Tab", expect=False)
        listener.do("B", text=second, expect=False, quiet=0.5)
        listener.do("Tab", "Tab", expect=False)
        return listener.do(f"{first} and {second}: {enter}", enter, expect=False, quiet=2.0)


def in_order(expected, said):
    """Whether `expected` comes in `said` in this order, with anything between."""
    rest = iter(said)
    return all(any(u == e for u in rest) for e in expected)


class HeardInEnglish(Heard):
    # Orca 43 speaks a focus change here only once the program next tells it
    # something (the next key's events), so what is heard is checked as one
    # sequence, in order, rather than key by key.
    def test_a_session(self):
        listener = self.start()
        for what, keys in (("Tab", ["Tab"]), ("Tab", ["Tab"]), ("Shift+Tab", ["shift+Tab"]),
                           ("Shift+Tab", ["shift+Tab"])):
            listener.do(what, *keys, expect=False)
        self.calculate(listener, "1", "0")
        listener.do("again: Return", "Return", expect=False, quiet=2.0)
        review = len(listener.all())
        listener.do("Shift+Tab", "shift+Tab", expect=False)
        listener.do("Shift+Tab", "shift+Tab", expect=False)
        self.calculate(listener, "1", "1", enter="space")
        listener.do("Shift+Tab", "shift+Tab", expect=False)
        listener.do("Shift+Tab", "shift+Tab", expect=False)
        self.calculate(listener, "abc", "1", enter="space")
        listener.do("OK: Return", "Return", expect=False, quiet=2.0)
        said = listener.all()

        self.assertTrue(in_order(["Полусумматор frame.", "A text.", "B text.", "Сумма и перенос push button.",
                                  "B text.", "A text."], said), said)
        # After 1 and 0, then the same again: each result once, by what it is.
        first = said[:review]
        self.assertTrue(in_order([f"notification {result}." for result in RESULTS_1_0], first), first)
        for result in RESULTS_1_0:
            self.assertEqual(first.count(f"notification {result}."), 1, first)
        rest = said[review:]
        self.assertTrue(in_order([f"notification {result}." for result in RESULTS_1_1]
                                 + ["alert project1.", ERROR_TEXT, "OK push button.", "Полусумматор frame."], rest),
                        rest)
        for result in RESULTS_1_1:
            self.assertEqual(rest.count(f"notification {result}."), 1, rest)


class HeardInRussian(Heard):
    """Orca speaks its own words in Russian; the program's stay as they are."""
    LANGUAGE = "ru_RU.UTF-8"

    def test_the_results_after_a_calculation(self):
        listener = self.start()
        self.calculate(listener, "1", "0")
        listener.do("Shift+Tab", "shift+Tab", expect=False)
        said = listener.all()
        results = [next((u for u in said if u.endswith(" " + result + ".")), None) for result in RESULTS_1_0]
        self.assertNotIn(None, results, said)
        self.assertTrue(in_order(results, said), said)
        self.assertTrue(said[0].startswith("Чтение с экрана") and said[1].startswith("Полусумматор "), said)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
