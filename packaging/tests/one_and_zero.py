"""The scenario that the tests of the installed packages run: 1 and 0,
then a text that is not a truth value, whose box bears the effective title
and changes nothing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "src", "program", "tests"))
from program_constants import rejected  # noqa: E402
from scenarios import AGAIN, PROGRAM_TITLE, calculation, outputs  # noqa: E402

ONE_AND_ZERO = outputs(False, True, True, True)
SCENARIO = {"name": "one_and_zero", "start": "program", "steps": calculation("1", "0") + [
    ["expect", {"texts": {"Edit1": "1", "Edit2": "0", **ONE_AND_ZERO}, "focus": "Button1", "box": None}],
    AGAIN,
    ["type", "abc"], ["key", "Tab"], ["key", "Tab"], ["key", "Space"],
    ["expect", {"box": {"caption": PROGRAM_TITLE, "text": rejected("abc")}}],
    ["answer", "enter"],
    ["expect", {"box": None, "focus": "Button1", "texts": {"Edit1": "abc", **ONE_AND_ZERO}}],
]}
