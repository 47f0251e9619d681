#include "core/powers_of_ten.h"

#include <array>
#include <cstddef>

namespace core {

namespace {

// The definition itself, product after product: nothing else gives the same
// bits. From 10^28 on, 10^k has more than 64 significant bits, and the
// roundings drift from the nearest value to 10^k: from 10^30 on, 4,461 of
// the powers are not that value, by up to 17 units in the last place. So
// neither a smaller table of exact powers combined with correct rounding
// nor a formula would do. Built once, it costs 4,932 products: some tens of
// microseconds natively, a millisecond in WebAssembly's first, unoptimised
// code. Kept in the program, it would be 78 KB of it.
class PowerTable {
public:
    // Built in place, never copied through the stack (small in WebAssembly).
    PowerTable() {
        powers_[0] = kExtendedOne;
        for (std::size_t k = 1; k < powers_.size(); ++k) powers_[k] = Multiply(powers_[k - 1], kExtendedTen);
    }

    Extended operator[](int k) const { return powers_[static_cast<std::size_t>(k)]; }

private:
    std::array<Extended, kLargestPowerOfTen + 1> powers_;
};

// Built at the first call that needs it, not at start, so a program that
// converts only small numbers never builds it. The language makes the first
// calls from several threads build it once.
const PowerTable& Powers() {
    static const PowerTable powers;
    return powers;
}

}  // namespace

Extended PowerOfTen(int k) { return Powers()[k]; }

}  // namespace core
