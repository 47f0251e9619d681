/*
 * Builds a table of rounded powers at compile time and answers lookups by index.
 */
#include "core/powers_of_ten.h"

#include <array>
#include <cstddef>

namespace core {

namespace {

using PowerTable = std::array<Extended, kLargestPowerOfTen + 1>;

constexpr PowerTable BuildPowers() {
    PowerTable powers{};
    powers[0] = kExtendedOne;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = Multiply(powers[k - 1], kExtendedTen);
    return powers;
}

// An overflowing product would throw, and a throw during constant evaluation stops the build.
constexpr PowerTable kPowers = BuildPowers();

}  // namespace

Extended PowerOfTen(int k) { return kPowers[static_cast<std::size_t>(k)]; }

}  // namespace core
