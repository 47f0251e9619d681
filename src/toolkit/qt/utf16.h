// A QString's text as UTF-16 code units for the layer's own text models
// (the line editor's, the text view's rows), without a copy.
#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace toolkit::qt {

// Valid for as long as `text` lives unchanged.
inline std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace toolkit::qt
