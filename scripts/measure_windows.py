#!/usr/bin/env python3
"""Measures a Win32 program as a user starts it under Wine, beside the
smallest comparable Win32 program in the same run: the time from the start
to its first window mapped on the screen, and to that window painted, and
the resident memory of its Wine process then. Under Xvfb with openbox and one wineserver kept running
(harness/wine.py); the runs are interleaved, after one warm-up run of each,
and the figures are medians. Compare the ratios, not the absolute times.

The mapping is seen as it happens: an X client listens on the root window
for MapNotify and takes the first frame whose client window carries the
started process's pid (_NET_WM_PID, which Wine sets to the unix pid) and is
larger than a few pixels: project1's application window, which carries the
taskbar entry and has no size, is mapped before the main window and shows
nothing. A window mapped is not yet drawn: the same client is told of every
rectangle drawn on the screen (the DAMAGE extension), and the window counts
as painted at the last drawing inside its client area (the frame around it
is the window manager's) before nothing is drawn there for 0.25 s, which
comes before the caret first blinks.

Usage: scripts/harness-python scripts/measure_windows.py PROGRAM.exe [BASELINE.exe ...] [--runs N]
(after cmake --build --preset windows; the baselines default to the build's
three yardsticks, a window with the same thirteen controls: with project1's
manifest, minimal_window_win32.exe; without a manifest,
minimal_window_win32_no_manifest.exe; and with the manifest, the
application icon and a hidden owner window that carries the taskbar entry,
as project1's application window does, minimal_window_win32_owned.exe; the
same .exe twice, or a copy, checks the method)

       measure_windows.py --box PROJECT1.exe [OTHER_PROJECT1.exe ...] [--runs N] [--digits N]
The error box for long pasted texts (measure_windows_box.py): the time from
the release of Space on the button to the box mapped, seen the same way,
and to the box painted, for each executable in the same run (an older build
beside the current one, say), interleaved; medians."""
import argparse
import os
import statistics
import sys
import time

from harness.wine import WineDesktop
from map_watcher import MapWatcher

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

MINIMAL = os.path.join(ROOT, "build/windows/minimal_window_win32.exe")
MINIMAL_NO_MANIFEST = os.path.join(ROOT, "build/windows/minimal_window_win32_no_manifest.exe")
MINIMAL_OWNED = os.path.join(ROOT, "build/windows/minimal_window_win32_owned.exe")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def start_once(desktop, watcher, executable):
    """(mapped, painted, resident KiB): seconds from the start."""
    watcher.drain()
    began = time.monotonic()
    program = desktop.start(executable)
    mapped = watcher.wait_mapped(program.pid) - began
    painted = watcher.wait_painted(program.pid) - began
    time.sleep(0.25)  # settled
    rss = resident_kib(program.pid)
    program.kill()
    desktop.programs.remove(program)
    time.sleep(0.3)  # its windows gone before the next start
    return mapped, painted, rss


def main():
    if "--box" in sys.argv[1:]:
        # The error box for long pasted texts: measure_windows_box.py, run in this one's place.
        box = os.path.join(os.path.dirname(os.path.abspath(__file__)), "measure_windows_box.py")
        os.execv(sys.executable, [sys.executable, box, *(argument for argument in sys.argv[1:] if argument != "--box")])
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("baselines", nargs="*", default=[MINIMAL, MINIMAL_NO_MANIFEST, MINIMAL_OWNED])
    parser.add_argument("--runs", type=int, default=15)
    arguments = parser.parse_args()
    programs = {"program": os.path.abspath(arguments.program)}
    # The build's two yardsticks by what they are; other baselines by their number.
    known = {os.path.abspath(MINIMAL): "yardstick with the manifest",
             os.path.abspath(MINIMAL_NO_MANIFEST): "yardstick without a manifest",
             os.path.abspath(MINIMAL_OWNED): "yardstick with owner and icon"}
    for number, path in enumerate(arguments.baselines, 1):
        name = known.get(os.path.abspath(path), f"baseline{number}")
        programs[name if name not in programs else f"baseline{number}"] = os.path.abspath(path)
    for path in programs.values():
        if not os.path.isfile(path):
            sys.exit(f"no such file: {path}")

    desktop = WineDesktop()
    watcher = MapWatcher(desktop.env["DISPLAY"])
    try:
        first = {}
        for name, executable in programs.items():  # the first start in a prefix pays for Wine's own windowing
            first[name] = start_once(desktop, watcher, executable)[0]
        figures = {name: [] for name in programs}
        for round_ in range(arguments.runs):
            # Interleaved, so that all see the same machine, and every other
            # round in the reverse order, so that none always follows another.
            order = list(programs.items())
            for name, executable in order if round_ % 2 == 0 else reversed(order):
                figures[name].append(start_once(desktop, watcher, executable))
    finally:
        watcher.close()
        desktop.close()

    medians = {name: [statistics.median(run[i] for run in runs) for i in range(3)] for name, runs in figures.items()}
    for name, executable in programs.items():
        mapped, painted, rss = medians[name]
        spread = [run[0] for run in figures[name]]
        print(f"{name:30s} {os.path.basename(executable):36s} window mapped after {mapped * 1000:6.0f} ms "
              f"(from {min(spread) * 1000:.0f} to {max(spread) * 1000:.0f}; first start {first[name] * 1000:.0f}), "
              f"painted after {painted * 1000:6.0f} ms, resident {rss / 1024:6.1f} MiB")
    # The ratios are the medians of each round's: the machine's pace drifts
    # from round to round more than the programs differ.
    def ratio(name, i):
        return statistics.median(ours[i] / theirs[i] for ours, theirs in zip(figures["program"], figures[name]))

    for name in programs:
        if name != "program":
            print(f"program / {name} over {arguments.runs} interleaved runs: "
                  f"mapped {ratio(name, 0):.2f}x, painted {ratio(name, 1):.2f}x, memory {ratio(name, 2):.2f}x")


if __name__ == "__main__":
    main()
