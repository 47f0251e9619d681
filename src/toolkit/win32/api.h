// The Win32 API as every file of the back end includes it, the program's
// module, and text across the API: UTF-8 inside the layer, UTF-16 at the
// wide functions.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// <windows.h> defines CreateWindow as a macro, which would rename
// native::CreateWindow in the back end's files only.
#undef CreateWindow

#include <string>
#include <string_view>

namespace toolkit::win32 {

// UTF-8 to UTF-16 and back; what is not valid becomes U+FFFD, as Qt does.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

HINSTANCE Instance();

// Whether a Shift, Ctrl or Alt key is down.
bool ModifierDown();

}  // namespace toolkit::win32
