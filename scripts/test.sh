#!/usr/bin/env bash
# Every test: the program's tests (GCC), the core's tests and fuzz target
# under AddressSanitizer and UndefinedBehaviorSanitizer (clang), the core's
# tests built for 64-bit ARM and run under qemu-user, and a scripted session
# of the program under LeakSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in default sanitize aarch64 leaks; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
echo "All tests passed."
