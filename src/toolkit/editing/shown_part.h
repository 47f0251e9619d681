// Which part of a long line an editor lays out. Laying out, measuring and
// painting a whole line costs time that grows with its length (and, for
// bidirectional text, faster), so an editor lays out only a stretch around
// what shows: from a first code unit, enough code units to fill the field,
// cut where a grapheme cluster starts. Both editors take their stretch here
// (the Qt editor's QTextLayout, the Win32 edit's measuring and Uniscribe);
// where it scrolls within the stretch is each one's own platform's rule.
#pragma once

#include <cstdint>

#include "toolkit/editing/line_model.h"

namespace toolkit::editing {

// How many code units are enough to fill `pixels` of the line: a character
// is taken to be at least half the font's average advance, and a few (marks,
// joiners) to have no width.
std::int64_t UnitsToFill(int pixels, int averageAdvance);

// The end of the stretch of `units` code units from `first`: the text's end,
// or the start of the cluster the count ends in, so that no cluster is cut.
int StretchEnd(const LineModel& model, int first, std::int64_t units);

// The start of the stretch of `units` code units that ends at `end`: the
// text's start, or that of the cluster the count begins in.
int StretchStart(const LineModel& model, int end, std::int64_t units);

}  // namespace toolkit::editing
