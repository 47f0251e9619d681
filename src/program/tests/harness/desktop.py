"""A virtual desktop for tests and measurements of the real executable:
Xvfb on a display of its own with the openbox window manager, driven with
xdotool."""
import os
import subprocess
import tempfile
import time

from harness.closing import Closing
from harness.wait import settled, wait_until


class Desktop(Closing):
    def __init__(self, size="1024x768"):
        """size: the screen's width and height in pixels, as WIDTHxHEIGHT."""
        self.width, self.height = (int(side) for side in size.split("x"))
        self.clipboard = None  # the xclip that owns the clipboard after paste()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        display = self.xvfb.stdout.readline().strip()
        self.env = dict(os.environ, DISPLAY=":" + display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        # Now and then, on a busy machine, openbox cannot open the display that
        # Xvfb has just announced and ends at once; a second start finds it.
        for attempt in range(3):
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            if self._wait_for_the_window_manager(last=attempt == 2):
                break

    def _wait_for_the_window_manager(self, timeout=20.0, last=True):
        """Until openbox manages the screen (it has set the root window's
        _NET_SUPPORTING_WM_CHECK, and last of all, as it starts to manage,
        _NET_CLIENT_LIST): a window mapped before that gets no frame
        and, under Wine, no keys. False when openbox ended as it started and
        this was not the last attempt."""
        def managing():
            if self.wm.poll() is not None:
                return "ended"
            root = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST")
            return "window id # 0x" in root and "_NET_CLIENT_LIST(WINDOW)" in root
        if wait_until(managing, timeout, "openbox to manage the screen") == "ended":
            if not last:
                return False
            raise AssertionError(f"openbox ended with {self.wm.returncode} as it started")
        return True

    def close(self):
        self.end_clipboard()
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait(timeout=10)
        self.xvfb.stdout.close()

    def run(self, *command, stdin=None):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30, input=stdin).stdout

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def windows(self, title):
        return self.xdotool("search", "--onlyvisible", "--name", title).split()

    def wait_window(self, title, timeout=20.0):
        """The first visible window whose title matches, once it has painted
        (two pictures of it in a row the same)."""
        found = wait_until(lambda: self.windows(title), timeout, f"a window titled {title}", interval=0.1)[0]
        self.settled_picture(found, timeout, f"the window titled {title} to paint")
        return found

    def wait_no_window(self, title, timeout=10.0):
        wait_until(lambda: not self.windows(title), timeout, f"the window {title} to go", interval=0.1)

    def settled_picture(self, window, timeout=10.0, what="the window to paint", unlike=None):
        """A picture of the window (PNG bytes) once it stays the same from one
        picture to the next, 50 ms later: what it has painted is all there.
        unlike: a picture it must differ from (the one before an action whose
        outcome is to be seen)."""
        return settled(lambda: self.picture(window), timeout, what, unlike=unlike)

    def keys(self, *keys):
        """Presses the keys one after another at a typist's pace, and comes back
        a moment later, as a user's next action would come. What the keys bring
        about is the caller's to wait for (wait_until, settled_picture, the
        probe's wait_probe): the pause is the pace of the session, which the
        window manager's and Wine's focus handling has always had between one
        key and the next action, not a wait for a state."""
        self.xdotool("key", "--delay", "60", *keys)
        time.sleep(0.3)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def paste(self, text):
        """Puts text on the clipboard (xclip stays its owner until the next paste or
        the end) and presses Ctrl+V."""
        self.end_clipboard()
        self.clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=self.env,
                                          stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        self.clipboard.stdin.write(text.encode("utf-8"))
        self.clipboard.stdin.close()
        self.wait_selection("clipboard", text)
        self.keys("ctrl+v")

    def wait_selection(self, selection, text, timeout=10.0):
        """Until the selection ("clipboard", "primary") holds the text: xclip
        owns it only once it has read its input."""
        wait_until(lambda: self.run("xclip", "-selection", selection, "-o") == text, timeout,
                   f"the {selection} selection to hold the text pasted ({len(text)} characters)")

    def end_clipboard(self):
        """Ends the xclip that owns the clipboard, if any: the clipboard is empty again."""
        if self.clipboard is not None:
            self.clipboard.kill()
            self.clipboard.wait()
            self.clipboard = None

    def click_close_button(self, window):
        """Clicks the close button of the frame openbox draws around the window: in
        its title bar (the frame's top extent, _NET_FRAME_EXTENTS), at the right-hand
        end, where openbox's default layout puts it."""
        extents = self.run("xprop", "-id", str(window), "-notype", "_NET_FRAME_EXTENTS")
        if "=" not in extents:
            raise AssertionError(f"the window {window} has no frame")
        _, right, top, _ = (int(value) for value in extents.split("=", 1)[1].split(","))
        info = {}
        for line in self.run("xwininfo", "-id", str(window)).splitlines():
            key, _, value = line.strip().partition(":")
            info[key] = value.strip()
        left, upper, width = (int(info[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width"))
        # The button is about as wide as the title bar is high; its middle, half a bar in from the right.
        self.xdotool("mousemove", str(left + width + right - 1 - top // 2), str(upper - top // 2), "click", "1")

    def picture(self, window):
        return subprocess.run(["import", "-window", window, "png:-"], env=self.env, capture_output=True,
                              timeout=30).stdout

    def differing_pixels(self, first, second):
        with tempfile.TemporaryDirectory() as folder:
            a, b = os.path.join(folder, "a.png"), os.path.join(folder, "b.png")
            for path, picture in ((a, first), (b, second)):
                with open(path, "wb") as file:
                    file.write(picture)
            result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
            return int(float(result.stderr.split()[0]))


class Program:
    """A program started on a desktop, its output discarded: `command` is the
    executable with its arguments (under Wine, the wine loader first)."""

    def __init__(self, desktop, command):
        self.desktop = desktop
        self.process = subprocess.Popen(command, env=desktop.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait_exit(self, timeout=15):
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
