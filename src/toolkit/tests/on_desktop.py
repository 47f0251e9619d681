"""Runs a Qt Test executable on a virtual X desktop (Xvfb with openbox, the
end-to-end tests' own) with the AT-SPI bus switched on, as a desktop with a
screen reader has it: there the X11 primary selection, a window manager's
focus and Qt's accessibility events exist, which offscreen they do not.
Usage: on_desktop.py EXECUTABLE [ARGUMENTS...]

Runs itself under dbus-run-session, so that it never touches the session bus
or the accessibility settings of the user who runs it (at-spi2-core, dbus and
python3-gi, as the AT-SPI test of the program)."""
import os
import subprocess
import sys
import tempfile
import time

OWN_SESSION = "HALF_ADDER_DESKTOP_SESSION"
if os.environ.get(OWN_SESSION) != "1":
    os.environ[OWN_SESSION] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])

from gi.repository import Gio, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../program/tests"))
from desktop import Desktop  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def start_accessibility_bus(session, runtime):
    """at-spi-bus-launcher on this session bus, switched on (org.a11y.Status.IsEnabled).
    Without a display and with its settings in memory, as in the program's AT-SPI test."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["GSETTINGS_BACKEND"] = "memory"
    # A runtime folder of its own for the launcher's socket, which otherwise
    # lies at one fixed path, so that tests on such buses at once keep apart.
    env["XDG_RUNTIME_DIR"] = runtime
    launcher = subprocess.Popen([LAUNCHER], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while not session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                                GLib.Variant("(s)", ("org.a11y.Bus",)), None, 0, 5000, None).unpack()[0]:
        if time.monotonic() > deadline:
            raise AssertionError("at-spi-bus-launcher did not take its name")
        time.sleep(0.05)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                      None, 0, 5000, None)
    return launcher


with tempfile.TemporaryDirectory() as runtime:
    launcher = start_accessibility_bus(Gio.bus_get_sync(Gio.BusType.SESSION, None), runtime)
    desktop = Desktop()
    try:
        result = subprocess.run(sys.argv[1:], env=dict(desktop.env, QT_QPA_PLATFORM="xcb"), timeout=600)
    finally:
        desktop.close()
        launcher.terminate()
        launcher.wait(timeout=10)
sys.exit(result.returncode)
