#!/usr/bin/python3
"""The page before its program runs, and inside another site, in Debian's
headless Chromium (harness/browser.py):
- on a phone's slow network and CPU (Chromium's throttling), with the
  WebAssembly held back by the server until the test lets it go, the window
  is painted with its controls and Edit1 focused while the program has not
  run; what is typed and clicked meanwhile is kept and the click is
  delivered once; the WebAssembly is sent once, the service worker
  taking the page's copy; while the program starts, the page takes the
  keys typed between its steps, and keeps them;
- a paste longer than WebKit's text field takes arrives whole, in place of
  the selection, and Shift+Tab as WebKitGTK reports it moves in the box;
- in an iframe of a page from another site, Tab from the button and
  Shift+Tab from A go on to the page's own controls, the page's controls
  lead back into the program, and the box keeps the focus while it is open:
  on the first visit and again once the service worker may serve the frame.
Usage (Debian's python3): web_first_paint_test.py SITE_FOLDER [unittest arguments]"""
import os
import sys
import tempfile
import time
import unittest

from harness.browser import Browser, StaticServer, page_state as state
from harness.program import BUTTON_CAPTION, TITLE
from harness.wait import wait_until

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = sys.argv[1] if len(sys.argv) > 1 else ""
# The program's WebAssembly, under its published name (it carries its digest).
WASM = next((name for name in (os.listdir(SITE) if os.path.isdir(SITE) else []) if name.endswith(".wasm")), "")
PLACES = {"Edit1": (31, 27, 41), "Edit2": (31, 71, 42), "Button1": (76, 117, 164)}

# Recorded from the page's first script on: when the first paint came and
# when the program's state turned to running, on the page's own clock.
WATCH_START = """
window.firstPaint = null; window.running = null;
new PerformanceObserver(list => {
  for (const entry of list.getEntries()) if (entry.name === 'first-contentful-paint') window.firstPaint = entry.startTime;
}).observe({type: 'paint', buffered: true});
new MutationObserver(() => {
  if (window.running === null && document.documentElement.dataset.state === 'running') window.running = performance.now();
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-state']});
"""



def active_id(driver):
    return driver.execute_script("const e = document.activeElement; return e ? e.id : null")


def box_text(driver):
    return driver.execute_script("const b = document.getElementById('ErrorBoxText'); return b && b.textContent")


def shift_tab(driver):
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()


