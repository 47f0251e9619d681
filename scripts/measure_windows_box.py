#!/usr/bin/env python3
"""The Windows program's error box for long pasted texts, under Wine on Xvfb
with openbox (harness/wine.py), for each executable given (an older build
beside the current one, say), interleaved after a warm-up run of each;
medians. For each text: how long the paste into Edit1 kept the program
busy, and from the release of Space on the button (the click) the time to
the box mapped and to the program quiet again (the box and the window
below it painted: nothing runs for 0.2 s).

The texts: a megabyte of letters, a megabyte of mixed text (words of
letters, numbers and blanks) and a megabyte of digits (--digits N for
another count), each beside the yardstick of the same run, the three
letters "abc". The edits lay out only what they show, so a pasted megabyte
costs the paste's copy and little more; Wine's own EDIT control would lay
out the whole text through Wine's Uniscribe, whose bidirectional analysis
scans back from every digit to the last letter, in time that grows with the
square of a run of digits (some 20 s for 10^5 digits).

Usage: scripts/harness-python scripts/measure_windows_box.py PROJECT1.exe [OTHER_PROJECT1.exe ...] [--runs N] [--digits N]
(also measure_windows.py --box ...)"""
import argparse
import os
import statistics
import sys
import time

from harness.program import MAIN_TITLE
from harness.wine import WineDesktop
from map_watcher import MapWatcher, X

MEGABYTE = 10 ** 6
MIXED_WORDS = "Сумма 12 перенос 0.5e3 TRUE x7 1e-300 abc 4096 "
YARDSTICK = "three letters (abc)"


def texts(digits):
    mixed = (MIXED_WORDS * (MEGABYTE // len(MIXED_WORDS) + 1))[:MEGABYTE]
    return [(YARDSTICK, "abc"), ("a megabyte of letters", "x" * MEGABYTE), ("a megabyte of mixed text", mixed),
            ("a megabyte of digits" if digits == MEGABYTE else f"{digits:,} digits", "7" * digits)]


def busy_until(pid, quiet=0.2, timeout=600.0):
    """Waits until the process has not run for `quiet` seconds (its threads'
    time on a CPU, schedstat); gives time.monotonic() when it last ran."""
    def ran():
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass
        return total
    last, changed = ran(), time.monotonic()
    deadline = changed + timeout
    while time.monotonic() < deadline:
        time.sleep(0.005)
        now = ran()
        if now != last:
            last, changed = now, time.monotonic()
        elif time.monotonic() - changed >= quiet:
            return changed
    raise TimeoutError(f"process {pid} still busy after {timeout} s")


def box_once(desktop, watcher, executable, text):
    """Starts project1, pastes the text into Edit1 and clicks the button by
    Space: (the paste's busy seconds, the click to the box mapped, the click
    to the program quiet)."""
    program = desktop.start(executable)
    try:
        watcher.wait_mapped(program.pid)
        main_window = desktop.wait_window(MAIN_TITLE)
        desktop.xdotool("windowactivate", "--sync", main_window)
        busy_until(program.pid)
        pasted = time.monotonic() + 0.2  # desktop.paste waits 0.2 s for xclip before Ctrl+V
        desktop.paste(text)
        paste = busy_until(program.pid) - pasted
        desktop.keys("Tab", "Tab")
        busy_until(program.pid)
        desktop.xdotool("keydown", "space")
        busy_until(program.pid)  # the press drawn; it does nothing else yet
        watcher.drain()
        released = time.monotonic()
        desktop.xdotool("keyup", "space")
        mapped = watcher.wait_mapped(program.pid, timeout=600) - released
        settled = busy_until(program.pid) - released
        return paste, mapped, settled
    finally:
        program.kill()
        desktop.programs.remove(program)
        time.sleep(0.3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("executables", nargs="+", metavar="PROJECT1.exe")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--digits", type=int, default=MEGABYTE)
    arguments = parser.parse_args()
    executables = [os.path.abspath(path) for path in arguments.executables]
    for path in executables:
        if not os.path.isfile(path):
            sys.exit(f"no such file: {path}")
    desktop = WineDesktop()
    watcher = MapWatcher(desktop.env["DISPLAY"])
    # No auto-repeat while Space is held down: a repeated press every 40 ms
    # would keep the program from ever being quiet before the release.
    watcher.display.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
    watcher.display.sync()
    figures = {}
    try:
        for executable in executables:  # a warm-up run of each
            box_once(desktop, watcher, executable, "x" * 1000)
        for name, text in texts(arguments.digits):
            for _ in range(arguments.runs):
                for executable in executables:
                    figures.setdefault((name, executable), []).append(box_once(desktop, watcher, executable, text))
    finally:
        watcher.close()
        desktop.close()
    print(f"the error box under Wine, medians of {arguments.runs} runs (goal: the box within 150 ms of the click)")
    for (name, executable), runs in figures.items():
        paste, mapped, settled = (statistics.median(run[i] for run in runs) * 1000 for i in range(3))
        print(f"{name:26s} {executable}: paste busy {paste:8.0f} ms; after the click: box mapped {mapped:5.0f} ms, "
              f"box and window painted {settled:5.0f} ms")


if __name__ == "__main__":
    main()
