#!/usr/bin/python3
"""The page's four figures, each beside its yardstick measured in the same
run (a benchmark, not a test; Debian's python3, which has selenium):

1. First visit: from the request of index.html to Edit1 having the focus, in
   a new browser profile each time (nothing cached, no service worker),
   beside a static HTML page holding the same thirteen controls (the same
   style sheet, Edit1 focused by autofocus), both served from copies in one
   temporary folder, so that both are read from the same file system.
2. The site's code (HTML, JavaScript, WebAssembly) gzipped, beside the goal
   of 150 KiB; the style sheet, the manifest and the icons apart.
3. The error box for a pasted megabyte: from the click to the first frame
   with the box drawn, beside the box for a three-letter text.
4. The conversion in WebAssembly (node, Chromium) on varied 255-character
   numbers beside the native build (conversion_timing), ns per text.

Usage: scripts/harness-python scripts/measure_web.py [--runs N] [--parts 1,1b,2,3,4] [--no-build [--site DIR]]
       [--beside DIR]
(builds what it measures first; --parts measures only the figures named)"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from harness.browser import Browser

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SITE = os.path.join(ROOT, "build", "web", "site")
BESIDE = None  # another copy of the site, visited in turn with it (--beside)


def published(name):
    """A file of the site by its plain name (page.js), under the name it is
    published as, which carries its digest (page.0123456789abcdef.js)."""
    folder, file = os.path.split(name)
    stem, extension = os.path.splitext(file)
    for found in sorted(os.listdir(os.path.join(SITE, folder))):
        if found == file or (found.startswith(stem + ".") and found.endswith(extension)
                             and len(found) == len(file) + 17):
            return os.path.join(folder, found)
    return name


WEB_TIMING = os.path.join(ROOT, "build", "web", "src", "core", "benchmarks", "conversion_timing.js")
NATIVE_TIMING = os.path.join(ROOT, "build", "default", "src", "core", "benchmarks", "conversion_timing")

# The thirteen controls at their places, as a page of plain HTML would hold them.
STATIC_PAGE = """<!doctype html>
<html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Полусумматор</title><link rel="stylesheet" href="page.css"><link rel="stylesheet" href="static.css">
</head><body><main id="Desktop"><div class="window-slot"><div id="Form1" class="window window-font">
<div class="title-bar"><span class="title">Полусумматор</span></div>
<div id="Form1Client" class="client">
<input id="Edit1" class="edit" type="text" autofocus aria-label="A">
<input id="Edit2" class="edit" type="text" aria-label="B">
<span id="Label1" class="label" dir="rtl">И          </span><span id="Label2" class="label">ИЛИ     </span>
<span id="Label3" class="label">Label3</span><span id="Label4" class="label">Label4</span>
<span id="Label5" class="label">НЕ      </span><span id="Label6" class="label">Label6</span>
<span id="Label7" class="label">И        </span><span id="Label8" class="label">Label8</span>
<button id="Button1" class="button" type="button">Сумма и перенос</button>
<span id="Label9" class="label">перенос</span><span id="Label10" class="label">сумма</span>
</div></div></div></main></body></html>
"""
PLACES = {"Edit1": (31, 27, 41, 21), "Edit2": (31, 71, 42, 21), "Label1": (85, 14, 48, 15), "Label2": (85, 72, 47, 15),
          "Label3": (133, 22, 41, 15), "Label4": (133, 72, 41, 15), "Label5": (186, 42, 40, 15),
          "Label6": (240, 41, 41, 15), "Label7": (293, 64, 40, 15), "Label8": (344, 64, 41, 15),
          "Button1": (76, 117, 164, 36), "Label9": (130, 0, 53, 15), "Label10": (343, 40, 40, 15)}
GATES = ("Label1", "Label2", "Label5", "Label7")
OUTPUTS = ("Label3", "Label4", "Label6", "Label8")

# Records when Edit1 first takes the focus, in ms since the request.
FOCUS_PROBE = ("document.addEventListener('focusin', e => { if (e.target.id === 'Edit1' && !window.focusedAt)"
               " window.focusedAt = performance.now(); }, true);")


def build():
    for preset, targets in (("web", ["project1", "project1_first_paint", "project1_service_worker", "conversion_timing"]),
                            ("default", ["conversion_timing"])):
        subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", preset, "-j", "4", "--target", *targets], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)


def static_site(folder):
    shutil.copy(os.path.join(SITE, published("page.css")), os.path.join(folder, "page.css"))
    rules = []
    for name, (left, top, width, height) in PLACES.items():
        rules.append(f"#{name} {{ left: {left}px; top: {top}px; width: {width}px; height: {height}px; }}")
    rules += [f"#{name} {{ background: #ffff00; color: #000000; }}" for name in GATES]
    rules += [f"#{name} {{ background: #ffffff; color: #000000; }}" for name in OUTPUTS]
    rules.append("#Form1Client { width: 405px; height: 180px; } #Form1 { position: static; }")
    with open(os.path.join(folder, "static.css"), "w", encoding="utf-8") as css:
        css.write("\n".join(rules) + "\n")
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
        page.write(STATIC_PAGE)


def first_visit(site):
    """ms from the request to the focused Edit1, in a browser of its own."""
    with Browser(site) as browser:
        driver = browser.driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FOCUS_PROBE})
        browser.open()
        for _ in range(500):
            at = driver.execute_script("return window.focusedAt || 0")
            if at:
                return at
            time.sleep(0.01)
        raise RuntimeError(f"Edit1 never took the focus in {site}")


def sizes():
    code = [published(name) for name in ("index.html", "page.js", "project1.js", "project1.wasm", "service-worker.js")]
    rest = [published(name) for name in ("page.css", "manifest.webmanifest")] + [
        os.path.join("MAINICON", f) for f in sorted(os.listdir(os.path.join(SITE, "MAINICON"))) if not f.endswith(".gz")]
    def gz(name):
        with open(os.path.join(SITE, name), "rb") as file:
            return len(gzip.compress(file.read(), 9))
    def raw(name):
        return os.path.getsize(os.path.join(SITE, name))
    return ({name: (raw(name), gz(name)) for name in code}, {name: (raw(name), gz(name)) for name in rest})


BOX_TIMING = """
const [text, done] = arguments;
const edit = document.getElementById('Edit1');
edit.value = text;
// The paste is laid out first; then the click, and the first frame with the box.
setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => {
    const observer = new MutationObserver(() => {
        if (!document.getElementById('ErrorBox')) return;
        observer.disconnect();
        requestAnimationFrame(() => {
            const drawn = performance.now() - start;
            document.getElementById('ErrorBoxOk').click();
            setTimeout(() => done(drawn), 100);
        });
    });
    observer.observe(document.body, { childList: true });
    const start = performance.now();
    document.getElementById('Button1').click();
})), 300);
"""


def box_times(runs):
    megabyte, short = [], []
    with Browser(SITE) as browser:
        driver = browser.driver
        driver.set_script_timeout(60)
        browser.open()
        for _ in range(200):
            if driver.execute_script("return document.documentElement.dataset.state") == "running":
                break
            time.sleep(0.05)
        for _ in range(runs):
            short.append(driver.execute_async_script(BOX_TIMING, "abc"))
            megabyte.append(driver.execute_async_script(BOX_TIMING, "я" * 500_000))  # 10^6 bytes of UTF-8
    return megabyte, short


def conversion(runs):
    """Each timing program run `runs` times, the four in turn, so that a busy
    moment falls on all; per shape the run with the best round is kept. A
    run's figures move with where its texts land in memory, on either side."""
    def run(command):
        output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        return {line.split()[0]: (float(line.split()[1]), float(line.split()[2])) for line in output.splitlines()}

    def best(timings):  # a shape Chromium did not print in time is left out
        shapes = dict.fromkeys(shape for timing in timings for shape in timing)
        return {shape: min((timing[shape] for timing in timings if shape in timing), key=lambda t: t[0])
                for shape in shapes}
    node = ["/usr/bin/node", "--no-experimental-fetch"]
    commands = ([NATIVE_TIMING], node + [WEB_TIMING], node + ["--no-liftoff", WEB_TIMING])
    timings = [[] for _ in range(len(commands) + 1)]
    for _ in range(runs):
        for command, found in zip(commands, timings):
            found.append(run(command))
        timings[-1].append(in_chromium())
    return tuple(best(found) for found in timings)


