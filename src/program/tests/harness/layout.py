"""The Windows program's window as the probe measures it, for the tests of
its layout at a DPI and a text size (windows_dpi_test, windows_text_size_test):
the controls of the description with what each sizes itself, their places
in the client area, which overlap, and the box shown for a word longer than
any line."""
from harness.picture import Picture
from harness.program import BOX_CLASS, BOX_TITLE, CLASSES, EFFECTIVE_TITLE
from harness.program import CONTROLS as PLACES

# What a control of each kind sizes itself: a label its width and height, an
# edit its height (to the font), a button nothing.
SIZES_ITSELF = {"TLabel": "both", "TEdit": "height", "TButton": "none"}
# The controls in the order of the description (the order of the form's
# child windows): (name, stored place, what it sizes itself).
CONTROLS = [(name, place, SIZES_ITSELF[CLASSES[name]]) for name, place in PLACES.items()]
# A word longer than any line of the native box: the layer's own box shows it.
LONG_WORD = "x" * 300


def relative(rect, origin):
    """A screen rectangle [l, t, r, b] as (left, top, width, height) from the origin."""
    return (rect[0] - origin[0], rect[1] - origin[1], rect[2] - rect[0], rect[3] - rect[1])


def overlapping(places, beyond=0):
    """The pairs of names whose rectangles (left, top, width, height) share a
    pixel, or with `beyond`, more than a strip that many pixels wide."""
    names = sorted(places)
    pairs = set()
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            (al, at, aw, ah), (bl, bt, bw, bh) = places[a], places[b]
            across = min(al + aw, bl + bw) - max(al, bl)
            down = min(at + ah, bt + bh) - max(at, bt)
            if across > beyond and down > beyond:
                pairs.add((a, b))
    return pairs


def places_of(main):
    """Each control's (left, top, width, height) in the client area."""
    origin = main["client"][:2]
    children = main["children"]
    assert len(children) == len(CONTROLS), children
    return {name: relative(child["rect"], origin) for (name, _, _), child in zip(CONTROLS, children)}


def long_word_box(desktop):
    """From Edit2 with the focus: back to Edit1, whose text is then selected,
    the long word pasted over it and the button pressed. The box as the probe
    reports it (or None), its picture (or None) and its own X window (the
    application window's is 1 × 1)."""
    desktop.keys("shift+Tab", "shift+Tab")
    desktop.paste(LONG_WORD)
    desktop.keys("Tab", "Tab", "space")
    boxes = desktop.wait_probe("--title", EFFECTIVE_TITLE,
                               until=lambda ws: any(w["class"] == BOX_CLASS for w in ws), timeout=30)
    box = next((w for w in boxes if w["class"] == BOX_CLASS), None)
    shown = [w for w in desktop.windows(BOX_TITLE) if desktop.client_geometry(w)[2] > 1]
    if box is None or not shown:
        return box, None, None
    return box, Picture(desktop.settled_picture(shown[0], what="the box of the long word to paint")), shown[0]


def inset(place, by):
    left, top, width, height = place
    return (left + by, top + by, left + width - by, top + height - by)
