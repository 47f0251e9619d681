#!/usr/bin/env bash
# Builds the Windows executable with MinGW-w64: build/windows/src/program/project1.exe,
# linked statically (it needs no DLL beside it). Run it on Windows, or here with wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target project1
echo "Built build/windows/src/program/project1.exe"
