#!/usr/bin/python3
"""The page in a real headless Chromium, for what the page has beyond the
window's scenarios: its Content-Security-Policy and a clean console, typed
markup shown as text, the start without the network after a visit and a
new version replacing the old, the web app manifest and its icons, a
phone's 360-pixel viewport worked by touch, the light, dark and forced
colour schemes with readable text on every coloured box, what a screen
reader learns (Chromium's accessibility tree), the error box's fit for a
long word and a scrolling megabyte, and the focus after the box.
And the end of a program in the page, with the toolkit's shutdown probe:
the window, then main's return, then static objects, then the exit code.
Usage: web_page_test.py SITE_DIR SERVICE_WORKER_SCRIPT SHUTDOWN_PROBE_SITE_DIR
(Debian's /usr/bin/python3, which has selenium.)"""
import base64
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from harness.browser import Browser, page_state as state
from harness.program import BUTTON_CAPTION, CANCEL_LINE, OK_LINE, TITLE
from harness.wait import wait_until

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = sys.argv[1] if len(sys.argv) > 1 else ""
SERVICE_WORKER_SCRIPT = sys.argv[2] if len(sys.argv) > 2 else ""
SHUTDOWN_PROBE = sys.argv[3] if len(sys.argv) > 3 else ""
FIXED_LINES = (OK_LINE, CANCEL_LINE)
OUTPUTS = ("Label3", "Label4", "Label6", "Label8")
ICON_SIZES = (16, 32, 48, 64, 128, 256)



def started(browser, path="index.html"):
    browser.open(path)
    wait_until(lambda: state(browser.driver) == "running", 20, "the window")
    return browser.driver


def box_open(driver):
    return driver.execute_script("return document.getElementById('ErrorBox') !== null")


def click_and_wait_for_box(driver):
    driver.find_element(By.ID, "Button1").click()
    wait_until(lambda: box_open(driver), 20, "the error box")


def set_edit(driver, name, text):
    """Puts a text into an edit as a paste would (typing a megabyte takes minutes)."""
    driver.execute_script("const edit = document.getElementById(arguments[0]); edit.value = arguments[1];"
                          "edit.dispatchEvent(new Event('input', { bubbles: true }));", name, text)


def rgb(css):
    return tuple(int(float(part)) for part in re.findall(r"[\d.]+", css)[:3])


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first), luminance(second)), reverse=True)
    return (a + 0.05) / (b + 0.05)


