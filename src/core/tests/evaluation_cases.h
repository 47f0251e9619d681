// Texts at the edges of the evaluation, each with the bits of its number as
// the x87 unit works them out (the differential test checks them against it
// where it runs) and what the conversion then gives: the ends of the table
// of powers, the largest and smallest exponents, halfway cases of the
// rounding, the denormals, and the edges of overflow and of zero.
#pragma once

#include <cstdint>
#include <string_view>

namespace core_testing {

// A case's evaluation overflows: ParseDecimalNumber itself throws FloatOverflowError.
inline constexpr struct EvaluationOverflows {
} kEvaluationOverflows;

struct EvaluationCase {
    enum class Verdict : std::uint8_t { False, True, Overflow };
    struct Bits {
        std::uint16_t signExponent = 0;
        std::uint64_t significand = 0;
    };

    constexpr EvaluationCase(std::string_view t, EvaluationOverflows) : text(t), evaluationOverflows(true) {}
    constexpr EvaluationCase(std::string_view t, Bits n, Verdict v) : text(t), number(n), verdict(v) {}

    std::string_view text;
    bool evaluationOverflows = false;
    Bits number;                          // what ParseDecimalNumber gives, when it does not overflow
    Verdict verdict = Verdict::Overflow;  // TryTextToTruthValue: the truth value, or the overflow of either step
};

inline constexpr EvaluationCase::Verdict kFalse = EvaluationCase::Verdict::False;
inline constexpr EvaluationCase::Verdict kTrue = EvaluationCase::Verdict::True;
inline constexpr EvaluationCase::Verdict kOverflows = EvaluationCase::Verdict::Overflow;

inline constexpr EvaluationCase kEvaluationCases[] = {
    // The ends of the powers' table, and where the powers stop being exact (10^27 is the last exact
    // one) and stop being the nearest value to 10^k (10^30 is the first that is not).
    {"1e27", {0x4058, 0xcecb8f27f4200f3a}, kTrue},
    {"1e28", {0x405c, 0x813f3978f8940984}, kTrue},
    {"1e30", {0x4062, 0xc9f2c9cd04674ede}, kTrue},
    {"1e-27", {0x3fa5, 0x9e74d1b791e07e48}, kTrue},
    {"1e-30", {0x3f9b, 0xa2425ff75e14fc32}, kTrue},
    {"1e308", {0x43fe, 0x8e679c2f5e44ff91}, kTrue},
    {"1e4930", {0x7ff8, 0x89b634e7456ffa1d}, kOverflows},
    {"1e4931", {0x7ffb, 0xac23c22116cbf8a4}, kOverflows},
    {"1e4932", {0x7ffe, 0xd72cb2a95c7ef6cd}, kOverflows},
    {"-1e4932", {0xfffe, 0xd72cb2a95c7ef6cd}, kOverflows},
    {"0.1e4933", {0x7ffe, 0xd72cb2a95c7ef6cd}, kOverflows},
    {"10e4931", {0x7ffe, 0xd72cb2a95c7ef6cd}, kOverflows},
    // The largest value: just inside the format, then past it, in the mantissa's scaling or in building a power.
    {"1.18973149535723176e4932", {0x7ffe, 0xffffffffffffffb4}, kOverflows},
    {"1.1897314953572317649e4932", kEvaluationOverflows},
    {"1.18973149535723176502e4932", kEvaluationOverflows},
    {"118973149535723176502e4912", kEvaluationOverflows},
    {"1.2e4932", kEvaluationOverflows},
    {"1e4933", kEvaluationOverflows},
    {"1e9862", kEvaluationOverflows},
    // The largest net exponents: 9862 is the last that builds its powers, in either direction.
    {"0e9862", {0x0000, 0x0000000000000000}, kFalse},
    {"0e9863", kEvaluationOverflows},
    {"1e-9860", {0x0000, 0x0000000000000000}, kFalse},
    {"1e-9862", {0x0000, 0x0000000000000000}, kFalse},
    {"1e-9863", kEvaluationOverflows},
    {"-0e4000", {0x8000, 0x0000000000000000}, kFalse},
    // Down from the smallest normal value through the denormals to zero: one division or two, and
    // the roundings at half the smallest denormal.
    {"1e-4930", {0x0005, 0xedf240a7ec18e59d}, kFalse},
    {"1e-4931", {0x0002, 0xbe5b66ecbce0b7b1}, kFalse},
    {"1e-4932", {0x0000, 0x261247c8f29357f0}, kFalse},
    {"3.3621031431120935063e-4932", {0x0001, 0x8000000000000000}, kFalse},
    {"3.3621031431120935062e-4932", {0x0000, 0x7fffffffffffffff}, kFalse},
    {"1e-4933", {0x0000, 0x03cea0c74b752265}, kFalse},
    {"1e-4940", {0x0000, 0x0000000663278e62}, kFalse},
    {"1e-4950", {0x0000, 0x0000000000000003}, kFalse},
    {"5.4677992978237119e-4951", {0x0000, 0x0000000000000001}, kFalse},
    {"3.6451995318824746025e-4951", {0x0000, 0x0000000000000001}, kFalse},
    {"2e-4951", {0x0000, 0x0000000000000001}, kFalse},
    {"1.8225997659412373013e-4951", {0x0000, 0x0000000000000000}, kFalse},
    {"1.8225997659412373012e-4951", {0x0000, 0x0000000000000000}, kFalse},
    {"1e-4951", {0x0000, 0x0000000000000000}, kFalse},
    {"-1e-4951", {0x8000, 0x0000000000000000}, kFalse},
    {"1e-324", {0x3bca, 0xcf42894a5dce35ea}, kFalse},
    // The mantissa past 64 bits: m * 10 + digit at and beside halfway between two neighbours.
    {"18446744073709551615", {0x403e, 0xffffffffffffffff}, kTrue},
    {"18446744073709551616", {0x403f, 0x8000000000000000}, kTrue},
    {"18446744073709551617", {0x403f, 0x8000000000000000}, kTrue},
    {"18446744073709551618", {0x403f, 0x8000000000000001}, kTrue},
    {"18446744073709551619", {0x403f, 0x8000000000000002}, kTrue},
    {"36893488147419103233", {0x4040, 0x8000000000000000}, kTrue},
    {"36893488147419103235", {0x4040, 0x8000000000000001}, kTrue},
    {"184467440737095516165", {0x4042, 0xa000000000000000}, kTrue},
    // The double's ends: the largest, the overflow past it, half the smallest subnormal and the smallest normal.
    {"1.7976931348623157e308", {0x43fe, 0xfffffffffffff7af}, kTrue},
    {"1.7976931348623158e308", {0x43fe, 0xfffffffffffffbb2}, kTrue},
    {"1.7976931348623159e308", {0x43fe, 0xffffffffffffffb4}, kOverflows},
    {"-1.7976931348623159e308", {0xc3fe, 0xffffffffffffffb4}, kOverflows},
    {"2.4703282292062327e-324", {0x3bcb, 0xffffffffffffff64}, kFalse},
    {"2.4703282292062328e-324", {0x3bcc, 0x8000000000000127}, kTrue},
    {"4.9406564584124654e-324", {0x3bcc, 0xffffffffffffff64}, kTrue},
    {"2.2250738585072014e-308", {0x3c01, 0x8000000000000046}, kTrue},
    {"2.2250738585072011e-308", {0x3c00, 0xfffffffffffff6d4}, kTrue},
};

}  // namespace core_testing
