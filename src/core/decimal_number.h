// The decimal number form of the input language, evaluated in the extended format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/extended.h"

namespace core {

// Longer texts are never numbers and are not read.
inline constexpr std::size_t kLongestNumberText = 255;

// A text read in the number form, before its value is worked out.
struct DecimalForm {
    bool negative = false;
    std::string_view integerDigits;   // before the point
    std::string_view fractionDigits;  // after it
    // The value is mantissa * 10^netExponent, the mantissa being all the
    // digits read as one integer. Exponent digits stop counting at a ceiling
    // far past every net exponent that overflows, so this never wraps.
    std::int64_t netExponent = 0;
    // Whether the form takes the whole text; if bytes are left over, the
    // text is no number, but its evaluation still runs and may overflow.
    bool complete = false;
};

// Reads the number form from the start of a text: blanks and tabs in front,
// an optional sign, digits with an optional point (at least one digit), an
// optional exponent of E or e, an optional sign and digits. Nothing when
// the text is longer than kLongestNumberText or does not start with the form.
std::optional<DecimalForm> ReadDecimalForm(std::string_view text);

// The value of a form, each step rounded as the conversion defines it.
// Throws FloatOverflowError when a step overflows.
Extended EvaluateDecimalForm(const DecimalForm& form);

// The truth value of a complete form's number once rounded to double, when
// its order of magnitude alone settles it: zero digits, or a value far from
// both the overflow and the rounding to zero. Throws FloatOverflowError when
// the order of magnitude settles an overflow. Nothing when only
// EvaluateDecimalForm can tell; it never differs from that evaluation.
std::optional<bool> SettledTruthValue(const DecimalForm& form);

// Whether a whole text, read as a decimal number, is nonzero once rounded
// to double; settled by SettledTruthValue where it can, else evaluated.
// Nothing when the text is not a number. Throws FloatOverflowError as
// ParseDecimalNumber does, and when the rounding to double overflows.
std::optional<bool> NumberTruthValue(std::string_view text);

// Reads a whole text as a decimal number and gives its value, or nothing
// when the text is not such a number. Throws FloatOverflowError when the
// evaluation overflows; that happens before leftover bytes are looked at,
// so it is thrown even for a text that is then not a number.
std::optional<Extended> ParseDecimalNumber(std::string_view text);

}  // namespace core
