#!/usr/bin/env bash
# Starts the program under a virtual display with a window manager, fills in
# a calculation and takes a screenshot of the window: docs/screenshot.png in
# the default light scheme, or with --dark docs/screenshot-dark.png in the
# Adwaita-Dark style and its palette, or with --windows
# docs/screenshot-windows.png of the Windows program under Wine.
#
#     scripts/screenshot.sh [--dark | --windows] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=docs/screenshot.png
if [ "${1:-}" = --windows ]; then
    output=${2:-docs/screenshot-windows.png}
    scripts/setup.sh
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target project1 >/dev/null
    exec scripts/harness-python scripts/screenshot_windows.py build/windows/src/program/project1.exe "$output"
fi
if [ "${1:-}" = --dark ]; then
    export QT_STYLE_OVERRIDE=Adwaita-Dark
    output=docs/screenshot-dark.png
    shift
fi
output=${1:-$output}
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target project1 >/dev/null
mkdir -p "$(dirname "$output")"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $program $wm $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
build/default/src/program/project1 >/dev/null 2>&1 &
program=$!
window=$(xdotool search --sync --name "Полусумматор" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.3
xdotool type --delay 50 "1"
xdotool key Tab
xdotool type --delay 50 "0"
xdotool key Tab space
sleep 0.5
import -window "$window" -frame "$output" 2>/dev/null || import -window "$window" "$output"
echo "Wrote $output"
