/*
 * Checks text-to-truth-value conversion by comparing tables of texts with the outcome each must
 * give. One table feeds two tests: the first runs the throwing call and its optional-returning
 * twin, the second the full evaluation and the short way alone, so that the routes are held to the
 * same answers. A second table crowds the values where the short way hands over to the evaluation.
 * The remaining tests pin the exact error messages, the display words and the extended-format
 * number behind a verdict.
 */
#include "core/truth_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decimal_number.h"
#include "core/extended.h"
#include "evaluation_cases.h"
#include "model_outcome.h"

namespace {

// NotBoolean shows up differently in the two calls: TextToTruthValue throws ConversionError, while
// TryTextToTruthValue returns nullopt. Overflow is an exception from both.
enum class Outcome { True, False, NotBoolean, Overflow };

struct Case {
    std::string text;
    Outcome outcome;
};

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

// Adds 26 bytes to the text: two quotes and the 24 bytes after the closing one.
std::string NotBooleanMessage(const std::string& text) { return '"' + text + "\" is not a valid boolean."; }

// The telling texts of the input language, each with what TextToTruthValue gives.
const std::vector<Case>& EdgeCases() {
    using enum Outcome;
    // Built on the first call and kept, so the returned reference stays valid for both tests that
    // loop over it. Several rows work as pairs around a limit: 255 zeros are still a number and
    // 256 are not. 1e400x is rejected for its stray byte because 10^400 fits the extended format,
    // whereas 1e5000x overflows in the evaluation and that error wins over the stray byte.
    static const std::vector<Case> cases = {
        {"", NotBoolean},
        {"0", False},
        {"1", True},
        {"-1", True},
        {"+0", False}, {"-0", False}, {"0.0", False}, {"00", False}, {"0.", False},
        {"007", True},
        {".5", True}, {"+.5", True}, {"5.", True},
        {".", NotBoolean}, {"+", NotBoolean}, {"-", NotBoolean}, {"-.", NotBoolean},
        {"1e3", True}, {"1E-2", True}, {"5.e3", True}, {"1E+5", True}, {"1e-0", True},
        {"1e", NotBoolean}, {"1e+", NotBoolean}, {"1e-", NotBoolean}, {"e5", NotBoolean}, {".e5", NotBoolean},
        {"1e3.5", NotBoolean}, {"1.2.3", NotBoolean}, {"+-1", NotBoolean}, {"1 e3", NotBoolean},
        {"- 1", NotBoolean},
        {"2 ", NotBoolean}, {"1\t", NotBoolean},
        {" 1", True}, {"\t1", True}, {"\t \t1", True},
        {"   ", NotBoolean},
        {"true", True}, {"True", True}, {"tRuE", True}, {"TRUE", True},
        {"false", False}, {"False", False}, {"FALSE", False},
        {" true", NotBoolean}, {"true ", NotBoolean},
        {"T", NotBoolean}, {"F", NotBoolean}, {"yes", NotBoolean}, {"no", NotBoolean},
        {"$1", NotBoolean}, {"0x1", NotBoolean},
        {"0,5", NotBoolean},
        {"NaN", NotBoolean}, {"Inf", NotBoolean},
        {"\xD0\x94\xD0\xB0", NotBoolean},  // a Cyrillic word
        {"1\xD0\xB5" "3", NotBoolean},        // 1, Cyrillic small ie, 3: not an exponent
        {Zeros(255), False},
        {Zeros(256), NotBoolean},
        {"1" + Zeros(254), True},
        {"1" + Zeros(255), NotBoolean},
        {"1e308", True}, {"1.7976931348623158e308", True},
        {"1.7976931348623159e308", Overflow}, {"2e308", Overflow}, {"1e400", Overflow},
        {"-1e400", Overflow}, {"1e5000", Overflow},
        {"1e-323", True},
        {"1e-324", False}, {"1e-400", False}, {"1e-5000", False},
        {"0e5000", False}, {"0e9862", False}, {"1e-9862", False},
        {"0e9863", Overflow}, {"1e-9863", Overflow},
        {"1e400x", NotBoolean},
        {"1e5000x", Overflow},
        // Exponents past the range of a 32-bit integer overflow like every
        // net exponent of 9863 or more, however many digits they have.
        {"0e2147483647", Overflow}, {"1e-2147483648", Overflow},
        {"0e-99999999999999999999999999", Overflow}, {"0.5e99999999999999999999x", Overflow},
        {"1" + Zeros(240) + "e-" + Zeros(10), True},  // exponent digits are all zeros
    };
    return cases;
}

TEST(TextToTruthValue, GivesTheTruthValueOrTheErrorOfEveryTellingText) {
    for (const Case& c : EdgeCases()) {
        // The byte count tells apart rows such as 255 and 256 zeros, which look alike in a failure
        // message.
        SCOPED_TRACE("text: [" + c.text + "], " + std::to_string(c.text.size()) + " bytes");
        switch (c.outcome) {
            case Outcome::True: EXPECT_TRUE(core::TextToTruthValue(c.text)); break;
            case Outcome::False: EXPECT_FALSE(core::TextToTruthValue(c.text)); break;
            case Outcome::Overflow:
                EXPECT_THROW(core::TextToTruthValue(c.text), core::FloatOverflowError);
                EXPECT_THROW(core::TryTextToTruthValue(c.text), core::FloatOverflowError);
                break;
            case Outcome::NotBoolean:
                // EXPECT_THROW would check only the type; catching by hand also lets the message
                // be compared. ADD_FAILURE does not throw, so the loop carries on with the
                // remaining texts.
                try {
                    core::TextToTruthValue(c.text);
                    ADD_FAILURE() << "no ConversionError";
                } catch (const core::ConversionError& error) {
                    EXPECT_EQ(error.what(), NotBooleanMessage(c.text));
                }
                EXPECT_EQ(core::TryTextToTruthValue(c.text), std::nullopt);
                break;
        }
    }
}

// Verdict's equality compares truth for every kind, so the outcomes without a truth value must
// leave it false to match.
core_testing::Verdict Expected(Outcome outcome) {
    using Kind = core_testing::Verdict::Kind;
    switch (outcome) {
        case Outcome::True: return {Kind::Truth, true};
        case Outcome::False: return {Kind::Truth, false};
        case Outcome::Overflow: return {Kind::Overflow, false};
        case Outcome::NotBoolean: break;
    }
    // Value-initialised, the kind is its first enumerator, NotANumberOrWord, and truth is false.
    return {};
}

// The program settles most numbers by their order of magnitude; the full
// evaluation must give every outcome by itself, and the short way, where it
// settles a text, the same.
TEST(TextToTruthValue, FullEvaluationAndShortWayBothGiveEveryTellingOutcome) {
    for (const Case& c : EdgeCases()) {
        SCOPED_TRACE("text: [" + c.text + "]");
        EXPECT_EQ(core_testing::EvaluatedVerdict(c.text), Expected(c.outcome));
        // An empty result means the text was left to the evaluation, which is a valid answer here.
        // How often the short way settles a text is checked in the edge test below.
        if (const auto settled = core_testing::SettledVerdict(c.text)) {
            EXPECT_EQ(*settled, Expected(c.outcome));
        }
    }
}

// Numbers next to the short way's edges, where each is left to the
// evaluation or settled, with the value on the side of the limit it is on.
TEST(TextToTruthValue, ShortWayEdgesGiveTheEvaluatedOutcome) {
    using enum Outcome;
    // A double becomes zero up to 2^-1075, about 2.47e-324, which puts 2.4e-324 and 2.5e-324 on
    // opposite sides. For zeros the net exponent counts, with fraction digits subtracted: 200 of
    // them turn e9863 into 9663, which passes, while 0e-9863 overflows.
    const std::vector<Case> cases = {
        {"9.99e-325", False}, {"1e-324", False}, {"2.4e-324", False}, {"2.5e-324", True}, {"9.99e-324", True},
        {"1e-323", True},     {"0.0000" + Zeros(240) + "1e-70", True},  // 10^-315: leading zeros across the point
        {"9.99e307", True},   {"1e308", True},   {"1.7976931348623159e308", Overflow}, {"9.99e308", Overflow},
        {"1e309", Overflow},  {"1e309x", NotBoolean}, {"1e4933x", Overflow}, {"-0e9862", False},
        {"0." + Zeros(200) + "e9863", False}, {"0e-9863", Overflow},
    };
    std::size_t settled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("text: [" + c.text + "]");
        EXPECT_EQ(core_testing::PublicVerdict(c.text), Expected(c.outcome));
        EXPECT_EQ(core_testing::EvaluatedVerdict(c.text), Expected(c.outcome));
        if (const auto verdict = core_testing::SettledVerdict(c.text)) {
            EXPECT_EQ(*verdict, Expected(c.outcome));
            ++settled;
        }
    }
    // With 17 texts the integer division asks for at least 8. Without this count the loop would
    // also pass if SettledVerdict returned nothing for every text.
    EXPECT_GE(settled, cases.size() / 2);  // the short way is taken on most of them
}

