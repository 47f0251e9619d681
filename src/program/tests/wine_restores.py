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
application window, as a taskbar does it)."""
import threading
import time

from wine_desktop import WineDesktop

MAIN = "Полусумматор"
EDIT1 = (31, 27, 41, 21)  # left, top, width, height in the client area (unit1.json)
KEPT = "78"  # Edit1's text after a run that lost no key
ROUTES = [("frame", "Alt+Tab"), ("frame", "taskbar entry activated"), ("window menu", "Alt+Tab")]


def restore_runs(project1, probe, away, back, runs):
    """On a desktop of its own: `runs` times, "12" typed in Edit1, the window
    minimized (`away`) and brought back (`back`), then "7" typed after 2 s
    and "8" 2 s later. Edit1's text after each run: "78" when no key was
    lost (the focus came back by the keyboard and selected the text, which
    the 7 replaced). After a run that lost keys, the next one has a program
    of its own."""
    texts = []
    with WineDesktop(probe=probe) as wine:
        program = None
        for _ in range(runs):
            if program is None:
                program = wine.start(project1)
                main = wine.wait_window(f"^{MAIN}$")
                wine.xdotool("windowactivate", "--sync", main)
                windows = wine.wait_probe("--exe", "project1.exe", until=lambda ws: len(ws) == 2)
                form = {w["class"]: w["hwnd"] for w in windows}["HalfAdder.Form"]
            wine.xdotool("type", "--delay", "40", "--", "12")
            time.sleep(0.3)
            if away == "frame":
                wine.xdotool("windowminimize", "--sync", main)  # openbox's minimize button
            elif away == "window menu":
                wine.do("minimize", form)  # the window menu's Minimize
            else:
                raise ValueError(away)
            wine.wait_probe("--exe", "project1.exe", until=lambda ws: "HalfAdder.Form" not in
                            {w["class"] for w in ws})
            time.sleep(0.3)
            if back == "Alt+Tab":
                wine.keys("alt+Tab")
            elif back == "taskbar entry activated":
                [entry] = wine.xdotool("search", "--name", "^project1$").split()
                wine.xdotool("windowactivate", entry)
            else:
                raise ValueError(back)
            for key in "78":
                time.sleep(2)
                wine.xdotool("type", "--delay", "40", "--", key)
            time.sleep(0.3)
            texts.append(edit1_text(wine))
            if texts[-1] != KEPT:
                wine.end_programs(MAIN)
                program = None
    return texts


def edit1_text(wine):
    for window in wine.probe("--exe", "project1.exe"):
        if window["class"] == "HalfAdder.Form":
            left, top = window["client"][:2]
            for control in window["children"]:
                if (control["rect"][0] - left, control["rect"][1] - top) == EDIT1[:2]:
                    return control["text"]
    return None  # the main window is not on the screen


def restores_on_desktops(project1, probe, routes, runs, desktops_per_route):
    """restore_runs for each route, `runs` in all, shared among desktops of
    its own, all at once: {route: [Edit1's texts]}. An error on a desktop is
    raised here."""
    share = runs // desktops_per_route
    jobs = [route for route in routes for _ in range(desktops_per_route)]
    results = [None] * len(jobs)

    def run(index, route):
        try:
            results[index] = restore_runs(project1, probe, *route, share)
        except BaseException as error:  # raised below, in the caller's thread
            results[index] = error

    threads = [threading.Thread(target=run, args=item) for item in enumerate(jobs)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for result in results:
        if isinstance(result, BaseException):
            raise result
    texts = {route: [] for route in routes}
    for job, result in zip(jobs, results):
        texts[job] += result
    return texts
