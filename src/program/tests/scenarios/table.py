"""The end-to-end scenarios of the program, as data: what a user does and what
the user then sees, the same for every back end (the Linux program, the
Windows program, the page). A driver per back end (scenarios/runner.py says
what a driver offers) carries each scenario out on its back end.

A scenario: a name, which program it starts ("program", or
"startup_failure": the build whose window description fails to load) and
its steps, in order. A step is a list whose first item says what it is:

  ["type", TEXT]          types TEXT into the control that has the focus
  ["paste", TEXT]         pastes TEXT there (from the clipboard)
  ["key", KEY]            presses and releases KEY: "Tab", "Shift+Tab",
                          "Enter", "Space", "Escape"
  ["press", KEY]          only presses KEY; ["release", KEY] releases it
  ["click", CONTROL]      a click of the left mouse button on the control,
                          near its right-hand edge (past a short text)
  ["answer", HOW]         answers the error box: "ok" or "cancel" (a click
                          on that button), "enter" or "escape" (that key),
                          "close" (the box's close button)
  ["close_window"]        closes the main window by its close button
  ["remember_look"]       remembers how the main window looks now, to the pixel
  ["expect", ASPECTS]     checks what is seen now; ASPECTS is a dict of:
     "title": the main window's caption
     "layout": true: the thirteen controls stand at the places and with
               the sizes of harness.program's CONTROLS, within the
               back end's tolerance
     "texts": {CONTROL: TEXT}: the edits' texts and the labels' captions
     "focus": the control that has the keyboard focus
     "box": null when no error box is open; else a dict of "caption"
            (PROGRAM_TITLE: the effective title of the program started),
            "text" (exact) or "starts" and "ends", and "fits" (true: the
            box and its buttons lie within the screen or the viewport)
     "exit": the program has ended, with this exit code
     "running": true: the program still runs
     "same_look": true: the main window looks as it did at the last
               "remember_look", to the pixel

A TEXT is a string, or {"repeat": STRING, "count": N} for STRING N times.
Box texts are written as the program builds them, with a carriage return
(\r) where a line ends.
"""

from harness.program import CAPTIONS, EDITS, LABELS, OUTPUT_DESCRIPTIONS, TAIL, TITLE, rejected

PROGRAM_TITLE = {"effective_title": True}  # stands for the started program's effective title
MEGABYTE = {"repeat": "x", "count": 10 ** 6}

# The controls stand at the places the window description stores
# (harness.program's CONTROLS). Labels and edits size themselves to the
# font in use, so a back end's tolerance says how far their sizes may
# differ.
AUTO_SIZED = EDITS + LABELS

# What the window shows at the start: empty edits, every caption as stored.
FIRST_LOOK = {**{name: "" for name in EDITS}, **CAPTIONS}
# The outputs' captions before the first calculation.
PLACEHOLDERS = {name: CAPTIONS[name] for name in OUTPUT_DESCRIPTIONS}


def outputs(carry, or_, not_carry, sum_):
    """The four output captions: carry (Label3), OR (Label4), NOT of the carry (Label6), sum (Label8)."""
    return {"Label3": str(carry), "Label4": str(or_), "Label6": str(not_carry), "Label8": str(sum_)}


def calculation(a, b):
    """From the focus on Edit1, whose text is selected: A, Tab, B, Tab to the button, Space."""
    return [["type", a], ["key", "Tab"], ["type", b], ["key", "Tab"], ["key", "Space"]]


AGAIN = ["key", "Tab"]  # from the button back to Edit1, which selects its text

# A, B and the outputs they give.
INPUTS = [
    ("0", "0", outputs(False, False, True, False)),
    ("0", "1", outputs(False, True, True, True)),
    ("1", "0", outputs(False, True, True, True)),
    ("1", "1", outputs(True, True, False, False)),
]
WORDS_AND_NUMBERS = [
    ("TRUE", "true", outputs(True, True, False, False)),
    ("tRuE", "1e-324", outputs(False, True, True, True)),   # 1e-324 rounds to zero: false
    ("-0.5", "FALSE", outputs(False, True, True, True)),
    ("false", "2.5e-3", outputs(False, True, True, True)),
    ("1e-300", "0.0", outputs(False, True, True, True)),
    (" 1", "0e5000", outputs(False, True, True, True)),      # a leading blank; zero with any exponent
    ("1e-9862", "+0", outputs(False, False, True, False)),
]
# Texts that are not truth values, and the box each gives.
REJECTED = [
    ("2e308", "Floating point overflow." + TAIL),
    ("0e9863", "Floating point overflow." + TAIL),
    ("abc", rejected("abc")),
    ("истина", rejected("истина")),
    ("<img src=x onerror=alert(1)>%s%n&amp;", rejected("<img src=x onerror=alert(1)>%s%n&amp;")),
]


