"""What the program's tests share, imported as a package (ctest and
scripts/harness-python put this folder's parent on PYTHONPATH):

    harness.program   the program's facts, read from unit1.json and the layer's texts.json
    harness.wait      wait_until: the one bounded wait for a state
    harness.closing   the desktops' and browsers' `with` blocks
    harness.session   a session bus of the test's own and the AT-SPI bus on it
    harness.picture   a screenshot's pixels and what is dark in them
    harness.error_box the error box as a screenshot shows it, for the tests of its fit
    harness.layout    the Windows window as the probe measures it, for its layout tests
    harness.desktop   Xvfb with openbox, driven with xdotool (X11)
    harness.keys      the scenarios' keys and texts sent with xdotool
    harness.wine      the same desktop with a Wine prefix of its own
    harness.restores  the ways a minimized Windows program comes back
    harness.browser   a site served on 127.0.0.1 and headless Chromium
    harness.firefox   Firefox ESR over WebDriver BiDi
    harness.orca      a desktop session with the real Orca, and what it says to keys
    harness.identity  the publisher's identity (packaging/identity) and the copyright line
    harness.release   the project's version, and lintian's and hardening-check's verdicts
"""
