// The powers of ten as the conversion defines them: 10^k is 1 multiplied by
// ten k times in the extended format, each product rounded. They are worked
// out once, at the first call, so a conversion costs the same whatever its
// exponent, and the program carries no table of them.
#pragma once

#include "core/extended.h"

namespace core {

// The largest k for which 10^k, built that way, fits the format; building
// 10^(k+1) overflows.
inline constexpr int kLargestPowerOfTen = 4932;

// 10^k for 0 <= k <= kLargestPowerOfTen. Safe to call from several threads.
Extended PowerOfTen(int k);

}  // namespace core
