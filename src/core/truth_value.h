// Conversions between texts and truth values.
//
// A text is true or false when it is a decimal number (zero is false, any
// other value true) or one of the words TRUE and FALSE in any letter case.
// Numbers are evaluated in the extended format and then rounded to binary64;
// an overflow anywhere on that way throws FloatOverflowError.
#pragma once

#include <optional>
#include <string_view>

#include "core/conversion_errors.h"

namespace core {

// The truth value of a text, or nothing when the text is neither a number
// nor a word. Throws FloatOverflowError; never ConversionError.
std::optional<bool> TryTextToTruthValue(std::string_view text);

// The truth value of a text. Throws ConversionError, quoting the text, when
// it is neither a number nor a word, and FloatOverflowError.
bool TextToTruthValue(std::string_view text);

// "True" or "False".
std::string_view TruthValueToText(bool value);

}  // namespace core
