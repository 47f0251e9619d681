// The same source gives the same results on every compiler and CPU: the
// model's outcomes on a fixed corpus hash to the digest recorded where they
// were proven against the x87 unit.
#include <gtest/gtest.h>

#include <string>

#include "model_outcome.h"
#include "number_text_generator.h"
#include "portability_digest.h"

namespace {

TEST(Portability, ModelOutcomesMatchTheRecordedDigest) {
    core_testing::NumberTextGenerator generator(core_testing::kPortabilitySeed);
    core_testing::OutcomeDigest digest;
    for (std::uint64_t i = 0; i < core_testing::kPortabilityTexts; ++i) digest.Add(core_testing::ModelOutcome(generator.Next()));
    EXPECT_EQ(digest.Value(), core_testing::kPortabilityDigest) << std::hex << "0x" << digest.Value();
}

}  // namespace
