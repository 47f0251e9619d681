// Any text: TextToTruthValue gives a truth value or one of its two errors,
// never anything else, and agrees with TryTextToTruthValue; and where the
// short way settles a number by its order of magnitude, the full
// evaluation gives the same truth value or the same overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal_number.h"
#include "core/extended.h"
#include "core/truth_value.h"

namespace {

// What a number's way gives: a truth value, or nothing for an overflow.
struct NumberVerdict {
    bool overflowed = false;
    bool truth = false;
};

void CheckShortWay(std::string_view text) {
    const std::optional<core::DecimalForm> form = core::ReadDecimalForm(text);
    if (!form) return;
    NumberVerdict settled;
    try {
        const std::optional<bool> value = core::SettledTruthValue(*form);
        if (!value) return;  // left to the evaluation
        settled.truth = *value;
    } catch (const core::FloatOverflowError&) {
        settled.overflowed = true;
    }
    NumberVerdict evaluated;
    try {
        const std::optional<core::Extended> number = core::ParseDecimalNumber(text);
        if (!number) std::abort();  // only a whole number form is ever settled
        evaluated.truth = core::RoundToDouble(*number) != 0.0;
    } catch (const core::FloatOverflowError&) {
        evaluated.overflowed = true;
    }
    if (settled.overflowed != evaluated.overflowed || settled.truth != evaluated.truth) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckShortWay(text);
    bool overflowed = false;
    std::optional<bool> tried;
    try {
        tried = core::TryTextToTruthValue(text);
    } catch (const core::FloatOverflowError&) {
        overflowed = true;
    }
    try {
        const bool value = core::TextToTruthValue(text);
        if (overflowed || tried != value) std::abort();
    } catch (const core::FloatOverflowError& error) {
        if (!overflowed || std::string_view(error.what()) != "Floating point overflow") std::abort();
    } catch (const core::ConversionError& error) {
        // Quoted whole; compared as far as what() reaches (it stops at a NUL byte).
        const std::string expected = '"' + std::string(text) + "\" is not a valid boolean.";
        if (overflowed || tried.has_value() || std::string_view(error.what()) != expected.c_str()) std::abort();
    }
    return 0;
}
