// A software model of the 80-bit extended floating-point format: a sign, a
// 15-bit biased exponent and a 64-bit significand with an explicit integer
// bit. Every operation rounds to nearest, ties to even, with gradual
// underflow; an overflow throws FloatOverflowError at the operation where it
// happens. Only integer arithmetic is used, so the results are bit for bit
// the same on every compiler and CPU, whatever `long double` is there.
#pragma once

#include <cstdint>

#include "core/bit_cast.h"
#include "core/wide_arith.h"

namespace core {

// One value, held exactly as the format encodes it. Only zeros, normal and
// denormal values occur: no operation here can make an infinity or a NaN.
struct Extended {
    std::uint16_t signExponent = 0;  // bit 15: sign; bits 0-14: biased exponent
    std::uint64_t significand = 0;   // bit 63: the explicit integer bit

    constexpr bool IsNegative() const { return (signExponent & 0x8000U) != 0; }
    constexpr int BiasedExponent() const { return signExponent & 0x7FFF; }
    constexpr bool IsZero() const { return significand == 0; }
    constexpr Extended Negated() const {
        return {static_cast<std::uint16_t>(signExponent ^ 0x8000U), significand};
    }

    // Same encoding (so +0 and -0 differ).
    friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

namespace extended_detail {

constexpr int kBias = 16383;
constexpr std::int64_t kMaxBiased = 0x7FFE;
constexpr std::uint64_t kTop = 1ULL << 63;
// Exponent of the unit in the last place of a denormal value: 2^-16445.
constexpr std::int64_t kDenormalExponent = 1 - kBias - 63;

[[noreturn]] void ThrowOverflow();

// A nonzero value as significand * 2^exponent with the significand's top bit set.
struct Unpacked {
    std::uint64_t significand;
    std::int64_t exponent;
};

constexpr Unpacked Unpack(Extended x) {
    const int biased = x.BiasedExponent();
    if (biased == 0) {
        const int shift = std::countl_zero(x.significand);
        return {x.significand << shift, kDenormalExponent - shift};
    }
    return {x.significand, biased - kBias - 63};
}

constexpr std::uint16_t SignBit(bool negative) { return negative ? 0x8000U : 0U; }

// Rounds (hi * 2^64 + lo) * 2^exponent, hi with its top bit set, to the
// format. Below the normal range the value is shifted to the denormal grid
// first and rounded there once, as gradual underflow asks.
constexpr Extended Pack(bool negative, std::uint64_t hi, std::uint64_t lo, std::int64_t exponent) {
    std::int64_t biased = exponent + 64 + 63 + kBias;
    if (biased >= 1) {
        std::uint64_t significand = hi;
        if (lo > kTop || (lo == kTop && (significand & 1U) != 0)) {
            if (++significand == 0) {
                significand = kTop;
                ++biased;
            }
        }
        if (biased > kMaxBiased) ThrowOverflow();
        return {static_cast<std::uint16_t>(SignBit(negative) | biased), significand};
    }
    const std::int64_t shift = 1 - biased;  // further bits to the right, at least 1
    std::uint64_t significand = 0;
    bool roundUp = false;
    if (shift < 64) {
        significand = hi >> shift;
        const std::uint64_t rest = hi & ((1ULL << shift) - 1);
        const std::uint64_t half = 1ULL << (shift - 1);
        roundUp = rest > half || (rest == half && (lo != 0 || (significand & 1U) != 0));
    } else if (shift == 64) {
        roundUp = hi > kTop || lo != 0;  // exactly half rounds to the even zero
    }
    if (roundUp) ++significand;
    // A carry into bit 63 makes the smallest normal value, biased exponent 1.
    return {static_cast<std::uint16_t>(SignBit(negative) | (significand >> 63)), significand};
}

}  // namespace extended_detail

constexpr Extended ExtendedZero(bool negative = false) {
    return {extended_detail::SignBit(negative), 0};
}

// Every 64-bit integer is exact in the format.
constexpr Extended ExtendedFromUint64(std::uint64_t value) {
    if (value == 0) return ExtendedZero();
    const int shift = std::countl_zero(value);
    return {static_cast<std::uint16_t>(extended_detail::kBias + 63 - shift), value << shift};
}

inline constexpr Extended kExtendedOne = ExtendedFromUint64(1);
inline constexpr Extended kExtendedTen = ExtendedFromUint64(10);

constexpr Extended Multiply(Extended a, Extended b) {
    using namespace extended_detail;
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsZero() || b.IsZero()) return ExtendedZero(negative);
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    wide::U128 product = wide::Multiply(ua.significand, ub.significand);
    std::int64_t exponent = ua.exponent + ub.exponent;
    if ((product.hi & kTop) == 0) {
        product.hi = (product.hi << 1) | (product.lo >> 63);
        product.lo <<= 1;
        --exponent;
    }
    return Pack(negative, product.hi, product.lo, exponent);
}

// a / b for a nonzero b.
constexpr Extended Divide(Extended a, Extended b) {
    using namespace extended_detail;
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsZero()) return ExtendedZero(negative);
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    // |a / b| < 2^(ea - eb + 1) with ea, eb the exponents of the leading bits:
    // at most 2^-16446, half the smallest denormal, it rounds to zero.
    if (ua.exponent - ub.exponent + 1 <= kDenormalExponent - 1) return ExtendedZero(negative);
    // Choose the dividend so that the quotient has exactly 64 bits.
    std::uint64_t hi = ua.significand, lo = 0;
    std::int64_t exponent = ua.exponent - ub.exponent - 64;
    if (ua.significand >= ub.significand) {
        hi = ua.significand >> 1;
        lo = ua.significand << 63;
        ++exponent;
    }
    const wide::QuotientRemainder qr = wide::Divide(hi, lo, ub.significand);
    // The rest of the quotient, remainder / divisor, only matters for where
    // it stands against 0 and 1/2; encode it as 64 bits that stand the same way.
    std::uint64_t fraction = 0;
    if (qr.remainder != 0) {
        const std::uint64_t complement = ub.significand - qr.remainder;
        fraction = qr.remainder > complement ? (kTop | 1U) : qr.remainder == complement ? kTop : 1U;
    }
    return Pack(negative, qr.quotient, fraction, exponent - 64);
}

