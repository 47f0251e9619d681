// The decimal number form of the input language, evaluated in the extended format.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/extended.h"

namespace core {

// Longer texts are never numbers and are not read.
inline constexpr std::size_t kLongestNumberText = 255;

// Reads a whole text as a decimal number: blanks and tabs in front, an
// optional sign, digits with an optional point (at least one digit), an
// optional exponent of E or e, an optional sign and digits. Gives the value,
// or nothing when the text is not such a number. Throws FloatOverflowError
// when the evaluation overflows; that happens before leftover bytes are
// looked at, so it is thrown even for a text that is then not a number.
std::optional<Extended> ParseDecimalNumber(std::string_view text);

}  // namespace core
