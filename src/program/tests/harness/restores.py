"""project1.exe minimized and brought back by the window manager under Wine
on Xvfb with openbox, many times over, with the keys typed seconds later:
what reaches Edit1 each time. Shared by windows_activation_test.py and
scripts/measure_windows_restores.py.

    texts = restore_runs("build/windows/src/program/project1.exe",
                         "build/windows/win32_probe.exe", "frame", "Alt+Tab", 10)
    lost = [text for text in texts if text != KEPT]

away: "frame" (openbox's minimize button) or "window menu" (the window
menu's Minimize, sent to the main window); back: "Alt+Tab" or "taskbar
entry activated" (_NET_ACTIVE_WINDOW for the iconic X window of the
application window, as a taskbar does it).

held_back: openbox runs at the lowest priority on one processor beside a
busy loop (HeldBackWindowManager), so that each of its steps takes
milliseconds: a restore that depends on openbox being quicker than Wine
(mapping a window before Wine gives it the X focus) then fails nearly every
time instead of about once in a hundred."""
import os
import subprocess
import sys
import threading
import time

from harness.program import CONTROLS, TITLE as MAIN
from harness.wait import WaitTimeout, wait_until
from harness.wine import WineDesktop

EDIT1 = CONTROLS["Edit1"]  # left, top, width, height in the client area
KEPT = "78"  # Edit1's text after a run that lost no key
ROUTES = [("frame", "Alt+Tab"), ("frame", "taskbar entry activated"), ("window menu", "Alt+Tab"),
          ("window menu", "taskbar entry activated")]


def all_minimized(windows):
    """Whether every visible window of the program is minimized: the
    application window and the main window with it."""
    return bool(windows) and all(window["iconic"] for window in windows)


class HeldBackWindowManager:
    """A busy loop on one processor, and the window managers given to it
    placed there at the lowest priority: they get about 1/70 of that
    processor, and each wake-up waits for the loop's time slice."""

    def __init__(self):
        self.processor = max(os.sched_getaffinity(0))
        self.loop = subprocess.Popen([sys.executable, "-c", "while True: pass"], stdin=subprocess.DEVNULL,
                                     preexec_fn=lambda: os.sched_setaffinity(0, {self.processor}))

    def hold_back(self, desktop):
        os.sched_setaffinity(desktop.wm.pid, {self.processor})
        os.setpriority(os.PRIO_PROCESS, desktop.wm.pid, 19)

    def close(self):
        self.loop.kill()
        self.loop.wait()


def restore_runs(project1, probe, away, back, runs, held_back=None):
    """On a desktop of its own: `runs` times, "12" typed in Edit1, the window
    minimized (`away`) and brought back (`back`), then "7" typed after 2 s
    and "8" 2 s later. Edit1's text after each run: "78" when no key was
    lost (the focus came back by the keyboard and selected the text, which
    the 7 replaced). After a run that lost keys, the next one has a program
    of its own. held_back: a HeldBackWindowManager for this desktop's openbox."""
    texts = []
    with WineDesktop(probe=probe) as wine:
        if held_back is not None:
            held_back.hold_back(wine)
        program = None
        for _ in range(runs):
            if program is None:
                program = wine.start(project1)
                main = wine.wait_window(f"^{MAIN}$")
                wine.xdotool("windowactivate", "--sync", main)
                windows = wine.wait_probe("--exe", "project1.exe", until=lambda ws: len(ws) == 2)
                form = {w["class"]: w["hwnd"] for w in windows}["HalfAdder.Form"]
            wine.xdotool("type", "--delay", "40", "--", "12")
            try:
                wait_until(lambda: (edit1_text(wine) or "").endswith("12"), 3, "12 typed into Edit1")
            except WaitTimeout:
                pass  # what matters is what the 7 and the 8 find after the restore
            if away == "frame":
                wine.xdotool("windowminimize", "--sync", main)  # openbox's minimize button
            elif away == "window menu":
                wine.do("minimize", form)  # the window menu's Minimize
            else:
                raise ValueError(away)
            wine.wait_probe("--exe", "project1.exe", until=all_minimized, what="the program minimized")
            # And openbox has the main window hidden too.
            wait_until(lambda: "_NET_WM_STATE_HIDDEN" in wine.run("xprop", "-id", main, "_NET_WM_STATE"), 10,
                       "openbox to have the main window hidden")
            if back == "Alt+Tab":
                wine.keys("alt+Tab")
            elif back == "taskbar entry activated":
                [entry] = wine.xdotool("search", "--name", "^project1$").split()
                wine.xdotool("windowactivate", entry)
            else:
                raise ValueError(back)
            for key in "78":
                time.sleep(2)  # what is measured: keys typed seconds after the window came back
                wine.xdotool("type", "--delay", "40", "--", key)
            try:
                wait_until(lambda: edit1_text(wine) == KEPT, 3, "the 7 and the 8 in Edit1")
            except WaitTimeout:
                pass  # a key was lost: what Edit1 shows is the run's outcome
            texts.append(edit1_text(wine))
            if texts[-1] != KEPT:
                wine.end_programs(MAIN)
                program = None
    return texts


def edit1_text(wine):
    for window in wine.probe("--exe", "project1.exe"):
        if window["class"] == "HalfAdder.Form" and not window["iconic"]:
            left, top = window["client"][:2]
            for control in window["children"]:
                if (control["rect"][0] - left, control["rect"][1] - top) == EDIT1[:2]:
                    return control["text"]
    return None  # the main window is not on the screen


def restores_on_desktops(project1, probe, routes, runs, desktops_per_route, held_back=False):
    """restore_runs for each route, `runs` in all, shared among desktops of
    its own, all at once: {route: [Edit1's texts]}. held_back: every
    desktop's openbox held back, on one processor. An error on a desktop is
    raised here."""
    share = runs // desktops_per_route
    jobs = [route for route in routes for _ in range(desktops_per_route)]
    results = [None] * len(jobs)
    holder = HeldBackWindowManager() if held_back else None

    def run(index, route):
        try:
            results[index] = restore_runs(project1, probe, *route, share, holder)
        except BaseException as error:  # raised below, in the caller's thread
            results[index] = error

    try:
        threads = [threading.Thread(target=run, args=item) for item in enumerate(jobs)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        if holder is not None:
            holder.close()
    for result in results:
        if isinstance(result, BaseException):
            raise result
    texts = {route: [] for route in routes}
    for job, result in zip(jobs, results):
        texts[job] += result
    return texts