class BeforeTheProgram(unittest.TestCase):
    def test_on_a_slow_phone_the_window_is_there_first_and_keys_and_a_click_meanwhile_are_kept(self):
        with Browser(SITE, held=(WASM,)) as browser:
            driver = browser.driver
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_START})
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                   {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                                    "uploadThroughput": 750e3 / 8})
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
            browser.open()
            # The program cannot have run: its WebAssembly is still held.
            wait_until(lambda: driver.execute_script("return window.firstPaint"), 20, "the first paint")
            self.assertEqual(state(driver), "loading")
            self.assertEqual(active_id(driver), "Edit1", "Edit1 focused before the program runs")
            client = driver.find_element(By.ID, "Form1Client").rect
            for name, (left, top, width) in PLACES.items():
                rect = driver.find_element(By.ID, name).rect
                self.assertEqual((round(rect["x"] - client["x"]), round(rect["y"] - client["y"]), round(rect["width"])),
                                 (left, top, width), name)
            self.assertEqual(driver.find_element(By.ID, "Form1Caption").text, TITLE)
            self.assertEqual(driver.find_element(By.ID, "Button1").text, BUTTON_CAPTION)
            self.assertEqual(driver.find_element(By.ID, "Label3").text, "Label3")
            # A student types and clicks at once.
            ActionChains(driver).send_keys("abc").send_keys(Keys.TAB).send_keys("1").perform()
            driver.find_element(By.ID, "Button1").click()
            # Nothing is to happen while the program is held back: a moment for
            # what should not happen to show.
            time.sleep(0.3)
            self.assertEqual(state(driver), "loading")
            self.assertIsNone(box_text(driver), "no box before the program runs")

            browser.server.release()
            wait_until(lambda: state(driver) == "running", 20, "the program running")
            self.assertLess(driver.execute_script("return window.firstPaint"),
                            driver.execute_script("return window.running"), "painted before the program ran")
            # The early click is delivered once the loop waits: one box for abc.
            message = wait_until(lambda: box_text(driver), 20, "the early click's box")
            self.assertIn("abc", message)
            self.assertEqual(driver.find_element(By.ID, "Edit1").get_attribute("value"), "abc")
            self.assertEqual(driver.find_element(By.ID, "Edit2").get_attribute("value"), "1")
            driver.find_element(By.ID, "ErrorBoxOk").click()
            wait_until(lambda: box_text(driver) is None, 20, "the box to close")
            # A second box would come soon after, were the click delivered twice:
            # a moment for what should not happen to show.
            time.sleep(0.5)
            self.assertIsNone(box_text(driver), "the early click is delivered once")
            # The program works on the adopted elements.
            edit = driver.find_element(By.ID, "Edit1")
            edit.clear()
            edit.send_keys("0")
            driver.find_element(By.ID, "Button1").click()
            wait_until(lambda: driver.find_element(By.ID, "Label8").text == "True", 20, "the outputs")
            self.assertEqual([driver.find_element(By.ID, n).text for n in ("Label3", "Label4", "Label6")],
                             ["False", "True", "True"])
            self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, "input")), 2, "no second set of controls")
            # Once the service worker has its copy of the site, the WebAssembly
            # has been sent once: the worker took the page's.
            wait_until(lambda: driver.execute_async_script(
                "const [wasm, done] = arguments; caches.keys().then(keys => Promise.all(keys.map(k => caches.open(k)"
                ".then(c => c.match(wasm))))).then(found => done(found.length === 1 && !!found[0]))", WASM),
                20, "the service worker's copy")
            wasm = [path for _, path, _ in browser.server.requests if path.split("?")[0].endswith(".wasm")]
            self.assertEqual(wasm, ["/" + WASM], "the WebAssembly sent once")

    def test_on_a_slow_phone_keys_typed_while_the_program_starts_are_taken_between_its_steps_and_kept(self):
        # The program's start runs in short tasks, and the page takes keys
        # between them: a key counts as taken during the start when the
        # program has placed Edit1 (its style is set) and not yet shown the
        # window (the state is still loading).
        watch = WATCH_START + """
window.typedWhileStarting = 0;
addEventListener('input', event => {
  if (event.target.id === 'Edit1' && document.documentElement.dataset.state === 'loading'
      && event.target.hasAttribute('style')) window.typedWhileStarting++;
}, true);
"""
        with Browser(SITE, held=(WASM,)) as browser:
            driver = browser.driver
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": watch})
            # A slower phone than the figures' (4x): each of the start's tasks
            # takes long enough beside a key's round trip through the driver
            # that keys sent in a loop fall between them however quick the
            # build's start is; what is shown is that keys are taken there.
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 8})
            browser.open()
            wait_until(lambda: driver.execute_script("return window.firstPaint"), 20, "the first paint")
            self.assertEqual(active_id(driver), "Edit1")
            browser.server.release()
            typed = 0
            deadline = time.monotonic() + 20
            while state(driver) != "running" and time.monotonic() < deadline:
                driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "char", "text": "1"})
                typed += 1
            self.assertEqual(state(driver), "running")
            self.assertGreater(driver.execute_script("return window.typedWhileStarting"), 0,
                               "no key was taken while the program started: it started in one task")
            self.assertEqual(driver.find_element(By.ID, "Edit1").get_attribute("value"), "1" * typed,
                             "every key typed before and while the program started is kept")
            self.assertEqual(active_id(driver), "Edit1")
            driver.find_element(By.ID, "Edit2").send_keys("0")
            driver.find_element(By.ID, "Button1").click()
            wait_until(lambda: driver.find_element(By.ID, "Label8").text == "True", 20, "the outputs")
            self.assertIsNone(box_text(driver))

    def test_a_paste_longer_than_a_webkit_field_arrives_whole_and_shift_tab_as_webkit_reports_it_moves_in_the_box(self):
        with Browser(SITE) as browser:
            driver = browser.driver
            browser.open()
            wait_until(lambda: state(driver) == "running", 20, "the program running")
            driver.execute_cdp_cmd("Browser.grantPermissions",
                                   {"origin": browser.url.rstrip("/"),
                                    "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            pasted = "7" * 600_000
            driver.execute_async_script("const done = arguments[arguments.length - 1];"
                                        "navigator.clipboard.writeText(arguments[0]).then(() => done(null));", pasted)
            driver.execute_script("const e = document.getElementById('Edit1'); e.value = '12345'; e.focus();"
                                  "e.setSelectionRange(1, 3);")
            ActionChains(driver).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
            value, caret = driver.execute_script("const e = document.getElementById('Edit1');"
                                                 "return [e.value, e.selectionStart];")
            self.assertEqual(len(value), 600_003)
            self.assertTrue(value == "1" + pasted + "45", "the paste in place of the selection")
            self.assertEqual(caret, 600_001)
            driver.find_element(By.ID, "Edit2").send_keys("1")
            driver.find_element(By.ID, "Button1").click()
            message = wait_until(lambda: box_text(driver), 20, "the box")
            self.assertIn("1" + pasted + "45", message, "the box quotes the whole text")
            # WebKitGTK's Shift+Tab from X: key "Unidentified", code "Tab".
            self.assertEqual(active_id(driver), "ErrorBoxOk")
            for expected in ("ErrorBoxCancel", "ErrorBoxOk"):
                driver.execute_script("document.activeElement.dispatchEvent(new KeyboardEvent('keydown',"
                                      "{key: 'Unidentified', code: 'Tab', shiftKey: true, bubbles: true, cancelable: true}))")
                self.assertEqual(active_id(driver), expected)


PARENT_PAGE = """<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><title>Курс</title></head><body>
<button id="Before" type="button">До программы</button>
<iframe id="Program" src="{url}" width="460" height="260" title="Полусумматор"></iframe>
<button id="After" type="button">После программы</button>
</body></html>
"""


class InsideAnotherSite(unittest.TestCase):
    def test_tab_and_shift_tab_leave_the_program_at_its_ends_and_the_box_keeps_the_focus(self):
        with Browser(SITE) as browser, tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
                page.write(PARENT_PAGE.format(url=browser.url + "index.html"))
            parent = StaticServer(folder, host="localhost")  # another site than 127.0.0.1
            try:
                driver = browser.driver
                for visit in ("first visit", "again, the service worker installed"):
                    with self.subTest(visit):
                        driver.get(parent.url)
                        frame = driver.find_element(By.ID, "Program")
                        driver.switch_to.frame(frame)
                        wait_until(lambda: state(driver) == "running", 20, "the framed program running")
                        driver.switch_to.default_content()
                        driver.find_element(By.ID, "Before").click()
                        ActionChains(driver).send_keys(Keys.TAB).perform()
                        self.assertEqual(active_id(driver), "Program")
                        driver.switch_to.frame(frame)
                        self.assertEqual(active_id(driver), "Edit1", "Tab from the page before leads to A")
                        ActionChains(driver).send_keys("1").send_keys(Keys.TAB).send_keys("0").send_keys(Keys.TAB).perform()
                        self.assertEqual(active_id(driver), "Button1")
                        ActionChains(driver).send_keys(Keys.SPACE).perform()
                        wait_until(lambda: driver.find_element(By.ID, "Label8").text == "True", 20, "the outputs")
                        ActionChains(driver).send_keys(Keys.TAB).perform()
                        driver.switch_to.default_content()
                        self.assertEqual(active_id(driver), "After", "Tab from the button goes on to the page")
                        shift_tab(driver)
                        driver.switch_to.frame(frame)
                        self.assertEqual(active_id(driver), "Button1", "Shift+Tab from the page after leads to the button")
                        shift_tab(driver)
                        shift_tab(driver)
                        self.assertEqual(active_id(driver), "Edit1")
                        shift_tab(driver)
                        driver.switch_to.default_content()
                        self.assertEqual(active_id(driver), "Before", "Shift+Tab from A goes back to the page")
                        # The box keeps the focus in itself, in the frame too.
                        driver.switch_to.frame(frame)
                        driver.execute_script("document.getElementById('Edit1').focus()")
                        ActionChains(driver).send_keys("x").perform()
                        driver.find_element(By.ID, "Button1").click()
                        wait_until(lambda: box_text(driver), 20, "the box")
                        for key in (Keys.TAB, Keys.TAB, Keys.TAB):
                            ActionChains(driver).send_keys(key).perform()
                            self.assertIn(active_id(driver), ("ErrorBoxOk", "ErrorBoxCancel"))
                        for _ in range(3):
                            shift_tab(driver)
                            self.assertIn(active_id(driver), ("ErrorBoxOk", "ErrorBoxCancel"))
                        driver.find_element(By.ID, "ErrorBoxOk").click()
                        driver.switch_to.default_content()
                        # The second visit may be served by the worker, if the browser lets it
                        # register: a moment for it to, when it may; either way is right.
                        time.sleep(0.5)
            finally:
                parent.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
