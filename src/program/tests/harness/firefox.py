"""Debian's Firefox ESR for tests of the page, driven over WebDriver BiDi, the
protocol Firefox itself serves (--remote-debugging-port; no geckodriver,
which Debian 12 does not have), through a WebSocket (python3-websocket):
a folder served on 127.0.0.1 (harness/browser.py) and Firefox with a new,
empty profile of its own, removed at the end: headless, or on the display
of a virtual desktop (harness/desktop.py) where X's own keys reach it.

    with FirefoxBrowser("build/web/site") as browser:
        browser.open()
        browser.driver.execute_script("return document.title")
        browser.perform([...])                 # BiDi input sources
        browser.console()                      # the console so far, as dicts
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile

import websocket

from harness.browser import StaticServer
from harness.closing import Closing
from harness.wait import wait_until

FIREFOX = "/usr/bin/firefox-esr"
# Defaults that keep a test's Firefox to itself: no updates, studies or
# first-run pages, no network but the test's own server.
PREFERENCES = """
user_pref("app.update.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.safebrowsing.update.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("remote.prefs.recommended", true);
"""


class BiDiError(Exception):
    pass


def _deserialized(value):
    """A BiDi remote value as Python data (objects as dicts, arrays as lists)."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return number if not isinstance(number, str) else float(number.replace("Infinity", "inf"))
    if kind == "array":
        return [_deserialized(item) for item in value.get("value", [])]
    if kind == "object":
        return {key if isinstance(key, str) else _deserialized(key): _deserialized(item)
                for key, item in value.get("value", [])}
    return value  # a node, window or the like: as the protocol gives it


def _serialized(argument):
    if argument is None:
        return {"type": "null"}
    if isinstance(argument, bool):
        return {"type": "boolean", "value": argument}
    if isinstance(argument, (int, float)):
        return {"type": "number", "value": argument}
    if isinstance(argument, str):
        return {"type": "string", "value": argument}
    if isinstance(argument, (list, tuple)):
        return {"type": "array", "value": [_serialized(item) for item in argument]}
    raise TypeError(f"no BiDi value for {argument!r}")


class FirefoxBrowser(Closing):
    def __init__(self, site_dir, width=1024, height=768, timeout=60.0, display_env=None, preferences=None,
                 user_style=None):
        """display_env: the environment of a desktop's display to show Firefox
        on; None for a headless Firefox. preferences: further preferences of
        the profile ({name: value}, such as a reader's minimum font size).
        user_style: a style sheet of the reader's (the profile's
        userContent.css), for every page."""
        self.server = StaticServer(site_dir)
        self.url = self.server.url
        self.profile = tempfile.mkdtemp(prefix="firefox-profile-")
        self.process = None
        self.socket = None
        self._next_id = 0
        self._console = []
        self.driver = self  # the calls scenarios/web_driver.py makes of a selenium driver
        try:
            with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
                prefs.write(PREFERENCES)
                for name, value in (preferences or {}).items():
                    prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
                if user_style is not None:
                    prefs.write('user_pref("toolkit.legacyUserProfileCustomizations.stylesheets", true);\n')
            if user_style is not None:
                os.makedirs(os.path.join(self.profile, "chrome"))
                with open(os.path.join(self.profile, "chrome", "userContent.css"), "w", encoding="utf-8") as sheet:
                    sheet.write(user_style)
            if display_env is None:
                environment = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH=str(width),
                                   MOZ_HEADLESS_HEIGHT=str(height))
                mode = ["--headless"]
            else:
                environment = dict(display_env)
                environment.pop("MOZ_HEADLESS", None)
                mode = ["--width", str(width), "--height", str(height)]
            self.process = subprocess.Popen(
                # Started on a page of the server (its answer for a missing file), so that the page, not the
                # address bar, has the keyboard focus.
                [FIREFOX, *mode, "--no-remote", "--profile", self.profile, "--remote-debugging-port", "0",
                 self.url + "no-such-file"], env=environment, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            # Firefox writes the port it took into the profile.
            announced = os.path.join(self.profile, "WebDriverBiDiServer.json")
            def written():
                if self.process.poll() is not None:
                    raise RuntimeError(f"Firefox ended with {self.process.returncode} as it started")
                try:
                    with open(announced, encoding="utf-8") as file:
                        return json.load(file)  # once it is written whole
                except (OSError, ValueError):
                    return None
            server = wait_until(written, timeout, "Firefox to announce its WebDriver BiDi server", interval=0.1)
            self.socket = websocket.create_connection(f"ws://{server['ws_host']}:{server['ws_port']}/session",
                                                      timeout=timeout, suppress_origin=True)
            self.command("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            self.command("session.subscribe", {"events": ["log.entryAdded"]})
            self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
            self.command("browsingContext.setViewport",
                         {"context": self.context, "viewport": {"width": width, "height": height}})
        except BaseException:
            self.close()
            raise

    def command(self, method, params):
        self._next_id += 1
        wanted = self._next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event" or "id" not in message:
                if message.get("method") == "log.entryAdded":
                    entry = message["params"]
                    self._console.append({"level": "SEVERE" if entry.get("level") == "error" else
                                          str(entry.get("level", "")).upper(), "message": entry.get("text", "")})
                continue
            if message["id"] != wanted:
                continue
            if message.get("type") == "error" or "error" in message:
                raise BiDiError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message.get("result", {})

    # --- what scenarios/web_driver.py asks of its driver ----------------------

    def get(self, url):
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def open(self, path="index.html"):
        self.get(self.url + path.lstrip("/"))

    def execute_script(self, body, *arguments):
        """Runs `body` as a function's body (its `arguments` are the given values),
        with a user's activation (as a key or click gives), awaiting a promise."""
        result = self.command("script.callFunction", {
            "functionDeclaration": "function () {" + body + "\n}", "awaitPromise": True, "userActivation": True,
            "target": {"context": self.context}, "arguments": [_serialized(a) for a in arguments],
            "resultOwnership": "none"})
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise BiDiError(f"script: {details.get('text')}")
        return _deserialized(result["result"])

    def element_picture(self, element_id):
        """A picture (PNG bytes) of the page's element with that id, as the
        browser renders it."""
        node = self.command("script.callFunction", {
            "functionDeclaration": "function (id) { return document.getElementById(id); }", "awaitPromise": False,
            "target": {"context": self.context}, "arguments": [_serialized(element_id)],
            "resultOwnership": "root"})["result"]
        shot = self.command("browsingContext.captureScreenshot", {
            "context": self.context, "clip": {"type": "element", "element": {"sharedId": node["sharedId"]}}})
        return base64.b64decode(shot["data"])

    def perform(self, actions):
        self.command("input.performActions", {"context": self.context, "actions": actions})

    def console(self):
        return list(self._console)

    def console_errors(self):
        return [entry for entry in self._console if entry["level"] == "SEVERE"]

    def close(self):
        if self.socket is not None:
            try:
                self.command("browser.close", {})
            except Exception:  # noqa: BLE001 (the browser may be gone already)
                pass
            self.socket.close()
            self.socket = None
        if self.process is not None:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None
        self.server.close()
        shutil.rmtree(self.profile, ignore_errors=True)
