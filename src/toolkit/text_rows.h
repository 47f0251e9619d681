// The rows of a long text wrapped to a width, for every back end's text
// view: a row ends after the last blank that fits, or, in a word wider than
// the row, before the first character that does not fit. Carriage returns
// and line feeds end paragraphs (a carriage return and a line feed after it
// end one). The back end measures; this decides where the rows break.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace toolkit {

struct TextRow {
    std::size_t start = 0;   // the first code unit
    std::size_t length = 0;  // in code units, without the paragraph's end
    friend bool operator==(const TextRow&, const TextRow&) = default;
};

// The advance in pixels of the character that begins at `at` and takes
// `units` code units (2 for a surrogate pair); asked once per character of
// each wrapping, so the back end caches what it measured. A tab is drawn
// at the next tab stop, so its advance should be the widest a tab can take.
// A character of no advance (a combining mark) stays with the one before.
using CharacterAdvance = std::function<double(std::size_t at, std::size_t units)>;

struct WrappedRows {
    std::vector<TextRow> rows;
    double widest = 0;      // the widest row, a blank it ends with included
    bool complete = true;   // false: stopped after `enough` rows
};

// Wraps the UTF-16 text to rows of at most `width` pixels (at least one
// character each) in time that grows with the text's length. With `enough`,
// stops once there are more rows than that (the rows are then incomplete).
WrappedRows WrapTextRows(std::u16string_view text, double width, const CharacterAdvance& advance,
                         std::size_t enough = std::numeric_limits<std::size_t>::max());

}  // namespace toolkit
