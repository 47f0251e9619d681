#!/usr/bin/env bash
# Every test: the program's tests (GCC), the core's tests and fuzz target
# under AddressSanitizer and UndefinedBehaviorSanitizer (clang), the core's
# tests built for 64-bit ARM and run under qemu-user, a scripted session of
# the program under LeakSanitizer, and the core's tests built for 64-bit
# Windows and run under Wine, with the Wine harness and probe; and the
# page: the core's tests in WebAssembly under node and the page in headless
# Chromium; and the release's deliverables: lintian, hardening-check,
# AppStream and the desktop entry, and their reproducibility.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in default sanitize aarch64 leaks windows web; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

# The deliverables, made by the release command from the builds above and
# checked as a distribution checks them; then built again from a copy of
# the sources elsewhere, which must give the same bytes.
echo "== release"
bash scripts/release.sh --reuse --dist build/dist
python3 packaging/tests/release_test.py build/dist
bash packaging/tests/reproducibility_test.sh build/dist default windows web
echo "All tests passed."