// Returns a placeholder when nothing is thrown, so a missing error appears as a string mismatch.
// Any exception other than ConversionError passes through and fails the calling test.
std::string ConversionMessage(const std::string& text) {
    try {
        core::TextToTruthValue(text);
    } catch (const core::ConversionError& error) {
        return error.what();
    }
    return "(no ConversionError)";
}

TEST(TextToTruthValue, QuotesTheRejectedTextByteForByte) {
    EXPECT_EQ(ConversionMessage(""), "\"\" is not a valid boolean.");
    // Quotes and percent signs must come through unescaped and not be taken as format directives.
    EXPECT_EQ(ConversionMessage("50%\"%s%d"), "\"50%\"%s%d\" is not a valid boolean.");
    EXPECT_EQ(ConversionMessage("\xD0\xB4\xD0\xB0"), "\"\xD0\xB4\xD0\xB0\" is not a valid boolean.");
    EXPECT_EQ(ConversionMessage("yes"), "\"yes\" is not a valid boolean.");
    EXPECT_EQ(ConversionMessage(Zeros(256)), "\"" + Zeros(256) + "\" is not a valid boolean.");
    // 1,048,576 bytes of text must give a message of 1,048,602, so a fixed-size buffer or a
    // shortened quote would fail.
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(ConversionMessage(huge).size(), huge.size() + 26);
}