// x + digit for a positive x of at least 2^63 (so its last place is 1 or
// more) and a digit below 16, rounded once. This is all the mantissa of a
// decimal text needs once it no longer fits a 64-bit integer.
constexpr Extended AddSmallInteger(Extended x, unsigned digit) {
    using namespace extended_detail;
    const std::int64_t ulpExponent = x.BiasedExponent() - kBias - 63;
    // A digit below half a unit in the last place leaves x as it is.
    if (ulpExponent >= 5 || digit == 0) return x;
    // In units of 2^(ulpExponent - 64): x is significand * 2^64.
    const auto shift = static_cast<unsigned>(ulpExponent);
    std::uint64_t hi = x.significand + (digit >> shift);
    std::uint64_t lo = shift == 0 ? 0 : static_cast<std::uint64_t>(digit) << (64 - shift);
    std::int64_t exponent = ulpExponent - 64;
    if (hi < x.significand) {  // carried out of the significand
        lo = (lo >> 1) | (hi << 63) | (lo & 1U);
        hi = (hi >> 1) | kTop;
        ++exponent;
    }
    return Pack(false, hi, lo, exponent);
}

// Rounds to IEEE 754 binary64, with gradual underflow; a magnitude that
// rounds above the largest finite double throws FloatOverflowError.
constexpr double RoundToDouble(Extended x) {
    using namespace extended_detail;
    const std::uint64_t sign = x.IsNegative() ? kTop : 0;
    if (x.IsZero()) return BitCast<double>(sign);
    const Unpacked u = Unpack(x);
    std::int64_t biased = u.exponent + 63 + 1023;
    constexpr std::uint64_t kHidden = 1ULL << 52;
    if (biased >= 1) {
        std::uint64_t mantissa = u.significand >> 11;
        const std::uint64_t rest = u.significand & 0x7FFU;
        if (rest > 0x400U || (rest == 0x400U && (mantissa & 1U) != 0)) {
            if (++mantissa == (kHidden << 1)) {
                mantissa = kHidden;
                ++biased;
            }
        }
        if (biased >= 0x7FF) ThrowOverflow();
        return BitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                                     (mantissa - kHidden));
    }
    const std::int64_t shift = 11 + (1 - biased);
    std::uint64_t mantissa = 0;
    bool roundUp = false;
    if (shift < 64) {
        mantissa = u.significand >> shift;
        const std::uint64_t rest = u.significand & ((1ULL << shift) - 1);
        const std::uint64_t half = 1ULL << (shift - 1);
        roundUp = rest > half || (rest == half && (mantissa & 1U) != 0);
    } else if (shift == 64) {
        roundUp = u.significand > kTop;  // exactly half rounds to the even zero
    }
    if (roundUp) ++mantissa;
    // A carry into bit 52 lands on the smallest normal double, as it should.
    return BitCast<double>(sign | mantissa);
}

}  // namespace core
