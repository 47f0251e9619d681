/*
 * Defines the overflow throw out of line for extended.h.
 */
#include "core/extended.h"

#include "core/conversion_errors.h"

namespace core::extended_detail {

// Not constexpr: an overflow during constant evaluation won't compile.
void ThrowOverflow() { throw FloatOverflowError(); }

}  // namespace core::extended_detail
