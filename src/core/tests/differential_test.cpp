// The model against the real x87 unit: the conversion run literally on
// long double, beside the model, on generated texts; every outcome must
// agree to the bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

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
    std::vector<std::string> differences;
};

ShardResult RunShard(std::uint64_t seed, std::uint64_t count) {
    ShardResult result;
    core_testing::NumberTextGenerator generator(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string text = generator.Next();
        const Outcome model = core_testing::ModelOutcome(text);
        const Outcome hardware = LiteralOutcome(text);
        ++result.texts;
        result.numbers += model.kind == Outcome::Kind::Number;
        result.overflows += model.kind == Outcome::Kind::Overflow;
        result.zeros += model.kind == Outcome::Kind::Number && !model.truth;
        if (!(model == hardware) && result.differences.size() < 10) {
            result.differences.push_back("[" + text + "]\n  model:    " + Show(model) + "\n  hardware: " + Show(hardware));
        }
    }
    return result;
}

std::uint64_t TextCount() {
    const char* setting = std::getenv("HALF_ADDER_DIFFERENTIAL_TEXTS");
    return setting != nullptr ? std::strtoull(setting, nullptr, 10) : 1'200'000;
}

TEST(Differential, ModelAgreesWithTheX87UnitOnEveryGeneratedText) {
    constexpr std::uint64_t kShards = 8;
    const std::uint64_t perShard = (TextCount() + kShards - 1) / kShards;
    std::vector<std::future<ShardResult>> shards;
    for (std::uint64_t s = 0; s < kShards; ++s) {
        shards.push_back(std::async(std::launch::async, RunShard, 1000 + s, perShard));
    }
    ShardResult total;
    for (auto& shard : shards) {
        ShardResult r = shard.get();
        total.texts += r.texts;
        total.numbers += r.numbers;
        total.overflows += r.overflows;
        total.zeros += r.zeros;
        for (auto& d : r.differences) total.differences.push_back(std::move(d));
    }
    std::printf("%llu texts: %llu numbers (%llu of them zero), %llu overflows\n",
                static_cast<unsigned long long>(total.texts), static_cast<unsigned long long>(total.numbers),
                static_cast<unsigned long long>(total.zeros), static_cast<unsigned long long>(total.overflows));
    for (const std::string& d : total.differences) ADD_FAILURE() << d;
    // The generator must reach every kind of outcome in bulk.
    EXPECT_GT(total.numbers, total.texts / 3);
    EXPECT_GT(total.overflows, total.texts / 20);
    EXPECT_GT(total.zeros, total.texts / 20);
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
