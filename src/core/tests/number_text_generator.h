// Generates texts of the input language, concentrated where a truth value
// is decided: near the boundaries of the two formats, at the net exponents
// where the scaling steps change, at the longest number text, in many
// layouts of the same value. The sequence depends on the seed alone, the
// same on every compiler and CPU (only std::mt19937_64 and modulo are used,
// and never two draws in one expression, whose order would be unspecified).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace core_testing {

class NumberTextGenerator {
public:
    explicit NumberTextGenerator(std::uint64_t seed) : random_(seed) {}

    std::string Next();

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    bool Chance(unsigned percent) { return Below(100) < percent; }
    char RandomDigit() { return static_cast<char>('0' + Below(10)); }

    std::string NearBoundary();
    std::string AroundScalingExponents();
    std::string LongestTexts();
    std::string Jumble();
    // Writes digits * 10^exponent10 in a random layout.
    std::string Layout(const std::string& digits, std::int64_t exponent10, bool stray);

    std::mt19937_64 random_;
};

}  // namespace core_testing
