#!/usr/bin/python3
"""The scenarios of scenarios/table.py on the page, in one engine: Debian's
headless Chromium through selenium, Firefox ESR over WebDriver BiDi on Xvfb
with X's own keys, or WebKitGTK (MiniBrowser through WebKitWebDriver on
Xvfb, with X's own keys and pastes); for the shipped site and the site whose
program is built with the broken window description, each served from
127.0.0.1 by this test. Beside the table, WebKit's own two cases: Shift+Tab
as X sends it (key "Unidentified") in the box, and a paste longer than its
text field holds.
Usage (Debian's python3, which has python3-selenium and python3-websocket):
    web_scenarios_test.py chromium|firefox|webkit SITE_FOLDER STARTUP_FAILURE_SITE_FOLDER [unittest arguments]"""
import sys
import unittest

from scenarios.runner import add_scenario_tests

ENGINE, SITE, STARTUP_FAILURE_SITE = (sys.argv[1:4] + ["", "", ""])[:3]


def driver_of(engine):
    """The scenario driver of the engine, for the two sites."""
    sites = {"program": SITE, "startup_failure": STARTUP_FAILURE_SITE}
    if engine == "chromium":
        # In a 1024 × 768 viewport at scale 1.
        from scenarios.web_driver import WebScenarioDriver
        return WebScenarioDriver(sites, width=1024, height=768, scale=1)
    if engine == "firefox":
        from scenarios.firefox_driver import FirefoxScenarioDriver
        return FirefoxScenarioDriver(sites)
    if engine == "webkit":
        from scenarios.webkit_driver import WebKitScenarioDriver
        return WebKitScenarioDriver(sites)
    raise SystemExit(f"no engine {engine!r}: chromium, firefox or webkit")


@add_scenario_tests
class WebScenarios(unittest.TestCase):
    """The table, in one browser for both sites; in WebKit also its own two faults."""

    @classmethod
    def setUpClass(cls):
        cls.driver = driver_of(ENGINE)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    # WebKit's own two faults, beside the table, in the same browser.

    def _active(self):
        return self.driver.driver.execute_script("return document.activeElement ? document.activeElement.id : null")

    @unittest.skipUnless(ENGINE == "webkit", "WebKit's own")
    def test_shift_tab_as_x_sends_it_moves_between_the_box_buttons(self):
        driver = self.driver
        driver.start("program")
        try:
            driver.type("abc")
            driver.click("Button1")
            driver._wait(lambda: driver.box() is not None, "the error box")
            self.assertEqual(self._active(), "ErrorBoxOk")
            driver.driver.execute_script(
                "window.seenTabs = []; document.addEventListener('keydown', e => {"
                " if (e.code === 'Tab') seenTabs.push(e.key); }, true);")
            for expected in ("ErrorBoxCancel", "ErrorBoxOk"):
                driver.key("Shift+Tab")
                driver._wait(lambda: self._active() == expected, f"Shift+Tab to {expected}")
            # The fixture is WebKitGTK's: Shift+Tab arrived as key "Unidentified".
            self.assertIn("Unidentified", driver.driver.execute_script("return window.seenTabs"))
            driver.answer("ok")
        finally:
            driver.stop()

    @unittest.skipUnless(ENGINE == "webkit", "WebKit's own")
    def test_a_million_pasted_characters_are_converted_and_quoted_whole(self):
        driver = self.driver
        driver.start("program")
        try:
            driver.paste("y" * 10 ** 6)
            driver._wait(lambda: driver.driver.execute_script("return Edit1.value.length") > 0, "the paste")
            shown, whole = driver.driver.execute_script(
                "return [Edit1.value.length, Edit1.wholeText ? Edit1.wholeText.text.length : null]")
            self.assertEqual(whole, 10 ** 6, f"the whole text kept (the field shows {shown})")
            driver.key("Tab")
            driver.type("1")
            driver.click("Button1")
            driver._wait(lambda: driver.box() is not None, "the error box")
            self.assertTrue(driver.box()["text"].startswith('"' + "y" * 10 ** 6 + '" is not'), "the box quotes it whole")
            driver.answer("ok")
        finally:
            driver.stop()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[4:]])