def in_chromium():
    """The same timing program in a page of its own in Chromium; it prints to the console."""
    folder = tempfile.mkdtemp(prefix="conversion-timing-")
    try:
        for suffix in (".js", ".wasm"):
            shutil.copy(WEB_TIMING[:-len(".js")] + suffix, folder)
        with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
            page.write('<!doctype html><meta charset="utf-8"><link rel="icon" href="data:,">'
                       '<script src="conversion_timing.js"></script>\n')
        with Browser(folder) as browser:
            browser.open()
            found = {}
            deadline = time.monotonic() + 120
            while len(found) < 2 and time.monotonic() < deadline:
                for entry in browser.console():
                    words = entry["message"].rsplit('"', 2)[-2].split() if entry["message"].count('"') >= 2 else []
                    if len(words) == 3:
                        found[words[0]] = (float(words[1]), float(words[2]))
                time.sleep(0.2)
            return found
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Chromium's phone: a slow network (150 ms latency, 1.6 Mbit/s down,
# 750 kbit/s up) and a CPU four times slower.
THROTTLED_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
PAINT_PROBE = """
window.painted = 0; window.running = 0; window.longest = 0;
new PerformanceObserver(list => {
  for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
}).observe({type: 'longtask', buffered: true});
new PerformanceObserver(list => {
  for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') window.painted = e.startTime;
}).observe({type: 'paint', buffered: true});
new MutationObserver(() => {
  if (!window.running && document.documentElement.dataset.state === 'running') window.running = performance.now();
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-state']});
"""


