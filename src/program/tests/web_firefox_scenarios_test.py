#!/usr/bin/python3
"""The scenarios of scenarios.py on the page in Firefox ESR (headless, over
WebDriver BiDi): the shipped site, and the site whose program is built with
the broken window description, one browser each.
Usage (Debian's python3, with python3-websocket):
    web_firefox_scenarios_test.py SITE_FOLDER STARTUP_FAILURE_SITE_FOLDER [unittest arguments]"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from firefox_scenario_driver import FirefoxScenarioDriver  # noqa: E402
from scenario_runner import add_scenario_tests  # noqa: E402

SITE, STARTUP_FAILURE_SITE = (sys.argv[1:3] + ["", ""])[:2]


@add_scenario_tests
class FirefoxScenarios(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = FirefoxScenarioDriver({"program": SITE, "startup_failure": STARTUP_FAILURE_SITE})

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])
