"""An X client for the measurements of windows (measure_windows.py,
measure_windows_box.py): told of every window mapped on the root and of
every rectangle drawn on the screen (the DAMAGE extension). Needs Debian's
python3-xlib: under another Python, the measuring script is run again with
Debian's."""
import os
import select
import sys
import time

try:
    from Xlib import X, display as xdisplay
    from Xlib.ext import damage
except ImportError:
    # python3-xlib is Debian's: a Python of its own (pyenv, a venv) may lack it.
    if os.path.exists("/usr/bin/python3") and not os.environ.get("HALF_ADDER_MEASURE_REEXEC"):
        os.environ["HALF_ADDER_MEASURE_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3", os.path.abspath(sys.argv[0]), *sys.argv[1:]])
    sys.exit("the measurements of windows need python3-xlib (bash scripts/setup.sh installs it)")


class MapWatcher:
    """An X connection of its own that is told of every window mapped on the
    root, and of every rectangle drawn on the screen."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.damage_event = self.display.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
        self.display.damage_query_version()
        self.root.damage_create(damage.DamageReportRawRectangles)
        self.drawn = []  # (time.monotonic(), x, y, width, height) on the root, since the last drain
        self.display.sync()

    def next_event(self):
        event = self.display.next_event()
        if event.type == self.damage_event:
            area = event.area
            self.drawn.append((time.monotonic(), area.x, area.y, area.width, area.height))
        return event

    def drain(self):
        while self.display.pending_events():
            self.next_event()
        self.drawn = []

    def pids(self, window, depth=3, least=8):
        """The _NET_WM_PID values in a frame's window tree, of the windows
        at least `least` pixels wide and high."""
        found = []
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
            if prop is not None and len(prop.value):
                geometry = window.get_geometry()
                if geometry.width >= least and geometry.height >= least:
                    found.append(int(prop.value[0]))
            if depth > 0:
                for child in window.query_tree().children:
                    found += self.pids(child, depth - 1, least)
        except Exception:  # the window went away meanwhile
            pass
        return found

    def wait_mapped(self, pid, timeout=60.0):
        """Blocks until a window of the process is mapped; returns time.monotonic() then."""
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                event = self.next_event()
                if event.type == X.MapNotify:
                    now = time.monotonic()
                    if pid in self.pids(event.window):
                        self.mapped = (now, event.window)
                        return now
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no window of process {pid} was mapped within {timeout} s")
            select.select([self.display.fileno()], [], [], left)

    def client_area(self, frame, pid):
        """The largest window of the process in the frame's tree, as (x, y, width, height) on the root."""
        found = None
        geometry = frame.get_geometry()
        stack = [(frame, geometry.x, geometry.y, 3)]
        while stack:
            window, x, y, depth = stack.pop()
            for child in window.query_tree().children:
                place = child.get_geometry()
                area = (x + place.x, y + place.y, place.width, place.height)
                if pid in self.pids(child, depth=0) and (found is None or area[2] * area[3] > found[2] * found[3]):
                    found = area
                if depth > 0:
                    stack.append((child, area[0], area[1], depth - 1))
        return found or (geometry.x, geometry.y, geometry.width, geometry.height)

    def wait_painted(self, pid, quiet=0.25, timeout=10.0):
        """After wait_mapped: blocks until nothing was drawn in the mapped
        window's client area for `quiet` seconds; returns time.monotonic() of
        the last drawing there (or of the mapping, if none came)."""
        mapped, frame = self.mapped
        left, top, width, height = self.client_area(frame, pid)
        deadline = mapped + timeout

        def last_inside():
            inside = [when for when, x, y, w, h in self.drawn
                      if when >= mapped and x < left + width and x + w > left and y < top + height and y + h > top]
            return max(inside, default=mapped)

        while True:
            while self.display.pending_events():
                self.next_event()
            now = time.monotonic()
            if now - last_inside() >= quiet or now >= deadline:
                return last_inside()
            select.select([self.display.fileno()], [], [], quiet / 10)

    def close(self):
        self.display.close()
