// 128-bit helpers for the software model of the extended format.
//
// Only 64-bit unsigned arithmetic is used, so the results are the same on
// every compiler and CPU. Where the compiler offers a 128-bit integer the
// product is taken with it; both ways give the same bits (tests compare them).
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace core::wide {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr std::uint64_t kLow32 = 0xFFFF'FFFFULL;

// a * b by 32-bit halves.
constexpr U128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & kLow32, aHi = a >> 32;
    const std::uint64_t bLo = b & kLow32, bHi = b >> 32;
    const std::uint64_t p0 = aLo * bLo;
    const std::uint64_t p1 = aLo * bHi;
    const std::uint64_t p2 = aHi * bLo;
    const std::uint64_t p3 = aHi * bHi;
    const std::uint64_t mid = (p0 >> 32) + (p1 & kLow32) + (p2 & kLow32);
    return {p3 + (p1 >> 32) + (p2 >> 32) + (mid >> 32), (mid << 32) | (p0 & kLow32)};
}

// In 32-bit WebAssembly the 128-bit product is a call into the compiler's
// run-time library: the four 64-bit products by halves are quicker there.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && !defined(__wasm32__)
    __extension__ using u128 = unsigned __int128;
    const u128 p = static_cast<u128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return MultiplyPortable(a, b);
#endif
}

struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// (hi:lo) / d for a normalised divisor (top bit set) and hi < d, so that the
// quotient fits in 64 bits. Two steps of 32-bit digits (schoolbook division
// with the usual correction of the estimated digit).
constexpr QuotientRemainder DividePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    constexpr std::uint64_t b = 1ULL << 32;
    const std::uint64_t dHi = d >> 32, dLo = d & kLow32;
    const std::uint64_t uHi = lo >> 32, uLo = lo & kLow32;

    std::uint64_t q1 = hi / dHi;
    std::uint64_t rhat = hi - q1 * dHi;
    while (q1 >= b || q1 * dLo > b * rhat + uHi) {
        --q1;
        rhat += dHi;
        if (rhat >= b) break;
    }
    const std::uint64_t u21 = hi * b + uHi - q1 * d;  // modulo 2^64, exact here

    std::uint64_t q0 = u21 / dHi;
    rhat = u21 - q0 * dHi;
    while (q0 >= b || q0 * dLo > b * rhat + uLo) {
        --q0;
        rhat += dHi;
        if (rhat >= b) break;
    }
    return {q1 * b + q0, u21 * b + uLo - q0 * d};
}

// The same quotient and remainder; on x86-64 the processor divides 128 by
// 64 bits in one instruction, which is exact as well.
constexpr QuotientRemainder Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient = 0, remainder = 0;
        __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d) : "cc");
        return {quotient, remainder};
    }
#endif
    return DividePortable(hi, lo, d);
}

}  // namespace core::wide
