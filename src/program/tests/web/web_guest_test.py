#!/usr/bin/python3
"""The page as a guest of another site's page, and where it cannot run.
Usage (Debian's python3, with selenium and python3-websocket):
    web_guest_test.py SITE_FOLDER [unittest arguments]

A course page on another origin (a second server on 127.0.0.1) with an
autofocused search field and the program in an iframe: the student's typing
stays in the field, in Chromium and in Firefox ESR, and the program takes the
focus when the student clicks or tabs into it. And where the program cannot
run (a sandbox without allow-same-origin, a server's Content-Security-Policy,
a refused .wasm, a page opened from a file), a sentence in the window's place
says what is missing, and no window is left that does nothing."""
import functools
import http.server
import os
import sys
import tempfile
import threading
import unittest

from harness.browser import CONTENT_TYPES, Browser
from harness.firefox import FirefoxBrowser
from harness.wait import wait_until
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = os.path.abspath((sys.argv[1:2] + [""])[0])
TYPED = "half adder"

COURSE_PAGE = """<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Course</title><link rel="icon" href="data:,"></head>
<body><h1>Electronics</h1><input id="Search" autofocus>
<iframe id="Program" title="Half adder" src="{src}" width="600" height="300" {attributes}></iframe>
<p><a id="After" href="#">after</a></p></body></html>"""


class Server:
    """A folder on 127.0.0.1, with further headers on every answer and, for
    `refused`, a 403 instead of the file; the course page at /course.html."""

    def __init__(self, folder, headers=(), refused=(), course=None):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **CONTENT_TYPES}

            def do_GET(self):  # noqa: N802 (the base class's name)
                name = self.path.split("?")[0].lstrip("/")
                if course is not None and name == "course.html":
                    body = course.encode("utf-8")
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                elif name in refused:
                    self.send_error(403)
                else:
                    super().do_GET()

            def end_headers(self):
                for header, value in headers:
                    self.send_header(header, value)
                super().end_headers()

            def log_message(self, format, *args):  # noqa: A002 (the base class's name)
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def course(site_url, attributes=""):
    """A course page on a server of its own (another origin than the site's)."""
    return Server(tempfile.gettempdir(), course=COURSE_PAGE.format(src=site_url + "index.html",
                                                                   attributes=attributes))


FRAME_STATE = "return [document.documentElement.dataset.state, document.activeElement && document.activeElement.id]"
NOTICE = """const notice = document.getElementById('CannotRun');
return [document.documentElement.dataset.state, notice && notice.getClientRects().length > 0 ? notice.textContent : null,
        document.querySelectorAll('.window-slot').length];"""


