"""What a user does with the keyboard, for the scenario drivers of the programs
on a virtual X desktop (harness.desktop, harness.wine): the scenarios' keys and
texts sent with xdotool, and non-ASCII text pasted through the clipboard."""
import time


def calculate_one_and_zero(desktop, window):
    """The window activated, 1 typed into A and 0 into B, the button pressed
    with Space, and its outputs drawn: the state the pictures of the window
    show (a Desktop or a WineDesktop). Returns that picture (PNG bytes)."""
    desktop.xdotool("windowactivate", "--sync", window)
    desktop.type("1")
    desktop.keys("Tab")
    desktop.type("0")
    desktop.keys("Tab")
    before = desktop.settled_picture(window, what="the window with 1 and 0 typed to paint")
    desktop.keys("space")
    return desktop.settled_picture(window, what="the outputs of 1 and 0 to be drawn", unlike=before)


# The scenarios' key names, as xdotool names them.
KEYS = {"Tab": "Tab", "Shift+Tab": "shift+Tab", "Enter": "Return", "Space": "space", "Escape": "Escape"}


class XdotoolInput:
    """Mixed into a driver that has `desktop` (a Desktop); `type_delay` is the
    pause between typed characters in milliseconds."""
    type_delay = 12

    def type(self, text):
        """Types ASCII text ("--": "-0.5" is no option of xdotool's); other text,
        which xdotool types unreliably through remapped keys, is pasted, with the
        same effect on an edit."""
        if not text.isascii():
            self.paste(text)
            return
        self.desktop.xdotool("type", "--delay", str(self.type_delay), "--", text)

    def paste(self, text):
        self.desktop.paste(text)

    def key(self, key):
        self.desktop.xdotool("key", KEYS[key])

    def press(self, key):
        self.desktop.xdotool("keydown", KEYS[key])
        # Held a moment, as a user holds it: what is tested is that the press
        # alone shows (a button drawn down) and that the release, not the
        # press, clicks.
        time.sleep(0.3)

    def release(self, key):
        self.desktop.xdotool("keyup", KEYS[key])
