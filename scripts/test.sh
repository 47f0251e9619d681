#!/usr/bin/env bash
# Every test: the program's tests (GCC), the core's tests and fuzz target
# under AddressSanitizer and UndefinedBehaviorSanitizer (clang), the core's
# tests built for 64-bit ARM and run under qemu-user, a scripted session of
# the program under LeakSanitizer, and the core's tests built for 64-bit
# Windows and run under Wine, with the Wine harness and probe; and the
# page: the core's tests in WebAssembly under node and the page in headless
# Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in default sanitize aarch64 leaks windows web; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
echo "All tests passed."
