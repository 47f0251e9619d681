"""Runs a Qt Test executable on a virtual X desktop (Xvfb with openbox, the
end-to-end tests' own) with the AT-SPI bus switched on, as a desktop with a
screen reader has it: there the X11 primary selection, a window manager's
focus and Qt's accessibility events exist, which offscreen they do not.
Usage: on_desktop.py EXECUTABLE [ARGUMENTS...]

Runs itself under dbus-run-session, so that it never touches the session bus
or the accessibility settings of the user who runs it (at-spi2-core, dbus and
python3-gi, as the AT-SPI test of the program)."""
import subprocess
import sys

from harness.session import own_session_bus

own_session_bus()

from harness.desktop import Desktop  # noqa: E402
from harness.session import AccessibilityBus  # noqa: E402

bus = AccessibilityBus(enabled=True)
desktop = Desktop()
try:
    result = subprocess.run(sys.argv[1:], env=dict(desktop.env, QT_QPA_PLATFORM="xcb"), timeout=600)
finally:
    desktop.close()
    bus.close()
sys.exit(result.returncode)
