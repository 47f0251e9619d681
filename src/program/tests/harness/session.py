"""A session of the test's own: the test process run again under
dbus-run-session, so that it never touches the session bus or the
accessibility settings of the user who runs it, and the AT-SPI bus on that
session bus, as a desktop session starts it. Needs Debian's python3 with
python3-gi, at-spi2-core and dbus.

    from harness.session import own_session_bus
    own_session_bus()                 # first, before anything is started
    from harness.session import AccessibilityBus
    bus = AccessibilityBus()          # at-spi-bus-launcher, switched on
    ...
    bus.close()
"""
import os
import shutil
import subprocess
import sys
import tempfile

from gi.repository import Gio, GLib

from harness.wait import wait_until

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
OWN_SESSION = "HALF_ADDER_OWN_SESSION"


def own_session_bus():
    """Runs the calling script again under dbus-run-session, once: in the run
    under it, returns at once. Call it before anything that needs the bus."""
    if os.environ.get(OWN_SESSION) != "1":
        os.environ[OWN_SESSION] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0]),
                                       *sys.argv[1:]])


class AccessibilityBus:
    """at-spi-bus-launcher on this process's session bus, switched on (with enabled) as a
    desktop switches it on (org.a11y.Status.IsEnabled; ScreenReaderEnabled too
    with screen_reader). env: the launcher's environment; by default this
    process's without a display, so that the launcher cannot announce the
    bus on the X root window (which Qt would take as the bus being on), with
    its settings in memory (switching the bus on stores the switch in the
    user's desktop settings otherwise) and a runtime folder of its own (the
    launcher puts the bus's socket there, and without one at a fixed path
    in the home folder, ~/.cache/at-spi/bus, where a second launcher, of a
    test running beside this one, would take it over). Orca's session gives
    the launcher its display: the registry daemon it starts watches the keys
    there for Orca."""

    def __init__(self, env=None, enabled=False, screen_reader=False):
        self.runtime = None
        if env is None:
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            self.runtime = tempfile.mkdtemp(prefix="at-spi-runtime-")
            env.update(GSETTINGS_BACKEND="memory", XDG_RUNTIME_DIR=self.runtime)
        self.session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.launcher = subprocess.Popen([LAUNCHER], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        # Until the launcher owns its name, a call to it would have the bus start another one.
        wait_until(lambda: self._owned("org.a11y.Bus") or self.launcher.poll() is not None, 20,
                   "at-spi-bus-launcher to take its name on the session bus")
        if self.launcher.returncode is not None:
            raise AssertionError(f"at-spi-bus-launcher ended with {self.launcher.returncode} as it started")
        if enabled:
            self.set_enabled(True)
        if screen_reader:
            self._set("ScreenReaderEnabled", True)

    def _call(self, name, path, interface, method, args):
        return self.session.call_sync(name, path, interface, method, args, None, 0, 5000, None).unpack()

    def _owned(self, name):
        return self._call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                          GLib.Variant("(s)", (name,)))[0]

    def _set(self, switch, on):
        self._call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                   GLib.Variant("(ssv)", ("org.a11y.Status", switch, GLib.Variant("b", on))))

    def enabled(self):
        return self._call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", ("org.a11y.Status", "IsEnabled")))[0]

    def set_enabled(self, on):
        self._set("IsEnabled", on)

    def close(self):
        if self.launcher.poll() is None:
            self.launcher.terminate()
            self.launcher.wait(timeout=10)
        if self.runtime is not None:
            shutil.rmtree(self.runtime, ignore_errors=True)
