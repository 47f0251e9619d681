"""What a user does with the keyboard, for the scenario drivers of the programs
on a virtual X desktop (desktop.py, wine_desktop.py): the scenarios' keys and
texts sent with xdotool, and non-ASCII text pasted through the clipboard."""
import time

def calculate_one_and_zero(desktop, window):
    """The window activated, 1 typed into A and 0 into B, the button pressed
    with Space, and a moment for the outputs to be drawn: the state the
    pictures of the window show (a Desktop or a WineDesktop)."""
    desktop.xdotool("windowactivate", "--sync", window)
    desktop.type("1")
    desktop.keys("Tab")
    desktop.type("0")
    desktop.keys("Tab", "space")
    time.sleep(0.5)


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
        time.sleep(0.3)  # long enough for a click on the press to show

    def release(self, key):
        self.desktop.xdotool("keyup", KEYS[key])
