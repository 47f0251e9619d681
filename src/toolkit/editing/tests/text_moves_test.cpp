// The moves by character and word over texts whose clusters are more than
// one code unit, and over windows wider than a move first looks at.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fake_unicode_facts.h"
#include "toolkit/editing/text_moves.h"

namespace toolkit::editing {
namespace {

const testing::FakeUnicodeFacts kFacts;

// U+1F600, a pictograph outside the Basic Multilingual Plane: two code units.
const std::u16string kFace = u"\U0001F600";
// Two pictographs joined by a zero-width joiner: one cluster of five code units.
const std::u16string kFamily = u"\U0001F469\u200D\U0001F469";
// e with a combining acute accent: one cluster of two code units.
const std::u16string kAccented = u"e\u0301";

struct CharacterCase {
    const char* name;
    std::u16string text;
    int from;
    int next;
    int previous;
};

void PrintTo(const CharacterCase& c, std::ostream* out) { *out << c.name; }

class CharacterMoves : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterMoves, StepOverWholeClusters) {
    const CharacterCase& c = GetParam();
    EXPECT_EQ(NextCharacter(c.text, c.from, kFacts), c.next);
    EXPECT_EQ(PreviousCharacter(c.text, c.from, kFacts), c.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Clusters, CharacterMoves,
    ::testing::Values(CharacterCase{"plain", u"abc", 1, 2, 0}, CharacterCase{"at_start", u"abc", 0, 1, 0},
                      CharacterCase{"at_end", u"abc", 3, 3, 2}, CharacterCase{"empty", u"", 0, 0, 0},
                      CharacterCase{"surrogate_pair", u"a" + kFace + u"b", 1, 3, 0},
                      CharacterCase{"after_surrogate_pair", u"a" + kFace + u"b", 3, 4, 1},
                      CharacterCase{"combining_mark", kAccented + u"x", 0, 2, 0},
                      CharacterCase{"after_combining_mark", kAccented + u"x", 2, 3, 0},
                      CharacterCase{"joined_pictographs", u"a" + kFamily + u"b", 1, 6, 0},
                      CharacterCase{"after_joined_pictographs", u"a" + kFamily + u"b", 6, 7, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ClusterStart, GoesBackOverLowSurrogatesMarksAndJoinersOnly) {
    const std::u16string text = u"a" + kFamily + kAccented;  // a, D83D DC69 200D D83D DC69, e, U+0301
    EXPECT_EQ(ClusterStartAtOrBefore(text, 0, kFacts), 0);
    EXPECT_EQ(ClusterStartAtOrBefore(text, 1, kFacts), 1);
    EXPECT_EQ(ClusterStartAtOrBefore(text, 2, kFacts), 1);  // inside the first pair
    EXPECT_EQ(ClusterStartAtOrBefore(text, 5, kFacts), 4);  // inside the second pair, back to its high half
    EXPECT_EQ(ClusterStartAtOrBefore(text, 7, kFacts), 6);  // the mark goes with its letter
    EXPECT_EQ(ClusterStartAtOrBefore(text, 8, kFacts), 8);  // the end stays
}

TEST(PreviousCodePoint, TakesAPairAsOneAndAMarkAlone) {
    const std::u16string text = kFace + kAccented;
    EXPECT_EQ(PreviousCodePoint(text, 4), 3);  // the mark only: the letter can be typed again
    EXPECT_EQ(PreviousCodePoint(text, 2), 0);  // both halves of the pair
    EXPECT_EQ(PreviousCodePoint(text, 0), 0);
    // A low surrogate without its high half is one code unit.
    EXPECT_EQ(PreviousCodePoint(u"a\xDE00", 2), 1);
}

struct WordCase {
    const char* name;
    std::u16string text;
    int from;
    int next;
    int previous;
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << c.name; }

class WordMoves : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordMoves, StopAtWordStarts) {
    const WordCase& c = GetParam();
    EXPECT_EQ(NextWordStart(c.text, c.from, kFacts), c.next);
    EXPECT_EQ(PreviousWordStart(c.text, c.from, kFacts), c.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordMoves,
    ::testing::Values(WordCase{"inside_a_word", u"ab  cd ef", 1, 4, 0}, WordCase{"at_a_start", u"ab  cd ef", 4, 7, 0},
                      WordCase{"in_the_blanks", u"ab  cd ef", 3, 4, 0},
                      WordCase{"from_the_end", u"ab  cd ef", 9, 9, 7},
                      WordCase{"punctuation_is_no_start", u"ab, cd", 0, 4, 0},
                      WordCase{"marks_stay_in_their_word", u"x" + kAccented + u" y", 0, 4, 0},
                      WordCase{"pictograph_is_no_start", u"ab " + kFace + u" cd", 2, 6, 0},
                      // Word starts beyond the first window of 256 code units.
                      WordCase{"far_next", u"a" + std::u16string(700, u' ') + u"b", 0, 701, 0},
                      WordCase{"far_previous", u"a" + std::u16string(700, u' ') + u"b", 701, 702, 0},
                      WordCase{"far_previous_from_blanks", u"a b" + std::u16string(700, u' '), 703, 703, 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WordAround, GivesTheBoundariesEitherSide) {
    const std::u16string text = u"ab  cd";
    EXPECT_EQ(WordAround(text, 1, kFacts), std::make_pair(0, 2));
    EXPECT_EQ(WordAround(text, 2, kFacts), std::make_pair(2, 4));  // at a boundary: from it to the next
    EXPECT_EQ(WordAround(text, 3, kFacts), std::make_pair(2, 4));
    EXPECT_EQ(WordAround(text, 6, kFacts), std::make_pair(6, 6));  // the end
    EXPECT_EQ(WordAround(u"", 0, kFacts), std::make_pair(0, 0));
    // A word longer than a window is found whole.
    const std::u16string longWord = u"x " + std::u16string(600, u'a') + u" y";
    EXPECT_EQ(WordAround(longWord, 400, kFacts), std::make_pair(2, 602));
}

}  // namespace
}  // namespace toolkit::editing
