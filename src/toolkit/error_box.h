// The text of the box in which the application reports an error; each back
// end shows it (native::ShowErrorBox).
#pragma once

#include <string>
#include <string_view>

#include "toolkit/native.h"
#include "toolkit/toolkit_texts.h"

namespace toolkit {

// The message with a full stop appended when it has none (an empty message
// stays empty).
std::string WithFullStop(std::string_view message);

// The box's two fixed lines (texts.json).
inline constexpr std::string_view kErrorBoxOkLine = texts::kErrorBoxOkLine;
inline constexpr std::string_view kErrorBoxCancelLine = texts::kErrorBoxCancelLine;

// The box's text: the message, two carriage returns, the line about OK, one
// carriage return and the line about Cancel.
std::string ErrorBoxText(std::string_view message);

using native::ErrorBoxAnswer;

}  // namespace toolkit