class SecurityAndConsole(unittest.TestCase):
    def test_the_policy_forbids_inline_script_and_eval_and_a_session_logs_nothing(self):
        with open(os.path.join(SITE, "index.html"), encoding="utf-8") as page:
            html = page.read()
        policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', html).group(1)
        directives = {part.split()[0]: part.split()[1:] for part in policy.split(";") if part.strip()}
        self.assertEqual(directives["script-src"], ["'self'", "'wasm-unsafe-eval'"])
        # Everything of the site's own, and nothing of anyone else's; no
        # plug-ins. (The manifest and the worker fall under default-src:
        # WebKit knows no manifest-src, and would log it on every load.)
        self.assertEqual(directives["default-src"], ["'self'"])
        self.assertEqual(directives["object-src"], ["'none'"])
        self.assertNotIn("manifest-src", directives)
        self.assertNotIn("unsafe-inline", policy)
        self.assertNotIn("'unsafe-eval'", policy)
        # Nothing inline that the policy would have to allow, but the one
        # style sheet of the first paint, which it allows by its digest alone.
        self.assertIsNone(re.search(r"<script(?![^>]*\bsrc=)", html))
        self.assertNotRegex(html, r"\son[a-z]+=|style=")
        sheets = re.findall(r"<style>(.*?)</style>", html, re.S)
        self.assertEqual(len(sheets), 1, "one style sheet in the page")
        self.assertEqual(html.count("<style"), 1)
        digest = base64.b64encode(hashlib.sha256(sheets[0].encode("utf-8")).digest()).decode("ascii")
        self.assertEqual(directives["style-src"], ["'self'", f"'sha256-{digest}'"])
        with Browser(SITE) as browser:
            driver = browser.driver
            # Every violation of the policy is recorded from the first script on.
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
                "window.violations = [];"
                "document.addEventListener('securitypolicyviolation', e => window.violations.push(e.violatedDirective));")})
            started(browser)
            ActionChains(driver).send_keys("1").send_keys(Keys.TAB).send_keys("abc").perform()
            click_and_wait_for_box(driver)
            driver.find_element(By.ID, "ErrorBoxOk").click()
            set_edit(driver, "Edit2", "0")
            driver.find_element(By.ID, "Button1").click()
            wait_until(lambda: driver.find_element(By.ID, "Label8").text == "True", 20, "the outputs")
            driver.find_element(By.ID, "Form1Close").click()
            wait_until(lambda: state(driver) == "ended", 20, "the end")
            self.assertEqual(driver.execute_script("return window.violations"), [])
            self.assertEqual(browser.console_errors(), [])
            self.assertEqual([entry for entry in browser.console() if entry["level"] == "WARNING"], [])

    def test_typed_markup_is_shown_as_text_and_never_run(self):
        markup = "<img src=x onerror=\"document.title='run'\"><b>bold</b>&amp;"
        with Browser(SITE) as browser:
            driver = started(browser)
            ActionChains(driver).send_keys(markup).perform()
            self.assertEqual(driver.find_element(By.ID, "Edit1").get_attribute("value"), markup)
            click_and_wait_for_box(driver)
            text = driver.execute_script("return document.getElementById('ErrorBoxText').textContent")
            self.assertTrue(text.startswith(f'"{markup}" is not a valid boolean.'), text)
            self.assertEqual(driver.execute_script("return document.querySelectorAll('#ErrorBox img, #ErrorBox b').length"), 0)
            self.assertIn(markup, driver.find_element(By.ID, "ErrorBoxText").text)  # as the user sees it
            # The markup is to change nothing, the title included: a moment for
            # what should not happen to show.
            time.sleep(0.2)
            self.assertEqual(driver.title, TITLE)
            self.assertEqual(browser.console_errors(), [])


