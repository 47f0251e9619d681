/*
 * Feeds pairs of texts to CalculateHalfAdder and checks the texts it returns together with the
 * state that CircuitState reports afterwards. One table holds inputs that convert, the other
 * inputs that throw. The state outlives a call, so the failure test first runs a good calculation
 * and then compares against that known start.
 */
#include "core/half_adder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/truth_value.h"

namespace {

using core::TCircuitState;

// Sits in this unnamed namespace, where argument-dependent lookup from inside GoogleTest does not
// find it. The tests therefore write EXPECT_TRUE(a == b) and print the state through Describe.
bool operator==(const TCircuitState& x, const TCircuitState& y) {
    return x.A == y.A && x.B == y.B && x.P == y.P && x.S == y.S;
}

std::string Describe(const TCircuitState& s) {
    return std::string("A=") + (s.A ? "1" : "0") + " B=" + (s.B ? "1" : "0") + " P=" + (s.P ? "1" : "0") +
           " S=" + (s.S ? "1" : "0");
}

struct Row {
    const char* first;
    const char* second;
    // Initialised in the order A, B, P, S. In each row P agrees with the carry column and S with
    // the sum column; the OR text has no field of its own.
    TCircuitState state;
    const char* carry;
    const char* notCarry;
    const char* orText;
    const char* sum;
};

TEST(CalculateHalfAdder, FollowsTheTruthTableForEveryFormOfInput) {
    // The last two rows go by the rounded value: 1e-400 is not zero as written but rounds to a
    // zero double, so it counts as false.
    const std::vector<Row> rows = {
        {"0", "0", {false, false, false, false}, "False", "True", "False", "False"},
        {"0", "1", {false, true, false, true}, "False", "True", "True", "True"},
        {"1", "0", {true, false, false, true}, "False", "True", "True", "True"},
        {"1", "1", {true, true, true, false}, "True", "False", "True", "False"},
        {"TRUE", "1", {true, true, true, false}, "True", "False", "True", "False"},
        {"true", "1", {true, true, true, false}, "True", "False", "True", "False"},
        {"-0.5", "False", {true, false, false, true}, "False", "True", "True", "True"},
        {"1e-400", " 0e9", {false, false, false, false}, "False", "True", "False", "False"},
    };
    // Run the table twice: a result depends on its own two texts alone.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.first) + " / " + row.second);
            const core::THalfAdderOutputs out = core::CalculateHalfAdder(row.first, row.second);
            EXPECT_EQ(out.CarryText, row.carry);
            EXPECT_EQ(out.NotCarryText, row.notCarry);
            EXPECT_EQ(out.OrText, row.orText);
            EXPECT_EQ(out.SumText, row.sum);
            EXPECT_TRUE(core::CircuitState() == row.state) << Describe(core::CircuitState());
        }
    }
}

enum class Error { Conversion, Overflow };

struct FailureCase {
    const char* first;
    const char* second;
    Error error;
    const char* message;
    bool newA;  // A afterwards; B, P and S keep the values from before
};

TEST(CalculateHalfAdder, LeavesTheStateAsFarAsTheFailedConversionGot) {
    // Where the second text fails, the first is "1", so A visibly moves from 0 to 1. Where both
    // are bad, the error is that of the first.
    const std::vector<FailureCase> cases = {
        {"yes", "1", Error::Conversion, "\"yes\" is not a valid boolean.", false},
        {"1", "yes", Error::Conversion, "\"yes\" is not a valid boolean.", true},
        {"1e5000", "1", Error::Overflow, "Floating point overflow", false},
        {"1", "-1e400", Error::Overflow, "Floating point overflow", true},
        {"first", "second", Error::Conversion, "\"first\" is not a valid boolean.", false},
        {"1e5000", "x", Error::Overflow, "Floating point overflow", false},
        {"x", "1e5000", Error::Conversion, "\"x\" is not a valid boolean.", false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        core::CalculateHalfAdder("0", "1");  // A=0 B=1 P=0 S=1 before the failure
        // A copy, taken before the failing call can change A.
        const TCircuitState before = core::CircuitState();
        try {
            core::CalculateHalfAdder(c.first, c.second);
            // Does not end the test, so the state is still compared below.
            ADD_FAILURE() << "no error";
        } catch (const core::ConversionError& error) {
            EXPECT_EQ(c.error, Error::Conversion);
            EXPECT_STREQ(error.what(), c.message);
        } catch (const core::FloatOverflowError& error) {
            EXPECT_EQ(c.error, Error::Overflow);
            EXPECT_STREQ(error.what(), c.message);
        }
        const TCircuitState expected{c.newA, before.B, before.P, before.S};
        EXPECT_TRUE(core::CircuitState() == expected) << Describe(core::CircuitState());
    }
    // The next successful calculation starts afresh.
    const core::THalfAdderOutputs out = core::CalculateHalfAdder("1", "1");
    EXPECT_EQ(out.CarryText, "True");
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // argument.
    EXPECT_TRUE(core::CircuitState() == (TCircuitState{true, true, true, false}));
}

}  // namespace
