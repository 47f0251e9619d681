#!/usr/bin/python3
"""Writes a site's index.html with its windows as they first appear, so that
the browser paints them before the program has arrived and run.

    prerender.py SITE_FOLDER PAGE OUTPUT

The site's own program lays them out: the folder is served on 127.0.0.1 (a
free port), with PAGE (the page without windows) as its index.html, and
opened in Debian's headless Chromium (selenium and chromedriver), where the
program builds its windows from their descriptions with the web back end's
own code and shows them. Then, in the light scheme and in the dark one, the
page's windows are taken as they stand: their elements as markup, the style
the program gave each element (by its id) as one style sheet, the light
scheme's rules first and the dark scheme's differences under its media
query. OUTPUT is PAGE with the windows in its desktop, the site's page.css
and that style sheet in its head in place of the link to page.css, and
their digest in the Content-Security-Policy's
style-src, which so allows this one sheet and no other inline style. The
element that has the focus gets `autofocus`; each window's slot is marked
`data-prerendered`, which page.js adopts at its start."""
import base64
import functools
import hashlib
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
TIMEOUT = 60.0

# The windows of the desktop as they stand: their markup without the
# styles, the focused element's id and each element's style by its id.
SNAPSHOT = """
const desktop = document.getElementById('Desktop');
const copy = desktop.cloneNode(true);
const styles = {};
const unnamed = [];
for (const [shown, copied] of [[desktop, copy], ...Array.from(desktop.querySelectorAll('*'))
                                   .map((e, i) => [e, copy.querySelectorAll('*')[i]])]) {
  if (shown === desktop || shown.style.length === 0) continue;
  if (shown.id === '') { unnamed.push(shown.outerHTML.slice(0, 80)); continue; }
  const properties = {};
  for (const name of Array.from(shown.style)) {
    if (name !== 'transform') properties[name] = shown.style.getPropertyValue(name);
  }
  styles[shown.id] = properties;
  copied.removeAttribute('style');
}
for (const slot of copy.querySelectorAll('.window-slot')) slot.setAttribute('data-prerendered', '');
const focused = document.activeElement;
if (focused && focused.id && desktop.contains(focused)) copy.querySelector('#' + CSS.escape(focused.id)).setAttribute('autofocus', '');
return {state: document.documentElement.dataset.state || null, markup: copy.innerHTML, styles, unnamed};
"""


def served(folder, page):
    """The folder on http://127.0.0.1:PORT/, with the file `page` as its index."""
    with open(page, "rb") as file:
        index = file.read()

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                          ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

        def do_GET(self):  # noqa: N802 (the base class's name)
            if self.path.split("?")[0] in ("/", "/index.html"):
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(index)))
                self.end_headers()
                self.wfile.write(index)
            else:
                super().do_GET()

        def log_message(self, format, *args):  # noqa: A002
            pass

    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    httpd.daemon_threads = True
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


def chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for switch in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                   "--window-size=1024,768", "--force-device-scale-factor=1"]:
        options.add_argument(switch)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False})
    return driver


def settled(driver, scheme):
    """The snapshot once the program has drawn the windows in `scheme` and
    they stay the same for a few looks."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                           {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
    deadline = time.monotonic() + TIMEOUT
    last, same = None, 0
    while time.monotonic() < deadline:
        box = driver.execute_script("const b = document.getElementById('ErrorBox'); return b && b.textContent;")
        if box:
            raise SystemExit(f"prerender.py: the program reported an error at its start: {box[:500]}")
        snapshot = driver.execute_script(SNAPSHOT)
        if snapshot["state"] == "running" and snapshot["markup"] != "":
            same = same + 1 if snapshot == last else 0
            if same >= 4:
                return snapshot
        last = snapshot
        time.sleep(0.05)
    raise SystemExit(f"prerender.py: the program did not show its windows in the {scheme} scheme "
                     f"within {TIMEOUT:.0f} s (state {last and last['state']})")


def rules(styles):
    return "".join(f"#{name}{{" + "".join(f"{p}:{v};" for p, v in properties.items()) + "}"
                   for name, properties in sorted(styles.items()))


def style_sheet(light, dark):
    """The light scheme's styles, and the dark scheme's differences under its query."""
    differences = {}
    for name, properties in dark.items():
        changed = {p: v for p, v in properties.items() if light.get(name, {}).get(p) != v}
        if changed:
            differences[name] = changed
    sheet = rules(light)
    if differences:
        sheet += "@media (prefers-color-scheme: dark){" + rules(differences) + "}"
    return sheet


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    folder, page, output = sys.argv[1:]
    with open(page, encoding="utf-8") as file:
        html = file.read()
    httpd = served(os.path.abspath(folder), page)
    profile = tempfile.mkdtemp(prefix="prerender-profile-")
    driver = None
    try:
        driver = chromium(profile)
        driver.get(f"http://127.0.0.1:{httpd.server_address[1]}/index.html")
        light = settled(driver, "light")
        dark = settled(driver, "dark")
    finally:
        if driver is not None:
            driver.quit()
        httpd.shutdown()
        httpd.server_close()
        shutil.rmtree(profile, ignore_errors=True)
    for snapshot in (light, dark):
        if snapshot["unnamed"]:
            raise SystemExit("prerender.py: elements with a style but no id: " + "; ".join(snapshot["unnamed"]))
    if light["markup"] != dark["markup"]:
        raise SystemExit("prerender.py: the windows' elements differ between the light and the dark scheme")

    # The site's style sheet goes into the page as well: the first paint
    # then waits for no other file.
    with open(os.path.join(folder, "page.css"), encoding="utf-8") as file:
        sheet = file.read() + style_sheet(light["styles"], dark["styles"])
    if "<" in sheet:
        raise SystemExit("prerender.py: a style holds '<', which would end the style element")
    digest = base64.b64encode(hashlib.sha256(sheet.encode("utf-8")).digest()).decode("ascii")
    replacements = [
        ("style-src 'self'", f"style-src 'self' 'sha256-{digest}'"),
        ('<link rel="stylesheet" href="page.css">', f'<style>{sheet}</style>'),
        ('<main id="Desktop"></main>', f'<main id="Desktop">{light["markup"]}</main>'),
    ]
    for place, replacement in replacements:
        if html.count(place) != 1:
            raise SystemExit(f"prerender.py: {page} has not exactly one {place!r}")
        html = html.replace(place, replacement)
    with open(output + ".new", "w", encoding="utf-8") as file:
        file.write(html)
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
