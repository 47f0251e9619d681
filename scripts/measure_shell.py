#!/usr/bin/env python3
"""Measures the program as a user starts it, under Xvfb with a window
manager, beside the smallest comparable Qt Widgets program in the same run:
the time until the first window is mapped and the resident memory then; and
the time from the click until the error box for a pasted 1 MB text is
mapped; and an edit with a pasted megabyte: the time until the program is
idle again, its CPU use while idle with the focus in that edit, and its
resident memory. Figures are medians of several runs; compare the ratios,
not the absolute times. With --box-beside EXECUTABLE the box is also timed
for that build of the program (an older one, say), interleaved in the same run.
Usage: scripts/harness-python scripts/measure_shell.py [RUNS] [--box-beside EXECUTABLE]  (after cmake --build --preset default)
       measure_shell.py edit [EXECUTABLE...]  (only the edit, for each
       executable in the same run, e.g. an older build beside the current)"""
import os
import signal
import statistics
import subprocess
import sys
import time

from harness.desktop import Desktop
from harness.program import MAIN_TITLE

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../build/default/src/program")
PROGRAMS = {"project1": (os.path.join(BUILD, "project1"), MAIN_TITLE),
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


def mixed_megabyte():
    """Digits, Latin and Cyrillic letters and blanks, 1 MiB in UTF-8."""
    pattern = "1e-3 TRUE Полусумматор 0.5 ИЛИ abc  77 Да x9 "
    encoded = (pattern * ((1 << 20) // len(pattern.encode()) + 1)).encode()[:1 << 20]
    return encoded.decode(errors="ignore")


MEGABYTES = {"uniform": "7" * (1 << 20), "mixed": mixed_megabyte()}


def cpu_seconds(pid):
    """User and system time of the whole process, from /proc/PID/stat."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_nanoseconds(pid):
    """Time on a CPU of all the process's threads, to the nanosecond (schedstat)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            total += int(open(f"/proc/{pid}/task/{task}/schedstat").read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def wait_quiet(pid, quiet=0.15, timeout=30.0):
    """Waits until the process has not run for `quiet` seconds; gives the
    moment its last run before that ended."""
    last_run, last_change = run_nanoseconds(pid), time.monotonic()
    deadline = last_change + timeout
    while time.monotonic() < deadline:
        time.sleep(0.005)
        now, run = time.monotonic(), run_nanoseconds(pid)
        if run != last_run:
            last_run, last_change = run, now
        elif now - last_change >= quiet:
            return last_change
    raise AssertionError(f"still busy after {timeout} s")


def edit_with_megabyte(desktop, executable, text, idle_seconds=5.0):
    """Pastes text into Edit1 (it has the first focus); gives the time until
    the program is idle again, its CPU share over idle_seconds with the
    focus still in that edit, and its resident memory then, in KiB."""
    process = subprocess.Popen([executable], env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_mapped(desktop, PROGRAMS["project1"][1])
        time.sleep(0.5)
        clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-loops", "1"], env=desktop.env,
                                     stdin=subprocess.PIPE, text=True)
        clipboard.stdin.write(text)
        clipboard.stdin.close()
        time.sleep(0.3)
        wait_quiet(process.pid)
        began = time.monotonic()
        desktop.xdotool("key", "ctrl+v")
        pasted = wait_quiet(process.pid) - began
        clipboard.wait(timeout=10)  # it ends once the program has taken the text
        time.sleep(1.0)
        cpu_before, wall_before = cpu_seconds(process.pid), time.monotonic()
        time.sleep(idle_seconds)
        idle = (cpu_seconds(process.pid) - cpu_before) / (time.monotonic() - wall_before)
        rss = resident_kib(process.pid)
        # The edit holds the whole text: copy it back out.
        desktop.keys("ctrl+a", "ctrl+c")
        wait_quiet(process.pid)
        copied = desktop.run("xclip", "-selection", "clipboard", "-o")
        if copied != text:
            raise AssertionError(f"{executable}: the edit gave back {len(copied)} characters, not the pasted text")
        return pasted, idle, rss
    finally:
        process.kill()
        process.wait()


def measure_edits(desktop, executables, runs):
    for executable in executables:
        for name, text in MEGABYTES.items():
            figures = [edit_with_megabyte(desktop, executable, text) for _ in range(runs)]
            pasted = statistics.median(f[0] for f in figures)
            idle = statistics.median(f[1] for f in figures)
            rss = statistics.median(f[2] for f in figures)
            print(f"{executable}: edit with a {name} megabyte: pasted in {pasted * 1000:5.0f} ms (goal: 300), "
                  f"idle CPU {idle * 100:5.1f} % (goal: 2), resident {rss / 1024:6.1f} MiB (goal: 60)")


def main():
    if sys.argv[1:2] == ["edit"]:
        desktop = Desktop()
        try:
            measure_edits(desktop, sys.argv[2:] or [PROGRAMS["project1"][0]], 3)
        finally:
            desktop.close()
        return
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
                figures[name].append(start_once(desktop, executable))
        medians = {name: (statistics.median(m for m, _ in runs_), statistics.median(r for _, r in runs_))
                   for name, runs_ in figures.items()}
        for name, (mapped, rss) in medians.items():
            print(f"{name:10s} first window mapped after {mapped * 1000:6.0f} ms, resident {rss / 1024:6.1f} MiB")
        ratio_time = medians["project1"][0] / medians["minimal"][0]
        ratio_memory = medians["project1"][1] / medians["minimal"][1]
        print(f"project1 / minimal: time {ratio_time:.3f}x, memory {ratio_memory:.3f}x (goals: time at most 1.00x, memory at most 1.03x)")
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
        measure_edits(desktop, [PROGRAMS["project1"][0]], 3)
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
