#include "core/conversion_errors.h"

namespace core {

namespace {

// Plain concatenation: the text is copied byte for byte and never read as a format.
std::string NotABooleanMessage(std::string_view text) {
    constexpr std::string_view kTail = "\" is not a valid boolean.";
    std::string message;
    message.reserve(1 + text.size() + kTail.size());
    message += '"';
    message += text;
    message += kTail;
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(NotABooleanMessage(text)) {}

FloatOverflowError::FloatOverflowError() : std::runtime_error("Floating point overflow") {}

}  // namespace core
