#!/usr/bin/python3
"""The page with a reader's text settings, in Debian's headless Chromium
(harness/browser.py) and Firefox ESR (harness/firefox.py): a minimum font size
of 20 pixels (the profile's preference) and the text spacing of WCAG 1.4.12
(line height 1.5, letter spacing 0.12 em, word spacing 0.16 em, paragraph
spacing 2 em, every rule !important: Firefox's user style sheet, in Chromium
a sheet of the page's put in before the page runs), and both together. Fresh, after 1 and 0
and with the error box open: every caption's text lies within its label's
box, the button's within its border and each edit's line within its
padding, no two controls overlap that do not at the default settings, all
lie within the client area, the title's text within the title bar, the
box's lines apart and within it. The spacing put in and taken out while the
page runs lays the window out again, and back as it was. On a phone's
360-pixel viewport the window still fits its width. At the default
settings the window is laid out as stored, and after 1 and 0 looks to the
pixel as the README's picture (docs/screenshot-web.png, which
scripts/screenshot_web.py takes in the same way).
Usage: web_text_settings_test.py SITE_DIR PICTURE.png [unittest arguments]
(Debian's /usr/bin/python3, with selenium and python3-websocket.)"""
import base64
import struct
import sys
import unittest
import zlib

from harness.browser import Browser
from harness.firefox import FirefoxBrowser
from harness.program import CONTROLS
from harness.wait import wait_until
from scenarios.table import AUTO_SIZED

SITE, PICTURE = (sys.argv[1:3] + ["", ""])[:2]
MINIMUM_FONT_SIZE = 20
SPACING = ("* { line-height: 1.5 !important; letter-spacing: 0.12em !important;"
           " word-spacing: 0.16em !important; }\np { margin-bottom: 2em !important; }\n")
CHROMIUM_MINIMUM = {"webkit": {"webprefs": {"minimum_font_size": MINIMUM_FONT_SIZE}}}
FIREFOX_MINIMUM = {f"font.minimum-size.{group}": MINIMUM_FONT_SIZE for group in ("x-cyrillic", "x-western")}
# The page's own sheet with the spacing, put in (or taken out) as the page
# runs; before it runs, from a script the browser runs first.
ADD_SPACING = ("const sheet = new CSSStyleSheet(); sheet.replaceSync(%r);"
               "document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];" % SPACING)
REMOVE_SPACING = "document.adoptedStyleSheets = [];"
CLIENT = (405, 180)      # the stored client area
EDGE = 1                 # the strip two boxes may share (layout_scale.h: kLayoutEdgeShared)
SUBPIXEL = 0.02          # what the engines' layout units leave of a rounded-up size

