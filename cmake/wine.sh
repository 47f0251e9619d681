#!/bin/sh
# Runs the Windows build's tests under Wine, in a prefix of their own.
#   wine.sh PREFIX start       creates the prefix once, starts a wineserver for it that stays
#                              while the tests run (and 60 s past the last Wine process) and
#                              boots the prefix's session
#   wine.sh PREFIX stop        ends that wineserver and every Wine process of the prefix
#   wine.sh PREFIX run EXE...  runs EXE with its arguments; the exit code is EXE's
# The server is started first because a wine that has to start one itself
# hands it its standard output, and whoever reads that (CTest) then waits for
# the server's linger time (3 s) at every test.
set -eu
export WINEPREFIX="$1"
command=$2
shift 2
export WINEDEBUG="${WINEDEBUG:--all}"      # quiet unless asked: no fixme lines in the tests' output
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer at prefix creation
unset DISPLAY WAYLAND_DISPLAY              # console tests: no windows on the developer's desktop

case $command in
start)
    mkdir -p "$WINEPREFIX"
    # Persistent with a delay rather than for ever, so that a run cut short
    # (or ctest -N, which runs no cleanup) leaves nothing behind for long.
    # With a server already running for the prefix this one gives up.
    wineserver -p60 </dev/null >/dev/null 2>&1 || true
    # Boots the prefix's session (creating the prefix the first time): Wine's
    # own processes (services.exe, winedevice.exe, ...) start here and keep
    # the standard error they are given for as long as the server runs, so
    # they must not get a test's.
    wine wineboot -i </dev/null >>"$WINEPREFIX.log" 2>&1
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
run)
    exec wine "$@"
    ;;
*)
    echo "wine.sh: unknown command $command" >&2
    exit 2
    ;;
esac
