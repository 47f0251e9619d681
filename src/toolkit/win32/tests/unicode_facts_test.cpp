// The line editor's questions of Unicode as the Win32 back end answers them
// from the system's character types: where clusters and words begin, marks,
// blanks and a text's direction. Run under Wine.
#include "toolkit/win32/unicode_facts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::win32 {
namespace {

using Unit = editing::UnicodeFacts::Unit;

// Each boundary as (position, starts a word).
std::vector<std::pair<int, bool>> Boundaries(Unit unit, std::u16string_view text) {
    std::vector<std::pair<int, bool>> found;
    Win32UnicodeFacts().VisitBoundaries(unit, text, [&](editing::UnicodeFacts::Boundary boundary) {
        found.emplace_back(boundary.position, boundary.startsWord);
        return true;
    });
    return found;
}

// The code units in hexadecimal, for a failure's message.
std::string Shown(std::u16string_view text) {
    std::string shown;
    for (const char16_t unit : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(unit));
        shown += hex;
    }
    return shown;
}

std::vector<int> Positions(Unit unit, std::u16string_view text) {
    std::vector<int> positions;
    for (const auto& [position, starts] : Boundaries(unit, text)) positions.push_back(position);
    return positions;
}

TEST(Win32UnicodeFacts, AClusterKeepsSurrogatePairsMarksJoinersAndVariationSelectorsWithItsCharacter) {
    const struct {
        const char16_t* text;
        std::vector<int> boundaries;
    } cases[] = {
        {u"abc", {0, 1, 2, 3}},
        {u"a\u0301b", {0, 2, 3}},                   // a letter with a combining acute accent
        {u"x\U0001F600y", {0, 1, 3, 4}},            // a pictograph beyond the basic plane
        {u"\U0001F469\u200D\U0001F4BBz", {0, 5, 6}},  // a sequence joined by ZWJ
        {u"\u2764\uFE0F!", {0, 2, 3}},              // a variation selector
        {u"a\r\nb", {0, 1, 3, 4}},                  // CR LF is one
        {u"", {0}},
    };
    for (const auto& [text, boundaries] : cases) EXPECT_EQ(Positions(Unit::Grapheme, text), boundaries) << Shown(text);
}

TEST(Win32UnicodeFacts, WordsAreRunsOfAnythingButBlanksAsTheSystemEditFindsThem) {
    const struct {
        const char16_t* text;
        std::vector<std::pair<int, bool>> boundaries;
    } cases[] = {
        {u"ab  cd,e", {{0, true}, {2, false}, {4, true}, {8, false}}},
        {u"-0.5 1e-300", {{0, true}, {4, false}, {5, true}, {11, false}}},
        {u" \t x", {{0, false}, {3, true}, {4, false}}},
        {u"Сумма 12", {{0, true}, {5, false}, {6, true}, {8, false}}},
        {u"e\u0301t\u00E9 x", {{0, true}, {4, false}, {5, true}, {6, false}}},
        {u"1e-300", {{0, true}, {6, false}}},
        {u"..", {{0, true}, {2, false}}},
    };
    for (const auto& [text, boundaries] : cases) EXPECT_EQ(Boundaries(Unit::Word, text), boundaries) << Shown(text);
}

TEST(Win32UnicodeFacts, TheVisitStopsWhenAsked) {
    std::vector<int> seen;
    Win32UnicodeFacts().VisitBoundaries(Unit::Grapheme, u"abcdef", [&](editing::UnicodeFacts::Boundary boundary) {
        seen.push_back(boundary.position);
        return boundary.position < 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Win32UnicodeFacts, MarksBlanksAndTheDirectionOfTheFirstStrongCharacter) {
    EXPECT_TRUE(Win32UnicodeFacts().IsMark(u'\u0301'));
    EXPECT_FALSE(Win32UnicodeFacts().IsMark(u'a'));
    EXPECT_TRUE(Win32UnicodeFacts().IsSpace(u' '));
    EXPECT_TRUE(Win32UnicodeFacts().IsSpace(u'\t'));
    EXPECT_FALSE(Win32UnicodeFacts().IsSpace(u'x'));
    const struct {
        std::u16string text;
        bool rightToLeft;
    } cases[] = {
        {u"", false},
        {u"abc", false},
        {u"123 \u05E9\u05DC\u05D5\u05DD", true},  // digits, then Hebrew
        {u"\u05E9 abc", true},
        {u"12 abc \u05E9", false},
        // Past the first piece of the text that is asked about at once.
        {std::u16string(10000, u'7') + u"\u05E9", true},
        {std::u16string(10000, u'7'), false},
    };
    for (const auto& [text, rightToLeft] : cases)
        EXPECT_EQ(Win32UnicodeFacts().ReadsRightToLeft(text), rightToLeft) << text.size();
}

}  // namespace
}  // namespace toolkit::win32