# All that the tests look at, in CSS pixels of the viewport, as
# [left, top, right, bottom]: the client area, the title bar, each
# control's box, the box inside its border (and padding), its text's
# extent (a range over its content) and line height, and the error box.
LOOK = """
const rect = (r) => [r.left, r.top, r.right, r.bottom];
const textOf = (e) => { const range = document.createRange(); range.selectNodeContents(e); return range; };
const inner = (e, padding) => {
  const r = e.getBoundingClientRect(), s = getComputedStyle(e), px = (p) => parseFloat(s[p]) || 0;
  const scale = r.width / e.offsetWidth;
  const side = (name) => (px('border' + name + 'Width') + (padding ? px('padding' + name) : 0)) * scale;
  return [r.left + side('Left'), r.top + side('Top'), r.right - side('Right'), r.bottom - side('Bottom')];
};
const form = document.getElementById('Form1');
if (!form || form.hidden) return null;
const client = document.getElementById('Form1Client');
const caption = document.getElementById('Form1Caption');
const look = {client: rect(client.getBoundingClientRect()), clientSize: [client.offsetWidth, client.offsetHeight],
              frame: rect(form.getBoundingClientRect()),
              viewport: [document.documentElement.clientWidth, document.documentElement.scrollWidth],
              bar: rect(caption.parentElement.getBoundingClientRect()), title: rect(caption.getBoundingClientRect()),
              titleText: rect(textOf(caption).getBoundingClientRect()), controls: {}, box: null};
for (const name of arguments[0]) {
  const e = document.getElementById(name);
  const s = getComputedStyle(e);
  look.controls[name] = {box: rect(e.getBoundingClientRect()), text: e.tagName === 'INPUT' ? null : rect(textOf(e).getBoundingClientRect()),
                         inner: inner(e, e.tagName === 'INPUT'), line: parseFloat(s.lineHeight) * e.getBoundingClientRect().height / e.offsetHeight,
                         caption: e.tagName === 'INPUT' ? e.value : e.textContent, size: [e.offsetWidth, e.offsetHeight],
                         place: [e.offsetLeft, e.offsetTop]};
}
const box = document.getElementById('ErrorBox');
if (box) {
  const text = document.getElementById('ErrorBoxText');
  look.box = {box: rect(box.getBoundingClientRect()), text: rect(text.getBoundingClientRect()),
              scrolls: text.scrollHeight > text.clientHeight || text.scrollWidth > text.clientWidth,
              lines: [...textOf(text).getClientRects()].filter((r) => r.width > 0).map(rect),
              bar: rect(document.getElementById('ErrorBoxCaption').parentElement.getBoundingClientRect()),
              title: rect(textOf(document.getElementById('ErrorBoxCaption')).getBoundingClientRect()),
              buttons: ['ErrorBoxOk', 'ErrorBoxCancel'].map((id) => {
                const b = document.getElementById(id);
                return {box: inner(b, false), text: rect(textOf(b).getBoundingClientRect())};
              })};
}
return look;
"""
# The elements put on the page's measuring layer, in batches as they came.
WATCH_MEASURING = """
window.measuringBatches = [];
new MutationObserver((records) => {
  for (const record of records) {
    const added = [...record.addedNodes].filter((node) => node.nodeType === Node.ELEMENT_NODE);
    if (added.length > 0 && record.target.parentElement && record.target.parentElement.classList.contains('measuring')) {
      window.measuringBatches.push(added.map((node) => node.className + ' ' + (node.value || node.textContent)));
    }
  }
}).observe(document, {childList: true, subtree: true});
"""
# What a user does, as the page takes it: the texts in the fields, the button clicked.
CALCULATE = """
for (const [id, text] of [['Edit1', arguments[0]], ['Edit2', arguments[1]]]) {
  const edit = document.getElementById(id);
  edit.value = text;
  edit.dispatchEvent(new Event('input', {bubbles: true}));
}
document.getElementById('Button1').click();
"""


def running(browser):
    wait_until(lambda: browser.driver.execute_script("return document.documentElement.dataset.state") == "running", 20, "the page's program running")


def look(browser):
    return browser.driver.execute_script(LOOK, list(CONTROLS))


def calculate(browser, a, b, until):
    browser.driver.execute_script(CALCULATE, a, b)
    return wait_until(lambda: (lambda seen: seen if until_met(seen, until) else None)(look(browser)), 20, until)


def until_met(seen, until):
    if until == "the outputs":
        return seen is not None and seen["controls"]["Label8"]["caption"] == "True"
    return seen is not None and seen["box"] is not None


def within(inside, outside, slack=SUBPIXEL):
    return (inside[0] >= outside[0] - slack and inside[1] >= outside[1] - slack
            and inside[2] <= outside[2] + slack and inside[3] <= outside[3] + slack)


def overlap(a, b):
    """Whether two boxes share more than the strip of EDGE pixels along an edge."""
    across = min(a[2], b[2]) - max(a[0], b[0])
    down = min(a[3], b[3]) - max(a[1], b[1])
    return across > EDGE + SUBPIXEL and down > EDGE + SUBPIXEL


def apart(seen):
    """The pairs of controls that do not overlap."""
    names = list(CONTROLS)
    return {(a, b) for i, a in enumerate(names) for b in names[i + 1:]
            if not overlap(seen["controls"][a]["box"], seen["controls"][b]["box"])}


