/*
 * Moves a cursor through UTF-16 text by cutting out a window, letting
 * UnicodeFacts::VisitBoundaries walk it, and adding the window's offset to the position it
 * reports. The character moves look at one window of fixed reach, while the word moves double
 * theirs until they find an answer or reach the text's edge. A fragment is segmented as a text of
 * its own, so its edges are boundaries even where they cut a word, and the word moves don't rely
 * on them inside the text. Nothing is kept between calls.
 */
#include "toolkit/editing/text_moves.h"

#include <algorithm>
#include <cstdint>

namespace toolkit::editing {

namespace {

// Code units looked at around a position to find the next grapheme boundary.
constexpr int kClusterWindow = 32;
// Code units looked at first to find a word boundary; doubled until one is found.
constexpr std::int64_t kWordWindow = 256;

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr char16_t kZeroWidthJoiner = 0x200D;

int Size(std::u16string_view text) { return static_cast<int>(text.size()); }

std::u16string_view Between(std::u16string_view text, int begin, int end) {
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// The sum is taken in 64 bits, so a doubled window can't overflow int before it is clipped to the
// text's size.
int WindowEnd(std::u16string_view text, int position, std::int64_t window) {
    return static_cast<int>(std::min<std::int64_t>(Size(text), position + window));
}

}  // namespace

int ClusterStartAtOrBefore(std::u16string_view text, int position, const UnicodeFacts& facts) {
    auto continues = [&](char16_t unit) {
        return IsLowSurrogate(unit) || unit == kZeroWidthJoiner || facts.IsMark(unit);
    };
    while (position > 0 && position < Size(text) && continues(text[static_cast<std::size_t>(position)])) --position;
    return position;
}

int NextCharacter(std::u16string_view text, int position, const UnicodeFacts& facts) {
    const int size = Size(text);
    if (position >= size) return size;
    const int end = std::min(size, position + kClusterWindow);
    int next = -1;
    facts.VisitBoundaries(UnicodeFacts::Unit::Grapheme, Between(text, position, end), [&](UnicodeFacts::Boundary at) {
        if (at.position == 0) return true;
        next = at.position;
        return false;
    });
    return next < 0 ? end : position + next;
}

int PreviousCharacter(std::u16string_view text, int position, const UnicodeFacts& facts) {
    if (position <= 0) return 0;
    // The window must not open inside a cluster, or its first boundaries would be false ones, so
    // it may reach back further than kClusterWindow.
    const int begin = ClusterStartAtOrBefore(text, std::max(0, position - kClusterWindow), facts);
    const int length = position - begin;
    int previous = -1;
    facts.VisitBoundaries(UnicodeFacts::Unit::Grapheme, Between(text, begin, position), [&](UnicodeFacts::Boundary at) {
        // The fragment ends at the position itself, so the last boundary before that end is the
        // answer.
        if (at.position >= length) return false;
        previous = at.position;
        return true;
    });
    return previous < 0 ? begin : begin + previous;
}

int NextWordStart(std::u16string_view text, int position, const UnicodeFacts& facts) {
    const int size = Size(text);
    for (std::int64_t window = kWordWindow;; window *= 2) {
        const int end = WindowEnd(text, position, window);
        int found = -1;
        facts.VisitBoundaries(UnicodeFacts::Unit::Word, Between(text, position, end), [&](UnicodeFacts::Boundary at) {
            if (at.position == 0) return true;
            // A boundary at the window's end may only be the cut, so a wider window decides. With
            // one letter, 700 blanks and "b", windows of 256 and 512 find nothing and 1024 finds
            // 701.
            if (position + at.position >= end) return false;
            if (at.startsWord) found = position + at.position;
            return found < 0;
        });
        if (found >= 0) return found;
        if (end == size) return size;
    }
}

int PreviousWordStart(std::u16string_view text, int position, const UnicodeFacts& facts) {
    for (std::int64_t window = kWordWindow;; window *= 2) {
        const int begin = static_cast<int>(std::max<std::int64_t>(0, position - window));
        const int length = position - begin;
        int found = -1;
        facts.VisitBoundaries(UnicodeFacts::Unit::Word, Between(text, begin, position), [&](UnicodeFacts::Boundary at) {
            if (at.position >= length) return false;
            // Later starts overwrite earlier ones, leaving the nearest. Offset 0 is skipped
            // because the window may open mid-word; at the text's start the fallback returns 0
            // anyway.
            if (at.position > 0 && at.startsWord) found = begin + at.position;
            return true;
        });
        if (found >= 0) return found;
        if (begin == 0) return 0;
    }
}

std::pair<int, int> WordAround(std::u16string_view text, int position, const UnicodeFacts& facts) {
    const int size = Size(text);
    for (std::int64_t window = kWordWindow;; window *= 2) {
        const int begin = static_cast<int>(std::max<std::int64_t>(0, position - window));
        const int end = WindowEnd(text, position, window);
        const int at = position - begin;
        bool atBoundary = false;
        int start = -1, stop = -1;
        facts.VisitBoundaries(UnicodeFacts::Unit::Word, Between(text, begin, end), [&](UnicodeFacts::Boundary b) {
            if (b.position < at) start = b.position;
            if (b.position == at) atBoundary = true;
            if (b.position <= at) return true;
            stop = b.position;
            return false;
        });
        // The visitor records only boundaries strictly before the position as start, so one
        // exactly on it takes over here.
        if (atBoundary) start = at;
        // Nothing follows the text's end, so the range is empty there: position 6 in "ab  cd"
        // gives {6, 6}.
        if (atBoundary && position == end) stop = at;
        // An edge of the window counts only where it is also the text's edge. For a 600-letter
        // word at 2 and position 400, the first window opens at 144, inside the word, so the next
        // one, from 0, gives {2, 602}.
        const bool startFound = start > 0 || begin == 0;
        const bool stopFound = (stop >= 0 && begin + stop < end) || end == size;
        if (startFound && stopFound) {
            if (stop < 0) stop = end - begin;
            return {begin + std::max(start, 0), begin + stop};
        }
        if (begin == 0 && end == size) return {0, size};
    }
}

int PreviousCodePoint(std::u16string_view text, int position) {
    if (position <= 0) return 0;
    const auto at = static_cast<std::size_t>(position);
    // The length test comes first, so that at - 2 can't wrap below zero.
    const bool pair = position >= 2 && IsLowSurrogate(text[at - 1]) && IsHighSurrogate(text[at - 2]);
    return position - (pair ? 2 : 1);
}

}  // namespace toolkit::editing
