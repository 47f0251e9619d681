// The edit's context menu: the system's own, as the system's edit shows it.
// Its items and their texts, in the user's language, are user32's menu
// resource for edits; the items the layer's edit has no command for (the
// reading order, Unicode control characters, the input method) are left
// out. Each item is enabled as the system's edit enables it.
#include <windowsx.h>

#include "toolkit/win32/edit_control.h"

namespace toolkit::win32 {

namespace {

// The commands of the edits' menu resource: the messages they stand for.
bool Known(UINT command) {
    switch (command) {
        case EM_UNDO:
        case WM_UNDO:
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
        case WM_CLEAR:
        case EM_SETSEL: return true;
        default: return false;
    }
}

// The system's menu for edits: user32's resource 1 on Windows ("EDITMENU" under Wine).
HMENU SystemEditMenu() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    const wchar_t* const names[] = {MAKEINTRESOURCEW(1), L"EDITMENU"};
    for (const wchar_t* name : names) {
        HMENU menu = LoadMenuW(user32, name);
        if (menu == nullptr) continue;
        HMENU popup = GetSubMenu(menu, 0);
        if (popup != nullptr && RemoveMenu(menu, 0, MF_BYPOSITION)) {
            DestroyMenu(menu);
            return popup;
        }
        DestroyMenu(menu);
    }
    return nullptr;
}

// Leaves out the items of no known command, and the separators that then stand at an end or beside another.
void KeepKnownItems(HMENU menu) {
    for (int at = GetMenuItemCount(menu) - 1; at >= 0; --at) {
        const UINT command = GetMenuItemID(menu, at);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &info);
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        if (!separator && !Known(command)) DeleteMenu(menu, static_cast<UINT>(at), MF_BYPOSITION);
    }
    bool lastSeparator = true;  // nothing before the first item
    for (int at = 0; at < GetMenuItemCount(menu);) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &info);
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        if (separator && lastSeparator) {
            DeleteMenu(menu, static_cast<UINT>(at), MF_BYPOSITION);
            continue;
        }
        lastSeparator = separator;
        ++at;
    }
    const int count = GetMenuItemCount(menu);
    if (count > 0 && lastSeparator) DeleteMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
}

// Where the system has no such menu: the same items in English.
HMENU OwnEditMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, EM_UNDO, L"&Undo");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, WM_CUT, L"Cu&t");
    AppendMenuW(menu, MF_STRING, WM_COPY, L"&Copy");
    AppendMenuW(menu, MF_STRING, WM_PASTE, L"&Paste");
    AppendMenuW(menu, MF_STRING, WM_CLEAR, L"&Delete");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, EM_SETSEL, L"Select &All");
    return menu;
}

}  // namespace

void EditControl::ContextMenu(LPARAM lParam) {
    if (GetFocus() != Handle()) SetFocus(Handle());
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the caret
        const RECT text = TextRect();
        at = {XOf(model_.Cursor()), text.bottom};
        ClientToScreen(Handle(), &at);
    }
    HMENU menu = SystemEditMenu();
    if (menu != nullptr) KeepKnownItems(menu);
    else menu = OwnEditMenu();
    // Enabled as the system's edit enables them.
    const bool selected = model_.HasSelection();
    const bool secret = passwordChar_ != 0;
    const bool allSelected = model_.Size() == 0 || (model_.SelectionStart() == 0 && model_.SelectionEnd() == model_.Size());
    auto enable = [&](UINT command, bool enabled) {
        EnableMenuItem(menu, command, static_cast<UINT>(MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)));
    };
    enable(EM_UNDO, undo_.CanUndo() && Editable());
    enable(WM_UNDO, undo_.CanUndo() && Editable());
    enable(WM_CUT, selected && !secret && Editable());
    enable(WM_COPY, selected && !secret);
    enable(WM_PASTE, IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE && Editable());
    enable(WM_CLEAR, selected && Editable());
    enable(EM_SETSEL, !allSelected);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr));
    DestroyMenu(menu);
    switch (command) {
        case EM_UNDO:
        case WM_UNDO: Undo(); break;
        case WM_CUT: Cut(); break;
        case WM_COPY: Copy(); break;
        case WM_PASTE: Paste(); break;
        case WM_CLEAR: Clear(); break;
        case EM_SETSEL: model_.SelectAll(); break;
        default: break;
    }
}

}  // namespace toolkit::win32
