"""The scenario driver for the Linux program: the real executable on a
Desktop (Xvfb with openbox), driven with xdotool and xclip, and read as a
screen reader reads it, over AT-SPI (pyatspi) on the accessibility bus of
an AccessibilityBus. The caller provides both: the bus must run on the
session bus of a dbus-run-session of the caller's own (see
harness/session.py), and pyatspi is imported only once the bus is up."""
import os

from harness.desktop import Program
from harness.keys import XdotoolInput
from harness.program import CONTROLS, MAIN_TITLE
from scenarios.driver import ScenarioDriver
from harness.wait import wait_until


class DesktopScenarioDriver(XdotoolInput, ScenarioDriver):
    line_end = "\n"          # Qt's accessible text of the box has line feeds
    spoken_captions = True   # AT-SPI gives a label's caption without its trailing blanks
    # Places are exact; what sizes itself follows the font that fontconfig gives here.
    tolerance = {"place": 0, "fixed": 0, "auto": 10}
    timeout = 10.0
    look_tolerance = 0

    def __init__(self, desktop, programs):
        """programs: {"program": PATH, "startup_failure": PATH}, started on the desktop."""
        import pyatspi  # the bus is up by now
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.GLib = GLib
        self.desktop = desktop
        self.programs = programs
        self.program = None
        self.application = None

    # --- the program ---------------------------------------------------------

    def start(self, which):
        executable = self.programs[which]
        self.application = None
        self.program = Program(self.desktop, [executable])
        if which == "program":
            # Keys go to the window once it is active.
            self._wait(self._active_frame, "the main window active in the AT-SPI tree")
        # The effective title: the file name without its last extension.
        return os.path.splitext(os.path.basename(executable))[0]

    def stop(self):
        if self.program is not None:
            self.program.kill()
        self.desktop.end_clipboard()
        self.desktop.wait_no_window(MAIN_TITLE)

    def exit_code(self):
        return self.program.process.poll()

    def refresh(self):
        pass  # every look reads afresh

    def problems(self):
        return []

    # --- what a user does ----------------------------------------------------

    def click(self, control):
        """A left click near the control's right-hand edge, at half its height."""
        left, top, width, height = self._extents(self._controls()[control], self.pyatspi.DESKTOP_COORDS)
        # Then away, so that no hover stays.
        self.desktop.xdotool("mousemove", str(left + width - 4), str(top + height // 2), "click", "1",
                             "mousemove", str(self.desktop.width - 1), str(self.desktop.height - 1))

    def answer(self, how):
        alert = self._wait(self._alert, "an error box to answer")
        if how in ("ok", "cancel"):
            name = {"ok": "OK", "cancel": "Cancel"}[how]
            [button] = [b for b in self._find(alert, "push button") if b.name == name]
            left, top, width, height = self._extents(button, self.pyatspi.DESKTOP_COORDS)
            self.desktop.xdotool("mousemove", str(left + width // 2), str(top + height // 2), "click", "1")
            self.desktop.xdotool("mousemove", str(self.desktop.width - 1), str(self.desktop.height - 1))
            return
        window = self._activate("^" + alert.name + "$")
        if how == "close":
            self.desktop.click_close_button(window)
        else:
            self.desktop.xdotool("key", {"enter": "Return", "escape": "Escape"}[how])

    def close_window(self):
        self.desktop.click_close_button(self._activate(MAIN_TITLE))

    def _activate(self, title):
        """Activates the visible X window with the title (the box or the main window, both
        in the tree already, so mapped); returns it."""
        windows = self.desktop.windows(title)
        if not windows:
            raise AssertionError(f"no window titled {title} to activate")
        self.desktop.xdotool("windowactivate", "--sync", windows[0])
        return windows[0]

    # --- what a user sees, as a screen reader reads it ---------------------

    def _pump(self):
        """Lets the bus deliver its events, which keep the tree's cached names and states up to date."""
        context = self.GLib.MainContext.default()
        for _ in range(200):
            if not context.iteration(False):
                break

    def look(self):
        return self.desktop.settled_picture(self.desktop.wait_window(MAIN_TITLE))

    def window(self):
        self._pump()
        frame = self._frame()
        if frame is None:
            return None
        # In the frame's coordinates Qt 6.4 reports sizes wrongly; on the screen it does not,
        # and the frame's place on the screen is that of its client area.
        left, top, _, _ = self._extents(frame, self.pyatspi.DESKTOP_COORDS)
        controls = {}
        for name, node in zip(CONTROLS, frame):
            if node.getRoleName() in ("text", "label", "notification"):
                text = self._text(node)
            else:
                text = node.name
            states = node.getState()
            x, y, width, height = self._extents(node, self.pyatspi.DESKTOP_COORDS)
            controls[name] = {"rect": (x - left, y - top, width, height), "text": text,
                              "focused": states.contains(self.pyatspi.STATE_FOCUSED)}
        return {"title": frame.name, "controls": controls}

    def box(self):
        self._pump()
        alert = self._alert()
        if alert is None:
            return None
        left, top, width, height = self._extents(alert, self.pyatspi.DESKTOP_COORDS)
        why = []
        if not (0 <= left and 0 <= top and left + width <= self.desktop.width and top + height <= self.desktop.height):
            why.append(f"the box at {(left, top, width, height)}")
        for button in self._find(alert, "push button"):
            b_left, b_top, b_width, b_height = self._extents(button, self.pyatspi.DESKTOP_COORDS)
            if not (left <= b_left and b_left + b_width <= left + width and top <= b_top
                    and b_top + b_height <= top + height):
                why.append(f"{button.name} at {(b_left, b_top, b_width, b_height)}")
        application = self._application()
        count = sum(1 for child in application if child is not None and child.getRoleName() == "alert")
        return {"caption": alert.name, "text": self._text(alert), "fits": not why, "count": count,
                "why": ", ".join(why) + f" on a {self.desktop.width} × {self.desktop.height} screen"}

    # --- the tree --------------------------------------------------------------

    def _application(self):
        """The program's node in the tree, looked up once it has registered: each look
        asks every application on the bus, and one that is just ending answers only
        when its call times out."""
        if self.application is None:
            for application in self.pyatspi.Registry.getDesktop(0):
                try:
                    if application is not None and application.get_process_id() == self.program.process.pid:
                        self.application = application
                        break
                except Exception:  # an application that ended while it was asked (GLib.Error)
                    continue
        return self.application

    def _top_level(self, role):
        application = self._application()
        if application is None:
            return None
        return next((child for child in application if child is not None and child.getRoleName() == role), None)

    def _frame(self):
        return self._top_level("frame")

    def _active_frame(self):
        self._pump()
        frame = self._frame()
        return frame is not None and frame.getState().contains(self.pyatspi.STATE_ACTIVE)

    def _alert(self):
        return self._top_level("alert")

    def _controls(self):
        return dict(zip(CONTROLS, self._frame()))

    def _find(self, node, role):
        found = [node] if node.getRoleName() == role else []
        for child in node:
            found += self._find(child, role)
        return found

    @staticmethod
    def _text(node):
        if "Text" not in node.get_interfaces():
            return node.name
        text = node.queryText()
        return text.getText(0, text.characterCount)

    @staticmethod
    def _extents(node, coordinates):
        extents = node.queryComponent().getExtents(coordinates)
        return (extents.x, extents.y, extents.width, extents.height)

    def _wait(self, condition, what, timeout=20.0):
        return wait_until(condition, timeout, what, interval=0.1)
