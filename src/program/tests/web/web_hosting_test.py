#!/usr/bin/python3
"""The site served as docs/hosting.md tells a school to serve it: Debian's
nginx with the lines the document gives (read from it, so that the document
is what is tested), the site in a sub-folder. The large files go out as the
gzipped copies the build wrote beside them, the WebAssembly and the manifest
with their types, and the program runs there in Chromium.
Usage (Debian's python3, with selenium): web_hosting_test.py SITE_FOLDER HOSTING_MD"""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

from harness.browser import Browser, page_state as state
from harness.wait import wait_until

SITE, HOSTING = (sys.argv[1:3] + ["", ""])[:2]
NGINX = "/usr/sbin/nginx"
FOLDER = "/courses/electronics/half-adder/"


def documented_nginx_lines():
    with open(HOSTING, encoding="utf-8") as document:
        blocks = re.findall(r"```nginx\n(.*?)```", document.read(), re.S)
    if len(blocks) != 1:
        raise AssertionError(f"{HOSTING} has {len(blocks)} nginx blocks, not one")
    return blocks[0]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class ServedByNginx(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.mkdtemp(prefix="nginx-")
        os.chmod(cls.home, 0o755)
        shutil.copytree(SITE, os.path.join(cls.home, "root", FOLDER.strip("/")))
        cls.port = free_port()
        temp = os.path.join(cls.home, "temp")
        config = f"""
{"user root;" if os.geteuid() == 0 else ""}
daemon off;
master_process off;
pid {cls.home}/nginx.pid;
error_log {cls.home}/error.log;
events {{}}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path {temp}/body; proxy_temp_path {temp}/proxy; fastcgi_temp_path {temp}/fastcgi;
    uwsgi_temp_path {temp}/uwsgi; scgi_temp_path {temp}/scgi;
    server {{
        listen 127.0.0.1:{cls.port};
        root {cls.home}/root;
{documented_nginx_lines()}
    }}
}}
"""
        with open(os.path.join(cls.home, "nginx.conf"), "w", encoding="utf-8") as file:
            file.write(config)
        os.makedirs(temp)
        cls.nginx = subprocess.Popen([NGINX, "-p", cls.home, "-c", os.path.join(cls.home, "nginx.conf")],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        cls.url = f"http://127.0.0.1:{cls.port}"

        def listening():
            if cls.nginx.poll() is not None:
                raise AssertionError(f"nginx ended: {cls.nginx.stderr.read().decode()}")
            try:
                socket.create_connection(("127.0.0.1", cls.port), timeout=1).close()
                return True
            except OSError:
                return False
        try:
            wait_until(listening, 20, "nginx listening")
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.nginx.terminate()
        cls.nginx.wait(timeout=10)
        cls.nginx.stderr.close()
        shutil.rmtree(cls.home, ignore_errors=True)

    def get(self, path):
        request = urllib.request.Request(self.url + path, headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.headers, answer.read()

    def test_the_large_files_go_out_gzipped_as_built_and_with_their_types(self):
        named = {name: name for name in os.listdir(SITE)}
        cases = [(name, "application/wasm") for name in named if name.endswith(".wasm")]
        cases += [(name, "javascript") for name in named if name.endswith(".js") and not name.startswith("service")]
        cases += [("index.html", "text/html")]
        self.assertEqual(len(cases), 4, cases)
        for name, kind in cases:
            with self.subTest(name=name):
                headers, body = self.get(FOLDER + name)
                self.assertIn(kind, headers["Content-Type"])
                self.assertEqual(headers.get("Content-Encoding"), "gzip")
                with open(os.path.join(SITE, name + ".gz"), "rb") as built:
                    self.assertEqual(body, built.read(), "the copy written at build time")
        headers, _ = self.get(FOLDER + "manifest.webmanifest")
        self.assertEqual(headers["Content-Type"], "application/manifest+json")

    def test_the_program_runs_from_the_sub_folder(self):
        with Browser(SITE) as browser:
            browser.driver.get(self.url + FOLDER)
            wait_until(lambda: state(browser.driver) == "running", 30, "the program running")
            sent = browser.driver.execute_script(
                "return performance.getEntriesByType('resource').filter(e => e.name.endsWith('.wasm'))"
                ".map(e => [e.encodedBodySize, e.decodedBodySize])")
            self.assertEqual(len(sent), 1, sent)
            self.assertLess(sent[0][0], sent[0][1] / 2, "the WebAssembly arrived gzipped")
            self.assertEqual([e["message"] for e in browser.console_errors()], [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
