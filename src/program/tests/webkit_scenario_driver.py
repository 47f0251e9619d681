"""The scenario driver for the page in WebKitGTK: the site served on
127.0.0.1 (web_browser.py) and opened in Debian's MiniBrowser through
WebKitWebDriver (webkit2gtk-driver) on a virtual X desktop of its own
(desktop.py: Xvfb and openbox), with the keys and pastes a user makes there
(xdotool, xclip: X's own events, as WebKitGTK gets them from a keyboard) and
the page read from the DOM as in web_scenario_driver.py. WebDriver gives no
console of WebKit's, so problems() has nothing to report."""
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options

from desktop import Desktop
from web_browser import StaticServer
from web_scenario_driver import WINDOW_SCRIPT, WebScenarioDriver
from xdotool_input import XdotoolInput

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
WEBKITWEBDRIVER = "/usr/bin/WebKitWebDriver"

# An edit's whole text: where WebKit's field cuts a paste, the page keeps it beside the field.
WHOLE_TEXT_WINDOW_SCRIPT = WINDOW_SCRIPT.replace(
    'element.tagName === "INPUT" ? element.value',
    'element.tagName === "INPUT" ? (element.wholeText && element.value === element.wholeText.shown'
    ' ? element.wholeText.text : element.value)')
assert WHOLE_TEXT_WINDOW_SCRIPT != WINDOW_SCRIPT


class WebKitBrowser:
    """A folder served on 127.0.0.1 and MiniBrowser on the desktop's display."""

    def __init__(self, site_dir, desktop):
        self.server = StaticServer(site_dir)
        self.url = self.server.url
        self.profile = tempfile.mkdtemp(prefix="webkit-profile-")
        self.driver = None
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

    def open(self, path="index.html"):
        self.driver.get(self.url + path.lstrip("/"))

    def console(self):
        return []

    def close(self):
        if self.driver is not None:
            try:
                self.driver.quit()
            finally:
                self.driver = None
        self.server.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKitScenarioDriver(XdotoolInput, WebScenarioDriver):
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
            self.browsers[which] = WebKitBrowser(self.sites[which], self.desktop)
        title = super().start(which)
        # X's keys reach the page once its window is active and the page has the focus.
        self._wait(lambda: self._activate("MiniBrowser"), "the browser's page with the keyboard focus")
        return title

    def _activate(self, window_class):
        for window in self.desktop.xdotool("search", "--onlyvisible", "--class", window_class).split():
            self.desktop.xdotool("windowactivate", "--sync", window)
        return self.driver.execute_script("return document.hasFocus()")

    def window(self):
        window = self.driver.execute_script(WHOLE_TEXT_WINDOW_SCRIPT, list(self._controls()))
        if window is not None:
            for control in window["controls"].values():
                control["rect"] = tuple(control["rect"])
        return window

    @staticmethod
    def _controls():
        from program_constants import CONTROLS
        return CONTROLS
