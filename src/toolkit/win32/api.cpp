/*
 * Converts text between UTF-8 and UTF-16 with two system calls each way, one to measure and one to
 * fill, and reads the process's module and the modifier keys.
 */
#include "toolkit/win32/api.h"

#include <climits>
#include <cstddef>
#include <stdexcept>

namespace toolkit::win32 {

namespace {

int Length(std::size_t size) {
    // The conversion functions take an int, and a negative length of -1 would mean null-terminated
    // text.
    if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long");
    return static_cast<int>(size);
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    // A length of zero makes the system call fail, so empty text returns early.
    if (utf8.empty()) return {};
    const int length = Length(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), wide);
    return result;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = Length(utf16.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

bool ModifierDown() {
    // The high bit marks a key as down, which makes the SHORT negative.
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

}  // namespace toolkit::win32
