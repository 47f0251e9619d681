"""The scenario driver for the page in Firefox ESR (firefox_browser.py: WebDriver
BiDi) on a virtual X desktop of its own (desktop.py: Xvfb and openbox),
with the keys and pastes a user makes there (xdotool, xclip: X's own
events; the keys BiDi synthesises do not press a button with Space in
Firefox), pointer clicks as BiDi input actions, the page read from the DOM
as in web_scenario_driver.py and the console's errors from BiDi's log."""
from desktop import Desktop
from firefox_browser import FirefoxBrowser
from web_scenario_driver import WebScenarioDriver
from xdotool_input import XdotoolInput


class FirefoxScenarioDriver(XdotoolInput, WebScenarioDriver):
    def __init__(self, sites):
        super().__init__(sites)
        self.desktop = Desktop()

    def close(self):
        try:
            super().close()
        finally:
            self.desktop.close()

    def start(self, which):
        # One browser at a time: X's keys go to the one window with the focus.
        for other in [name for name in self.browsers if name != which]:
            self.browsers.pop(other).close()
        if which not in self.browsers:
            self.browsers[which] = FirefoxBrowser(self.sites[which], display_env=self.desktop.env)
        title = super().start(which)
        # X's keys reach the page once its window is active and the page has the focus.
        self._wait(lambda: self._activate("firefox"), "the browser's page with the keyboard focus")
        return title

    def _activate(self, window_class):
        for window in self.desktop.xdotool("search", "--onlyvisible", "--class", window_class).split():
            self.desktop.xdotool("windowactivate", "--sync", window)
        return self.driver.execute_script("return document.hasFocus()")

    def _click_element(self, element_id, from_right=None):
        left, top, width, height = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", element_id)
        x = left + width / 2 if from_right is None else left + width - from_right
        self.browser.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(top + height / 2)},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])
