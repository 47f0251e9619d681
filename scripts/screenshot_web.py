#!/usr/bin/python3
"""Takes docs/screenshot-web.png: the page in headless Chromium (Debian's
python3, with selenium) after 1 and 0, the focus back in A. Builds the site
first. Usage: scripts/harness-python scripts/screenshot_web.py [OUTPUT.png] [--dark]"""
import os
import subprocess
import sys
import time

from selenium.webdriver.common.by import By

from harness.browser import Browser

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    output = arguments[0] if arguments else os.path.join(ROOT, "docs", "screenshot-web.png")
    subprocess.run(["cmake", "--preset", "web"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "web", "--target", "project1", "project1_service_worker"], cwd=ROOT,
                   check=True, stdout=subprocess.DEVNULL)
    with Browser(os.path.join(ROOT, "build", "web", "site"), width=440, height=240) as browser:
        driver = browser.driver
        if "--dark" in sys.argv:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                   {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        browser.open()
        deadline = time.monotonic() + 10
        while driver.execute_script("return document.documentElement.dataset.state") != "running":
            if time.monotonic() > deadline:
                sys.exit("the page did not start")
            time.sleep(0.05)
        driver.find_element(By.ID, "Edit1").send_keys("1")
        driver.find_element(By.ID, "Edit2").send_keys("0")
        driver.find_element(By.ID, "Button1").click()
        deadline = time.monotonic() + 10
        while driver.find_element(By.ID, "Label8").text != "True":
            if time.monotonic() > deadline:
                sys.exit("no outputs")
            time.sleep(0.05)
        driver.execute_script("document.getElementById('Edit1').focus()")
        driver.save_screenshot(output)
    print(output)


if __name__ == "__main__":
    main()
