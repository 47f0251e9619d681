#!/usr/bin/env bash
# Every test: the program's tests (GCC), the core's tests and fuzz target
# under AddressSanitizer and UndefinedBehaviorSanitizer (clang), the core's
# tests built for 64-bit ARM and run under qemu-user, a scripted session of
# the program under LeakSanitizer, and the core's tests built for 64-bit
# Windows and run under Wine, with the Wine harness and probe; and the
# page: the core's tests in WebAssembly under node and the page in headless
# Chromium; and the release's deliverables: lintian, hardening-check,
# AppStream and the desktop entry, the Debian source package built offline
# with its autopkgtest, the installer under Wine, and their reproducibility.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# A preset's tests run side by side: each test that shows windows has an X
# display of its own (Xvfb -displayfd), with its own session and AT-SPI bus
# where it reads the program as a screen reader does; each Wine test on a
# desktop has a prefix and a wineserver of its own; each page test a free
# port and a browser profile of its own. What must not share is marked in
# the tests' registration (RESOURCE_LOCK, PROCESSORS). One job a processor,
# at most 8; HALF_ADDER_TEST_JOBS sets another number (1: one at a time).
jobs=${HALF_ADDER_TEST_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
# Each stage's start, with the seconds since the command began: where the
# time goes on a small machine.
stage() { echo "== $1 (at ${SECONDS} s)"; }

# The sanitize preset's tests are mostly the fuzzer's minute on one
# processor: they run in the background while the presets after it build
# and test, with their output in build/sanitize/ctest.log, shown at the end.
# They run niced, so that on a machine of two cores they take the time the
# desktop tests leave and never the time those count on (the fuzzer's
# minute is a minute of the clock; it makes fewer runs then).
background=
trap '[ -z "$background" ] || kill "$background" 2>/dev/null || true' EXIT
for preset in default sanitize aarch64 leaks windows web; do
    stage "$preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    if [ "$preset" = sanitize ]; then
        nice -n 10 ctest --preset sanitize --parallel "$jobs" >build/sanitize/ctest.log 2>&1 &
        background=$!
        echo "(its tests run in the background: build/sanitize/ctest.log)"
        continue
    fi
    ctest --preset "$preset" --parallel "$jobs"
done
stage "sanitize (the tests run in the background)"
status=0
wait "$background" || status=$?
background=
cat build/sanitize/ctest.log
[ "$status" -eq 0 ] || exit "$status"

# The deliverables, made by the release command from the builds above and
# checked as a distribution checks them (with the tests' harness, as ctest
# has it: scripts/harness-python); then built again from a copy of the
# sources elsewhere, which must give the same bytes.
stage release
bash scripts/release.sh --reuse --dist build/dist
scripts/harness-python packaging/tests/release_test.py build/dist
# The Debian source package built offline as a distribution builds it, with
# lintian and its autopkgtest (which installs and purges the packages here).
scripts/harness-python packaging/tests/debian_package_test.py build/dist
# The installer under Wine: installed, run, upgraded and removed silently.
scripts/harness-python packaging/tests/msi_test.py build/dist build/windows/win32_probe.exe
bash packaging/tests/reproducibility_test.sh build/dist default windows web
echo "All tests passed (in ${SECONDS} s)."
