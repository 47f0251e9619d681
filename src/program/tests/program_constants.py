"""What the tests know of the program under test, written once: the titles
of its windows, the controls of its window description (names, stored
places, captions, what a screen reader is told of them), the fixed lines of
its error box and the window classes of the Windows program. Every test,
driver and scenario takes them from here."""

# The main window's title, and the same as a whole-title pattern of xdotool's
# `search --name`.
TITLE = "Полусумматор"
MAIN_TITLE = "^" + TITLE + "$"
# The shipped program's effective title: its file name without the extension.
# It is the error box's caption, on the page too (the program's module name).
EFFECTIVE_TITLE = "project1"
BOX_TITLE = "^" + EFFECTIVE_TITLE + "$"

# The controls as the window description (unit1.json) stores them, in its
# order, which is the order in which they are created (the form's child
# windows, the frame's accessible children): (left, top, width, height) in
# the client area.
CONTROLS = {
    "Edit1": (31, 27, 41, 21), "Edit2": (31, 71, 42, 21),
    "Label1": (85, 14, 38, 14), "Label2": (85, 72, 37, 14), "Label3": (133, 22, 32, 14),
    "Label4": (133, 72, 32, 14), "Label5": (186, 42, 32, 14), "Label6": (240, 41, 32, 14),
    "Label7": (293, 64, 32, 14), "Label8": (344, 64, 32, 14), "Button1": (76, 117, 164, 36),
    "Label9": (130, 0, 42, 14), "Label10": (343, 40, 30, 14),
}
EDITS = ("Edit1", "Edit2")
BUTTON_CAPTION = "Сумма и перенос"
# The gates' captions and the two headings, as a screen reader hears them:
# without their trailing blanks.
SPOKEN_CAPTIONS = {"Label1": "И", "Label2": "ИЛИ", "Label5": "НЕ", "Label7": "И", "Label9": "перенос",
                   "Label10": "сумма"}
# The four outputs, in the order of the description, with their descriptions
# (each names the gate whose output it is).
OUTPUT_DESCRIPTIONS = {"Label3": "Выход первого элемента И: перенос", "Label4": "Выход элемента ИЛИ",
                       "Label6": "Выход элемента НЕ", "Label8": "Выход второго элемента И: сумма"}

# The error box: the two fixed lines below every message, and the tail the
# program puts after the message, with a carriage return where a line ends.
OK_LINE = "Press OK to ignore and risk data corruption."
CANCEL_LINE = "Press Cancel to kill the program."
TAIL = "\r\r" + OK_LINE + "\r" + CANCEL_LINE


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
