#!/usr/bin/env python3
"""How often keys are lost after the window manager restores project1.exe
under Wine 8 on Xvfb with openbox: for each route (how the window went
away, how it came back), N runs of "12" typed, minimize, restore, "7"
typed 2 s later and "8" 2 s after that, on desktops of their own, all at
once; prints the runs that lost keys per route, with Edit1's texts.
--held-back runs every desktop's openbox at the lowest priority on one
processor beside a busy loop, so that it is slower than Wine at every step.

What a restore goes through (as traced with Wine's and openbox's logs,
WINEDEBUG=+x11drv,+event,+win and openbox --debug --debug-focus):
1. openbox un-iconifies the application window's X window (it carries the
   taskbar entry and has no size) with the windows it owns, and then sends
   it WM_TAKE_FOCUS.
2. Wine reads the new WM_STATE and sends the application window
   SC_RESTORE; the program's WM_SIZE restores the main window and hands
   the activation over to it at once.
3. Wine then answers WM_TAKE_FOCUS with XSetInputFocus on the main
   window, some 14 ms after step 2. The X server gives the focus only to a
   window on the screen.
The main window is minimized with the application window (not hidden), so
openbox keeps it as an iconified window of the application window's and
maps it in step 1, before it sends WM_TAKE_FOCUS: the focus cannot come
too early. A main window hidden at the minimize had to be shown in step 2,
by a map request that openbox handled in its own time; when it had not yet
mapped the window in step 3, the X server refused the focus, openbox did
not focus the window itself once mapped (it has no taskbar entry of its
own), and the keys typed next were lost: in about 1 run of 100 normally,
in every run with openbox held back. (Wine 8 asks the X server for the
focus of a window the window manager frames only when the window manager
offers it: a second SetForegroundWindow, SetActiveWindow or SetFocus on
the window that is already active changes nothing in X.) On a real
Windows taskbar none of this happens: the system restores the window and
activates it in one step.

Usage: scripts/harness-python scripts/measure_windows_restores.py [PROJECT1.exe] [--runs N] [--desktops D] [--held-back]
(after cmake --build --preset windows; PROJECT1.exe defaults to the
build's)"""
import argparse
import os

from harness.restores import KEPT, ROUTES, restores_on_desktops

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("project1", nargs="?", default=os.path.join(ROOT, "build/windows/src/program/project1.exe"))
    parser.add_argument("--probe", default=os.path.join(ROOT, "build/windows/win32_probe.exe"))
    parser.add_argument("--runs", type=int, default=20, help="runs of each route (default 20)")
    parser.add_argument("--desktops", type=int, default=2, help="desktops per route, run at once (default 2)")
    parser.add_argument("--held-back", action="store_true", help="openbox at the lowest priority beside a busy loop")
    arguments = parser.parse_args()
    if arguments.runs < arguments.desktops or arguments.runs % arguments.desktops:
        parser.error("--runs must be a multiple of --desktops")
    for path in (arguments.project1, arguments.probe):
        if not os.path.exists(path):
            parser.error(f"{path} does not exist (cmake --build --preset windows)")
    texts = restores_on_desktops(arguments.project1, arguments.probe, ROUTES, arguments.runs, arguments.desktops,
                                 held_back=arguments.held_back)
    for (away, back), route_texts in texts.items():
        lost = [text for text in route_texts if text != KEPT]
        print(f"minimized by the {away}, back by {back}: keys lost in {len(lost)} of {len(route_texts)} runs"
              + (f" (Edit1: {', '.join(repr(text) for text in lost)})" if lost else ""))


if __name__ == "__main__":
    main()
