"""What a scenario driver offers scenarios/runner.py: the base class that the
driver of each back end implements (scenarios/desktop_driver.py,
scenarios/wine_driver.py, scenarios/web_driver.py). A driver offers what a
user does and what a user (or a screen reader, or the window system) can
see; it knows nothing of the scenarios. A new back end needs only a class
that implements this one; the table stays the same."""
import abc


class ScenarioDriver(abc.ABC):
    """The steps of scenarios/table.py and the looks at what they did. Each
    expectation is checked until it holds or `timeout` passes, so that a
    driver needs no fixed pauses between a step and what follows from it.

    How the back end reads, as class attributes that each driver sets:

      line_end: what a box text shows where the program put a carriage return
      spoken_captions: True where a label's caption can be read only as a
                       screen reader gets it, without its trailing blanks
                       (the blanks are then checked by the back end's own
                       tests)
      tolerance: {"place": pixels for left and top, "fixed": for the edits'
                  widths and the button's size, "auto": for the sizes of
                  what sizes itself to the font}
      timeout: seconds an expectation may take to come true
      look_tolerance: how many pixels of two looks of the same window may
                      differ (0 where the window system draws the same
                      pixels again; a page's focus ring is anti-aliased
                      anew at each paint)
    """

    ATTRIBUTES = ("line_end", "spoken_captions", "tolerance", "timeout", "look_tolerance")
    TOLERANCES = ("place", "fixed", "auto")

    def __init_subclass__(cls, **kwargs):
        """A driver that lacks one of the attributes fails as it is defined,
        not halfway through a scenario run."""
        super().__init_subclass__(**kwargs)
        missing = [name for name in cls.ATTRIBUTES if not hasattr(cls, name)]
        if missing:
            raise TypeError(f"the scenario driver {cls.__name__} does not say its {', '.join(missing)}")
        if sorted(cls.tolerance) != sorted(cls.TOLERANCES):
            raise TypeError(f"the scenario driver {cls.__name__} has the tolerances {sorted(cls.tolerance)}, "
                            f"not {sorted(cls.TOLERANCES)}")

    # --- the program ---------------------------------------------------------

    @abc.abstractmethod
    def start(self, which):
        """Starts "program" or "startup_failure" (the build whose window
        description fails to load); returns the effective title of what it
        started."""

    @abc.abstractmethod
    def stop(self):
        """Ends whatever is left of the program started last, so that the next
        start finds nothing of it."""

    @abc.abstractmethod
    def exit_code(self):
        """None while the program runs, else its exit code."""

    def problems(self):
        """The texts of what went wrong on the side (a console error...): none,
        unless the back end has such a side."""
        return []

    def refresh(self):
        """Called before each look: a driver that reads the window and the box
        in one go may keep what it read until then."""

    # --- what a user does ----------------------------------------------------

    @abc.abstractmethod
    def type(self, text):
        """Types the text into the control that has the focus."""

    @abc.abstractmethod
    def paste(self, text):
        """Pastes the text there, from the clipboard."""

    @abc.abstractmethod
    def key(self, key):
        """Presses and releases the key: "Tab", "Shift+Tab", "Enter", "Space", "Escape"."""

    @abc.abstractmethod
    def press(self, key):
        """Only presses the key (one of key()'s but Shift+Tab)."""

    @abc.abstractmethod
    def release(self, key):
        """Releases the key that press() pressed."""

    @abc.abstractmethod
    def click(self, control):
        """A click of the left mouse button on the control, near its right-hand
        edge (past a short text)."""

    @abc.abstractmethod
    def answer(self, how):
        """Answers the error box: "ok" or "cancel" (a click on that button),
        "enter" or "escape" (that key), "close" (the box's close button)."""

    @abc.abstractmethod
    def close_window(self):
        """Closes the main window by its close button."""

    # --- what a user sees ----------------------------------------------------

    @abc.abstractmethod
    def window(self):
        """None while no main window is shown, else {"title": TEXT, "controls":
        {NAME: {"rect": (left, top, width, height) in the client area, "text":
        TEXT, "focused": BOOL}}}."""

    @abc.abstractmethod
    def look(self):
        """The main window as the user sees it, once its painting has settled:
        an image (bytes), equal to another look when the window shows the
        same to the pixel."""

    @abc.abstractmethod
    def box(self):
        """None while no error box is open, else {"caption", "text", "fits":
        BOOL, "why": what does not fit, "count": how many boxes are open}."""
