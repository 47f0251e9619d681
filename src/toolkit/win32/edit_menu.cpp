// The edit's context menu.
#include <windowsx.h>

#include "toolkit/win32/edit_control.h"

namespace toolkit::win32 {

namespace {

// The context menu's commands.
enum Command : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

}  // namespace

void EditControl::ContextMenu(LPARAM lParam) {
    if (GetFocus() != Handle()) SetFocus(Handle());
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the caret
        const RECT text = TextRect();
        at = {XOf(model_.Cursor()), text.bottom};
        ClientToScreen(Handle(), &at);
    }
    const bool selected = model_.HasSelection();
    const bool clipboard = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    auto state = [](bool enabled) -> UINT { return static_cast<UINT>(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED)); };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, state(model_.CanUndo()), kUndo, L"&Undo\tCtrl+Z");
    AppendMenuW(menu, static_cast<UINT>(MF_SEPARATOR), 0, nullptr);
    AppendMenuW(menu, state(selected), kCut, L"Cu&t\tCtrl+X");
    AppendMenuW(menu, state(selected), kCopy, L"&Copy\tCtrl+C");
    AppendMenuW(menu, state(clipboard), kPaste, L"&Paste\tCtrl+V");
    AppendMenuW(menu, state(selected), kDelete, L"&Delete\tDel");
    AppendMenuW(menu, static_cast<UINT>(MF_SEPARATOR), 0, nullptr);
    AppendMenuW(menu, state(model_.Size() > 0), kSelectAll, L"Select &All\tCtrl+A");
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr));
    DestroyMenu(menu);
    switch (command) {
        case kUndo: model_.Undo(); break;
        case kCut: Cut(); break;
        case kCopy: Copy(); break;
        case kPaste: Paste(); break;
        case kDelete: model_.RemoveSelected(); break;
        case kSelectAll: model_.SelectAll(); break;
        default: break;
    }
}

}  // namespace toolkit::win32
