"""What the tests know of the program under test, read from where the program
itself has it: the window description (src/program/unit1.json: the title,
the controls' names, stored places and captions, what a screen reader is
told of them) and the layer's text catalogue (src/toolkit/texts.json: the
error box's fixed lines, its buttons, the error icon's name). Nothing of
either is written again here; what is written here (the effective title,
the Windows program's window classes) is the program's and its build's.
Every test, driver and scenario takes them from here."""
import json
import os

# The repository's root folder, four up from here (src/program/tests/harness).
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", ".."))
UNIT1_JSON = os.path.join(ROOT, "src", "program", "unit1.json")
TEXTS_JSON = os.path.join(ROOT, "src", "toolkit", "texts.json")

with open(UNIT1_JSON, encoding="utf-8") as _file:
    FORM = json.load(_file)
with open(TEXTS_JSON, encoding="utf-8") as _file:
    TEXTS = json.load(_file)

# The controls' stored properties by name, in the description's order, which
# is the order in which they are created (the form's child windows, the
# frame's accessible children).
PROPERTIES = {control["name"]: control["properties"] for control in FORM["controls"]}
CLASSES = {control["name"]: control["class"] for control in FORM["controls"]}

# The main window's title, and the same as a whole-title pattern of xdotool's
# `search --name`.
TITLE = FORM["properties"]["Caption"]
MAIN_TITLE = "^" + TITLE + "$"
# The form's client area and its place on the screen as stored: (left, top, width, height).
CLIENT = tuple(FORM["properties"][key] for key in ("Left", "Top", "ClientWidth", "ClientHeight"))
# The shipped program's effective title: its file name without the extension.
# It is the error box's caption, on the page too (the program's module name).
EFFECTIVE_TITLE = "project1"
BOX_TITLE = "^" + EFFECTIVE_TITLE + "$"

# The controls' places in the client area: (left, top, width, height).
CONTROLS = {name: tuple(p[key] for key in ("Left", "Top", "Width", "Height")) for name, p in PROPERTIES.items()}
EDITS = tuple(name for name, kind in CLASSES.items() if kind == "TEdit")
LABELS = tuple(name for name, kind in CLASSES.items() if kind == "TLabel")
BUTTON_CAPTION = PROPERTIES["Button1"]["Caption"]
# The captions as stored (with their trailing blanks); the outputs' are their placeholders.
CAPTIONS = {name: p["Caption"] for name, p in PROPERTIES.items() if "Caption" in p}
# The four outputs, in the order of the description, with their descriptions
# (each names the gate whose output it is).
OUTPUT_DESCRIPTIONS = {name: p["AccessibleDescription"] for name, p in PROPERTIES.items()
                       if "AccessibleDescription" in p}
# The gates' captions and the two headings (every label but the outputs), as
# a screen reader hears them: without their trailing blanks.
SPOKEN_CAPTIONS = {name: CAPTIONS[name].rstrip(" ") for name in LABELS if name not in OUTPUT_DESCRIPTIONS}
# The label that labels each output (its gate, LabelledBy) and the output's accessible name.
LABELLED_BY = {name: PROPERTIES[name]["LabelledBy"] for name in OUTPUT_DESCRIPTIONS}
ACCESSIBLE_NAMES = {name: p["AccessibleName"] for name, p in PROPERTIES.items() if "AccessibleName" in p}

# The error box: the two fixed lines below every message, and the tail the
# program puts after the message, with a carriage return where a line ends.
OK_LINE = TEXTS["error_box_ok_line"]
CANCEL_LINE = TEXTS["error_box_cancel_line"]
TAIL = "\r\r" + OK_LINE + "\r" + CANCEL_LINE
ERROR_ICON_NAME = TEXTS["error_icon_name"]
PROGRAM_ENDED = TEXTS["program_ended"]


def rejected(text):
    """The whole text of the box for a typed text that is not a truth value."""
    return '"' + text + '" is not a valid boolean.' + TAIL


# The Windows program's window classes: the form, the hidden application
# window (which carries the taskbar entry), the dialog class of both the
# system's and the own error box, and the own box's view of a long text.
FORM_CLASS = "HalfAdder.Form"
APPLICATION_CLASS = "HalfAdder.Application"
BOX_CLASS = "#32770"
TEXT_VIEW_CLASS = "HalfAdder.TextView"
