#!/usr/bin/env python3
"""Measures the program as a user starts it, under Xvfb with a window
manager, beside the smallest comparable Qt Widgets program in the same run:
the time until the first window is mapped and the resident memory then; and
the time from the click until the error box for a pasted 1 MB text is
mapped. Figures are medians of several runs; compare the ratios, not the
absolute times. With --box-beside EXECUTABLE the box is also timed for that
build of the program (an older one, say), interleaved in the same run.
Usage: measure_shell.py [RUNS] [--box-beside EXECUTABLE]  (after cmake --build --preset default)"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../src/program/tests"))
from desktop import Desktop  # noqa: E402

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../build/default/src/program")
PROGRAMS = {"project1": (os.path.join(BUILD, "project1"), "^Полусумматор$"),
            "minimal": (os.path.join(BUILD, "benchmarks/minimal_window"), "^Minimal$")}


def resident_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def wait_mapped(desktop, title):
    """Polls every few milliseconds (xdotool's own --sync waits half a second between looks)."""
    while not desktop.windows(title):
        time.sleep(0.005)


def start_once(desktop, executable, title):
    began = time.monotonic()
    process = subprocess.Popen([executable], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_mapped(desktop, title)
    mapped = time.monotonic() - began
    time.sleep(0.5)
    rss = resident_kib(process.pid)
    process.kill()
    process.wait()
    return mapped, rss


def box_for_megabyte(desktop, executable):
    title = PROGRAMS["project1"][1]
    process = subprocess.Popen([executable], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop.xdotool("search", "--sync", "--onlyvisible", "--name", title)
    time.sleep(0.5)
    clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-loops", "1"], env=desktop.env,
                                 stdin=subprocess.PIPE, text=True)
    clipboard.stdin.write("x" * (1 << 20))
    clipboard.stdin.close()
    time.sleep(0.3)
    desktop.keys("ctrl+v")
    desktop.keys("Tab", "Tab")
    began = time.monotonic()
    desktop.xdotool("key", "space")
    wait_mapped(desktop, "^project1$")
    shown = time.monotonic() - began
    process.kill()
    process.wait()
    clipboard.kill()
    return shown


def main():
    arguments = sys.argv[1:]
    beside = None
    if "--box-beside" in arguments:
        at = arguments.index("--box-beside")
        beside = arguments[at + 1]
        del arguments[at:at + 2]
    runs = int(arguments[0]) if arguments else 9
    desktop = Desktop()
    try:
        figures = {name: [] for name in PROGRAMS}
        for _ in range(runs):
            for name, (executable, title) in PROGRAMS.items():  # interleaved, so both see the same machine
                figures[name].append(start_once(desktop, executable, title))
        medians = {name: (statistics.median(m for m, _ in runs_), statistics.median(r for _, r in runs_))
                   for name, runs_ in figures.items()}
        for name, (mapped, rss) in medians.items():
            print(f"{name:10s} first window mapped after {mapped * 1000:6.0f} ms, resident {rss / 1024:6.1f} MiB")
        ratio_time = medians["project1"][0] / medians["minimal"][0]
        ratio_memory = medians["project1"][1] / medians["minimal"][1]
        print(f"project1 / minimal: time {ratio_time:.2f}x, memory {ratio_memory:.2f}x (goal: within 1.15x)")
        builds = {"project1": PROGRAMS["project1"][0]}
        if beside:
            builds["beside"] = beside
        boxes = {name: [] for name in builds}
        for _ in range(5):
            for name, executable in builds.items():  # interleaved, so both see the same machine
                boxes[name].append(box_for_megabyte(desktop, executable))
        for name, executable in builds.items():
            times = ", ".join(f"{shown * 1000:.0f}" for shown in sorted(boxes[name]))
            print(f"error box for a pasted 1 MB text after {statistics.median(boxes[name]) * 1000:.0f} ms"
                  f" ({name}: {executable}; runs {times} ms; goal: at most 150 ms)")
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
