"""A real browser for tests and measurements of the page: a folder served on
127.0.0.1 on a free port by a thread of this process (http.server), and
Debian's headless Chromium (/usr/bin/chromium) driven through its
chromedriver (/usr/bin/chromedriver) with selenium (python3-selenium, which
is Debian's /usr/bin/python3's: run the web tests with that interpreter).

    with Browser("build/web/site", width=800, height=600, scale=1) as browser:
        browser.open()                         # the site's index.html
        browser.driver.find_element(By.ID, "Edit1")
        browser.console()                      # every console entry so far, as dicts
        browser.console_errors()               # those of level SEVERE

Each browser has a new, empty profile of its own, which is removed at the
end, so no cache, service worker or storage is carried from one to the next.
"""
import functools
import gzip
import http.server
import json
import os
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from harness.closing import Closing

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# What a page of ours may be served as; the rest is http.server's guess.
CONTENT_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/x-icon",
}


def page_state(driver):
    """The page's state as the program gives it (data-state on the root element)."""
    return driver.execute_script("return document.documentElement.dataset.state")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the folder; records each request's path instead of printing it."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **CONTENT_TYPES}

    def __init__(self, *args, requests=None, held=None, release=None, compressed=False, **kwargs):
        self._requests = requests
        self._compressed = compressed
        self._held = held or ()
        self._release = release
        super().__init__(*args, **kwargs)

    def do_GET(self):  # noqa: N802 (the base class's name)
        # A held file is answered only once the test releases it.
        if self.path.split("?")[0].lstrip("/") in self._held:
            self._release.wait(timeout=60)
        if self._compressed and "gzip" in self.headers.get("Accept-Encoding", ""):
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            if os.path.isfile(path):
                with open(path, "rb") as file:
                    body = gzip.compress(file.read(), 6)
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
        super().do_GET()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass

    def log_request(self, code="-", size="-"):
        if self._requests is not None:
            self._requests.append((self.command, self.path, int(code) if str(code).isdigit() else code))


class StaticServer:
    """The folder on http://127.0.0.1:PORT/, PORT a free one the system chose."""

    def __init__(self, folder, held=(), host="127.0.0.1", compressed=False):
        """held: paths in the folder (such as "project1.wasm") whose answer
        waits until release() is called. host: the name in the site's URL.
        compressed: every file sent gzipped (level 6) to a browser that takes
        it, as a web host serves a site."""
        self.folder = os.path.abspath(folder)
        if not os.path.isdir(self.folder):
            raise FileNotFoundError(f"no site folder {self.folder}")
        self.requests = []  # (method, path, status) in the order they were answered
        self.released = threading.Event()
        if not held:
            self.released.set()
        handler = functools.partial(_QuietHandler, directory=self.folder, requests=self.requests,
                                    held=tuple(held), release=self.released, compressed=compressed)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.url = f"http://{host}:{self.port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, name="static-server", daemon=True)
        self.thread.start()

    def release(self):
        """Answers the held files' requests, those waiting and those to come."""
        self.released.set()

    def close(self):
        self.released.set()
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(timeout=10)


class ServedBrowser(Closing):
    """A site served on 127.0.0.1 (self.server, at self.url) and a browser
    driven through WebDriver (self.driver) with a profile folder of its own
    (self.profile); a subclass starts the browser."""

    def __init__(self, site_dir, profile_prefix, held=(), compressed=False):
        self.server = StaticServer(site_dir, held=held, compressed=compressed)
        self.url = self.server.url
        self.profile = tempfile.mkdtemp(prefix=profile_prefix)
        self.driver = None

    def open(self, path="index.html"):
        """Loads a page of the site (relative to its root) and waits for its load event."""
        self.driver.get(self.url + path.lstrip("/"))

    def close(self):
        """Ends the browser and its driver, then the server; removes the profile."""
        if self.driver is not None:
            try:
                self.driver.quit()
            finally:
                self.driver = None
        self.server.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Browser(ServedBrowser):
    def __init__(self, site_dir, width=1024, height=768, scale=1, mobile=False, arguments=(), page_load_timeout=30,
                 held=(), compressed=False, preferences=None):
        """site_dir: the folder to serve. width, height: the viewport's size in CSS
        pixels; scale: the device scale factor (device pixels per CSS pixel); mobile:
        a phone's viewport (meta viewport honoured, overlay scroll bars). Headless
        Chromium keeps its window at least 500 pixels wide, so the viewport is set
        through the DevTools protocol's device metrics, which any size takes.
        arguments: further Chromium switches (for instance "--force-dark-mode").
        held: files of the site answered only after self.server.release().
        preferences: the profile's preferences as Chromium keeps them (its
        Default/Preferences file), such as a reader's minimum font size
        {"webkit": {"webprefs": {"minimum_font_size": 20}}}."""
        super().__init__(site_dir, "web-browser-profile-", held=held, compressed=compressed)
        self._console = []
        try:
            if preferences is not None:
                os.makedirs(os.path.join(self.profile, "Default"))
                with open(os.path.join(self.profile, "Default", "Preferences"), "w", encoding="utf-8") as file:
                    json.dump(preferences, file)
            options = webdriver.ChromeOptions()
            options.binary_location = CHROMIUM
            switches = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        f"--user-data-dir={self.profile}", f"--window-size={int(width)},{int(height)}",
                        f"--force-device-scale-factor={scale}"]
            if os.geteuid() == 0:
                switches.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
            for switch in [*switches, *arguments]:
                options.add_argument(switch)
            options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
            service = Service(executable_path=CHROMEDRIVER, log_path=os.path.join(self.profile, "chromedriver.log"))
            self.driver = webdriver.Chrome(service=service, options=options)
            self.driver.set_page_load_timeout(page_load_timeout)
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        {"width": int(width), "height": int(height), "deviceScaleFactor": scale,
                                         "mobile": bool(mobile)})
        except BaseException:
            self.close()
            raise

    def console(self):
        """Every entry of the browser's console since the start, as selenium gives
        them ({"level", "message", "source", "timestamp"}), oldest first."""
        if self.driver is not None:
            self._console.extend(self.driver.get_log("browser"))
        return list(self._console)

    def console_errors(self):
        return [entry for entry in self.console() if entry.get("level") == "SEVERE"]
