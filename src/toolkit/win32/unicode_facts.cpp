/*
 * Asks the system to classify each UTF-16 code unit and derives cluster and word boundaries, mark
 * and blank tests and reading direction from the answers. Boundary visits and the direction test
 * get their types through one bulk helper; the single-unit tests ask directly. The one shared
 * object has no fields, so its answers depend only on the arguments.
 */
#include "toolkit/win32/unicode_facts.h"

#include <algorithm>
#include <vector>

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

namespace {

// The character types are asked for in pieces of this many code units.
constexpr int kPiece = 4096;

bool HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool LowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool Joiner(char16_t unit) { return unit == 0x200D; }
bool VariationSelector(char16_t unit) { return unit >= 0xFE00 && unit <= 0xFE0F; }

std::vector<WORD> Types(DWORD kind, std::u16string_view text) {
    std::vector<WORD> types(text.size(), 0);
    // Empty text makes no call at all, since the loop does not run.
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        const int count = static_cast<int>(std::min<std::size_t>(kPiece, text.size() - at));
        GetStringTypeW(kind, reinterpret_cast<const wchar_t*>(text.data() + at), count, types.data() + at);
    }
    return types;
}

bool MarkType(WORD ctype3) { return (ctype3 & (C3_NONSPACING | C3_DIACRITIC | C3_VOWELMARK)) != 0; }

class Facts final : public editing::UnicodeFacts {
public:
    void VisitBoundaries(Unit unit, std::u16string_view fragment,
                         const std::function<bool(Boundary)>& visit) const override {
        const std::vector<WORD> kinds = Types(CT_CTYPE1, fragment);
        const std::vector<WORD> marks = Types(CT_CTYPE3, fragment);
        const int size = static_cast<int>(fragment.size());
        // Words as the system's EDIT finds them: a word is a run of anything
        // but blanks, so that a number such as -0.5 or 1e-300 is one.
        auto blank = [&](int at) { return (kinds[static_cast<std::size_t>(at)] & C1_SPACE) != 0; };
        // Whether the code unit at `at` goes with the one before it.
        auto continues = [&](int at) {
            const char16_t code = fragment[static_cast<std::size_t>(at)];
            const char16_t before = fragment[static_cast<std::size_t>(at - 1)];
            if (LowSurrogate(code) && HighSurrogate(before)) return true;
            if (code == u'\n' && before == u'\r') return true;
            if (Joiner(code) || Joiner(before) || VariationSelector(code)) return true;
            // A mark right after a control character, such as a line feed, starts its own cluster
            // instead of joining it.
            return MarkType(marks[static_cast<std::size_t>(at)]) && !(kinds[static_cast<std::size_t>(at - 1)] & C1_CNTRL);
        };
        // Offset 0 is reported even for an empty fragment, which then gets no end boundary. The
        // flag is true only where a word begins: "ab  -0.5" by words gives 0 true, 2 false, 4
        // true, 8 false.
        if (!visit({0, unit == Unit::Word && size > 0 && !blank(0)})) return;
        bool lastBlank = size > 0 && blank(0);
        for (int at = 1; at < size; ++at) {
            // Skipping leaves `lastBlank` alone, so a mark on a blank does not begin a word.
            if (continues(at)) continue;
            if (unit == Unit::Grapheme) {
                if (!visit({at, false})) return;
                continue;
            }
            // Words: a run of blanks ends a word, and the next begins after it.
            const bool now = blank(at);
            if (now != lastBlank && !visit({at, !now})) return;
            lastBlank = now;
        }
        if (size > 0) visit({size, false});
    }

    bool IsMark(char16_t unit) const override {
        WORD type = 0;
        const wchar_t wide = static_cast<wchar_t>(unit);
        return GetStringTypeW(CT_CTYPE3, &wide, 1, &type) && MarkType(type);
    }

    bool IsSpace(char16_t unit) const override {
        WORD type = 0;
        const wchar_t wide = static_cast<wchar_t>(unit);
        return GetStringTypeW(CT_CTYPE1, &wide, 1, &type) && (type & C1_SPACE) != 0;
    }

    bool ReadsRightToLeft(std::u16string_view text) const override {
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            const std::size_t count = std::min<std::size_t>(kPiece, text.size() - at);
            // Going piece by piece lets a strong character near the start settle the answer
            // without classifying the rest.
            const std::vector<WORD> types = Types(CT_CTYPE2, text.substr(at, count));
            for (const WORD type : types) {
                // These types are single values, not bit flags, hence the plain comparison. Digits
                // and blanks match neither: "12 abc" is decided by the "a", and text without a
                // strong character counts as left to right.
                if (type == C2_LEFTTORIGHT) return false;
                if (type == C2_RIGHTTOLEFT) return true;
            }
        }
        return false;
    }
};

}  // namespace

const editing::UnicodeFacts& Win32UnicodeFacts() {
    static const Facts facts;
    return facts;
}

}  // namespace toolkit::win32
