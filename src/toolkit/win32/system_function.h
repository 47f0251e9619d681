// A function of a system library looked up at run time, for what the
// program does not import: functions that came with a later Windows (the
// DPI functions), and libraries only some uses need, loaded when first
// needed (ole32 and oleacc for a screen reader, uxtheme for the themed
// frames, usp10 for complex scripts, imm32 for an input method).
#pragma once

#include <windows.h>

namespace toolkit::win32 {

// The library's function of that name, typed as its declaration, or nothing
// where the library or the function is missing.
template <typename Function>
Function SystemFunction(HMODULE library, const char* name) {
    if (library == nullptr) return nullptr;
    // Through the generic function type, which converts to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace toolkit::win32
