#!/usr/bin/python3
"""The installed package as its user meets it: the command half-adder,
started on Xvfb with a window manager, computes 1 and 0, and its error box
is captioned with the program's own name, project1, not the command's. The
window is driven with xdotool and read over AT-SPI as end_to_end_test.py
does. The autopkgtest of the Debian package (debian/tests/control) runs it.
Usage: installed_program_test.py [COMMAND]   (default: /usr/bin/half-adder)

Needs Debian's python3 (pyatspi), the tests' harness on PYTHONPATH (from the
source tree: PYTHONPATH=src/program/tests, or scripts/harness-python), and
runs itself under dbus-run-session."""
import sys
import unittest

from harness.session import own_session_bus

own_session_bus()

from harness.desktop import Desktop  # noqa: E402
from harness.program import EFFECTIVE_TITLE  # noqa: E402
from harness.session import AccessibilityBus  # noqa: E402
from scenarios.desktop_driver import DesktopScenarioDriver  # noqa: E402
from scenarios.runner import ScenarioRunner  # noqa: E402
from scenarios.table import INSTALLED  # noqa: E402

COMMAND = sys.argv[1] if len(sys.argv) > 1 else "/usr/bin/half-adder"


class InstalledCommandDriver(DesktopScenarioDriver):
    """Starts the command; the effective title the box must show is the
    program's own name, whatever the command is called."""

    def start(self, which):
        super().start(which)
        return EFFECTIVE_TITLE


class InstalledProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bus = AccessibilityBus(enabled=True)
        cls.desktop = Desktop()
        cls.driver = InstalledCommandDriver(cls.desktop, {"program": COMMAND})

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        cls.bus.close()

    def test_computes_1_and_0_and_its_box_bears_the_programs_name(self):
        ScenarioRunner(self, self.driver).run(INSTALLED)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