class OfflineAndInstallable(unittest.TestCase):
    def test_after_one_visit_the_page_starts_without_the_network(self):
        with Browser(SITE) as browser:
            driver = started(browser)
            # The worker is active once its files are kept; the next load is under it.
            driver.set_script_timeout(20)
            driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
            driver.refresh()
            wait_until(lambda: state(driver) == "running", 20, "the window again")
            self.assertTrue(driver.execute_script("return navigator.serviceWorker.controller !== null"))
            browser.server.close()  # the network is gone
            driver.refresh()
            wait_until(lambda: state(driver) == "running", 20, "the window offline")
            ActionChains(driver).send_keys("1").send_keys(Keys.TAB).send_keys("1").perform()
            driver.find_element(By.ID, "Button1").click()
            wait_until(lambda: driver.find_element(By.ID, "Label3").text == "True", 20, "the outputs offline")
            self.assertEqual(driver.find_element(By.ID, "Label8").text, "False")

    def test_a_new_version_replaces_the_old_one_on_the_next_visit(self):
        copy = tempfile.mkdtemp(prefix="site-copy-")
        try:
            site = os.path.join(copy, "site")
            shutil.copytree(SITE, site)
            with Browser(site) as browser:
                driver = started(browser)
                # The first version installed: its cache alone, the page's
                # hand-over to the worker gone, and the worker active.
                installed = ("const done = arguments[0]; navigator.serviceWorker.ready"
                             ".then(r => caches.keys().then(keys => done(r.active.state === 'activated' ? keys : [])))")
                old = wait_until(lambda: (lambda keys: keys if len(keys) == 1 and
                                 keys[0].startswith("site ") else None)(driver.execute_async_script(installed)),
                                 60, "the old version's cache")
                # A new build: one file changes, and the worker is written again.
                style = next(name for name in os.listdir(site) if name.startswith("page.") and name.endswith(".css"))
                with open(os.path.join(site, style), "a", encoding="utf-8") as css:
                    css.write("\n/* the next version */\n")
                subprocess.run(["cmake", f"-DSITE={site}", "-DTEMPLATE=" + SERVICE_WORKER_SCRIPT.replace(
                    "service_worker.cmake", "site/service-worker.js.in"), "-P", SERVICE_WORKER_SCRIPT], check=True)
                driver.refresh()
                seen = []  # the caches last seen, for the failure's message

                def new_version_alone():
                    seen[:] = driver.execute_async_script("caches.keys().then(arguments[0])")
                    return len(seen) == 1 and seen != old
                try:
                    wait_until(new_version_alone, 60, "the new version alone")
                except AssertionError as error:
                    raise AssertionError(f"{error}: the caches were {old}, and are {seen}") from None
                kept = driver.execute_async_script(
                    "const [style, done] = arguments; caches.keys().then(k => caches.open(k[0])).then(c => c.match(style))"
                    ".then(r => r.text()).then(done)", style)
                self.assertIn("the next version", kept)
        finally:
            shutil.rmtree(copy, ignore_errors=True)

    def test_the_manifest_names_the_program_and_gives_its_icon_in_every_size(self):
        with Browser(SITE) as browser:
            driver = started(browser)
            # Linked once the page has loaded and the program has arrived.
            manifest = wait_until(lambda: (lambda found: found if found.get("data") else None)(
                driver.execute_cdp_cmd("Page.getAppManifest", {})), 20, "the manifest linked")
            self.assertEqual(manifest.get("errors"), [])
            data = json.loads(manifest["data"])
            self.assertEqual((data["name"], data["display"], data["start_url"]), (TITLE, "standalone", "./"))
            self.assertEqual(sorted(int(icon["sizes"].split("x")[0]) for icon in data["icons"]), sorted(ICON_SIZES))
            for icon in data["icons"]:
                with open(os.path.join(SITE, icon["src"]), "rb") as png:
                    header = png.read(24)
                self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
                width, height = struct.unpack(">II", header[16:24])
                self.assertEqual(f"{width}x{height}", icon["sizes"], icon["src"])
            # Every file the page loads comes from the site itself.
            origins = driver.execute_script(
                "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
            self.assertTrue(origins)
            self.assertEqual(set(origins), {browser.url.rstrip("/")})


class Phone(unittest.TestCase):
    def test_at_360_pixels_nothing_is_cut_off_nothing_scrolls_sideways_and_a_touch_calculates(self):
        with Browser(SITE, width=360, height=640, mobile=True) as browser:
            driver = started(browser)
            layout = driver.execute_script("""
                const root = document.documentElement;
                const boxes = [...document.querySelectorAll('#Form1, #Form1 [id]')].map(e => e.getBoundingClientRect());
                return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth,
                         left: Math.min(...boxes.map(b => b.left)), right: Math.max(...boxes.map(b => b.right)),
                         client: document.getElementById('Form1Client').getBoundingClientRect().width };""")
            self.assertLessEqual(layout["scrollWidth"], layout["clientWidth"])
            self.assertGreaterEqual(layout["left"], 0)
            self.assertLessEqual(layout["right"], 360)
            # Scaled as a whole: the client area keeps its proportions, smaller.
            self.assertLess(layout["client"], 405)
            self.assertGreater(layout["client"], 300)
            set_edit(driver, "Edit1", "1")
            set_edit(driver, "Edit2", "0")
            box = driver.find_element(By.ID, "Button1").rect
            x, y = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
            for kind in ("touchStart", "touchEnd"):
                points = [{"x": x, "y": y}] if kind == "touchStart" else []
                driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            wait_until(lambda: driver.find_element(By.ID, "Label8").text == "True", 20, "the outputs after a touch")
            self.assertEqual([driver.find_element(By.ID, name).text for name in OUTPUTS], ["False", "True", "True", "True"])


class ColourSchemes(unittest.TestCase):
    # (name, emulated media features)
    SCHEMES = [
        ("light", [{"name": "prefers-color-scheme", "value": "light"}]),
        ("dark", [{"name": "prefers-color-scheme", "value": "dark"}]),
        ("forced", [{"name": "forced-colors", "value": "active"}]),
        ("forced dark", [{"name": "forced-colors", "value": "active"}, {"name": "prefers-color-scheme", "value": "dark"}]),
    ]

    def labels(self, driver):
        return driver.execute_script("""
            const o = {};
            for (const e of document.querySelectorAll('#Form1Client .label')) {
                const s = getComputedStyle(e);
                o[e.id] = [s.color, s.backgroundColor];
            }
            o.face = getComputedStyle(document.getElementById('Form1Client')).backgroundColor;
            return o;""")

    def test_every_scheme_keeps_text_readable_on_its_boxes_and_follows_a_change_while_running(self):
        with Browser(SITE) as browser:
            driver = started(browser)  # started light: each scheme below is a change while the program runs
            set_edit(driver, "Edit1", "1")
            set_edit(driver, "Edit2", "0")
            driver.find_element(By.ID, "Button1").click()
            wait_until(lambda: driver.find_element(By.ID, "Label8").text == "True", 20, "the outputs")
            seen = {}
            for name, features in self.SCHEMES:
                with self.subTest(scheme=name):
                    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})
                    face = rgb(driver.execute_script(
                        "return getComputedStyle(document.getElementById('Form1Client')).backgroundColor"))
                    # The program draws its labels again once the scheme's event is delivered.
                    wait_until(lambda: contrast(rgb(self.labels(driver)["Label9"][0]), face) >= 4.5, 20, "the labels in the new colours")
                    labels = self.labels(driver)
                    for label in ("Label1", "Label2", "Label5", "Label7"):
                        text, box = rgb(labels[label][0]), rgb(labels[label][1])
                        self.assertEqual(box, (255, 255, 0), label)  # the gates stay yellow
                        self.assertGreaterEqual(contrast(text, box), 4.5, label)
                    for label in OUTPUTS:
                        text, box = rgb(labels[label][0]), rgb(labels[label][1])
                        self.assertGreaterEqual(contrast(text, box), 4.5, label)
                    for label in ("Label9", "Label10"):  # transparent: the text on the window's face
                        self.assertGreaterEqual(contrast(rgb(labels[label][0]), face), 4.5, label)
                    seen[name] = (face, rgb(labels["Label3"][0]), rgb(labels["Label3"][1]))
            # In the light scheme the page looks like the Linux program: a light grey
            # face, white output boxes, black text.
            self.assertEqual(seen["light"], ((239, 239, 239), (0, 0, 0), (255, 255, 255)))
            self.assertNotEqual(seen["dark"][0], seen["light"][0])
            self.assertEqual(browser.console_errors(), [])


