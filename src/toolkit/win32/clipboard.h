// The clipboard's text for the layer's edits, as the system's one-line edit
// takes and gives it.
#pragma once

#include <string>

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// The clipboard's text up to its first line break, into `text`; false when
// the clipboard cannot be opened or holds no text.
bool ClipboardText(HWND window, std::u16string& text);

// Puts the text on the clipboard (nothing for an empty text).
void PutOnClipboard(HWND window, const std::u16string& text);

}  // namespace toolkit::win32
