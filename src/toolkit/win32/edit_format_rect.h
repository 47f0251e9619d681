// Where the system's single-line edit puts its line: its format rectangle,
// with the margins its font asks for (EC_USEFONTINFO), in client pixels of
// an edit of that window size with a client edge. The layer's own edit
// draws its text there, so that it looks as the system's does.
#pragma once

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// The rectangle for an edit whose window is `outer` large, in `font`, as the
// system's edit answers on a hidden one made on the window `parent` (at its
// DPI). What it answered is remembered for the DPI, font and size. Empty
// for an edit of no size.
RECT EditFormatRect(HWND parent, HFONT font, SIZE outer);

// The system's answer itself, on a hidden edit made for the question alone
// (the reference for EditFormatRect).
RECT MeasuredEditFormatRect(HWND parent, HFONT font, SIZE outer);

// While one of these exists, EditFormatRect asks one hidden edit, given the
// size and font of each question in turn, instead of making one for each:
// under Wine every window made is a dozen round trips to the window server,
// and a window's edits are measured one after another when it is placed.
// The edit is closed when the last one goes, and destroyed when the program
// next reads its messages.
class MeasuringEditKept {
public:
    MeasuringEditKept();
    ~MeasuringEditKept();
    MeasuringEditKept(const MeasuringEditKept&) = delete;
    MeasuringEditKept& operator=(const MeasuringEditKept&) = delete;
};

// Forgets what was measured (when the widget set stops: its fonts go).
void ForgetEditFormatRects();

}  // namespace toolkit::win32
