#include "fake_unicode_facts.h"

#include <algorithm>
#include <iterator>

namespace toolkit::editing::testing {

namespace {

// The classes of the code units the tests use; anything else is punctuation.
enum class Class { Letter, Digit, Space, Mark, Joiner, High, Low, Hebrew, Punctuation };

struct Range {
    char16_t first, last;
    Class kind;
};

constexpr Range kTable[] = {
    {u'0', u'9', Class::Digit},          {u'A', u'Z', Class::Letter},       {u'a', u'z', Class::Letter},
    {u' ', u' ', Class::Space},          {u'\t', u'\t', Class::Space},      {0x00A0, 0x00A0, Class::Space},
    {0x0300, 0x036F, Class::Mark},       {0x0400, 0x04FF, Class::Letter},   {0x05D0, 0x05EA, Class::Hebrew},
    {0x200D, 0x200D, Class::Joiner},     {0xD800, 0xDBFF, Class::High},     {0xDC00, 0xDFFF, Class::Low},
};

Class ClassOf(char16_t unit) {
    const auto* found = std::find_if(std::begin(kTable), std::end(kTable),
                                     [unit](const Range& r) { return r.first <= unit && unit <= r.last; });
    return found == std::end(kTable) ? Class::Punctuation : found->kind;
}

// A word goes on over letters (Hebrew ones too), digits and the marks on
// them; blanks run together; every other character, a pictograph (a
// surrogate pair) among them, stands alone.
bool WordGoesOn(Class before, Class after) {
    auto wordy = [](Class c) { return c == Class::Letter || c == Class::Digit || c == Class::Hebrew; };
    if (after == Class::Mark || after == Class::Low || after == Class::Joiner || before == Class::Joiner) return true;
    if (before == Class::Mark) return after != Class::Space && after != Class::Punctuation && after != Class::High;
    if (wordy(before) && wordy(after)) return true;
    return before == Class::Space && after == Class::Space;
}

bool StartsWord(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    const Class c = ClassOf(text[at]);
    return c == Class::Letter || c == Class::Digit || c == Class::Hebrew;
}

}  // namespace

void FakeUnicodeFacts::VisitBoundaries(Unit unit, std::u16string_view fragment,
                                       const std::function<bool(Boundary)>& visit) const {
    const bool words = unit == Unit::Word;
    for (std::size_t at = 0; at <= fragment.size(); ++at) {
        if (at > 0 && at < fragment.size()) {
            const Class before = ClassOf(fragment[at - 1]), after = ClassOf(fragment[at]);
            // A cluster goes on over a low surrogate, a mark, and either side of a joiner.
            const bool clusterGoesOn = after == Class::Low || after == Class::Mark || after == Class::Joiner ||
                                       before == Class::Joiner;
            if (words ? WordGoesOn(before, after) : clusterGoesOn) continue;
        }
        if (!visit({static_cast<int>(at), words && StartsWord(fragment, at)})) return;
    }
}

bool FakeUnicodeFacts::IsMark(char16_t unit) const { return ClassOf(unit) == Class::Mark; }

bool FakeUnicodeFacts::IsSpace(char16_t unit) const { return ClassOf(unit) == Class::Space; }

bool FakeUnicodeFacts::ReadsRightToLeft(std::u16string_view text) const {
    for (char16_t unit : text) {
        const Class c = ClassOf(unit);
        if (c == Class::Hebrew) return true;
        if (c == Class::Letter) return false;
    }
    return false;
}

}  // namespace toolkit::editing::testing
