#!/usr/bin/env bash
# Builds the Windows executable with MinGW-w64: build/windows/src/program/project1.exe,
# linked statically (it needs no DLL beside it) and stripped; its debug information is
# kept beside it in project1.exe.debug, which gdb finds by itself. Run it on Windows,
# or here with wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target project1
executable=build/windows/src/program/project1.exe
echo "Built $executable ($(stat -c %s "$executable") bytes; debug information in $executable.debug)"
