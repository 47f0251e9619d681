// What the model makes of one text, in a form that two implementations of
// the conversion can be compared by, and a digest of a run of such outcomes.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace core_testing {

struct Outcome {
    enum class Kind : std::uint8_t { NotANumberOrWord, Overflow, Number, Word } kind{};
    std::uint16_t signExponent = 0;  // the evaluated number, for Kind::Number
    std::uint64_t significand = 0;
    std::uint64_t doubleBits = 0;    // its rounding to double
    bool truth = false;              // for Number and Word

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome ModelOutcome(std::string_view text);

// What a conversion gives, without the number's bits: for comparing the
// ways of the model with one another.
struct Verdict {
    enum class Kind : std::uint8_t { NotANumberOrWord, Overflow, Truth } kind{};
    bool truth = false;  // for Kind::Truth

    friend bool operator==(const Verdict&, const Verdict&) = default;
};

// TryTextToTruthValue, as the program calls it.
Verdict PublicVerdict(std::string_view text);
// Every number evaluated in full (ParseDecimalNumber, RoundToDouble), then the words.
Verdict EvaluatedVerdict(std::string_view text);
// The short way alone, SettledTruthValue on the text's form; nothing when it
// leaves the text to the evaluation.
std::optional<Verdict> SettledVerdict(std::string_view text);

const char* Show(const Verdict& verdict);
inline void PrintTo(const Verdict& verdict, std::ostream* out) { *out << Show(verdict); }  // for test messages

// FNV-1a over the outcomes, for comparing runs across machines.
class OutcomeDigest {
public:
    void Add(const Outcome& outcome);
    std::uint64_t Value() const { return hash_; }

private:
    void AddBytes(std::uint64_t value, int bytes);
    std::uint64_t hash_ = 0xCBF2'9CE4'8422'2325ULL;
};

}  // namespace core_testing
