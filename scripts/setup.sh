#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, where they
# are missing: apt-get, through sudo when not run as root.
set -euo pipefail

packages=(
    # building
    cmake ninja-build g++ pkg-config
    # the window: Qt 6 Widgets, the description reader, a font with Cyrillic glyphs
    qt6-base-dev nlohmann-json3-dev fonts-dejavu-core
    # the Adwaita styles, light, dark and high contrast: the window's tests and screenshots in those schemes
    adwaita-qt6
    # the tests and benchmarks
    libgtest-dev googletest libbenchmark-dev
    # sanitizers and the fuzz target
    clang libclang-rt-14-dev
    # the core's tests on 64-bit ARM
    g++-aarch64-linux-gnu qemu-user
    # the program under a virtual display: screenshots and end-to-end tests
    python3 xvfb xauth openbox xdotool xclip imagemagick x11-utils
    # what a screen reader learns: a session bus, the AT-SPI bus and its Python client
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    # the Windows resources, checked with MinGW's windres and icoutils; the .deb
    binutils-mingw-w64-x86-64 icoutils dpkg-dev file
    # the Windows build (MinGW-w64, posix threads) and its tests under Wine, with
    # Wine's fonts for the prefix; the X client of measure_windows.py
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine python3-xlib
    # the page: Emscripten (with node) for WebAssembly, and its tests in
    # headless Chromium through chromedriver and Debian's selenium
    emscripten nodejs chromium chromium-driver python3-selenium
    # the release (scripts/release.sh: the commit's time from git) and its
    # checks: lintian, hardening-check (devscripts), the AppStream metadata,
    # the desktop entry, the manual page
    git lintian devscripts appstream desktop-file-utils man-db
    # the Debian source package: its build (debhelper; its Build-Depends are
    # in debian/control), its autopkgtest, and gdb finding the debug package
    debhelper autopkgtest gdb
    # the installer for school IT: wixl builds it, msitools' msibuild sets what
    # wixl cannot and msiinfo reads its tables; faketime gives wixl the sources' time
    wixl msitools faketime
    # the page in WebKitGTK: WebKitWebDriver, and MiniBrowser (in libwebkit2gtk-4.1-0)
    webkit2gtk-driver libwebkit2gtk-4.1-0
    # the page in Firefox ESR, driven over WebDriver BiDi through a WebSocket client
    firefox-esr python3-websocket
    # what a blind student hears: the real screen reader with its speech, and
    # localedef's sources for the Russian locale of the Orca test
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
    # the site served as docs/hosting.md says (gzip_static), by the test's own nginx
    nginx
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
