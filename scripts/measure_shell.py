#!/usr/bin/env python3
"""Measures the program as a user starts it, under Xvfb with a window
manager, beside the smallest comparable Qt Widgets program in the same run:
the time until the first window is mapped and the resident memory then; and
the time until the error box shows for a pasted 1 MB text. Figures are
medians of several runs; compare the ratios, not the absolute times.
Usage: measure_shell.py [RUNS]  (after cmake --build --preset default)"""
import os
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../src/program/tests"))
from desktop import Desktop  # noqa: E402

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../build/default/src/program")
PROGRAMS = {"project1": (os.path.join(BUILD, "project1"), "^Полусумматор$"),
            "minimal": (os.path.join(BUILD, "benchmarks/minimal_window"), "^Minimal$")}
MAP_TIMER = os.path.join(BUILD, "benchmarks/map_timer")


def resident_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def wait_mapped(desktop, title):
    """Polls every few milliseconds (xdotool's own --sync waits half a second between looks)."""
    while not desktop.windows(title):
        time.sleep(0.005)


def start_once(desktop, executable):
    """Starts the program through map_timer, which listens for the map on the
    root window from before the start (no polling); the memory half a second
    after the map."""
    timer = subprocess.Popen([MAP_TIMER, executable], env=desktop.env, stdout=subprocess.PIPE, text=True)
    pid, milliseconds = timer.stdout.readline().split()
    pid, mapped = int(pid), float(milliseconds) / 1000
    if mapped < 0:
        timer.wait()
        raise RuntimeError(f"{executable} mapped no window")
    time.sleep(0.5)
    rss = resident_kib(pid)
    os.kill(pid, signal.SIGKILL)
    timer.wait()
    timer.stdout.close()
    return mapped, rss


def box_for_megabyte(desktop):
    executable, title = PROGRAMS["project1"]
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
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    desktop = Desktop()
    try:
        figures = {name: [] for name in PROGRAMS}
        for _ in range(runs):
            for name, (executable, title) in PROGRAMS.items():  # interleaved, so both see the same machine
                figures[name].append(start_once(desktop, executable))
        medians = {name: (statistics.median(m for m, _ in runs_), statistics.median(r for _, r in runs_))
                   for name, runs_ in figures.items()}
        for name, (mapped, rss) in medians.items():
            print(f"{name:10s} first window mapped after {mapped * 1000:6.0f} ms, resident {rss / 1024:6.1f} MiB")
        ratio_time = medians["project1"][0] / medians["minimal"][0]
        ratio_memory = medians["project1"][1] / medians["minimal"][1]
        print(f"project1 / minimal: time {ratio_time:.3f}x, memory {ratio_memory:.3f}x (goals: time at most 1.00x, memory at most 1.03x)")
        boxes = [box_for_megabyte(desktop) for _ in range(3)]
        print(f"error box for a pasted 1 MB text after {statistics.median(boxes) * 1000:.0f} ms (goal: under 2000 ms)")
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
