#!/usr/bin/python3
"""The installed package as its user meets it: the command half-adder,
started on Xvfb with a window manager, computes 1 and 0, and its error box
is captioned with the program's own name, project1, not the command's. The
window is driven with xdotool and read over AT-SPI as end_to_end_test.py
does. The autopkgtest of the Debian package (debian/tests/control) runs it.
Usage: installed_program_test.py [COMMAND]   (default: /usr/bin/half-adder)

Needs Debian's python3 (pyatspi) and runs itself under dbus-run-session."""
import os
import sys
import unittest

OWN_SESSION = "HALF_ADDER_ACCESSIBILITY_SESSION"
if os.environ.get(OWN_SESSION) != "1":
    os.environ[OWN_SESSION] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "src", "program", "tests"))
from accessibility_test import AccessibilityBus  # noqa: E402
from desktop import Desktop  # noqa: E402
from desktop_scenario_driver import DesktopScenarioDriver  # noqa: E402
from program_constants import EFFECTIVE_TITLE  # noqa: E402
from scenario_runner import ScenarioRunner  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from one_and_zero import SCENARIO  # noqa: E402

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
        cls.bus = AccessibilityBus()
        cls.bus.set_enabled(True)
        cls.desktop = Desktop()
        cls.driver = InstalledCommandDriver(cls.desktop, {"program": COMMAND})

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        cls.bus.close()

    def test_computes_1_and_0_and_its_box_bears_the_programs_name(self):
        ScenarioRunner(self, self.driver).run(SCENARIO)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
