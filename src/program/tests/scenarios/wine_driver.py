"""The scenario driver for the Windows program: the real .exe on a
WineDesktop (Xvfb with openbox, a Wine prefix of its own), driven with
xdotool and xclip, and read with the probe (win32_probe.exe), which asks the
windows themselves: their texts (WM_GETTEXT), places, focus and owners."""
import os

from harness.keys import XdotoolInput
from harness.program import BOX_CLASS, CONTROLS, FORM_CLASS, MAIN_TITLE, TEXT_VIEW_CLASS, TITLE
from scenarios.driver import ScenarioDriver
from harness.wait import wait_until


class WineScenarioDriver(XdotoolInput, ScenarioDriver):
    type_delay = 40          # ms between typed characters, as the Windows tests always typed
    line_end = "\r"          # the box's text as the program set it
    spoken_captions = True   # a label's window text is its caption without the trailing blanks
    # Places and fixed sizes are exact; what sizes itself follows Tahoma.
    tolerance = {"place": 0, "fixed": 0, "auto": 10}
    timeout = 15.0
    look_tolerance = 0

    def __init__(self, desktop, programs):
        """desktop: a WineDesktop with the probe; programs: {"program": PATH, "startup_failure": PATH}."""
        self.desktop = desktop
        self.programs = programs
        self.program = None
        self.title = None
        self.image = None
        self.seen = None  # what the probe last reported of the program's windows, until refresh()

    # --- the program ---------------------------------------------------------

    def start(self, which):
        executable = self.programs[which]
        self.title = os.path.splitext(os.path.basename(executable))[0]
        self.image = os.path.basename(executable)
        self.seen = None
        self.program = self.desktop.start(executable)
        if which == "program":
            main = self.desktop.wait_window(MAIN_TITLE)
            self.desktop.xdotool("windowactivate", "--sync", main)
            # Wine reports a window a moment after X shows it.
            wait_until(lambda: self.refresh() or self._main() is not None, 20, "Wine to report the main window",
                       interval=0.1)
        return self.title

    def stop(self):
        self.desktop.end_programs(TITLE)

    def refresh(self):
        """Forgets what the probe reported: the next look asks it again. (One probe a
        look serves both the window and the box: a probe under Wine takes a while.)"""
        self.seen = None

    def _windows(self):
        if self.seen is None:
            self.seen = self.desktop.probe("--exe", self.image)
        return self.seen

    def exit_code(self):
        code = self.program.process.poll()
        return None if code is None else code & 0xFF

    def problems(self):
        return []

    # --- what a user does ----------------------------------------------------

    def click(self, control):
        """A left click near the control's right-hand edge, at half its height."""
        self.refresh()
        main = self._main()
        left, top, right, bottom = self._children(main)[control]["rect"]
        self._click_at(right - 4, (top + bottom) // 2)

    def answer(self, how):
        box = self._wait_box()
        if how in ("ok", "cancel"):
            name = {"ok": "OK", "cancel": "Cancel"}[how]
            [button] = [c for c in box["children"] if c["class"] == "Button" and c["text"] == name]
            left, top, right, bottom = button["rect"]
            self._click_at((left + right) // 2, (top + bottom) // 2)
            return
        # The box's X window (the application window beside it is 1 × 1).
        x_box = self.desktop.wait_window(f"^{box['title']}$")
        for window in self.desktop.windows(f"^{box['title']}$"):
            if self.desktop.client_geometry(window)[2] > 1:
                x_box = window
        self.desktop.xdotool("windowactivate", "--sync", x_box)
        if how == "close":
            self.desktop.click_close_button(x_box)
        else:
            self.desktop.xdotool("key", {"enter": "Return", "escape": "Escape"}[how])

    def close_window(self):
        main = self.desktop.wait_window(MAIN_TITLE)
        self.desktop.xdotool("windowactivate", "--sync", main)
        self.desktop.click_close_button(main)

    def _click_at(self, x, y):
        # Then away, so that no hover stays.
        self.desktop.xdotool("mousemove", str(x), str(y), "click", "1", "mousemove", "0", "0")

    # --- what the windows say ----------------------------------------------------

    def _main(self):
        forms = [w for w in self._windows() if w["class"] == FORM_CLASS and w["title"] == TITLE]
        return forms[0] if len(forms) == 1 else None

    @staticmethod
    def _children(main):
        """The main window's controls in the order they were created, which is the description's."""
        return dict(zip(CONTROLS, [c for c in main["children"] if c["parent"] == main["hwnd"]]))

    def look(self):
        return self.desktop.settled_picture(self.desktop.wait_window(MAIN_TITLE))

    def window(self):
        main = self._main()
        if main is None:
            return None
        left, top = main["client"][:2]
        controls = {}
        for name, child in self._children(main).items():
            c_left, c_top, c_right, c_bottom = child["rect"]
            controls[name] = {"rect": (c_left - left, c_top - top, c_right - c_left, c_bottom - c_top),
                              "text": child["text"], "focused": child["focused"]}
        return {"title": main["title"], "controls": controls}

    def _boxes(self):
        return [w for w in self._windows() if w["class"] == BOX_CLASS and w["title"] == self.title]

    def _wait_box(self, timeout=30.0):
        return wait_until(lambda: self.refresh() or self._boxes(), timeout,
                          f"an error box titled {self.title} to answer", interval=0.1)[0]

    def box(self):
        boxes = self._boxes()
        if not boxes:
            return None
        box = boxes[0]
        # The text: the layer's own view where it shows it, else the static text of the native box.
        views = [c["text"] for c in box["children"] if c["class"] == TEXT_VIEW_CLASS]
        statics = [c["text"] for c in box["children"] if c["class"] == "Static" and c["text"]]
        text = (views or statics or [None])[0]
        width, height = self.desktop.width, self.desktop.height
        left, top, right, bottom = box["window"]
        why = [] if 0 <= left < right <= width and 0 <= top < bottom <= height else [f"the box at {box['window']}"]
        for button in (c for c in box["children"] if c["class"] == "Button"):
            b_left, b_top, b_right, b_bottom = button["rect"]
            if not (left <= b_left < b_right <= right and top <= b_top < b_bottom <= bottom):
                why.append(f"{button['text']} at {button['rect']}")
        return {"caption": box["title"], "text": text, "fits": not why, "count": len(boxes),
                "why": ", ".join(why) + f" on a {width} × {height} screen"}
