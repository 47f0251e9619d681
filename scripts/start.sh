#!/usr/bin/env bash
# Builds the program. Its window comes with the next step of the project;
# until then this builds the core and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
echo "Built the half-adder core; the program's window is not there yet, so there is nothing to start."
