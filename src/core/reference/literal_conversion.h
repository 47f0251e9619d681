// The number conversion run literally on the hardware's x87 `long double`,
// step by step as the algorithm is defined: every power of ten built by
// repeated multiplication, every overflow checked at its operation. It is
// the yardstick for the software model, in tests and benchmarks, and is
// only built where long double is the x87 80-bit format.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace literal {

struct Overflow {};

inline long double Checked(long double value) {
    if (std::isinf(value)) throw Overflow{};
    return value;
}

inline long double PowerOfTen(std::int64_t n) {
    long double p = 1.0L;
    for (std::int64_t i = 0; i < n; ++i) p = Checked(p * 10.0L);
    return p;
}

inline long double Scale(long double m, long double p, bool divide) { return Checked(divide ? m / p : m * p); }

// Throws Overflow; exponents are expected below 2^31 as the algorithm holds them.
inline std::optional<long double> ParseDecimalNumber(std::string_view text) {
    if (text.size() > 255) return std::nullopt;
    std::size_t i = 0;
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    while (at(' ') || at('\t')) ++i;
    bool negative = false;
    if (at('+') || at('-')) negative = text[i++] == '-';
    long double m = 0.0L;
    int digits = 0, f = 0;
    for (; digit(); ++i, ++digits) m = m * 10.0L + static_cast<long double>(text[i] - '0');
    if (at('.')) {
        for (++i; digit(); ++i, ++f) m = m * 10.0L + static_cast<long double>(text[i] - '0');
    }
    if (digits + f == 0) return std::nullopt;
    bool exponentNegative = false;
    std::int64_t x = 0;
    if (at('E') || at('e')) {
        ++i;
        if (at('+') || at('-')) exponentNegative = text[i++] == '-';
        if (!digit()) return std::nullopt;
        for (; digit(); ++i) x = x * 10 + (text[i] - '0');
    }
    bool divide = exponentNegative;
    std::int64_t n = exponentNegative ? x + f : x - f;
    if (n < 0) {
        divide = true;
        n = f - x;
    }
    if (negative) m = -m;
    if (n > 4930) {
        m = Scale(m, PowerOfTen(4930), divide);
        n -= 4930;
    }
    m = Scale(m, PowerOfTen(n), divide);
    if (i != text.size()) return std::nullopt;
    return m;
}

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

inline bool IsWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (AsciiUpper(text[k]) != word[k]) return false;
    }
    return true;
}

// Throws Overflow; nothing for a text that is neither a number nor a word.
inline std::optional<bool> TryTextToTruthValue(std::string_view text) {
    if (const auto number = ParseDecimalNumber(text)) return Checked(static_cast<double>(*number)) != 0.0;
    if (IsWord(text, "TRUE")) return true;
    if (IsWord(text, "FALSE")) return false;
    return std::nullopt;
}

// The ten bytes of the x87 encoding: significand, then sign and exponent.
struct Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

inline Bits BitsOf(long double value) {
    Bits bits{};
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}

}  // namespace literal