class ScreenReader(unittest.TestCase):
    @staticmethod
    def tree(driver):
        nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        found = []
        for node in nodes:
            if node.get("ignored"):
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            found.append((node.get("role", {}).get("value"), node.get("name", {}).get("value"),
                          node.get("description", {}).get("value"), properties))
        return found

    @staticmethod
    def outputs(tree):
        """Each output as the tree has it: the text that says what it is and
        what it shows (two words; the output's own text is hidden), and the
        description of the element that holds that text, in page order."""
        descriptions = [description for role, _, description, _ in tree if role == "generic" and description]
        texts = [name for role, name, _, _ in tree if role == "StaticText" and len(name.split(" ")) == 2
                 and name.split(" ")[1] in ("Label3", "Label4", "Label6", "Label8", "True", "False")]
        return list(zip(texts, descriptions)) if len(texts) == len(descriptions) else (texts, descriptions)

    def test_the_tree_names_the_window_inputs_button_and_outputs_and_the_box_is_a_dialog(self):
        with Browser(SITE) as browser:
            driver = started(browser)
            tree = self.tree(driver)
            roles = [(role, name) for role, name, _, _ in tree]
            self.assertIn(("dialog", TITLE), roles)
            self.assertIn(("textbox", "A"), roles)
            self.assertIn(("textbox", "B"), roles)
            self.assertIn(("button", BUTTON_CAPTION), roles)
            # Each output read as a line of text, what it is and what it shows
            # (its name beside it; the output itself passed over), with no role
            # of its own and no live region: the results are announced together.
            self.assertEqual(self.outputs(tree), [("перенос Label3", "Выход первого элемента И: перенос"),
                                                  ("ИЛИ Label4", "Выход элемента ИЛИ"),
                                                  ("НЕ Label6", "Выход элемента НЕ"),
                                                  ("сумма Label8", "Выход второго элемента И: сумма")])
            self.assertFalse([name for role, name, _, _ in tree if role == "StaticText" and name.startswith("Label")])
            self.assertFalse([role for role, _, _, _ in tree if role == "status"], tree)
            # The results' region is there, empty, before the first result.
            results = driver.find_element(By.ID, "Form1Results")
            self.assertEqual(results.get_attribute("textContent"), "")
            self.assertEqual(results.get_attribute("aria-live"), "polite")
            texts = [name for role, name, _, _ in tree if role == "StaticText"]
            # Captions are spoken without their trailing blanks.
            self.assertEqual([t for t in texts if t in ("И", "ИЛИ", "НЕ")], ["И", "ИЛИ", "НЕ", "И"])
            self.assertFalse([t for t in texts if t != t.rstrip()], texts)
            set_edit(driver, "Edit1", "1")
            set_edit(driver, "Edit2", "1")
            driver.find_element(By.ID, "Button1").click()
            wait_until(lambda: driver.find_element(By.ID, "Label3").text == "True", 20, "the outputs")
            tree = self.tree(driver)
            texts = [name for role, name, _, _ in tree if role == "StaticText"]
            self.assertIn("перенос True", texts)
            self.assertFalse([t for t in texts if t in ("True", "False") or "Label3" in t], texts)
            # The results after the click: the outputs' names, and the one live
            # region that says them all, polite and whole, out of sight.
            self.assertEqual([name for name, _ in self.outputs(tree)],
                             ["перенос True", "ИЛИ True", "НЕ False", "сумма False"])
            live = [(properties.get("live"), properties.get("atomic"))
                    for role, _, _, properties in tree if properties.get("live") not in (None, "off")]
            # The results' region, and the end notice's (empty until the end).
            self.assertEqual(sorted(live), [("polite", False), ("polite", True)])
            self.assertEqual(results.get_attribute("textContent"), "перенос True, НЕ False, ИЛИ True, сумма False")
            self.assertEqual(results.size["width"] * results.size["height"], 1)
            set_edit(driver, "Edit1", "x")
            click_and_wait_for_box(driver)
            box = [(name, description, properties.get("modal"))
                   for role, name, description, properties in self.tree(driver) if role == "dialog"
                   and name == "project1"]
            # The description is the box's text, its line breaks read as blanks.
            self.assertEqual(box, [("project1", '"x" is not a valid boolean. ' + " ".join(FIXED_LINES), True)])
            self.assertIn(("button", "OK"), [(role, name) for role, name, _, _ in self.tree(driver)])


