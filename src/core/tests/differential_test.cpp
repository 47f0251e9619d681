// The model against the real x87 unit: the conversion run literally on
// long double, beside the model, on generated texts; every outcome must
// agree to the bit. Beside it, the short way that settles a truth value by
// the number's order of magnitude must agree with the full evaluation on
// every text, those built at its edges included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <future>
#include <string>
#include <vector>

#include "core/decimal_number.h"
#include "evaluation_cases.h"
#include "literal_conversion.h"
#include "model_outcome.h"
#include "number_text_generator.h"
#include "portability_digest.h"

namespace {

using core_testing::Outcome;

Outcome LiteralOutcome(std::string_view text) {
    Outcome out;
    try {
        if (const auto number = literal::ParseDecimalNumber(text)) {
            out.kind = Outcome::Kind::Number;
            const literal::Bits bits = literal::BitsOf(*number);
            out.signExponent = bits.signExponent;
            out.significand = bits.significand;
            const double d = static_cast<double>(*number);
            literal::Checked(d);
            std::memcpy(&out.doubleBits, &d, 8);
            out.truth = literal::TryTextToTruthValue(text).value();
            return out;
        }
        if (const auto word = literal::TryTextToTruthValue(text)) {
            out.kind = Outcome::Kind::Word;
            out.truth = *word;
        }
    } catch (const literal::Overflow&) {
        out = Outcome{};
        out.kind = Outcome::Kind::Overflow;
    }
    return out;
}

std::string Show(const Outcome& o) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "kind %d, %04x:%016llx, double %016llx, %s", static_cast<int>(o.kind),
                  o.signExponent, static_cast<unsigned long long>(o.significand),
                  static_cast<unsigned long long>(o.doubleBits), o.truth ? "true" : "false");
    return buffer;
}

struct ShardResult {
    std::uint64_t texts = 0;
    std::uint64_t numbers = 0, overflows = 0, zeros = 0;
    // How the short way fared: settled as true, as false, as an overflow, or
    // left to the evaluation though the text was read as a number form.
    std::uint64_t settledTrue = 0, settledFalse = 0, settledOverflows = 0, leftToEvaluation = 0;
    std::vector<std::string> differences;

    void Add(ShardResult&& other) {
        texts += other.texts;
        numbers += other.numbers;
        overflows += other.overflows;
        zeros += other.zeros;
        settledTrue += other.settledTrue;
        settledFalse += other.settledFalse;
        settledOverflows += other.settledOverflows;
        leftToEvaluation += other.leftToEvaluation;
        for (auto& d : other.differences) differences.push_back(std::move(d));
    }
};

using NextText = std::string (core_testing::NumberTextGenerator::*)();

// Every text goes the program's way, the full evaluation and the short way
// alone; all must agree with one another, and the model with the hardware.
void Check(const std::string& text, ShardResult& result) {
    using core_testing::Verdict;
    const Outcome model = core_testing::ModelOutcome(text);
    const Outcome hardware = LiteralOutcome(text);
    const Verdict evaluated = core_testing::EvaluatedVerdict(text);
    const Verdict taken = core_testing::PublicVerdict(text);
    const std::optional<Verdict> settled = core_testing::SettledVerdict(text);
    ++result.texts;
    result.numbers += model.kind == Outcome::Kind::Number;
    result.overflows += model.kind == Outcome::Kind::Overflow;
    result.zeros += model.kind == Outcome::Kind::Number && !model.truth;
    if (settled) {
        result.settledTrue += settled->kind == Verdict::Kind::Truth && settled->truth;
        result.settledFalse += settled->kind == Verdict::Kind::Truth && !settled->truth;
        result.settledOverflows += settled->kind == Verdict::Kind::Overflow;
    } else {
        result.leftToEvaluation += core::ReadDecimalForm(text).has_value();
    }
    if (result.differences.size() >= 10) return;
    if (!(model == hardware)) {
        result.differences.push_back("[" + text + "]\n  model:    " + Show(model) + "\n  hardware: " + Show(hardware));
    }
    if (!(taken == evaluated) || (settled && !(*settled == evaluated))) {
        result.differences.push_back("[" + text + "]\n  evaluated: " + Show(evaluated) + "\n  taken:     " +
                                     Show(taken) + "\n  settled:   " + (settled ? Show(*settled) : "(left)"));
    }
}

ShardResult RunShard(std::uint64_t seed, std::uint64_t count, NextText next) {
    ShardResult result;
    core_testing::NumberTextGenerator generator(seed);
    for (std::uint64_t i = 0; i < count; ++i) Check((generator.*next)(), result);
    return result;
}