TEST(TextToTruthValue, OverflowMessageHasNoFullStop) {
    try {
        core::TextToTruthValue("1e5000");
        ADD_FAILURE() << "no FloatOverflowError";
    } catch (const core::FloatOverflowError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

TEST(TruthValueToText, GivesTheDisplayWordsThatConvertBack) {
    EXPECT_EQ(core::TruthValueToText(true), "True");
    EXPECT_EQ(core::TruthValueToText(false), "False");
    EXPECT_TRUE(core::TextToTruthValue(core::TruthValueToText(true)));
    EXPECT_FALSE(core::TextToTruthValue(core::TruthValueToText(false)));
}

TEST(ParseDecimalNumber, EvaluatesTheValueInTheExtendedFormat) {
    EXPECT_EQ(core::ParseDecimalNumber("1e3"), core::ExtendedFromUint64(1000));
    // The digits 125 with one fraction digit and e1 have a net exponent of 1 - 1 = 0, so the value
    // is exactly 125.
    EXPECT_EQ(core::ParseDecimalNumber("  +12.5e1"), core::ExtendedFromUint64(125));
    EXPECT_EQ(core::ParseDecimalNumber("-0"), core::ExtendedZero(true));
    // 2^64 - 1 fills all 64 bits of the significand, the largest integer of that width, and needs
    // no rounding.
    EXPECT_EQ(core::ParseDecimalNumber("18446744073709551615"), core::ExtendedFromUint64(~0ULL));
    // 2^64 + 1 lies halfway between two neighbours and goes to the even 2^64.
    EXPECT_EQ(core::ParseDecimalNumber("18446744073709551617"),
              core::Multiply(core::ExtendedFromUint64(1ULL << 63), core::ExtendedFromUint64(2)));
    // 0.1 has no exact binary form; the expected value is 1 / 10 rounded once.
    EXPECT_EQ(core::ParseDecimalNumber("0.1"), core::Divide(core::kExtendedOne, core::kExtendedTen));
    // Words are not numbers to this function, even those that TextToTruthValue accepts.
    EXPECT_EQ(core::ParseDecimalNumber("true"), std::nullopt);
    EXPECT_THROW(core::ParseDecimalNumber("1e5000x"), core::FloatOverflowError);
}

TEST(ParseDecimalNumber, GivesTheBitsOfTheX87UnitAtEveryEdgeOfTheEvaluation) {
    using core_testing::EvaluationCase;
    for (const EvaluationCase& c : core_testing::kEvaluationCases) {
        SCOPED_TRACE(std::string(c.text));
        if (c.evaluationOverflows) {
            EXPECT_THROW(core::ParseDecimalNumber(c.text), core::FloatOverflowError);
        } else {
            EXPECT_EQ(core::ParseDecimalNumber(c.text), (core::Extended{c.number.signExponent, c.number.significand}));
        }
        // Checked apart from evaluationOverflows because a number can fit the extended format and
        // still be too large for a double, as 1e400 is.
        if (c.verdict == EvaluationCase::Verdict::Overflow) {
            EXPECT_THROW(core::TryTextToTruthValue(c.text), core::FloatOverflowError);
        } else {
            // An empty optional equals neither true nor false, so a text wrongly rejected fails
            // whichever verdict is expected.
            EXPECT_EQ(core::TryTextToTruthValue(c.text), c.verdict == EvaluationCase::Verdict::True);
        }
    }
}

}  // namespace
