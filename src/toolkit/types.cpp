/*
 * Reads a setting as one exact kind without converting: a bool is refused where a number is
 * expected.
 */
#include "toolkit/types.h"

namespace toolkit {

std::int64_t AsInteger(const PropertyValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    throw DescriptionError("expected a whole number");
}

int AsCoordinate(const PropertyValue& value) {
    // Checked in 64 bits before narrowing, so the cast loses nothing; 100000 passes, 100001
    // throws.
    const std::int64_t number = AsInteger(value);
    if (number < -100'000 || number > 100'000) throw DescriptionError("a position or size out of range");
    return static_cast<int>(number);
}

bool AsBoolean(const PropertyValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    throw DescriptionError("expected true or false");
}

// Refers into the given value, so it must not outlive it.
const std::string& AsText(const PropertyValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    throw DescriptionError("expected a text");
}

}  // namespace toolkit