class ErrorBoxFit(unittest.TestCase):
    def geometry(self, driver):
        return driver.execute_script("""
            const rect = id => { const r = document.getElementById(id).getBoundingClientRect();
                                 return [r.left, r.top, r.right, r.bottom]; };
            const text = document.getElementById('ErrorBoxText');
            // The lines each fixed line stands on: one top for each.
            const lines = arguments[0].map(line => {
                const node = [...text.querySelectorAll('*'), text].flatMap(e => [...e.childNodes])
                    .find(n => n.nodeType === 3 && n.data.includes(line));
                const range = document.createRange(); const at = node.data.lastIndexOf(line);
                range.setStart(node, at); range.setEnd(node, at + line.length);
                return new Set([...range.getClientRects()].map(r => Math.round(r.top))).size; });
            return { box: rect('ErrorBox'), ok: rect('ErrorBoxOk'), cancel: rect('ErrorBoxCancel'),
                     close: rect('ErrorBoxClose'), viewport: [innerWidth, innerHeight], lines,
                     sideways: text.scrollWidth > text.clientWidth, scrolls: text.scrollHeight > text.clientHeight,
                     length: text.textContent.length };""", list(FIXED_LINES))

    def assert_fits(self, geometry):
        width, height = geometry["viewport"]
        for part in ("box", "ok", "cancel", "close"):
            left, top, right, bottom = geometry[part]
            self.assertTrue(0 <= left < right <= width and 0 <= top < bottom <= height, (part, geometry))
        self.assertFalse(geometry["sideways"], geometry)

    def test_the_box_fits_for_a_long_word_and_a_megabyte_on_a_usual_and_a_small_viewport(self):
        word = "W" * 3000
        megabyte = "я" * 500_000  # 10^6 bytes of UTF-8
        for width, height in ((1024, 768), (360, 640)):
            with Browser(SITE, width=width, height=height, mobile=width < 400) as browser:
                driver = started(browser)
                for name, text in (("long word", word), ("megabyte", megabyte)):
                    with self.subTest(viewport=f"{width}x{height}", text=name):
                        set_edit(driver, "Edit1", text)
                        click_and_wait_for_box(driver)
                        geometry = self.geometry(driver)
                        self.assert_fits(geometry)
                        expected = len(f'"{text}" is not a valid boolean.\n\n') + len("\n".join(FIXED_LINES))
                        self.assertEqual(geometry["length"], expected)
                        if width >= 640:
                            self.assertEqual(geometry["lines"], [1, 1])  # each fixed line on one line
                        if name == "megabyte":
                            self.assertTrue(geometry["scrolls"])
                        driver.find_element(By.ID, "ErrorBoxOk").click()
                        wait_until(lambda: not box_open(driver), 20, "the box to close")

    def test_the_megabyte_box_can_be_scrolled_to_its_end_and_copies_exactly(self):
        megabyte = "я" * 500_000
        with Browser(SITE, width=800, height=600) as browser:
            driver = started(browser)
            set_edit(driver, "Edit1", megabyte)
            click_and_wait_for_box(driver)
            copied = driver.execute_script("""
                const text = document.getElementById('ErrorBoxText');
                text.scrollTop = text.scrollHeight;
                const range = document.createRange(); range.selectNodeContents(text);
                getSelection().removeAllRanges(); getSelection().addRange(range);
                const data = new DataTransfer();
                text.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true }));
                return [data.getData('text/plain'), text.textContent];""")
            self.assertEqual(copied[0], copied[1])
            self.assertTrue(copied[0].endswith(FIXED_LINES[1]))
            # The blocks below the view have an estimated height until they are
            # laid out: scrolling to the end reaches the last one all the same.
            last = driver.execute_async_script("""
                const done = arguments[0]; const text = document.getElementById('ErrorBoxText');
                let tries = 0;
                const step = () => {
                    text.scrollTop = text.scrollHeight;
                    requestAnimationFrame(() => requestAnimationFrame(() => {
                        const block = text.lastElementChild.getBoundingClientRect();
                        const view = text.getBoundingClientRect();
                        if (block.bottom <= view.bottom + 1 && block.bottom > view.top) done(tries);
                        else if (++tries < 20) step(); else done(-1);
                    }));
                };
                step();""")
            self.assertGreaterEqual(last, 0)


