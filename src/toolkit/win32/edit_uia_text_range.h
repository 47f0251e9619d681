// A range of the edit's text for UI Automation's Text pattern, and the text
// units it moves by: the character is the model's grapheme cluster, the word
// the system EDIT's (a run of characters up to and with the blanks after it),
// and the line, paragraph, page, format and document are the one line.
#pragma once

#include <string_view>
#include <utility>

#include "toolkit/win32/edit_uia_provider.h"
#include "toolkit/win32/uia_declarations.h"

namespace toolkit::win32 {

// The words of the system's EDIT: a word ends at blanks, taking them with
// it, so that "-0.5 1e-300" is two words, starting at 0 and 5.
bool WordBlank(char16_t unit);
// The last word start at or before `position` (0 at the latest).
int WordStartAtOrBefore(std::u16string_view text, int position);
// The first word start after `position`, or the text's end.
int WordStartAfter(std::u16string_view text, int position);

// The part of the line in view, [first, end): of what the edit lays out,
// the characters whose box is not cut away by the field's edges.
std::pair<int, int> VisiblePositions(const EditAutomationSource& source);

// Where a unit starts and ends around a position of the edit's text.
class TextUnits {
public:
    TextUnits(const EditAutomationSource& source, uia::TextUnit unit);
    int Size() const { return size_; }
    // The start of the unit that holds `position`.
    int StartAtOrBefore(int position) const;
    // The next unit's start (or the text's end), and the previous one's (or 0).
    int Next(int position) const;
    int Previous(int position) const;

private:
    const EditAutomationSource& source_;
    uia::TextUnit unit_;
    int size_;
};

// The element a range belongs to: it reads the edit, while the edit exists.
class TextRangeOwner {
public:
    // The edit, or nothing once it is gone.
    virtual EditAutomationSource* Source() const = 0;
    virtual IRawElementProviderSimple* Element() = 0;

protected:
    ~TextRangeOwner() = default;
};

// A new range [start, end) of the owner's text, with one reference; the
// range keeps a reference to the owner's element.
uia::ITextRangeProvider* NewTextRange(TextRangeOwner& owner, int start, int end);

}  // namespace toolkit::win32
