"""The part of a page's scenario driver that is the same for every browser
run on a virtual X desktop of the driver's own (harness/desktop.py: Xvfb and
openbox) with the keys and pastes a user makes there (xdotool, xclip):
one browser at a time, since X's keys go to the one window with the
focus, and a page that has the keyboard focus before a step types."""
from harness.desktop import Desktop
from harness.keys import XdotoolInput
from scenarios.web_driver import WebScenarioDriver


class DesktopBrowserDriver(XdotoolInput, WebScenarioDriver):
    # The browser window's X class, which the driver activates.
    window_class = None

    def __init__(self, sites):
        super().__init__(sites)
        self.desktop = Desktop()

    def close(self):
        try:
            super().close()
        finally:
            self.desktop.close()

    def open_browser(self, site):
        """A new browser on the driver's desktop, showing `site`."""
        raise NotImplementedError

    def start(self, which):
        for other in [name for name in self.browsers if name != which]:
            self.browsers.pop(other).close()
        if which not in self.browsers:
            self.browsers[which] = self.open_browser(self.sites[which])
        title = super().start(which)
        # X's keys reach the page once its window is active and the page has the focus.
        self._wait(self._activate, "the browser's page with the keyboard focus")
        return title

    def _activate(self):
        for window in self.desktop.xdotool("search", "--onlyvisible", "--class", self.window_class).split():
            self.desktop.xdotool("windowactivate", "--sync", window)
        return self.driver.execute_script("return document.hasFocus()")
