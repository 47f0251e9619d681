#!/usr/bin/python3
"""The scenarios of scenarios.py on the page, in Debian's headless Chromium
through selenium: the shipped site, and the site whose program is built with
the broken window description. Each is served from 127.0.0.1 by this test.
Usage (Debian's python3, which has python3-selenium):
    web_scenarios_test.py SITE_FOLDER STARTUP_FAILURE_SITE_FOLDER [unittest arguments]"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenario_runner import add_scenario_tests  # noqa: E402
from web_scenario_driver import WebScenarioDriver  # noqa: E402

SITE, STARTUP_FAILURE_SITE = (sys.argv[1:3] + ["", ""])[:2]


@add_scenario_tests
class WebScenarios(unittest.TestCase):
    """The table in a 1024 × 768 viewport at scale 1, one browser per site."""

    @classmethod
    def setUpClass(cls):
        cls.driver = WebScenarioDriver({"program": SITE, "startup_failure": STARTUP_FAILURE_SITE},
                                       width=1024, height=768, scale=1)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])