class InACoursePage(unittest.TestCase):
    def test_chromium_leaves_the_keys_to_the_course_page_until_the_student_comes_to_the_program(self):
        with Browser(SITE) as browser:
            page = course(browser.url)
            try:
                driver = browser.driver
                driver.get(page.url + "course.html")
                driver.switch_to.frame("Program")
                wait_until(lambda: driver.execute_script(FRAME_STATE)[0] == "running", 20, "the program running in its frame")
                self.assertNotEqual(driver.execute_script(FRAME_STATE)[1], "Edit1")
                driver.switch_to.default_content()
                ActionChains(driver).send_keys(TYPED).perform()
                self.assertEqual(driver.find_element(By.ID, "Search").get_attribute("value"), TYPED)
                self.assertEqual(driver.execute_script("return document.activeElement.id"), "Search")
                # Tab from the field goes into the frame, to A.
                ActionChains(driver).send_keys(Keys.TAB).perform()
                self.assertEqual(driver.execute_script("return document.activeElement.id"), "Program")
                driver.switch_to.frame("Program")
                wait_until(lambda: driver.execute_script(FRAME_STATE)[1] == "Edit1", 20, "the focus on A")
                ActionChains(driver).send_keys("1").perform()
                self.assertEqual(driver.find_element(By.ID, "Edit1").get_attribute("value"), "1")
                # A click on B takes the focus there.
                driver.find_element(By.ID, "Edit2").click()
                wait_until(lambda: driver.execute_script(FRAME_STATE)[1] == "Edit2", 20, "the focus on B")
                # Chromium says that it kept the page's own first focus (autofocus,
                # for the top level) from the frame; nothing else is logged.
                self.assertEqual([entry["message"] for entry in browser.console_errors()
                                  if "Blocked autofocusing" not in entry["message"]], [])
            finally:
                page.close()

    def test_at_the_top_level_the_program_has_the_focus_at_once(self):
        with Browser(SITE) as browser:
            browser.open()
            wait_until(lambda: browser.driver.execute_script(FRAME_STATE)[0] == "running", 20, "the program running")
            self.assertEqual(browser.driver.execute_script(FRAME_STATE)[1], "Edit1")

    def test_firefox_leaves_the_keys_to_the_course_page(self):
        with FirefoxBrowser(SITE) as browser:
            page = course(browser.url)
            try:
                browser.get(page.url + "course.html")
                top = browser.context
                frame = browser.command("browsingContext.getTree", {"root": top})["contexts"][0]["children"][0]
                browser.context = frame["context"]
                wait_until(lambda: browser.execute_script(FRAME_STATE)[0] == "running", 60, "the program running in its frame")
                browser.context = top
                browser.perform([{"type": "key", "id": "keyboard", "actions":
                                  [action for char in TYPED for action in
                                   ({"type": "keyDown", "value": char}, {"type": "keyUp", "value": char})]}])
                self.assertEqual(browser.execute_script("return document.getElementById('Search').value"), TYPED)
                browser.context = frame["context"]
                self.assertEqual(browser.execute_script("return document.getElementById('Edit1').value"), "")
                self.assertNotEqual(browser.execute_script(FRAME_STATE)[1], "Edit1")
            finally:
                browser.context = top
                page.close()


class WhereItCannotRun(unittest.TestCase):
    """Each case: where the page is opened, and words the sentence must hold."""

    def notice(self, driver):
        return wait_until(lambda: (lambda found: found if found[1] else None)(driver.execute_script(NOTICE)), 20, "the sentence in the window's place")

    def assert_says(self, driver, *words):
        state, text, windows = self.notice(driver)
        self.assertEqual(state, "cannot-run")
        self.assertEqual(windows, 0, "no window is left that does nothing")
        for word in words:
            self.assertIn(word, text)

    def test_a_sandboxed_frame_without_allow_same_origin(self):
        with Browser(SITE) as browser:
            page = course(browser.url, 'sandbox="allow-scripts"')
            try:
                browser.driver.get(page.url + "course.html")
                browser.driver.switch_to.frame("Program")
                self.assert_says(browser.driver, "sandbox", "allow-same-origin")
            finally:
                page.close()

    def test_a_server_policy_of_default_src_self(self):
        with Browser(SITE) as browser:
            server = Server(SITE, headers=[("Content-Security-Policy", "default-src 'self'")])
            try:
                browser.driver.get(server.url + "index.html")
                self.assert_says(browser.driver, "Content-Security-Policy", "wasm-unsafe-eval")
            finally:
                server.close()

    def test_a_server_that_refuses_the_webassembly(self):
        with Browser(SITE) as browser:
            wasm = [name for name in os.listdir(SITE) if name.endswith(".wasm")]
            server = Server(SITE, refused=wasm)
            try:
                browser.driver.get(server.url + "index.html")
                self.assert_says(browser.driver, wasm[0], "403", "application/wasm")
            finally:
                server.close()

    def test_a_page_opened_from_a_file(self):
        with Browser(SITE) as browser:
            browser.driver.get("file://" + os.path.join(SITE, "index.html"))
            self.assert_says(browser.driver, "веб-сервер", "http.server")

    def test_firefox_a_page_opened_from_a_file(self):
        with FirefoxBrowser(SITE) as browser:
            browser.get("file://" + os.path.join(SITE, "index.html"))
            self.assert_says(browser, "веб-сервер", "http.server")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