class FocusAfterTheBox(unittest.TestCase):
    def test_the_focus_comes_back_to_where_it_was_after_each_answer_by_mouse_and_keyboard(self):
        with Browser(SITE) as browser:
            driver = started(browser)
            ActionChains(driver).send_keys("x").send_keys(Keys.TAB).send_keys(Keys.TAB).perform()
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "Button1")
            # Enter on the button: the box, OK focused; Enter on OK answers, and its
            # release on the button below does not click again.
            ActionChains(driver).send_keys(Keys.ENTER).perform()
            wait_until(lambda: box_open(driver), 20, "the box")
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "ErrorBoxOk")
            # Modal: a Tab goes to Cancel and back, never below the box.
            ActionChains(driver).send_keys(Keys.TAB).perform()
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "ErrorBoxCancel")
            ActionChains(driver).send_keys(Keys.TAB).perform()
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "ErrorBoxOk")
            ActionChains(driver).send_keys(Keys.ENTER).perform()
            wait_until(lambda: not box_open(driver), 20, "the box to close")
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "Button1")
            # Enter's release on the button is not to open the box again: a
            # moment for what should not happen to show.
            time.sleep(0.3)
            self.assertFalse(box_open(driver))
            # The box by Space, answered by the mouse.
            ActionChains(driver).send_keys(Keys.SPACE).perform()
            wait_until(lambda: box_open(driver), 20, "the box again")
            driver.find_element(By.ID, "ErrorBoxOk").click()
            wait_until(lambda: not box_open(driver), 20, "the box to close")
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "Button1")
            # While the box is open, a click on the window below reaches nothing.
            ActionChains(driver).send_keys(Keys.SPACE).perform()
            wait_until(lambda: box_open(driver), 20, "the box a third time")
            hit = driver.execute_script(
                "const r = document.getElementById('Edit2').getBoundingClientRect();"
                "return document.elementFromPoint(r.left + 3, r.top + 3).closest('#Form1') !== null")
            self.assertFalse(hit)
            # A real click there: nothing below is entered, and the box keeps the focus.
            ActionChains(driver).move_to_element(driver.find_element(By.ID, "Edit2")).click().perform()
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "ErrorBoxOk")
            self.assertEqual(driver.find_element(By.ID, "Edit2").get_attribute("value"), "")
            self.assertEqual(state(driver), "running")
            self.assertEqual(browser.console_errors(), [])


