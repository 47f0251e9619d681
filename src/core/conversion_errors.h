// The two errors of the text-to-truth-value conversion.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// A text that is neither a number nor one of the words TRUE and FALSE.
// The message quotes the text exactly as it was given.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// A number whose evaluation overflows its arithmetic.
class FloatOverflowError : public std::runtime_error {
public:
    FloatOverflowError();
};

}  // namespace core
