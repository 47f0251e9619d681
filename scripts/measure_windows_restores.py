#!/usr/bin/env python3
"""How often keys are lost after the window manager restores project1.exe
under Wine 8 on Xvfb with openbox: for each route (how the window went
away, how it came back), N runs of "12" typed, minimize, restore, "7"
typed 2 s later and "8" 2 s after that, on desktops of their own, all at
once; prints the runs that lost keys per route, with Edit1's texts.

Why a route can lose keys (as traced with Wine's and openbox's logs):
1. openbox un-iconifies the application window's X window (it carries the
   taskbar entry and has no size) and sends it WM_TAKE_FOCUS.
2. Wine reads the new WM_STATE and sends the application window
   SC_RESTORE; the program's WM_SIZE shows the main window (Wine asks the
   X server to map it, and openbox must frame and map it) and hands the
   activation over to it at once.
3. Wine then answers WM_TAKE_FOCUS with XSetInputFocus on the main
   window, some 14 ms after the map request. When openbox has not yet
   mapped the window by then, the X server refuses the focus (the window
   is not viewable).
4. openbox, having mapped the window, does not focus it either: its last
   user input time is older than the key that restored the program. The
   X focus stays on no window of the program, while Wine takes the main
   window for the active one; the keys typed next are lost.
No message reaches the program once openbox has mapped the window, and
Wine 8 asks the X server for the focus of a window the window manager
frames only when the window manager offers it (WM_TAKE_FOCUS): a second
SetForegroundWindow, SetActiveWindow or SetFocus on the window that is
already active changes nothing in X. So the program has no second focus
request to make. Each route goes through these steps and can meet the
race; the ones that lost keys in our runs (the window menu's Minimize and
Alt+Tab, the taskbar entry's X window activated) are measured here, not
tested; the activation test runs the frame's minimize and Alt+Tab, which
lost nothing so far. On a real
Windows taskbar none of this happens: the system restores the window and
activates it in one step, and its own input queue gives the keyboard to
the active window; no second party decides on the focus.

Usage: measure_windows_restores.py [PROJECT1.exe] [--runs N] [--desktops D]
(after cmake --build --preset windows; PROJECT1.exe defaults to the
build's)"""
import argparse
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "src/program/tests"))
from wine_restores import KEPT, ROUTES, restores_on_desktops  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("project1", nargs="?", default=os.path.join(ROOT, "build/windows/src/program/project1.exe"))
    parser.add_argument("--probe", default=os.path.join(ROOT, "build/windows/win32_probe.exe"))
    parser.add_argument("--runs", type=int, default=20, help="runs of each route (default 20)")
    parser.add_argument("--desktops", type=int, default=2, help="desktops per route, run at once (default 2)")
    arguments = parser.parse_args()
    if arguments.runs < arguments.desktops or arguments.runs % arguments.desktops:
        parser.error("--runs must be a multiple of --desktops")
    for path in (arguments.project1, arguments.probe):
        if not os.path.exists(path):
            parser.error(f"{path} does not exist (cmake --build --preset windows)")
    texts = restores_on_desktops(arguments.project1, arguments.probe, ROUTES, arguments.runs, arguments.desktops)
    for (away, back), route_texts in texts.items():
        lost = [text for text in route_texts if text != KEPT]
        print(f"minimized by the {away}, back by {back}: keys lost in {len(lost)} of {len(route_texts)} runs"
              + (f" (Edit1: {', '.join(repr(text) for text in lost)})" if lost else ""))


if __name__ == "__main__":
    main()