class ShutdownOrder(unittest.TestCase):
    # (how the probe is ended, what ends it)
    ENDINGS = [("the window's close button", ["ProbeFormClose"]),
               ("Cancel in the box of a failing click", ["Button1", "ErrorBoxCancel"])]

    def test_the_window_goes_first_then_main_returns_then_static_objects_then_the_exit_code(self):
        for ending, clicks in self.ENDINGS:
            with self.subTest(ending=ending), Browser(SHUTDOWN_PROBE) as browser:
                driver = started(browser)
                for control in clicks:
                    wait_until(lambda: driver.find_elements(By.ID, control), 20, control)[0].click()
                wait_until(lambda: state(driver) == "ended", 20, "the end")
                said = [re.search(r"shutdown: [a-z ,]+", entry["message"]).group(0)
                        for entry in browser.console() if "shutdown:" in entry["message"]]
                self.assertEqual(said, ["shutdown: form destroyed", "shutdown: run returned, form reference cleared",
                                        "shutdown: static object destroyed"])
                self.assertEqual(driver.execute_script("return document.documentElement.dataset.exitCode"), "0")
                self.assertEqual(driver.execute_script("return document.getElementById('ProbeForm')"), None)
                self.assertFalse(driver.find_element(By.ID, "Ended").get_attribute("hidden"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
