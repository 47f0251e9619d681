"""A picture of a window or of the whole screen, as its RGB pixels, and what
the tests look for in it: the dark pixels a text draws, runs of a colour,
the differences from another picture. ImageMagick (identify, convert,
import) reads and takes them."""
import subprocess

# A pixel is dark, part of a text's ink, when its red, green and blue add up
# to less than this: half of white.
DARK = 384


def is_dark(rgb):
    return sum(rgb) < DARK


class Picture:
    """The pixels of a PNG: `width`, `height` and `rgb`, three bytes a pixel,
    row by row."""

    def __init__(self, png):
        self.png = png
        size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png, capture_output=True,
                              check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                                  check=True).stdout

    @classmethod
    def of_screen(cls, desktop):
        """The whole screen of a desktop (harness.desktop.Desktop)."""
        return cls(desktop.picture("root"))

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def row(self, y, left, right):
        """The bytes of row y from column left up to right."""
        return self.rgb[3 * (y * self.width + left):3 * (y * self.width + right)]

    def dark(self, x, y):
        return is_dark(self.at(x, y))

    def run_of(self, x, y, colour):
        """How many pixels from (x, y) to the right have the colour."""
        length = 0
        while x + length < self.width and self.at(x + length, y) == colour:
            length += 1
        return length

    def dark_columns(self, left, top, right, bottom):
        """The columns in the rectangle that hold dark (text) pixels, in order."""
        return sorted({x for y in range(max(top, 0), min(bottom, self.height))
                       for x in range(max(left, 0), min(right, self.width)) if self.dark(x, y)})

    def ink(self, left, top, right, bottom):
        """The box (left, top, right, bottom) around the dark pixels inside the
        rectangle, relative to its left and top edges; None when it has none."""
        columns, rows = set(), set()
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                if self.dark(x, y):
                    columns.add(x)
                    rows.add(y)
        if not columns:
            return None
        return (min(columns) - left, min(rows) - top, max(columns) + 1 - left, max(rows) + 1 - top)

    def without(self, rect):
        """The pixels with the rectangle (left, top, right, bottom) blanked out."""
        left, top, right, bottom = rect
        rgb = bytearray(self.rgb)
        for y in range(max(top, 0), min(bottom, self.height)):
            rgb[3 * (y * self.width + left):3 * (y * self.width + right)] = bytes(3 * (right - left))
        return bytes(rgb)

    def differing(self, other, masked, width, height, most=10):
        """The first `most` (x, y) where the two pictures differ in their top left
        width × height pixels, outside the masked rectangles (left, top, right,
        bottom)."""
        found = []
        for y in range(height):
            for x in range(width):
                if any(left <= x < right and top <= y < bottom for left, top, right, bottom in masked):
                    continue
                if self.at(x, y) != other.at(x, y):
                    found.append((x, y))
                    if len(found) == most:
                        return found
        return found
