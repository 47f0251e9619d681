#include "model_outcome.h"

#include <bit>

#include "core/decimal_number.h"
#include "core/extended.h"
#include "core/truth_value.h"

namespace core_testing {

Outcome ModelOutcome(std::string_view text) {
    Outcome out;
    try {
        if (const auto number = core::ParseDecimalNumber(text)) {
            out.kind = Outcome::Kind::Number;
            out.signExponent = number->signExponent;
            out.significand = number->significand;
            out.doubleBits = std::bit_cast<std::uint64_t>(core::RoundToDouble(*number));
            out.truth = core::TryTextToTruthValue(text).value();  // the whole public path
            return out;
        }
        if (const auto word = core::TryTextToTruthValue(text)) {
            out.kind = Outcome::Kind::Word;
            out.truth = *word;
        }
    } catch (const core::FloatOverflowError&) {
        out = Outcome{};
        out.kind = Outcome::Kind::Overflow;
    }
    return out;
}

void OutcomeDigest::AddBytes(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8) {
        hash_ ^= value & 0xFFU;
        hash_ *= 0x100'0000'01B3ULL;
    }
}

void OutcomeDigest::Add(const Outcome& outcome) {
    AddBytes(static_cast<std::uint64_t>(outcome.kind), 1);
    AddBytes(outcome.signExponent, 2);
    AddBytes(outcome.significand, 8);
    AddBytes(outcome.doubleBits, 8);
    AddBytes(outcome.truth ? 1 : 0, 1);
}

}  // namespace core_testing
