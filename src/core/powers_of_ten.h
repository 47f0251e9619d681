// The powers of ten as the conversion defines them: 10^k is 1 multiplied by
// ten k times in the extended format, each product rounded. They are worked
// out once, at compile time, so a conversion costs the same whatever its exponent.
#pragma once

#include "core/extended.h"

namespace core {

// The largest k for which 10^k, built that way, fits the format; building
// 10^(k+1) overflows.
inline constexpr int kLargestPowerOfTen = 4932;

// 10^k for 0 <= k <= kLargestPowerOfTen.
Extended PowerOfTen(int k);

}  // namespace core