def _steps_for_inputs(cases):
    steps = []
    for a, b, shown in cases:
        steps += calculation(a, b)
        steps.append(["expect", {"texts": {"Edit1": a, "Edit2": b, **shown}, "focus": "Button1", "box": None}])
        steps.append(AGAIN)
    return steps


def _steps_for_rejected():
    steps = []
    for text, box in REJECTED:
        steps += [["type", text], ["key", "Tab"], ["key", "Tab"], ["key", "Space"],
                  ["expect", {"box": {"caption": PROGRAM_TITLE, "text": box}}],
                  ["answer", "enter"],
                  ["expect", {"box": None, "focus": "Button1", "texts": {"Edit1": text, **PLACEHOLDERS}}],
                  AGAIN]
    return steps


SCENARIOS = [
    {"name": "first_look", "start": "program", "steps": [
        ["expect", {"title": TITLE, "layout": True, "texts": FIRST_LOOK, "focus": "Edit1", "box": None,
                    "running": True}],
    ]},
    {"name": "the_four_input_combinations", "start": "program", "steps": _steps_for_inputs(INPUTS)},
    {"name": "words_and_numbers", "start": "program", "steps": _steps_for_inputs(WORDS_AND_NUMBERS)},
    {"name": "rejected_texts_give_the_box_and_change_nothing", "start": "program", "steps": _steps_for_rejected()},
    {"name": "tab_and_shift_tab_cycle_and_select_what_the_keyboard_enters", "start": "program", "steps": [
        ["key", "Tab"], ["expect", {"focus": "Edit2"}],
        ["key", "Tab"], ["expect", {"focus": "Button1"}],
        ["key", "Tab"], ["expect", {"focus": "Edit1"}],
        ["key", "Shift+Tab"], ["expect", {"focus": "Button1"}],
        ["key", "Shift+Tab"], ["expect", {"focus": "Edit2"}],
        ["key", "Shift+Tab"], ["expect", {"focus": "Edit1"}],
        # Entered by keyboard, an edit's whole text is selected: typing replaces it.
        ["type", "abc"], ["key", "Tab"], ["type", "xyz"], ["key", "Tab"], ["key", "Tab"],
        ["type", "1"], ["key", "Tab"], ["type", "0"],
        ["expect", {"texts": {"Edit1": "1", "Edit2": "0"}, "focus": "Edit2"}],
        # Entered by a click, it is not: the caret goes where the click was, past the end.
        ["key", "Tab"], ["click", "Edit2"], ["type", "7"],
        ["expect", {"texts": {"Edit1": "1", "Edit2": "07"}, "focus": "Edit2"}],
        ["click", "Edit1"], ["type", "5"],
        ["expect", {"texts": {"Edit1": "15", "Edit2": "07"}, "focus": "Edit1", "running": True}],
    ]},
    {"name": "enter_in_an_edit_and_escape_do_nothing", "start": "program", "steps": [
        ["type", "1"], ["key", "Tab"], ["type", "0"],
        ["key", "Enter"],
        ["expect", {"texts": {"Edit1": "1", "Edit2": "0", **PLACEHOLDERS}, "focus": "Edit2", "box": None}],
        ["key", "Escape"],
        ["expect", {"texts": {"Edit1": "1", "Edit2": "0", **PLACEHOLDERS}, "focus": "Edit2", "box": None}],
        ["key", "Tab"], ["key", "Escape"],
        ["expect", {"texts": PLACEHOLDERS, "focus": "Button1", "box": None, "running": True}],
    ]},
    {"name": "enter_and_space_on_the_button_calculate_once_on_release", "start": "program", "steps": [
        ["type", "1"], ["key", "Tab"], ["type", "0"], ["key", "Tab"],
        ["press", "Enter"], ["expect", {"texts": PLACEHOLDERS}],
        ["release", "Enter"], ["expect", {"texts": outputs(False, True, True, True)}],
        ["key", "Tab"], ["type", "1"], ["key", "Tab"], ["type", "1"], ["key", "Tab"],
        ["press", "Space"], ["expect", {"texts": outputs(False, True, True, True)}],
        ["release", "Space"], ["expect", {"texts": outputs(True, True, False, False), "focus": "Button1"}],
        # Once: a rejected text gives one box, and after OK no second one comes.
        ["key", "Tab"], ["type", "no"], ["key", "Tab"], ["key", "Tab"],
        ["key", "Enter"], ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("no")}}],
        ["answer", "ok"], ["expect", {"box": None, "focus": "Button1"}],
        ["key", "Space"], ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("no")}}],
        ["answer", "ok"], ["expect", {"box": None, "focus": "Button1", "running": True}],
    ]},
    {"name": "the_box_answered_with_ok_changes_nothing_and_comes_again", "start": "program", "steps": [
        *calculation("1", "1"),
        ["key", "Tab"], ["type", "abc"], ["key", "Tab"], ["key", "Tab"], ["key", "Space"],
        ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("abc"), "fits": True}}],
        # The window below the box takes no click while it is open.
        ["click", "Button1"],
        ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("abc")}}],
        ["answer", "ok"],
        ["expect", {"box": None, "focus": "Button1",
                    "texts": {**FIRST_LOOK, "Edit1": "abc", "Edit2": "1", **outputs(True, True, False, False)}}],
        ["click", "Button1"],
        ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("abc")}}],
        ["answer", "ok"],
        ["expect", {"box": None, "running": True}],
        ["close_window"],
        ["expect", {"exit": 0}],
    ]},
    {"name": "the_window_looks_as_before_to_the_pixel_once_the_box_is_answered", "start": "program", "steps": [
        *calculation("1", "1"),
        AGAIN, ["type", "abc"], ["key", "Tab"], ["key", "Tab"], ["remember_look"], ["key", "Space"],
        ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("abc")}}],
        ["answer", "enter"],
        ["expect", {"box": None, "focus": "Button1", "same_look": True, "running": True}],
    ]},
    *[{"name": f"the_box_answered_by_{how}_ends_with_0", "start": "program", "steps": [
        ["key", "Tab"], ["key", "Tab"], ["key", "Space"],  # Edit1 is empty: not a truth value
        ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("")}}],
        ["answer", how],
        ["expect", {"exit": 0}],
    ]} for how in ("cancel", "escape", "close")],
    {"name": "closing_the_window_ends_with_0", "start": "program", "steps": [
        ["type", "1"], ["close_window"], ["expect", {"exit": 0}],
    ]},
    {"name": "a_pasted_megabyte_gives_a_box_that_fits_with_the_exact_text", "start": "program", "steps": [
        ["paste", MEGABYTE], ["key", "Tab"], ["key", "Tab"], ["key", "Space"],
        ["expect", {"box": {"caption": PROGRAM_TITLE, "text": '"' + "x" * 10 ** 6 + '" is not a valid boolean.' + TAIL,
                            "fits": True}}],
        ["answer", "ok"],
        ["expect", {"box": None, "focus": "Button1", "texts": {"Edit1": MEGABYTE, **PLACEHOLDERS}}],
        AGAIN, *calculation("1", "0"),
        ["expect", {"texts": outputs(False, True, True, True), "running": True}],
    ]},
    {"name": "a_startup_failure_ends_with_217_after_ok", "start": "startup_failure", "steps": [
        ["expect", {"box": {"caption": PROGRAM_TITLE, "starts": "TFORM1: ", "ends": "." + TAIL, "fits": True},
                    "title": None}],
        ["answer", "ok"],
        ["expect", {"exit": 217}],
    ]},
    {"name": "a_startup_failure_ends_with_0_after_cancel", "start": "startup_failure", "steps": [
        ["expect", {"box": {"caption": PROGRAM_TITLE, "starts": "TFORM1: ", "ends": "." + TAIL}}],
        ["answer", "escape"],
        ["expect", {"exit": 0}],
    ]},
]


# What the tests of the installed packages (the Debian package's program,
# the Windows installer's) run of the program: 1 and 0, then a text that is
# not a truth value, whose box bears the effective title and changes nothing.
ONE_AND_ZERO = outputs(False, True, True, True)
INSTALLED = {"name": "one_and_zero", "start": "program", "steps": calculation("1", "0") + [
    ["expect", {"texts": {"Edit1": "1", "Edit2": "0", **ONE_AND_ZERO}, "focus": "Button1", "box": None}],
    AGAIN,
    ["type", "abc"], ["key", "Tab"], ["key", "Tab"], ["key", "Space"],
    ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("abc")}}],
    ["answer", "enter"],
    ["expect", {"box": None, "focus": "Button1", "texts": {"Edit1": "abc", **ONE_AND_ZERO}}],
]}
