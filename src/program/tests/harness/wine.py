"""A virtual desktop for tests and measurements of a Win32 executable under
Wine: the Desktop of harness.desktop (Xvfb with openbox, xdotool) and a fresh Wine
prefix of its own in a temporary folder, with one wineserver kept running
for the desktop's life.

    with WineDesktop(probe="build/windows/win32_probe.exe") as desktop:
        program = desktop.start("build/windows/project1.exe")
        main = desktop.wait_window("^Полусумматор$")        # X window id
        desktop.paste("истина")                             # non-ASCII text: the clipboard
        desktop.keys("Tab", "Tab", "space")
        [window] = desktop.probe("--title", "Полусумматор")   # what Windows sees, as dicts
        desktop.probe("--exe", "project1.exe")              # (--pid takes the Windows pid the probe reports)
        desktop.probe("--accessible", "--title", "Полусумматор")  # what a screen reader gets
        events = desktop.listen(8, "--title", "Полусумматор")  # ... act ...; then events(): the name changes
        desktop.do("restore", window["hwnd"])               # what the taskbar does ("minimize", "switch": see the probe)
        desktop.client_geometry(main)                       # (x, y, width, height) on the screen
        desktop.picture(main)                               # PNG bytes
        exit_code = program.wait_exit()
"""
import glob
import json
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from harness.desktop import Desktop, Program
from harness.wait import WaitTimeout, wait_until

FONTS = "/usr/share/wine/fonts"  # Debian's fonts-wine: Tahoma and the others with Cyrillic


PREFIX_EXIT_BOUND = 30.0  # seconds


