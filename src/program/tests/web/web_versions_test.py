#!/usr/bin/python3
"""One version at a time: the site published twice, as two versions of the
program, on one server (headless Chromium, with its service worker).
Usage (Debian's python3, with selenium):
    web_versions_test.py STAGING_FOLDER PUBLISH_SCRIPT SERVICE_WORKER_SCRIPT [unittest arguments]

STAGING_FOLDER is the site as built, under its files' plain names; each
version here is that site with a line of its own added to page.js, published
by publish_site.py under digest names, with its worker (service_worker.cmake).
An update published over the first version is taken whole, on every load,
and two versions in two folders of one server each keep their offline copy."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness.browser import Browser, page_state as state
from harness.wait import wait_until

STAGING, PUBLISH, SERVICE_WORKER = (sys.argv[1:4] + ["", "", ""])[:3]
TEMPLATE = os.path.join(os.path.dirname(SERVICE_WORKER), "site", "service-worker.js.in")

# Which version each file the page loaded belongs to, and the page's own.
LOADED = """
return {version: globalThis.siteVersion || null,
        loaded: performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)
                  .filter(p => !p.endsWith('service-worker.js'))};
"""
# Once the worker of the page's folder is active and has kept its files.
WORKER_READY = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(r => caches.keys().then(keys => done(r.active.state === 'activated' ? keys : [])));
"""


def publish(version, folder):
    """The built site as `version` (page.js sets globalThis.siteVersion),
    published into `folder` as publish_site.py does it, with its worker;
    gives the files of that version, relative to the folder."""
    staging = tempfile.mkdtemp(prefix="site-staging-")
    try:
        shutil.copytree(STAGING, staging, dirs_exist_ok=True)
        with open(os.path.join(staging, "page.js"), "a", encoding="utf-8") as page:
            page.write(f"\nglobalThis.siteVersion = {version!r};\n")
        subprocess.run([sys.executable, PUBLISH, staging, folder, "project1"], check=True)
        subprocess.run(["cmake", f"-DSITE={folder}", f"-DTEMPLATE={TEMPLATE}", "-P", SERVICE_WORKER], check=True)
    finally:
        shutil.rmtree(staging, ignore_errors=True)
    return {os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files}


class OneVersionAtATime(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="site-versions-")
        self.addCleanup(shutil.rmtree, self.root, True)

    def load(self, driver, folder):
        """Loads the folder's page and gives its version and what it loaded."""
        wait_until(lambda: state(driver) == "running", 30, "the program running")
        return driver.execute_script(LOADED)

    def assert_whole(self, seen, version, files, folder):
        self.assertEqual(seen["version"], version)
        mixed = [path for path in seen["loaded"] if path.removeprefix(f"/{folder}/") not in files]
        self.assertEqual(mixed, [], f"files of another version loaded by {version}")
        self.assertTrue([path for path in seen["loaded"] if path.endswith(".wasm")], seen)

    def test_an_update_is_taken_whole_on_every_load_and_its_worker_keeps_it_alone(self):
        folder = os.path.join(self.root, "half-adder")
        first = publish("v1", folder)
        with Browser(self.root) as browser:
            driver = browser.driver
            driver.set_script_timeout(30)
            browser.open("half-adder/")
            self.assert_whole(self.load(driver, folder), "v1", first, "half-adder")
            old = wait_until(lambda: driver.execute_async_script(WORKER_READY), 60, "the first version's worker and cache")
            driver.refresh()
            self.assert_whole(self.load(driver, folder), "v1", first, "half-adder")
            self.assertTrue(driver.execute_script("return navigator.serviceWorker.controller !== null"))

            second = publish("v2", folder)  # the update, over the first
            # What changed has a new name; what did not keeps its own.
            changed = [name for name in second if name.startswith("page.") and name.endswith(".js")]
            self.assertTrue(changed and not set(changed) & first, (first, second))
            for attempt in range(4):
                driver.refresh()
                self.assert_whole(self.load(driver, folder), "v2", second, "half-adder")
            seen = []

            def new_cache_alone():
                seen[:] = driver.execute_async_script(WORKER_READY)
                return len(seen) == 1 and seen != old
            try:
                wait_until(new_cache_alone, 60, "the second version's cache alone")
            except AssertionError as error:
                raise AssertionError(f"{error}: the caches were {old}, and are {seen}") from None
            self.assertIn(browser.url + "half-adder/", seen[0], "the cache is named by the worker's folder")

    def test_two_versions_in_two_folders_of_one_server_each_start_offline(self):
        publish("v1", os.path.join(self.root, "a"))
        publish("v2", os.path.join(self.root, "b"))
        with Browser(self.root) as browser:
            driver = browser.driver
            driver.set_script_timeout(30)
            for folder in ("a", "b"):
                browser.open(folder + "/")
                self.load(driver, folder)
                wait_until(lambda: any(f"/{folder}/" in key for key in driver.execute_async_script(WORKER_READY)), 60, f"the worker of /{folder}/ with its cache")
            caches = driver.execute_async_script("caches.keys().then(arguments[0])")
            self.assertEqual(sorted(key.split(" ")[1].rstrip("/").rsplit("/", 1)[1] for key in caches), ["a", "b"],
                             caches)
            browser.server.close()  # the network is gone
            for folder, version in (("a", "v1"), ("b", "v2"), ("a", "v1")):
                browser.open(folder + "/")
                seen = self.load(driver, folder)
                self.assertEqual(seen["version"], version, f"/{folder}/ offline")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[4:]])
