/*
 * Copies Unicode text between the system clipboard and UTF-16 strings, closing the clipboard on
 * each path that opened it.
 */
#include "toolkit/win32/clipboard.h"

#include <cstring>
#include <string_view>

namespace toolkit::win32 {

namespace {

std::u16string_view View(const wchar_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
}

}  // namespace

bool ClipboardText(HWND window, std::u16string& text) {
    if (!OpenClipboard(window)) return false;
    bool got = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // A single line: the text up to its first line break, as the system's one-line edit takes it.
            const std::size_t size = GlobalSize(data) / sizeof(wchar_t);
            // The scan stops at the block's size, so data without a terminator is not read past
            // its end.
            std::size_t length = 0;
            while (length < size && locked[length] != L'\0') ++length;
            std::u16string_view all = View(locked, length);
            // For "ab\r\ncd" this is 2 and "ab" is kept; with no break it is npos and the whole
            // text is taken.
            const std::size_t lineEnd = all.find_first_of(u"\r\n");
            text.assign(all.substr(0, lineEnd));
            got = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return got;
}

void PutOnClipboard(HWND window, const std::u16string& text) {
    // Empty text returns before EmptyClipboard, so the earlier contents stay.
    if (text.empty() || !OpenClipboard(window)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (void* locked = GlobalLock(memory)) {
            std::memcpy(locked, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the system owns the memory; it is freed here only on
            // failure.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

}  // namespace toolkit::win32
