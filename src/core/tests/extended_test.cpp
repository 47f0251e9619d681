#include "core/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "core/bit_cast.h"
#include "core/conversion_errors.h"
#include "core/powers_of_ten.h"

namespace {

using core::Extended;

// The leading significand bit, set in every normal value; the same bit is the sign in a double's
// pattern.
constexpr std::uint64_t kTop = 1ULL << 63;
constexpr std::uint16_t kBias = 16383;

// 2^e exactly (normal range).
constexpr Extended PowerOfTwo(int e) { return {static_cast<std::uint16_t>(kBias + e), kTop}; }
// 1 + 2^-63, the next value above one.
constexpr Extended kJustAboveOne{kBias, kTop | 1};
// Field 0 shares the scale of field 1, so this one unit is 2^(1 - 16383 - 63) = 2^-16445.
constexpr Extended kSmallestDenormal{0, 1};
constexpr Extended kSmallestNormal{1, kTop};
constexpr Extended kLargest{0x7FFE, ~0ULL};

// Compares patterns because == on doubles cannot tell -0 from +0.
std::uint64_t DoubleBits(Extended x) { return core::BitCast<std::uint64_t>(core::RoundToDouble(x)); }

TEST(ExtendedArithmetic, UnderflowsGraduallyWithOneRounding) {
    const Extended two = core::ExtendedFromUint64(2);
    const Extended threeHalves = core::Divide(core::ExtendedFromUint64(3), two);
    EXPECT_EQ(core::Divide(kSmallestNormal, two), (Extended{0, kTop >> 1}));
    // Half the smallest denormal ties to the even zero; 1.5 and 2.5 units tie to 2.
    EXPECT_EQ(core::Divide(kSmallestDenormal, two), core::ExtendedZero());
    EXPECT_EQ(core::Divide(kSmallestDenormal.Negated(), two), core::ExtendedZero(true));
    EXPECT_EQ(core::Multiply(kSmallestDenormal, threeHalves), (Extended{0, 2}));
    EXPECT_EQ(core::Divide(Extended{0, 5}, two), (Extended{0, 2}));
    // Three quarters of a unit is nearer to one than to zero.
    EXPECT_EQ(core::Multiply(kSmallestDenormal, core::Divide(core::ExtendedFromUint64(3), core::ExtendedFromUint64(4))),
              kSmallestDenormal);
    // Just below half a unit: zero; just above: one unit.
    EXPECT_EQ(core::Divide(kSmallestDenormal, core::Multiply(two, kJustAboveOne)), core::ExtendedZero());
    // The product is 2^-16446, exactly half a unit, so it ties to zero. The next line exceeds that
    // half by one part in 2^63, which must be enough to round up.
    EXPECT_EQ(core::Multiply(kSmallestNormal, PowerOfTwo(-64)), core::ExtendedZero());
    EXPECT_EQ(core::Multiply(kSmallestNormal, core::Multiply(PowerOfTwo(-64), kJustAboveOne)), kSmallestDenormal);
    // Rounding up out of the denormal range lands on the smallest normal value.
    EXPECT_EQ(core::Multiply(Extended{0, kTop - 1}, kJustAboveOne), kSmallestNormal);
    // Far below every denormal: zero, whatever the operands.
    EXPECT_EQ(core::Divide(kSmallestNormal, core::PowerOfTen(4932)), core::ExtendedZero());
    EXPECT_EQ(core::Multiply(kSmallestDenormal, kSmallestDenormal), core::ExtendedZero());
}

TEST(ExtendedArithmetic, OverflowsExactlyWhereTheRoundedResultLeavesTheFormat) {
    EXPECT_EQ(core::Multiply(kLargest, core::kExtendedOne), kLargest);
    // (2^64 - 1) * (1 + 2^-63) passes 2^64, so the significand carries and the exponent field
    // would leave the finite range.
    EXPECT_THROW(core::Multiply(kLargest, kJustAboveOne), core::FloatOverflowError);
    EXPECT_THROW(core::Multiply(PowerOfTwo(16383), core::ExtendedFromUint64(2)), core::FloatOverflowError);
    EXPECT_THROW(core::Divide(kLargest, core::Divide(core::kExtendedOne, core::kExtendedTen)),
                 core::FloatOverflowError);
    EXPECT_THROW(core::Multiply(core::PowerOfTen(core::kLargestPowerOfTen), core::kExtendedTen),
                 core::FloatOverflowError);
    // About 10^4932 still fits, since the format ends near 1.19 * 10^4932.
    EXPECT_NO_THROW(core::Multiply(core::PowerOfTen(4930), core::ExtendedFromUint64(100)));
}

TEST(ExtendedArithmetic, RoundsTiesToEven) {
    const Extended allOnes = core::ExtendedFromUint64(~0ULL);  // 2^64 - 1
    // (2^64 - 1) * 3 = 3 * 2^64 - 3: the two dropped bits are 01, below half.
    EXPECT_EQ(core::Multiply(allOnes, core::ExtendedFromUint64(3)),
              (Extended{kBias + 65, 0xBFFF'FFFF'FFFF'FFFFULL}));
    // 10 * (2^64 - 1) rounds to a multiple of 16, ending 144; adding 7, 8 or 9
    // stays below, ties to the even neighbour 160, or passes half a unit.
    const Extended tenAllOnes = core::Multiply(allOnes, core::kExtendedTen);
    // One unit of 16 above tenAllOnes, which is 10 * 2^64 - 16; its significand is the even one of
    // the two.
    const Extended tenTimes2To64 = core::Multiply(PowerOfTwo(64), core::kExtendedTen);
    EXPECT_EQ(core::AddSmallInteger(tenAllOnes, 7), tenAllOnes);
    EXPECT_EQ(core::AddSmallInteger(tenAllOnes, 8), tenTimes2To64);
    EXPECT_EQ(core::AddSmallInteger(tenAllOnes, 9), tenTimes2To64);
    // The sum carries out of all 64 bits, so the significand restarts at kTop and the exponent
    // rises by one.
    EXPECT_EQ(core::AddSmallInteger(allOnes, 1), PowerOfTwo(64));
    // 2^64 + 1 is halfway between 2^64 and 2^64 + 2 and goes to the even 2^64; + 3 goes up.
    EXPECT_EQ(core::AddSmallInteger(PowerOfTwo(64), 1), PowerOfTwo(64));
    // Also a tie, as the unit here is 2: 2^64 + 3 lies between significands kTop | 1 and kTop | 2,
    // and the even one is above.
    EXPECT_EQ(core::AddSmallInteger(PowerOfTwo(64), 3), (Extended{kBias + 64, kTop | 2}));
}

TEST(ExtendedArithmetic, PowersOfTenAreExactWhileTheyFit) {
    std::uint64_t exact = 1;
    // 10^19 is the last power below 2^64; the final multiplication wraps, but its result is not
    // compared.
    for (int k = 0; k <= 19; ++k, exact *= 10) EXPECT_EQ(core::PowerOfTen(k), core::ExtendedFromUint64(exact));
    // 10^27 = 5^27 * 2^27 and 5^27 < 2^64: still exact.
    EXPECT_EQ(core::PowerOfTen(27), core::Multiply(core::ExtendedFromUint64(7450580596923828125ULL), PowerOfTwo(27)));
    // The top finite exponent field, so another factor of ten cannot fit.
    EXPECT_EQ(core::PowerOfTen(4932).BiasedExponent(), kBias + 16383);
}

TEST(ExtendedArithmetic, PowersOfTenAreTheRepeatedRoundedProducts) {
    // Where exactness ends, the first power that is not the nearest value
    // to 10^k (that would end ...4edf), a power of the double's range and the
    // table's last entries, as the x87 unit builds them.
    const struct {
        int k;
        Extended power;
    } cases[] = {
        {0, {0x3fff, 0x8000000000000000}},  {1, {0x4002, 0xa000000000000000}},
        {19, {0x403e, 0x8ac7230489e80000}}, {27, {0x4058, 0xcecb8f27f4200f3a}},
        {28, {0x405c, 0x813f3978f8940984}}, {29, {0x405f, 0xa18f07d736b90be5}},
        {30, {0x4062, 0xc9f2c9cd04674ede}}, {308, {0x43fe, 0x8e679c2f5e44ff91}},
        {4930, {0x7ff8, 0x89b634e7456ffa1d}}, {4931, {0x7ffb, 0xac23c22116cbf8a4}},
        {4932, {0x7ffe, 0xd72cb2a95c7ef6cd}},
    };
    for (const auto& c : cases) EXPECT_EQ(core::PowerOfTen(c.k), c.power) << "10^" << c.k;
    // And every entry is ten times the one before, rounded, to the last.
    Extended product = core::kExtendedOne;
    for (int k = 0; k <= core::kLargestPowerOfTen; ++k) {
        ASSERT_EQ(core::PowerOfTen(k), product) << "10^" << k;
        if (k != core::kLargestPowerOfTen) product = core::Multiply(product, core::kExtendedTen);
    }
}

TEST(RoundToDouble, DecidesZeroAndOverflowAtTheirExactBoundaries) {
    const Extended two = core::ExtendedFromUint64(2);
    const Extended halfSmallestSubnormal = PowerOfTwo(-1075);
    const Extended smallestSubnormal = PowerOfTwo(-1074);
    EXPECT_EQ(DoubleBits(halfSmallestSubnormal), 0U);
    EXPECT_EQ(DoubleBits(halfSmallestSubnormal.Negated()), kTop);  // -0
    // The excess over the tie sits in the lowest of 64 significand bits; losing it before the
    // rounding decision would give zero.
    EXPECT_EQ(DoubleBits(core::Multiply(halfSmallestSubnormal, kJustAboveOne)), 1U);
    EXPECT_EQ(DoubleBits(core::Divide(halfSmallestSubnormal, kJustAboveOne)), 0U);
    // 1.5 units tie up to 2 and, on the next line, 2.5 units tie down to 2.
    EXPECT_EQ(DoubleBits(core::Multiply(smallestSubnormal, core::Divide(core::ExtendedFromUint64(3), two))), 2U);
    EXPECT_EQ(DoubleBits(core::Multiply(smallestSubnormal, core::Divide(core::ExtendedFromUint64(5), two))), 2U);
    // (2^52 - 1/2) units of the smallest subnormal tie up to the smallest normal double.
    const Extended justBelowNormal = core::Multiply(
        smallestSubnormal, core::Divide(core::ExtendedFromUint64((1ULL << 53) - 1), two));
    // Rounding up carries out of the 52 fraction bits into the exponent field, giving the pattern
    // of the smallest normal double.
    EXPECT_EQ(DoubleBits(justBelowNormal), 1ULL << 52);
    EXPECT_EQ(core::RoundToDouble(core::kExtendedOne), 1.0);
    EXPECT_EQ(core::RoundToDouble(core::ExtendedFromUint64(~0ULL)), 18446744073709551616.0);

    // 2^1024 - 2^970 is halfway between the largest double and 2^1024.
    const Extended largestDouble{kBias + 1023, ~0ULL << 11};
    // 54 leading ones: the 53 a double keeps, plus exactly half a unit. The kept part is odd, so
    // the tie goes up to 2^1024 and overflows; one less in the significand rounds down.
    const Extended overflowTie{kBias + 1023, ~0ULL << 10};
    EXPECT_EQ(core::RoundToDouble(largestDouble), std::numeric_limits<double>::max());
    EXPECT_EQ(core::RoundToDouble(Extended{kBias + 1023, overflowTie.significand - 1}),
              std::numeric_limits<double>::max());
    EXPECT_THROW(core::RoundToDouble(overflowTie), core::FloatOverflowError);
    EXPECT_THROW(core::RoundToDouble(overflowTie.Negated()), core::FloatOverflowError);
    EXPECT_THROW(core::RoundToDouble(kLargest), core::FloatOverflowError);
}

TEST(WideArithmetic, PortableProductAndQuotientAreExact) {
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 200000; ++i) {
        // The random shifts vary the operands' lengths; unshifted draws would nearly all be close
        // to 64 bits long.
        const std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
        const core::wide::U128 portable = core::wide::MultiplyPortable(a, b);
        const core::wide::U128 product = core::wide::Multiply(a, b);
        ASSERT_EQ(portable.hi, product.hi);
        ASSERT_EQ(portable.lo, product.lo);

        // (hi:lo) = q * d + r with r < d.
        const std::uint64_t d = random() | kTop;
        // Keeping hi below d makes the quotient fit in 64 bits; with hi equal to d it would reach
        // 2^64.
        const std::uint64_t hi = random() % d, lo = random();
        const core::wide::QuotientRemainder qr = core::wide::DividePortable(hi, lo, d);
        const core::wide::QuotientRemainder fast = core::wide::Divide(hi, lo, d);
        ASSERT_EQ(fast.quotient, qr.quotient);
        ASSERT_EQ(fast.remainder, qr.remainder);
        ASSERT_LT(qr.remainder, d);
        core::wide::U128 back = core::wide::MultiplyPortable(qr.quotient, d);
        const std::uint64_t low = back.lo + qr.remainder;
        // An unsigned sum smaller than one of its addends has wrapped, so a carry goes into the
        // high word.
        back.hi += low < back.lo ? 1 : 0;
        ASSERT_EQ(back.hi, hi);
        ASSERT_EQ(low, lo);
    }
}

}  // namespace
