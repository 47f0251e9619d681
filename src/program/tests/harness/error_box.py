"""The error box as a screenshot shows it, for the tests of its fit on a
screen (the desktop's and the Windows program's): the texts typed, the box's
frame and client area, its button row and whether the two fixed lines below
the message each stand on one line."""
import sys

WORDS = "Wrap me at the blanks. "


def typed_text(length, blanks):
    if not blanks and length == 256:
        return "0" * 256  # the longest number plus one: rejected, and quoted whole
    if not blanks:
        return "W" * length
    return (WORDS * (length // len(WORDS) + 1))[:length]


# (length, with blanks); the empty text once.
CASES = [(0, False)] + [(length, blanks) for length in (1, 170, 256, 1999, 2001, 10 ** 6) for blanks in (False, True)]


class Region:
    """A rectangle of the screenshot, clipped to the screen."""

    def __init__(self, picture, left, top, right, bottom):
        self.picture = picture
        self.left, self.top = max(0, left), max(0, top)
        self.right, self.bottom = min(picture.width, right), min(picture.height, bottom)

    def bands(self):
        """Runs of rows with ink, as (first, last) screen rows. A row of one colour has none: a margin,
        an empty line, a frame's edge."""
        runs = []
        for y in range(self.top, self.bottom):
            row = self.picture.row(y, self.left, self.right)
            if row == row[:3] * (self.right - self.left):
                continue
            if runs and runs[-1][1] == y - 1:
                runs[-1][1] = y
            else:
                runs.append([y, y])
        return [tuple(run) for run in runs]

    def columns(self, top, bottom, background):
        """Runs of columns with a colour other than background between the rows top and bottom, as
        (first, last) screen columns."""
        runs = []
        for x in range(self.left, self.right):
            if all(self.picture.at(x, y) == background for y in range(top, bottom + 1)):
                continue
            if runs and runs[-1][1] >= x - 2:  # a letter's own gaps are narrower than the gap between buttons
                runs[-1][1] = x
            else:
                runs.append([x, x])
        return [tuple(run) for run in runs]


def window_geometry(desktop, window):
    info = desktop.run("xwininfo", "-id", window)
    value = {line.split(":")[0].strip(): line.split(":")[1].strip() for line in info.splitlines() if ":" in line}
    x, y = int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"])
    width, height = int(value["Width"]), int(value["Height"])
    extents = desktop.run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[-1].split(",")
    left, right, top, bottom = (int(side) for side in extents) if len(extents) == 4 else (0, 0, 0, 0)
    return (x, y, width, height), (x - left, y - top, width + left + right, height + top + bottom)


def find_buttons(picture, client):
    """The button row: the lowest run of ink in the box that is as tall as a button; its two rightmost
    runs of columns at least 50 px wide are OK and Cancel (in that order). None when not on the screen."""
    x, y, width, height = client
    region = Region(picture, x, y, x + width, y + height)
    bands = region.bands()
    if not bands or bands[-1][1] - bands[-1][0] < 20 or bands[-1][1] >= region.bottom - 1:
        return None
    top, bottom = bands[-1]
    background = picture.at(region.left, top)  # the box's own colour, left of the buttons
    runs = [run for run in region.columns(top, bottom, background) if run[1] - run[0] >= 50]
    if len(runs) < 2 or runs[-1][1] >= region.right - 1:
        return None
    return [(left, top, right, bottom) for left, right in runs[-2:]]


def fixed_lines_on_one_line(picture, client, buttons):
    """On the screenshot, the text ends with the message's last line, an empty line and the two fixed
    lines: the empty line is taller than a line of ink, and the two fixed lines follow each other
    closely. A fixed line broken in two adds a line that follows its first part closely."""
    x, y, width, height = client
    region = Region(picture, x, y, x + width, y + height)
    icon_right = max((column for column in range(region.left, min(region.left + 90, region.right))
                      for row in range(region.top, min(region.top + 70, region.bottom), 2)
                      if (lambda r, g, b: r > 180 and g < 90 and b < 90)(*picture.at(column, row))),
                     default=region.left + 50)
    # Right of the icon and of a view's frame, left of a scroll bar; above the buttons.
    return ends_with_the_fixed_lines(Region(picture, icon_right + 14, y, x + width - 40, buttons[0][1] - 2).bands())


def ends_with_the_fixed_lines(bands):
    """Whether the last three bands of ink are the message's last line, then (after an empty line, taller
    than a line of ink) the two fixed lines, close together and each one line high; with the bands."""
    if len(bands) < 3:
        return False, bands
    message, first, second = bands[-3:]
    ink = second[1] - second[0]
    ok = first[0] - message[1] > ink and second[0] - first[1] < ink / 2 and abs((first[1] - first[0]) - ink) <= 3
    return ok, bands




class FitTable:
    """Mixed into a test class of the box's fit: the rows its cases gather
    (its own `rows`), printed after its tests under its HEADER, for a
    comparison of builds."""
    HEADER = ""

    @classmethod
    def tearDownClass(cls):
        print("\n" + cls.HEADER, file=sys.stderr)
        for row in cls.rows:
            print(row, file=sys.stderr)
