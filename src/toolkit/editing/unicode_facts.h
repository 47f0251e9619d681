// What the editing model asks of Unicode. Where a grapheme cluster or a word
// begins is decided by Unicode's segmentation rules (UAX #29) over property
// tables of every code point, and the same holds for combining marks, white
// space and a paragraph's direction (UAX #9). The widget set the editor is
// shown in carries those tables and keeps them current; a copy here would be
// large and would drift from what the same widget set lays out and paints.
// So the model stays standard C++ and asks these questions of the widget set
// (qt/unicode_facts.h answers them with QTextBoundaryFinder and QChar), and
// its tests answer them from a small table of their own.
//
// Texts are UTF-16 and positions count its code units, as the widget set and
// the accessibility interfaces count them.
#pragma once

#include <functional>
#include <string_view>

namespace toolkit::editing {

class UnicodeFacts {
public:
    enum class Unit { Grapheme, Word };
    struct Boundary {
        int position;
        bool startsWord;  // for Unit::Word: a word (not blanks or punctuation) begins here
    };

    // Calls `visit` with the boundaries of `fragment`, read as a text of its
    // own, in increasing order: its start, each boundary within it, its end.
    // Stops when `visit` returns false.
    virtual void VisitBoundaries(Unit unit, std::u16string_view fragment,
                                 const std::function<bool(Boundary)>& visit) const = 0;
    // Whether the code unit is a combining mark (general category M), which
    // belongs to the cluster of the character before it.
    virtual bool IsMark(char16_t unit) const = 0;
    // Whether the code unit is white space.
    virtual bool IsSpace(char16_t unit) const = 0;
    // Whether the first strong character of the text reads right to left.
    virtual bool ReadsRightToLeft(std::u16string_view text) const = 0;

protected:
    ~UnicodeFacts() = default;
};

}  // namespace toolkit::editing
