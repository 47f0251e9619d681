"""The scenario driver for the page in Firefox ESR (harness/firefox.py: WebDriver
BiDi) on a virtual X desktop of its own (harness/desktop.py: Xvfb and openbox),
with the keys and pastes a user makes there (xdotool, xclip: X's own
events; the keys BiDi synthesises do not press a button with Space in
Firefox), pointer clicks as BiDi input actions, the page read from the DOM
as in scenarios/web_driver.py and the console's errors from BiDi's log."""
from harness.firefox import FirefoxBrowser
from harness.wait import settled
from scenarios.desktop_browser_driver import DesktopBrowserDriver


class FirefoxScenarioDriver(DesktopBrowserDriver):
    window_class = "firefox"

    def open_browser(self, site):
        return FirefoxBrowser(site, display_env=self.desktop.env)

    def look(self):
        return settled(lambda: self.browser.element_picture("Form1"), 10, "the window's painting to settle")

    def _click_element(self, element_id, from_right=None):
        left, top, width, height = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", element_id)
        x = left + width / 2 if from_right is None else left + width - from_right
        self.browser.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(top + height / 2)},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])
