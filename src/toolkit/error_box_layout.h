// The layout of the error box's text, written once for every back end: the
// back end measures (its font, the screen's work area, what stands around
// the text) and shows the box as laid out here.
//
// The text wraps to at most eighty average characters, or what the screen
// leaves, and never narrower than either fixed line, so that each stands on
// one line. When every row fits on the screen the text stands as a plain
// area, as narrow as its widest row; when not, it goes into a framed field
// that scrolls, half the screen high or ten rows, whichever is more, as far
// as the screen allows. Either way the view shows whole rows.
#pragma once

#include <cstddef>
#include <string_view>

#include "toolkit/text_rows.h"
#include "toolkit/types.h"

namespace toolkit {

// What the back end measured, in its pixels.
struct ErrorBoxMeasures {
    int averageCharacterWidth = 0;  // of the box's font
    int rowHeight = 1;              // a line of the box's font
    int fixedLinesWidth = 0;        // the wider of the two fixed lines in that font
    TSize room;                     // the most the text's view may take on the screen
    int workAreaHeight = 0;         // the height of the screen's work area
    int plainPadding = 0;           // between the plain area's edge and its rows, on each side
    int framedPadding = 0;          // between the framed field's outer edge and its rows (its frame included)
    int scrollBarWidth = 0;         // the framed field's vertical scroll bar
};

struct ErrorBoxLayout {
    // The widest the text may stand: eighty average characters, a fixed line, or the room.
    int lineWidth = 1;
    bool scrolls = false;  // a framed field with a scroll bar, else a plain area
    TSize view;            // the view's outer size
    int rowWidth = 1;      // the width the rows are wrapped to
    int visibleRows = 0;   // whole rows the view shows at once
    WrappedRows rows;      // the text's rows at rowWidth
};

ErrorBoxLayout LayOutErrorBox(std::u16string_view text, const ErrorBoxMeasures& measures,
                              const CharacterAdvance& advance);

}  // namespace toolkit