def throttled_visit(site, program):
    """(first contentful paint, program running with a click calculated, the
    longest task until then, when the .wasm was asked for and came in) in ms
    since the navigation, on Chromium's throttled phone, served gzipped; the
    second and the last are None for the static page. A task is counted from 50 ms on
    (the browser's long tasks), else 0."""
    with Browser(site, compressed=True) as browser:
        driver = browser.driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAINT_PROBE})
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", THROTTLED_NETWORK)
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
        browser.open()
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            painted, running = driver.execute_script("return [window.painted, window.running]")
            if painted and (running or not program):
                break
            time.sleep(0.01)
        else:
            raise RuntimeError(f"{site} was not painted and running within 30 s")
        if not program:
            return painted, None, driver.execute_script("return window.longest"), None
        # The click calculates: from the first moment the program runs.
        driver.execute_script("document.getElementById('Edit1').value = '1';"
                              "document.getElementById('Edit2').value = '0';"
                              "document.getElementById('Button1').click();")
        while driver.execute_script("return document.getElementById('Label8').textContent") != "True":
            if time.monotonic() > deadline:
                raise RuntimeError("the click did not calculate")
            time.sleep(0.01)
        return painted, running, driver.execute_script("return window.longest"), driver.execute_script(WASM_TIMING)


# When the .wasm was asked for and when its last byte came, in ms since the navigation.
WASM_TIMING = ("const e = performance.getEntriesByType('resource').find(e => e.name.endsWith('.wasm'));"
               " return e ? [e.startTime, e.responseEnd] : [0, 0];")


LIGHTHOUSE = os.path.join(ROOT, "scripts", "lighthouse", "node_modules", ".bin", "lighthouse")


