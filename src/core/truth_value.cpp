#include "core/truth_value.h"

#include <cstdint>
#include <cstring>

#include "core/decimal_number.h"
#include "core/extended.h"

namespace core {

namespace {

// The bytes of a word in memory order, so that they compare as one integer.
template <std::size_t size>
constexpr std::uint64_t Packed(const char* bytes) {
    std::uint64_t packed = 0;
    std::memcpy(&packed, bytes, size);
    return packed;
}

// Whole-text comparison after folding a to z only. Clearing bit 5 of a byte
// gives a capital letter exactly for that letter and its small form, and
// every byte of the words is a letter, so the fold is one mask for all the
// bytes; every other byte, those of 0x80 and above included, cannot match.
template <std::size_t size>
bool EqualsUpperCased(std::string_view text, const char (&upperWord)[size + 1]) {
    constexpr std::uint64_t kFold = 0xDFDF'DFDF'DFDF'DFDFULL;
    return text.size() == size && (Packed<size>(text.data()) & kFold) == Packed<size>(upperWord);
}

// A number starts with a blank, a tab, a sign, a point or a digit; a text
// that starts otherwise need not be read as one.
bool MayBeNumber(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '\t' || c == '+' || c == '-';
}

}  // namespace

std::optional<bool> TryTextToTruthValue(std::string_view text) {
    // The number form reads E and e alike, so it needs no upper-cased copy.
    if (MayBeNumber(text)) return NumberTruthValue(text);  // neither word starts like a number
    if (EqualsUpperCased<4>(text, "TRUE")) return true;
    if (EqualsUpperCased<5>(text, "FALSE")) return false;
    return std::nullopt;
}

bool TextToTruthValue(std::string_view text) {
    if (const std::optional<bool> value = TryTextToTruthValue(text)) return *value;
    throw ConversionError(text);
}

std::string_view TruthValueToText(bool value) { return value ? "True" : "False"; }

}  // namespace core
