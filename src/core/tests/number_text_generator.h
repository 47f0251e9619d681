// Generates texts of the input language, concentrated where a truth value
// is decided: near the boundaries of the two formats, at the net exponents
// where the scaling steps change, at the longest number text, in many
// layouts of the same value. The sequence depends on the seed alone, the
// same on every compiler and CPU (only std::mt19937_64 and modulo are used,
// and never two draws in one expression, whose order would be unspecified).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace core_testing {

class NumberTextGenerator {
public:
    explicit NumberTextGenerator(std::uint64_t seed) : random_(seed) {}

    std::string Next();
    // Texts at the edges of the short way: values on either side of the
    // powers 10^-324, 10^-323, 10^308 and 10^309, where their order of
    // magnitude stops or starts settling the truth value, and zeros at the net
    // exponents where building a power starts to overflow. A sequence of
    // its own, so that Next() gives the same texts as before it.
    std::string NextAtSettlingEdges();

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    // The same draw as a count or an index (size_t is 32 bits wide in WebAssembly).
    std::size_t Index(std::uint64_t n) { return static_cast<std::size_t>(Below(n)); }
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