def png_pixels(data):
    """The size and the rows of an 8-bit RGB or RGBA PNG, unfiltered."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"a PNG of another kind: {header}"
    step = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, corner = previous[x], previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line[x] for i in range(0, stride, step) for x in range(i, i + 3)))
        previous = line
    return (width, height), rows


class TextSettings:
    """The checks, for a browser of each engine (a subclass's open())."""

    def open(self, minimum=False, spacing=False, **options):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.default = {}

    def yardstick(self):
        """The window at the default settings, fresh and after 1 and 0, from
        a browser of the same engine (measured once)."""
        if not self.default:
            with self.open() as browser:
                running(browser)
                self.default["fresh"] = look(browser)
                self.default["outputs"] = calculate(browser, "1", "0", "the outputs")
        return self.default

    def assert_drawn_whole(self, seen, where):
        """No text cut, nothing over another that the default keeps apart."""
        default = self.yardstick()["fresh" if seen["controls"]["Label8"]["caption"] == "Label8" else "outputs"]
        controls = seen["controls"]
        for name, control in controls.items():
            with self.subTest(where=where, control=name):
                self.assertTrue(within(control["box"], seen["client"]),
                                f"{name} at {control['box']} beyond the client area {seen['client']}")
                if control["text"] is not None:
                    self.assertTrue(within(control["text"], control["inner"]),
                                    f"{name}'s text {control['text']} cut by its box {control['inner']}")
                else:
                    self.assertGreaterEqual(control["inner"][3] - control["inner"][1], control["line"] - SUBPIXEL,
                                            f"{name}'s line of {control['line']} px cut by its padding {control['inner']}")
        for a, b in sorted(apart(default)):
            with self.subTest(where=where, pair=(a, b)):
                self.assertFalse(overlap(controls[a]["box"], controls[b]["box"]),
                                 f"{a} at {controls[a]['box']} over {b} at {controls[b]['box']}")
        with self.subTest(where=where, of="the title"):
            self.assertTrue(within(seen["titleText"], seen["title"]) and within(seen["title"], seen["bar"]),
                            f"the title's text {seen['titleText']} in {seen['title']} cut by its bar {seen['bar']}")

    def assert_box_whole(self, seen, where):
        box = seen["box"]
        lines = sorted(box["lines"], key=lambda r: r[1])
        self.assertGreaterEqual(len(lines), 3, f"{where}: the box's lines {lines}")
        for upper, lower in zip(lines, lines[1:]):
            self.assertGreaterEqual(lower[1], upper[3] - SUBPIXEL, f"{where}: the box's line {lower} over {upper}")
        for line in lines:
            self.assertTrue(within(line, box["text"]) and within(box["text"], box["box"]),
                            f"{where}: the box's line {line} beyond its text {box['text']} in {box['box']}")
        self.assertFalse(box["scrolls"], f"{where}: the box's short text scrolls")
        self.assertTrue(within(box["title"], box["bar"]), f"{where}: the box's title {box['title']} cut by {box['bar']}")
        for button in box["buttons"]:
            self.assertTrue(within(button["text"], button["box"]),
                            f"{where}: a box button's text {button['text']} cut by its border {button['box']}")

    def check_setting(self, where, **setting):
        with self.open(**setting) as browser:
            running(browser)
            fresh = look(browser)
            width, height = fresh["clientSize"]
            print(f"{self.engine}, {where}: the client area {width} × {height}, factor {width / CLIENT[0]:.3f};"
                  f" Label1 {fresh['controls']['Label1']['size']}", file=sys.stderr)
            self.assert_drawn_whole(fresh, where + ", fresh")
            outputs = calculate(browser, "1", "0", "the outputs")
            self.assert_drawn_whole(outputs, where + ", after 1 and 0")
            self.assertGreaterEqual(outputs["clientSize"][0], width, f"{where}: the window shrank after a result")
            boxed = calculate(browser, "abc", "0", "the error box")
            self.assert_box_whole(boxed, where)
            # Else the setting did not reach the page, and nothing above was tried.
            self.assertGreater(width, CLIENT[0], f"{where}: the setting did not make the text larger")

    def test_default_settings_lay_the_window_out_as_stored(self):
        for moment, seen in self.yardstick().items():
            self.assertEqual(tuple(seen["clientSize"]), CLIENT, moment)
            for name, (left, top, width, height) in CONTROLS.items():
                control = seen["controls"][name]
                with self.subTest(moment=moment, control=name):
                    self.assertEqual(tuple(control["place"]), (left, top))
                    if name not in AUTO_SIZED:
                        self.assertEqual(tuple(control["size"]), (width, height))
                    elif name.startswith("Edit"):
                        self.assertEqual(control["size"][0], width)
            self.assert_drawn_whole(seen, "the default settings, " + moment)

    def test_a_minimum_font_size_of_20_pixels(self):
        self.check_setting(f"a minimum font size of {MINIMUM_FONT_SIZE} px", minimum=True)

    def test_the_text_spacing_overrides(self):
        self.check_setting("the text spacing", spacing=True)

    def test_both_together(self):
        self.check_setting("the minimum font size and the spacing", minimum=True, spacing=True)

    def test_the_spacing_put_in_and_taken_out_while_the_page_runs(self):
        default = self.yardstick()["fresh"]
        with self.open() as browser:
            running(browser)
            browser.driver.execute_script(ADD_SPACING)
            spaced = wait_until(lambda: (lambda seen: seen if seen["clientSize"][0] > CLIENT[0] else None)(look(browser)), 20, "the window laid out for the spacing")
            self.assert_drawn_whole(spaced, "the spacing put in")
            browser.driver.execute_script(REMOVE_SPACING)
            back = wait_until(lambda: (lambda seen: seen if tuple(seen["clientSize"]) == CLIENT else None)(look(browser)), 20, "the window laid out again without it")
            for name in CONTROLS:
                self.assertEqual((back["controls"][name]["place"], back["controls"][name]["size"]),
                                 (default["controls"][name]["place"], default["controls"][name]["size"]), name)


class Chromium(TextSettings, unittest.TestCase):
    engine = "Chromium"

    def open(self, minimum=False, spacing=False, **options):
        browser = Browser(SITE, preferences=CHROMIUM_MINIMUM if minimum else None, **options)
        if spacing:
            browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ADD_SPACING})
        browser.open()
        return browser

    def test_the_start_measures_every_text_in_one_layout(self):
        """Each reading of a size lays the page out: the start, which asks for
        every caption, the button's and the edits' sizes in turn, puts them
        on the measuring layer (page.css: .measuring) all at once, and only
        once, with the reader's settings as without them."""
        for setting in ({}, {"minimum": True, "spacing": True}):
            browser = Browser(SITE, preferences=CHROMIUM_MINIMUM if setting else None)
            with browser:
                source = WATCH_MEASURING + (ADD_SPACING if setting else "")
                browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
                browser.open()
                running(browser)
                batches = browser.driver.execute_script("return window.measuringBatches")
                self.assertEqual(len(batches), 1, f"{setting}: texts measured in {len(batches)} layouts: {batches}")
                self.assertGreaterEqual(len(batches[0]), len(CONTROLS) - 1, f"{setting}: {batches}")

    def test_a_phone_with_the_minimum_font_size_still_fits_the_window_to_its_width(self):
        with self.open(minimum=True, width=360, height=640, mobile=True) as browser:
            running(browser)
            seen = look(browser)
            client_width, scroll_width = seen["viewport"]
            self.assertLessEqual(seen["frame"][2], client_width + SUBPIXEL, f"the window {seen['frame']} is cut")
            self.assertLessEqual(scroll_width, client_width, "the page scrolls sideways")
            self.assert_drawn_whole(seen, "a phone")
            self.assertGreater(seen["clientSize"][0], CLIENT[0], "the text is not larger")

    def test_the_default_settings_look_as_the_readme_picture(self):
        """As scripts/screenshot_web.py takes it: 440 × 240, after 1 and 0,
        the focus back in A."""
        with self.open(width=440, height=240) as browser:
            running(browser)
            driver = browser.driver
            driver.execute_script("document.getElementById('Edit1').focus()")
            for name, text in (("Edit1", "1"), ("Edit2", "0")):
                driver.find_element("id", name).send_keys(text)
            driver.find_element("id", "Button1").click()
            wait_until(lambda: driver.find_element("id", "Label8").text == "True", 20, "the outputs")
            driver.execute_script("document.getElementById('Edit1').focus()")
            taken = base64.b64decode(driver.get_screenshot_as_base64())
        with open(PICTURE, "rb") as file:
            expected = file.read()
        (size, rows), (expected_size, expected_rows) = png_pixels(taken), png_pixels(expected)
        self.assertEqual(size, expected_size)
        differing = [y for y, (row, wanted) in enumerate(zip(rows, expected_rows)) if row != wanted]
        self.assertEqual(differing, [], f"rows that differ from {PICTURE}")


class Firefox(TextSettings, unittest.TestCase):
    engine = "Firefox"

    def open(self, minimum=False, spacing=False, **options):
        browser = FirefoxBrowser(SITE, preferences=FIREFOX_MINIMUM if minimum else None,
                                 user_style=SPACING if spacing else None, **options)
        browser.open()
        return browser


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])