def lighthouse(site):
    """Lighthouse 12's four scores, mobile (its devtools throttling) and desktop,
    on the site served gzipped. Installed beside this script by
    `npm ci --prefix scripts/lighthouse` (pinned by its lock file)."""
    if not os.path.exists(LIGHTHOUSE):
        return None
    from harness.browser import StaticServer
    server = StaticServer(site, compressed=True)
    scores = {}
    try:
        for preset in ("mobile", "desktop"):
            output = os.path.join(tempfile.gettempdir(), f"lighthouse-{os.getpid()}-{preset}.json")
            command = [LIGHTHOUSE, server.url, "--quiet", "--output=json", f"--output-path={output}",
                       "--throttling-method=devtools",
                       "--only-categories=performance,accessibility,best-practices,seo",
                       "--chrome-flags=--headless --no-sandbox --disable-gpu"]
            if preset == "desktop":
                command.append("--preset=desktop")
            subprocess.run(command, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"), check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
            import json
            with open(output, encoding="utf-8") as file:
                report = json.load(file)
            os.remove(output)
            audits = report["audits"]
            scores[preset] = ({name: category["score"] for name, category in report["categories"].items()},
                              audits["first-contentful-paint"].get("numericValue"),
                              audits["largest-contentful-paint"].get("numericValue"))
    finally:
        server.close()
    return scores


def visits_beside_the_static_page(prefix, runs, visit_page, visit_static, then=None):
    """`runs` visits of the site and of the static page (and of the copy
    --beside names, if any), in turn so that a busy moment falls on all, each
    served from a copy in one temporary folder, so that all are read from the
    same file system; then `then` on the site's copy, if given. Gives the
    lists of results, what `then` gave and the list of the copy beside (None
    without one)."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        site, static_page = os.path.join(folder, "site"), os.path.join(folder, "static")
        shutil.copytree(SITE, site)
        os.mkdir(static_page)
        static_site(static_page)
        beside = None
        if BESIDE is not None:
            beside = os.path.join(folder, "beside")
            shutil.copytree(BESIDE, beside)
        page, static, other = [], [], []
        for _ in range(runs):
            page.append(visit_page(site))
            static.append(visit_static(static_page))
            if beside is not None:
                other.append(visit_page(beside))
        return page, static, then(site) if then is not None else None, other if beside is not None else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--parts", default="1,1b,2,3,4", help="the figures to measure, of 1, 1b, 2, 3 and 4")
    parser.add_argument("--site", help="a copy of the site to measure instead of the build's (with --no-build),"
                        " such as one kept from before a change")
    parser.add_argument("--beside", help="a copy of the site visited in turn with it in 1 and 1b, its figures"
                        " printed beside, such as one kept from before a change")
    arguments = parser.parse_args()
    global SITE, BESIDE
    if arguments.site is not None:
        SITE = os.path.abspath(arguments.site)
    if arguments.beside is not None:
        BESIDE = os.path.abspath(arguments.beside)
    parts = set(arguments.parts.split(","))
    if not parts <= {"1", "1b", "2", "3", "4"}:
        parser.error(f"--parts: unknown figures {', '.join(sorted(parts - {'1', '1b', '2', '3', '4'}))}")
    if not arguments.no_build:
        build()
    if "1" in parts:
        first_visits(arguments.runs)
    if "1b" in parts:
        throttled_visits(arguments.runs)
    if "2" in parts:
        print_sizes()
    if "3" in parts:
        error_boxes(arguments.runs)
    if "4" in parts:
        conversions(arguments.runs)


def first_visits(runs):
    page, static, _, beside = visits_beside_the_static_page("first-visit-", runs, first_visit, first_visit)
    page_ms, static_ms = statistics.median(page), statistics.median(static)
    print(f"1. First visit, request to focused Edit1 (median of {runs}, new profile each):")
    print(f"   the page {page_ms:.0f} ms, the static page with the same 13 controls {static_ms:.0f} ms;"
          f" {page_ms - static_ms:+.0f} ms, ratio {page_ms / static_ms:.2f}")
    print(f"   (all runs: page {', '.join(f'{t:.0f}' for t in page)}; static {', '.join(f'{t:.0f}' for t in static)})")
    if beside is not None:
        print(f"   the copy beside ({BESIDE}) {statistics.median(beside):.0f} ms"
              f" (all runs: {', '.join(f'{t:.0f}' for t in beside)})")


def throttled_visits(runs):
    page, static, scores, beside = visits_beside_the_static_page(
        "throttled-visit-", runs, lambda site: throttled_visit(site, True),
        lambda static_page: throttled_visit(static_page, False), then=lighthouse)
    painted = statistics.median(p for p, _, _, _ in page)
    running = statistics.median(r for _, r, _, _ in page)
    static_painted = statistics.median(p for p, _, _, _ in static)
    asked = statistics.median(w[0] for _, _, _, w in page)
    arrived = statistics.median(w[1] for _, _, _, w in page)
    print(f"1b. On Chromium's throttled phone (150 ms, 1.6 Mbit/s, 4x CPU), served gzipped, median of {runs}:")
    print(f"   painted: the page {painted:.0f} ms, the static page {static_painted:.0f} ms,"
          f" ratio {painted / static_painted:.2f} (goal: at most 1.5)")
    print(f"   the program running, a click calculating: {running:.0f} ms (goal: at most 1000 ms);"
          f" of that, the .wasm asked for at {asked:.0f} ms and in at {arrived:.0f} ms")
    print(f"   the longest task until the click calculated (long from 50 ms; goal: none): the page"
          f" {max(t for _, _, t, _ in page):.0f} ms, the static page {max(t for _, _, t, _ in static):.0f} ms")
    print(f"   (all runs, painted/running/longest task: page {', '.join(f'{p:.0f}/{r:.0f}/{t:.0f}' for p, r, t, _ in page)};"
          f" static {', '.join(f'{p:.0f}/-/{t:.0f}' for p, _, t, _ in static)})")
    if beside is not None:
        print(f"   the copy beside ({BESIDE}): painted {statistics.median(p for p, _, _, _ in beside):.0f} ms,"
              f" running {statistics.median(r for _, r, _, _ in beside):.0f} ms, the .wasm asked for at"
              f" {statistics.median(w[0] for _, _, _, w in beside):.0f} ms and in at"
              f" {statistics.median(w[1] for _, _, _, w in beside):.0f} ms"
              f" (all runs: {', '.join(f'{p:.0f}/{r:.0f}/{t:.0f}' for p, r, t, _ in beside)})")
    if scores is None:
        print("   Lighthouse: not installed (npm ci --prefix scripts/lighthouse)")
    else:
        for preset, (categories, fcp, lcp) in scores.items():
            shown = ", ".join(f"{name} {score}" for name, score in categories.items())
            print(f"   Lighthouse 12.2.3, {preset}: {shown}; first contentful paint {fcp or float('nan'):.0f} ms,"
                  f" largest {lcp or float('nan'):.0f} ms")


def print_sizes():
    code, rest = sizes()
    total_raw = sum(raw for raw, _ in code.values())
    total_gz = sum(gz for _, gz in code.values())
    print("2. The site's code, gzipped -9 (goal: at most 150 KiB = 153600 bytes):")
    for name, (raw, gz) in code.items():
        print(f"   {name:20} {raw:8} bytes, {gz:7} gzipped")
    print(f"   {'code in all':20} {total_raw:8} bytes, {total_gz:7} gzipped = {total_gz / 1024:.1f} KiB"
          f" ({100 * total_gz / 153600:.0f} % of the goal)")
    rest_gz = sum(gz for _, gz in rest.values())
    print(f"   besides: the style sheet, the manifest and six icons, {rest_gz} bytes gzipped")


def error_boxes(runs):
    megabyte, short = box_times(runs)
    print(f"3. The error box, click to the first frame with it (median of {runs}; goal: at most 150 ms):")
    print(f"   a pasted megabyte {statistics.median(megabyte):.0f} ms, a three-letter text {statistics.median(short):.0f} ms"
          f" (all: {', '.join(f'{t:.0f}' for t in megabyte)} / {', '.join(f'{t:.0f}' for t in short)})")


def conversions(runs):
    native, web, web_optimised, chromium = conversion(runs)
    print("4. The conversion, ns per text on 4,096 varied 255-character numbers, the best of 100 rounds"
          f" (of {runs} runs each; the first round in brackets; goal: at most 1.5x):")
    missing = (float("nan"), float("nan"))
    for shape, (yardstick, _) in native.items():
        def figure(timing):
            best, first = timing
            return f"{best:7.1f} ({first:.0f}) = {best / yardstick:.2f}x"
        print(f"   {shape:10} native {yardstick:7.1f}; WebAssembly under node {figure(web[shape])},"
              f" in Chromium {figure(chromium.get(shape, missing))},"
              f" under node with V8's optimising compiler from the start {figure(web_optimised[shape])}")


if __name__ == "__main__":
    main()
