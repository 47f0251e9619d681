"""The scenario driver for the page in WebKitGTK: the site served on
127.0.0.1 (harness/browser.py) and opened in Debian's MiniBrowser through
WebKitWebDriver (webkit2gtk-driver) on a virtual X desktop of its own
(harness/desktop.py: Xvfb and openbox), with the keys and pastes a user makes there
(xdotool, xclip: X's own events, as WebKitGTK gets them from a keyboard) and
the page read from the DOM as in scenarios/web_driver.py. WebDriver gives no
console of WebKit's, so problems() has nothing to report."""
import os

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options

from harness.browser import ServedBrowser
from scenarios.desktop_browser_driver import DesktopBrowserDriver
from scenarios.web_driver import WINDOW_SCRIPT

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
WEBKITWEBDRIVER = "/usr/bin/WebKitWebDriver"

# An edit's whole text: where WebKit's field cuts a paste, the page keeps it beside the field.
WHOLE_TEXT_WINDOW_SCRIPT = WINDOW_SCRIPT.replace(
    'element.tagName === "INPUT" ? element.value',
    'element.tagName === "INPUT" ? (element.wholeText && element.value === element.wholeText.shown'
    ' ? element.wholeText.text : element.value)')
assert WHOLE_TEXT_WINDOW_SCRIPT != WINDOW_SCRIPT


class WebKitBrowser(ServedBrowser):
    """A folder served on 127.0.0.1 and MiniBrowser on the desktop's display."""

    def __init__(self, site_dir, desktop):
        super().__init__(site_dir, "webkit-profile-")
        try:
            options = Options()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            # WebKitWebDriver starts MiniBrowser with its own environment.
            os.environ["DISPLAY"] = desktop.env["DISPLAY"]
            os.environ["XDG_CACHE_HOME"] = os.path.join(self.profile, "cache")
            os.environ["XDG_DATA_HOME"] = os.path.join(self.profile, "data")
            self.driver = webdriver.WebKitGTK(executable_path=WEBKITWEBDRIVER, options=options)
            self.driver.set_page_load_timeout(30)
        except BaseException:
            self.close()
            raise

    def console(self):
        return []


class WebKitScenarioDriver(DesktopBrowserDriver):
    window_class = "MiniBrowser"

    def open_browser(self, site):
        return WebKitBrowser(site, self.desktop)

    def window(self):
        window = self.driver.execute_script(WHOLE_TEXT_WINDOW_SCRIPT, list(self._controls()))
        if window is not None:
            for control in window["controls"].values():
                control["rect"] = tuple(control["rect"])
        return window

    @staticmethod
    def _controls():
        from harness.program import CONTROLS
        return CONTROLS
