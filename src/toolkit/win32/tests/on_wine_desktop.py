#!/usr/bin/env python3
"""Runs a Win32 test executable that makes windows on a Wine desktop of its
own (harness/wine.py: Xvfb with openbox and a fresh prefix), as the console
tests cannot: their Wine has no display. Passes its output on, and exits
with its exit code. With --locale NAME (ru_RU.UTF-8, say) the program runs
in that locale, compiled for it where the machine lacks it, so that the
system's own texts are in its language.
Usage: on_wine_desktop.py [--locale NAME] EXE [ARGUMENT ...]"""
import sys
import tempfile

from harness.wine import WineDesktop


def main():
    arguments = sys.argv[1:]
    locale = None
    if arguments[:1] == ["--locale"] and len(arguments) >= 2:
        locale, arguments = arguments[1], arguments[2:]
    if not arguments:
        sys.exit(__doc__)
    with WineDesktop() as desktop:
        if locale:
            from harness.orca import compile_locale  # the machine's locales, or one compiled for the run
            desktop.env.update(compile_locale(locale, tempfile.mkdtemp(prefix="locale-")))
            desktop.env.update(LANG=locale, LC_ALL=locale)
        code, output = desktop.wine(*arguments, timeout=120)
    sys.stdout.write(output)
    sys.exit(code)


if __name__ == "__main__":
    main()
