// Where the cursor goes by a character or a word in a line of UTF-16 text.
// Each move looks only at a window of the text around the position, widened
// where the window holds no answer, so that a move in a line of any length
// costs about as much as in a short one.
#pragma once

#include <string_view>
#include <utility>

#include "toolkit/editing/unicode_facts.h"

namespace toolkit::editing {

// The start of the grapheme cluster that holds `position`, as far as the code
// units themselves tell it: back over low surrogates, combining marks and
// zero-width joiners. Used to start a window of text where no cluster is cut.
int ClusterStartAtOrBefore(std::u16string_view text, int position, const UnicodeFacts& facts);

// The next and the previous grapheme boundary: one user-perceived character on.
int NextCharacter(std::u16string_view text, int position, const UnicodeFacts& facts);
int PreviousCharacter(std::u16string_view text, int position, const UnicodeFacts& facts);

// The next and the previous start of a word, or the line's end and start.
int NextWordStart(std::u16string_view text, int position, const UnicodeFacts& facts);
int PreviousWordStart(std::u16string_view text, int position, const UnicodeFacts& facts);

// The word boundaries around `position`: the last at or before it and the
// first after it (or the position itself at the line's end).
std::pair<int, int> WordAround(std::u16string_view text, int position, const UnicodeFacts& facts);

// One code point back from `position`: a surrogate pair as one, a combining
// mark on its own, so that a letter with a mark can be typed again.
int PreviousCodePoint(std::u16string_view text, int position);

}  // namespace toolkit::editing
