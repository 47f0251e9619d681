// A fixed corpus of generated texts and the digest of the model's outcomes
// on it. The differential test proves those outcomes equal the x87 unit's;
// the portability test recomputes the digest wherever the tests run.
#pragma once

#include <cstdint>

namespace core_testing {

inline constexpr std::uint64_t kPortabilitySeed = 7;
inline constexpr std::uint64_t kPortabilityTexts = 200'000;
inline constexpr std::uint64_t kPortabilityDigest = 0x70d2'84af'26ee'8171ULL;

}  // namespace core_testing
