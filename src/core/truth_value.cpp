#include "core/truth_value.h"

#include "core/decimal_number.h"
#include "core/extended.h"

namespace core {

namespace {

constexpr std::string_view kTrueWord = "TRUE";
constexpr std::string_view kFalseWord = "FALSE";

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whole-text comparison after folding a to z only; every other byte, those of
// 0x80 and above included, must match exactly.
bool EqualsUpperCased(std::string_view text, std::string_view upperWord) {
    if (text.size() != upperWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiUpper(text[i]) != upperWord[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<bool> TryTextToTruthValue(std::string_view text) {
    // The number form reads E and e alike, so it needs no upper-cased copy.
    if (const std::optional<Extended> number = ParseDecimalNumber(text)) {
        return RoundToDouble(*number) != 0.0;
    }
    if (EqualsUpperCased(text, kTrueWord)) return true;
    if (EqualsUpperCased(text, kFalseWord)) return false;
    return std::nullopt;
}

bool TextToTruthValue(std::string_view text) {
    if (const std::optional<bool> value = TryTextToTruthValue(text)) return *value;
    throw ConversionError(text);
}

std::string_view TruthValueToText(bool value) { return value ? "True" : "False"; }

}  // namespace core
