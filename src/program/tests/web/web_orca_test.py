#!/usr/bin/python3
"""What a blind student hears on the page: the site in Chromium and in
Firefox ESR on the display of a session with the real screen reader, Orca
(harness.orca), driven by X's own keys (xdotool); what Orca speaks is read
back from its debug log, as orca_test.py does for the desktop program.
Usage: web_orca_test.py SITE_FOLDER [unittest arguments]

Runs itself under dbus-run-session, so that it never touches the session bus
of the user who runs it."""
import os
import sys
import unittest

from harness.session import own_session_bus

own_session_bus()

from harness.browser import CHROMEDRIVER, CHROMIUM, ServedBrowser, page_state  # noqa: E402
from harness.firefox import FirefoxBrowser  # noqa: E402
from harness.orca import RESULTS_1_0, Listener, OrcaSession  # noqa: E402
from harness.program import BUTTON_CAPTION, EFFECTIVE_TITLE, PROGRAM_ENDED, TITLE, rejected  # noqa: E402
from harness.wait import wait_until  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

SITE = (sys.argv[1:2] + [""])[0]
# The box's first line, for the typed "x"; and the button as Orca names it.
REJECTED_X = rejected("x").split("\r")[0]
BUTTON = f"{BUTTON_CAPTION} push button."


class ChromiumOnTheDisplay(ServedBrowser):
    """Chromium with its accessibility on, shown on the session's display."""

    def __init__(self, site_dir, env):
        super().__init__(site_dir, "web-orca-chromium-")
        try:
            options = webdriver.ChromeOptions()
            options.binary_location = CHROMIUM
            for switch in ["--force-renderer-accessibility", "--disable-gpu", "--disable-quic", "--no-first-run",
                           "--disable-background-networking", "--disable-component-update", "--disable-sync",
                           "--password-store=basic", "--window-position=0,0", "--window-size=1000,700",
                           f"--user-data-dir={self.profile}", *(["--no-sandbox"] if os.geteuid() == 0 else [])]:
                options.add_argument(switch)
            service = Service(executable_path=CHROMEDRIVER, env=env,
                              log_path=os.path.join(self.profile, "chromedriver.log"))
            self.driver = webdriver.Chrome(service=service, options=options)
        except BaseException:
            self.close()
            raise


class HeardOnThePage:
    """The steps, the same in each engine; a subclass starts its browser."""

    @classmethod
    def setUpClass(cls):
        cls.session = OrcaSession()
        try:
            cls.browser = cls.start_browser(dict(cls.session.env))
        except BaseException:
            cls.session.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.session.close()

    def open(self):
        self.browser.open()
        wait_until(lambda: page_state(self.browser.driver) == "running", 60, "the program running")
        self.session.desktop.wait_window(TITLE)
        listener = Listener(self.session)
        listener.do("load", quiet=2.0, timeout=20)
        return listener

    def box(self, listener, what):
        """Opens the box for "x" from the button (Return), and gives what was said."""
        return listener.do(what, "Return", at_least=2, quiet=2.0)

    def assert_box_heard_once(self, said):
        texts = [u for u in said if REJECTED_X in u]
        self.assertEqual(len(texts), 1, f"the box's text once: {said}")
        self.assertIn(EFFECTIVE_TITLE, texts[0] + " ".join(said[:said.index(texts[0])]), said)
        self.assertEqual(said[-1], "OK push button.", said)
        self.assertFalse([u for u in said if u.startswith("alert")], said)

    def test_a_session_on_the_page(self):
        listener = self.open()
        load = listener.steps[-1][1]
        self.assertIn("A entry.", load)
        # Orca leaves browse mode for the entry the page focused when it hears
        # that focus after the document's load. Firefox, on a busy machine,
        # may report the load after the focus: Orca then stays in browse mode
        # and takes a typed 1 as "next heading". A student who hears that
        # moves away and back, and so does the test, before typing.
        if any(u.startswith("Finished loading") for u in load[load.index("A entry.") + 1:]):
            listener.do("away from A", "Tab", at_least=1)
            self.assertIn("A entry.", listener.do("back to A", "shift+Tab", at_least=1))
        listener.do("A", text="1", expect=False, quiet=0.5)
        self.assertEqual(listener.do("Tab", "Tab"), ["B entry."])
        listener.do("B", text="0", expect=False, quiet=0.5)
        self.assertEqual(listener.do("Tab", "Tab")[0], BUTTON)

        # The first result, once: the results' region was there before it.
        said = listener.do("1 and 0: Return", "Return", quiet=2.0)
        self.assertEqual([u for u in said if "True" in u or "False" in u], [", ".join(RESULTS_1_0)], said)

        # A failed calculation, three times over: the box heard once, and
        # after OK the focus back on the button, heard.
        listener.do("focus: A", "shift+Tab", "shift+Tab", at_least=1)
        listener.do("A", text="x", expect=False, quiet=0.5)
        self.assertIn(BUTTON, listener.do("focus: the button", "Tab", "Tab", at_least=2))
        for attempt in range(3):
            self.assert_box_heard_once(self.box(listener, f"box {attempt + 1}"))
            said = listener.do(f"OK {attempt + 1}: Return", "Return", quiet=1.5)
            self.assertIn(BUTTON, said)

        # Browse mode, from the top of the page to its end: each output as what
        # it is and what it shows, no role word for it, and no empty line.
        lines = listener.do("browse: top", "ctrl+Home", quiet=1.0)
        for step in range(16):
            lines += listener.do(f"browse: line {step + 2}", "Down", expect=False, quiet=0.8)
        for result in RESULTS_1_0:
            self.assertEqual(lines.count(result + "."), 1, f"{result} as a line of its own in {lines}")
        self.assertFalse([line for line in lines if "statusbar" in line or "status bar" in line], lines)
        self.assertFalse([line for line in lines if line.strip(" .") == ""], lines)
        # The window's content before its close button.
        closing = [i for i, line in enumerate(lines) if "Закрыть" in line]
        button = [i for i, line in enumerate(lines) if BUTTON_CAPTION in line]
        self.assertTrue(closing and button and button[0] < closing[0], lines)

        # Back from the page's end to the button.
        self.assertIn(BUTTON, listener.do("Shift+Tab", "shift+Tab", quiet=1.0))

        # Cancel (Escape): the end of the program, spoken.
        self.box(listener, "box: to be cancelled")
        said = listener.do("Escape", "Escape", quiet=2.0)
        self.assertIn(PROGRAM_ENDED, said)


class InChromium(HeardOnThePage, unittest.TestCase):
    @staticmethod
    def start_browser(env):
        return ChromiumOnTheDisplay(SITE, env)


class InFirefox(HeardOnThePage, unittest.TestCase):
    @staticmethod
    def start_browser(env):
        return FirefoxBrowser(SITE, width=1000, height=700, display_env=env)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