ShardResult RunShards(std::uint64_t firstSeed, std::uint64_t count, NextText next) {
    constexpr std::uint64_t kShards = 8;
    const std::uint64_t perShard = (count + kShards - 1) / kShards;
    std::vector<std::future<ShardResult>> shards;
    for (std::uint64_t s = 0; s < kShards; ++s) {
        shards.push_back(std::async(std::launch::async, RunShard, firstSeed + s, perShard, next));
    }
    ShardResult total;
    for (auto& shard : shards) total.Add(shard.get());
    std::printf("%llu texts: %llu numbers (%llu of them zero), %llu overflows; the short way settled %llu as true, "
                "%llu as false, %llu as overflows and left %llu to the evaluation\n",
                static_cast<unsigned long long>(total.texts), static_cast<unsigned long long>(total.numbers),
                static_cast<unsigned long long>(total.zeros), static_cast<unsigned long long>(total.overflows),
                static_cast<unsigned long long>(total.settledTrue), static_cast<unsigned long long>(total.settledFalse),
                static_cast<unsigned long long>(total.settledOverflows),
                static_cast<unsigned long long>(total.leftToEvaluation));
    for (const std::string& d : total.differences) ADD_FAILURE() << d;
    return total;
}

std::uint64_t TextCount() {
    const char* setting = std::getenv("HALF_ADDER_DIFFERENTIAL_TEXTS");
    return setting != nullptr ? std::strtoull(setting, nullptr, 10) : 1'200'000;
}

TEST(Differential, ModelAgreesWithTheX87UnitOnEveryGeneratedText) {
    const ShardResult total = RunShards(1000, TextCount(), &core_testing::NumberTextGenerator::Next);
    // The generator must reach every kind of outcome in bulk.
    EXPECT_GT(total.numbers, total.texts / 3);
    EXPECT_GT(total.overflows, total.texts / 20);
    EXPECT_GT(total.zeros, total.texts / 20);
    // And the short way must be taken, and left, in bulk too.
    EXPECT_GT(total.settledTrue, total.texts / 20);
    EXPECT_GT(total.settledFalse, total.texts / 20);
    EXPECT_GT(total.settledOverflows, total.texts / 20);
    EXPECT_GT(total.leftToEvaluation, total.texts / 20);
}

TEST(Differential, ShortWayAgreesWithTheEvaluationAtItsEdges) {
    const ShardResult total = RunShards(2000, TextCount() / 3, &core_testing::NumberTextGenerator::NextAtSettlingEdges);
    EXPECT_GT(total.settledTrue, total.texts / 10);
    EXPECT_GT(total.settledFalse, total.texts / 10);
    EXPECT_GT(total.settledOverflows, total.texts / 10);
    EXPECT_GT(total.leftToEvaluation, total.texts / 5);
}

// The edge cases' bits, which the other tests hold the model to on every
// machine, are the hardware's.
TEST(Differential, EvaluationCasesAreTheX87UnitsResults) {
    using core_testing::EvaluationCase;
    for (const EvaluationCase& c : core_testing::kEvaluationCases) {
        SCOPED_TRACE(std::string(c.text));
        std::optional<long double> number;
        bool evaluationOverflows = false;
        try {
            number = literal::ParseDecimalNumber(c.text);
        } catch (const literal::Overflow&) {
            evaluationOverflows = true;
        }
        EXPECT_EQ(evaluationOverflows, c.evaluationOverflows);
        if (evaluationOverflows) continue;
        ASSERT_TRUE(number.has_value());
        const literal::Bits bits = literal::BitsOf(*number);
        EXPECT_EQ(bits.signExponent, c.number.signExponent);
        EXPECT_EQ(bits.significand, c.number.significand);
        const double rounded = static_cast<double>(*number);
        const EvaluationCase::Verdict verdict = std::isinf(rounded) ? EvaluationCase::Verdict::Overflow
                                                : rounded != 0.0    ? EvaluationCase::Verdict::True
                                                                    : EvaluationCase::Verdict::False;
        EXPECT_EQ(verdict, c.verdict);
    }
}

// The corpus whose digest the portability test checks on every machine
// agrees with the hardware here, so that digest is the hardware's too.
TEST(Differential, PortabilityCorpusAgreesWithTheX87Unit) {
    core_testing::NumberTextGenerator generator(core_testing::kPortabilitySeed);
    for (std::uint64_t i = 0; i < core_testing::kPortabilityTexts; ++i) {
        const std::string text = generator.Next();
        ASSERT_EQ(core_testing::ModelOutcome(text), LiteralOutcome(text)) << text;
    }
}

}  // namespace
