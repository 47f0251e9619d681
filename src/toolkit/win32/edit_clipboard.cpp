// The edit's clipboard: cut, copy and paste as the system's one-line edit
// does them (clipboard.h), and its text handed out to a program that asks.
#include <algorithm>
#include <cstring>

#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/edit_control.h"

namespace toolkit::win32 {

// A password's characters stay in the edit.
void EditControl::Copy() {
    if (passwordChar_ == 0) PutOnClipboard(Handle(), model_.SelectedText());
}

void EditControl::Cut() {
    if (!model_.HasSelection() || passwordChar_ != 0 || !Editable()) return;
    Copy();
    Clear();
}

// As much of the clipboard's first line as the limit leaves room for.
void EditControl::Paste() {
    std::u16string text;
    if (Editable() && ClipboardText(Handle(), text) && (!text.empty() || model_.HasSelection()))
        ReplaceSelection(text, true, true);
}

// Copies [from, to) into a buffer of `room` characters with a terminating zero; the characters copied.
LRESULT EditControl::CopyText(int from, int to, std::size_t room, LPARAM buffer) const {
    if (room == 0 || buffer == 0) return 0;
    const std::size_t copied = std::min<std::size_t>(room - 1, static_cast<std::size_t>(to - from));
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    std::memcpy(out, model_.Text().data() + from, copied * sizeof(wchar_t));
    out[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

// EM_GETLINE: the buffer's first word holds its size in characters; no terminating zero.
LRESULT EditControl::CopyLine(LPARAM buffer) const {
    if (buffer == 0) return 0;
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    WORD room = 0;
    std::memcpy(&room, out, sizeof room);
    const std::size_t copied = std::min<std::size_t>(room, model_.Text().size());
    std::memcpy(out, model_.Text().data(), copied * sizeof(wchar_t));
    return static_cast<LRESULT>(copied);
}

}  // namespace toolkit::win32
