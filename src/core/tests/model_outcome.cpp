/*
 * Runs a text through the conversion by different routes and turns each result, a thrown overflow
 * included, into a plain value that compares with ==. ModelOutcome keeps the number's bits, the
 * verdict functions only the truth value, and OutcomeDigest folds a run of outcomes into one hash.
 */
#include "model_outcome.h"

#include <string>

#include "core/bit_cast.h"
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
            // Compared as bits, a negative zero stays distinct from a positive one.
            out.doubleBits = core::BitCast<std::uint64_t>(core::RoundToDouble(*number));
            // If the public path rejected a text the parser accepts, value() would throw
            // std::bad_optional_access, which the handler below does not catch.
            out.truth = core::TryTextToTruthValue(text).value();  // the whole public path
            return out;
        }
        if (const auto word = core::TryTextToTruthValue(text)) {
            out.kind = Outcome::Kind::Word;
            out.truth = *word;
        }
    } catch (const core::FloatOverflowError&) {
        // Drops fields filled in before the exception, so that all overflows compare and hash
        // alike.
        out = Outcome{};
        out.kind = Outcome::Kind::Overflow;
    }
    return out;
}

Verdict PublicVerdict(std::string_view text) {
    try {
        if (const std::optional<bool> value = core::TryTextToTruthValue(text)) return {Verdict::Kind::Truth, *value};
        return {};
    } catch (const core::FloatOverflowError&) {
        return {Verdict::Kind::Overflow, false};
    }
}

Verdict EvaluatedVerdict(std::string_view text) {
    try {
        if (const auto number = core::ParseDecimalNumber(text)) {
            // A negative zero equals 0.0, so "-0" is false.
            return {Verdict::Kind::Truth, core::RoundToDouble(*number) != 0.0};
        }
    } catch (const core::FloatOverflowError&) {
        return {Verdict::Kind::Overflow, false};
    }
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (upper == "TRUE") return {Verdict::Kind::Truth, true};
    if (upper == "FALSE") return {Verdict::Kind::Truth, false};
    return {};
}

std::optional<Verdict> SettledVerdict(std::string_view text) {
    const std::optional<core::DecimalForm> form = core::ReadDecimalForm(text);
    if (!form) return std::nullopt;
    try {
        if (const std::optional<bool> value = core::SettledTruthValue(*form)) return Verdict{Verdict::Kind::Truth, *value};
        // Empty here means a number left unsettled; above it means no number form.
        return std::nullopt;
    } catch (const core::FloatOverflowError&) {
        return Verdict{Verdict::Kind::Overflow, false};
    }
}

const char* Show(const Verdict& verdict) {
    switch (verdict.kind) {
        case Verdict::Kind::NotANumberOrWord: return "not a number or word";
        case Verdict::Kind::Overflow: return "overflow";
        case Verdict::Kind::Truth: return verdict.truth ? "true" : "false";
    }
    return "?";
}

// Takes the low byte first by shifting, so the byte order of the CPU has no effect.
void OutcomeDigest::AddBytes(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8) {
        hash_ ^= value & 0xFFU;
        hash_ *= 0x100'0000'01B3ULL;
    }
}

// Feeds 1 + 2 + 8 + 8 + 1 = 20 bytes per outcome. The order, the widths and the numeric values of
// Kind all enter the hash, so changing one calls for a new kPortabilityDigest.
void OutcomeDigest::Add(const Outcome& outcome) {
    AddBytes(static_cast<std::uint64_t>(outcome.kind), 1);
    AddBytes(outcome.signExponent, 2);
    AddBytes(outcome.significand, 8);
    AddBytes(outcome.doubleBits, 8);
    AddBytes(outcome.truth ? 1 : 0, 1);
}

}  // namespace core_testing
