// A text as one line in a window's default font (the message font at its
// DPI), in that DPI's pixels.
#pragma once

#include <string_view>

#include "toolkit/win32/common.h"

namespace toolkit::win32 {

// The advance of the whole text, trailing blanks included, and the font's
// height.
SIZE TextExtent(HWND window, std::string_view text);

}  // namespace toolkit::win32