def prefix_processes(prefix):
    """Unix processes whose environment names the prefix, zombies aside:
    Wine's programs and its server."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if b"WINEPREFIX=" + prefix.encode() + b"\0" in environ.read():
                    with open(f"/proc/{pid}/stat") as stat:
                        if stat.read().rsplit(")", 1)[1].split()[0] != "Z":
                            found.append(pid)
        except OSError:
            pass
    return found


def wait_prefix_processes_gone(prefix, timeout=PREFIX_EXIT_BOUND):
    """Waits until no process of the prefix is left; past the bound, kills
    what is left and returns its pids ([] when all went by themselves)."""
    try:
        wait_until(lambda: not prefix_processes(prefix), timeout, "the prefix's processes to end")
        return []
    except WaitTimeout:
        left = prefix_processes(prefix)
        for pid in left:
            try:
                os.kill(int(pid), signal.SIGKILL)
            except OSError:
                pass
        return left


class WineProgram(Program):
    """One Windows process: the unix process of the wine loader is the
    Windows process itself, so its exit status is the program's exit code
    (modulo 256)."""

    def __init__(self, desktop, executable, args):
        super().__init__(desktop, ["wine", executable, *args])
        self.executable = executable

    @property
    def pid(self):
        """The unix pid, which Wine also sets as _NET_WM_PID of the program's X windows
        (the Windows pid is another number: the probe reports it)."""
        return self.process.pid


class WineDesktop(Desktop):
    def __init__(self, probe=None, size="1024x768"):
        """size: the screen's, as WIDTHxHEIGHT (Desktop's)."""
        super().__init__(size)
        self.probe_executable = probe
        self.programs = []
        self.folder = tempfile.mkdtemp(prefix="wine-desktop-")
        prefix = os.path.join(self.folder, "prefix")
        self.env.update(WINEPREFIX=prefix, WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                        WINEDLLOVERRIDES="mscoree,mshtml=")  # no Mono or Gecko installer in a new prefix
        self.log = open(os.path.join(self.folder, "wine.log"), "wb")
        try:
            # Wine looks for fonts in the prefix's windows\Fonts only; they are in
            # place before the prefix's first start, so Wine's font cache has them.
            fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
            os.makedirs(fonts)
            for font in glob.glob(os.path.join(FONTS, "*")):
                shutil.copy(font, fonts)
            # The server first, with nothing of ours as its output: a wine that starts
            # the server itself lends it its standard output and error.
            subprocess.run(["wineserver", "-p"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)
            # Creates the prefix and boots its session. Wine's own processes start here
            # (services.exe, winedevice.exe, explorer.exe) and keep this standard error.
            subprocess.run(["wine", "wineboot", "-i"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=self.log, stderr=self.log, check=True, timeout=120)
        except BaseException:
            self.close()
            raise

    def end_programs(self, title):
        """Kills the programs started here and waits until no window of theirs
        titled `title` is left, in X and in Wine, so that what starts next
        cannot find and drive a window on its way out."""
        for program in self.programs:
            program.kill()
        self.programs = []
        self.wait_no_window(f"^{title}$")
        self.wait_probe("--title", title, until=lambda windows: not windows)

    def close(self):
        """Ends the programs, the clipboard owner, every Wine process of the prefix
        with its server, then openbox and Xvfb; removes the prefix."""
        for program in self.programs:
            program.kill()
        self.programs = []
        self.end_clipboard()
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        subprocess.run(["wineserver", "-w"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        # The server is gone when -w returns, but the processes it told to end
        # may still be on their way out: on a machine of two busy cores for a
        # second or more. Each is waited for, with a bound.
        left = wait_prefix_processes_gone(self.env["WINEPREFIX"])
        self.log.close()
        super().close()
        shutil.rmtree(self.folder, ignore_errors=True)
        if left:
            raise AssertionError(f"Wine processes of the prefix still running {PREFIX_EXIT_BOUND} s after "
                                 f"its server ended: {left}")

    def start(self, executable, *args):
        """Starts a Windows program; see WineProgram."""
        program = WineProgram(self, executable, args)
        self.programs.append(program)
        return program

    def wine(self, executable, *args, timeout=30):
        """Runs a console program in the prefix to its end: (exit code, standard output).
        Its standard error goes to the log: a Wine service that starts on demand would
        keep a pipe there open, and reading it would wait for the service's end."""
        result = subprocess.run(["wine", executable, *args], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=self.log, timeout=timeout)
        return result.returncode, result.stdout.decode("utf-8")

    def set_dpi(self, dpi):
        """The screen's DPI for the programs started next in the prefix, as
        the Control Panel sets it (LogPixels, for the user and the fonts)."""
        for key in (r"HKCU\Control Panel\Desktop", r"HKCC\Software\Fonts"):
            code, _ = self.wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
            if code != 0:
                raise AssertionError(f"cannot set LogPixels to {dpi}")

    def probe(self, *selection):
        """The windows the probe reports for a selection ("--title", TEXT; "--exe",
        NAME; "--pid", N; "--all"), as dicts (see win32_probe.cpp); [] for none."""
        code, output = self.wine(self.probe_executable, *selection)
        if code not in (0, 1):
            raise AssertionError(f"win32_probe {' '.join(selection)} ended with {code}")
        return [json.loads(line) for line in output.splitlines() if line]

    def do(self, action, hwnd):
        """Has the probe do an action to a window ("restore", "minimize", "switch";
        see win32_probe.cpp) and returns its report as a dict."""
        code, output = self.wine(self.probe_executable, "--do", action, hwnd)
        if code != 0:
            raise AssertionError(f"win32_probe --do {action} {hwnd} ended with {code}")
        return json.loads(output)

    def listen(self, seconds, *selection):
        """Starts the probe's listener for name changes (--events) on the windows of a
        selection; once it is listening, returns a function that waits for its end
        and gives the events as dicts, in the order they came."""
        listener = subprocess.Popen(["wine", self.probe_executable, "--events", str(seconds), *selection],
                                    env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self.log)
        ready = json.loads(listener.stdout.readline() or "{}")
        if not ready.get("ready"):
            listener.kill()
            listener.wait()
            raise AssertionError(f"the probe could not listen to {' '.join(selection)}: {ready}")

        def events():
            output, _ = listener.communicate(timeout=seconds + 30)
            return [json.loads(line) for line in output.decode("utf-8").splitlines() if line]
        return events

    def wait_probe(self, *selection, until=lambda windows: bool(windows), timeout=10.0, what=None):
        """Probes until the reported windows satisfy `until`; returns them. Past
        the bound, returns what was reported last, or, when `what` names what
        is waited for, raises saying so."""
        seen = []

        def probed():
            seen[:] = [self.probe(*selection)]
            return until(seen[0])
        try:
            wait_until(probed, timeout, lambda _: f"{what}: the probe reported {seen[0]}", interval=0.1)
        except WaitTimeout:
            if what is not None:
                raise
        return seen[0]

    def wait_foreground(self, title, timeout=10.0):
        """Until Windows has the window titled so as its foreground window, where
        the keys typed next go; its windows as the probe reports them."""
        return self.wait_probe("--title", title, until=lambda ws: any(w.get("foreground") for w in ws),
                               timeout=timeout, what=f"the window {title} in the foreground")

    def wait_menu(self):
        """Until Wine shows a popup menu (the class #32768), whose keys then go to it."""
        self.wait_probe("--all", until=lambda ws: any(w["class"] == "#32768" and w.get("visible", True) for w in ws),
                        what="a popup menu")

    def type(self, text):
        """Types ASCII text. The first non-ASCII key that xdotool types after a
        program starts arrives wrong under Wine, so other text goes by paste()."""
        if not text.isascii():
            raise ValueError(f"type() takes ASCII text only; paste {text!r} instead")
        super().type(text)

    def client_geometry(self, window):
        """The window's client area on the screen: (x, y, width, height). Wine's X
        window is the client area of a window the window manager frames (xdotool's
        getwindowgeometry adds the frame's offset to the position)."""
        info = self.run("xwininfo", "-id", str(window))
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
                int(values["Height"]))


class WineDesktopTestCase(unittest.TestCase):
    """A test class whose tests share one Wine desktop, `desktop`, made with
    the class's DESKTOP as WineDesktop's arguments. The class's prepare()
    runs on it before the tests; the desktop is closed when that fails, or
    after the tests."""
    DESKTOP = {}

    @classmethod
    def setUpClass(cls):
        cls.desktop = WineDesktop(**cls.DESKTOP)
        try:
            cls.prepare()
        except BaseException:
            cls.desktop.close()
            raise

    @classmethod
    def prepare(cls):
        """What the tests share besides the desktop: nothing unless a class says."""

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
