"""The scenario driver for the page: the site served on 127.0.0.1 and opened
in Debian's headless Chromium (harness/browser.py), driven with real keyboard
and pointer events (selenium's actions) and read from the DOM, where every
control is the element whose id is its name (Form1, Edit1 ... Label10,
Button1), the box the element ErrorBox, and the root element carries the
program's state and exit code (data-state, data-exit-code)."""
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness.browser import Browser
from harness.program import CONTROLS, EFFECTIVE_TITLE
from scenarios.driver import ScenarioDriver
from harness.wait import settled, wait_until

KEYS = {"Tab": Keys.TAB, "Enter": Keys.ENTER, "Space": Keys.SPACE, "Escape": Keys.ESCAPE}

# One call for all that the window shows: null while it is not shown.
WINDOW_SCRIPT = """
const form = document.getElementById("Form1");
if (!form || form.hidden || !form.isConnected || form.getClientRects().length === 0) return null;
const client = document.getElementById("Form1Client").getBoundingClientRect();
const controls = {};
for (const name of arguments[0]) {
  const element = document.getElementById(name);
  if (!element) continue;
  const r = element.getBoundingClientRect();
  controls[name] = {rect: [r.left - client.left, r.top - client.top, r.width, r.height],
                    text: element.tagName === "INPUT" ? element.value : element.textContent,
                    focused: document.activeElement === element};
}
const caption = document.getElementById("Form1Caption");
return {title: caption ? caption.textContent : null, controls: controls};
"""
BOX_SCRIPT = """
const shown = (e) => e && e.isConnected && !e.hidden && e.getClientRects().length > 0;
const boxes = [...document.querySelectorAll(".modal-shade:not(.leaving) .error-box")].filter(shown);
const box = document.getElementById("ErrorBox");
if (!shown(box)) return null;
const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
const text = (id) => { const e = document.getElementById(id); return e ? e.textContent : null; };
const buttons = {};
for (const id of ["ErrorBoxOk", "ErrorBoxCancel", "ErrorBoxClose"]) {
  const e = document.getElementById(id);
  if (e) buttons[id] = rect(e);
}
return {caption: text("ErrorBoxCaption"), text: text("ErrorBoxText"), count: boxes.length, box: rect(box),
        buttons: buttons, viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight]};
"""


class WebScenarioDriver(ScenarioDriver):
    line_end = "\n"           # the page gives a line feed for each carriage return of the text
    spoken_captions = False   # a label's textContent is its whole caption
    # CSS pixels: places as stored; what sizes itself follows the page's font.
    tolerance = {"place": 0.5, "fixed": 0.5, "auto": 12}
    timeout = 10.0
    # The focus ring's corners, anti-aliased anew at each paint, may come out
    # a shade apart.
    look_tolerance = 4

    def __init__(self, sites, **browser_options):
        """sites: {"program": FOLDER, "startup_failure": FOLDER}; browser_options: Browser's."""
        self.sites = sites
        self.browser_options = browser_options
        self.browsers = {}
        self.browser = None
        self.console_seen = 0

    def close(self):
        for browser in self.browsers.values():
            browser.close()
        self.browsers = {}

    @property
    def driver(self):
        return self.browser.driver

    # --- the program ---------------------------------------------------------

    def start(self, which):
        if which not in self.browsers:
            self.browsers[which] = Browser(self.sites[which], **self.browser_options)
        self.browser = self.browsers[which]
        self.console_seen = len(self.browser.console())
        self.browser.open()
        if which == "program":
            self._wait(lambda: self._state() == "running", "the page's program running")
        return EFFECTIVE_TITLE

    def stop(self):
        if self.browser is not None:
            self.driver.get("about:blank")

    def _state(self):
        return self.driver.execute_script("return document.documentElement.dataset.state || null")

    def exit_code(self):
        state, code = self.driver.execute_script(
            "const d = document.documentElement.dataset; return [d.state || null, d.exitCode || null]")
        return int(code) if state == "ended" and code is not None else None

    def refresh(self):
        pass  # every look reads afresh

    def problems(self):
        """The console's errors since the scenario started."""
        entries = self.browser.console()[self.console_seen:]
        return [f"console: {entry['message']}" for entry in entries if entry.get("level") == "SEVERE"]

    # --- what a user does ----------------------------------------------------

    def _actions(self):
        return ActionChains(self.driver)

    def type(self, text):
        self._actions().send_keys(text).perform()

    def paste(self, text):
        """Puts the text on the browser's clipboard and presses Ctrl+V: a real paste."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions",
                                    {"origin": self.browser.url.rstrip("/"),
                                     "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        written = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done(null), (e) => done(String(e)));", text)
        if written is not None:
            raise AssertionError(f"the clipboard took no text: {written}")
        self._actions().key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()

    def key(self, key):
        if key == "Shift+Tab":
            self._actions().key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        else:
            self._actions().send_keys(KEYS[key]).perform()

    def press(self, key):
        self._actions().key_down(KEYS[key]).perform()
        # Held a moment, as a user holds it: what is tested is that the press
        # alone shows and that the release, not the press, clicks.
        time.sleep(0.3)

    def release(self, key):
        self._actions().key_up(KEYS[key]).perform()

    def _click_element(self, element_id, from_right=None):
        """A real pointer click on the element: at its centre, or `from_right` pixels
        from its right-hand edge. Whatever lies on top there (a modal layer) gets it."""
        element = self.driver.find_element(By.ID, element_id)
        x_offset = 0 if from_right is None else element.rect["width"] / 2 - from_right
        self._actions().move_to_element_with_offset(element, int(x_offset), 0).click().perform()

    def click(self, control):
        self._click_element(control, from_right=4)

    def answer(self, how):
        self._wait(lambda: self.box() is not None, "an error box to answer")
        if how in ("enter", "escape"):
            self.key({"enter": "Enter", "escape": "Escape"}[how])
        else:
            self._click_element({"ok": "ErrorBoxOk", "cancel": "ErrorBoxCancel", "close": "ErrorBoxClose"}[how])

    def close_window(self):
        self._click_element("Form1Close")

    # --- what the page shows -------------------------------------------------

    def look(self):
        return settled(lambda: self.driver.find_element(By.ID, "Form1").screenshot_as_png, 10,
                       "the window's painting to settle")

    def window(self):
        window = self.driver.execute_script(WINDOW_SCRIPT, list(CONTROLS))
        if window is not None:
            for control in window["controls"].values():
                control["rect"] = tuple(control["rect"])
        return window

    def box(self):
        box = self.driver.execute_script(BOX_SCRIPT)
        if box is None:
            return None
        width, height = box["viewport"]
        left, top, right, bottom = box["box"]
        why = [] if 0 <= left < right <= width and 0 <= top < bottom <= height else [f"the box at {box['box']}"]
        for name in ("ErrorBoxOk", "ErrorBoxCancel"):
            if name not in box["buttons"]:
                why.append(f"no {name}")
                continue
            b_left, b_top, b_right, b_bottom = box["buttons"][name]
            if not (left <= b_left < b_right <= right and top <= b_top < b_bottom <= bottom):
                why.append(f"{name} at {box['buttons'][name]}")
        return {"caption": box["caption"], "text": box["text"], "fits": not why, "count": box["count"],
                "why": ", ".join(why) + f" in a {width} × {height} viewport"}

    def _wait(self, condition, what, timeout=20.0):
        wait_until(condition, timeout, what)
