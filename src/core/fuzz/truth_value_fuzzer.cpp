// Any text: TextToTruthValue gives a truth value or one of its two errors,
// never anything else, and agrees with TryTextToTruthValue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/truth_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
