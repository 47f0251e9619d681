// The layer's edits against the system's EDIT, in one Wine process: the
// program's own window (Edit1 and Edit2, as project1 builds it from its
// description) and beside it a reference window with two system EDITs at the
// same places, in the same font, under the same manifest. Every sequence is
// played on an edit of each with the same keys, mouse, clipboard, context
// menu and messages from outside, and after every step the two are compared:
// the text, the selection, the caret's rectangle, the first character shown,
// whether Undo can undo, whether the text counts as modified, what the
// message answered (and wrote), the notes to the window, and the menu's
// items. First the named sequences (the table below), then a few thousand
// random ones from a seed.
//
// Where Wine's EDIT differs from Windows' documented EDIT, the layer's edit
// keeps Windows' behaviour and the difference is listed in kDeliberate with
// its reason; every other difference fails the test, and so does a listed one
// that no longer shows (the table stays true).
//
//   edit_differential_test.exe [--random N] [--seed S] [--count] [--russian]
//
// --count reports every difference and exits 0 (a survey); --russian plays
// only the menu's sequences with the thread's interface language Russian.
// The program's headers first: <windows.h> names AddForm a macro of its own.
#include "toolkit/application.h"
#include "unit1.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/win32/common.h"

namespace {

using toolkit::Application;

// ---------------------------------------------------------------- steps

constexpr int kShift = 1, kControl = 2, kAlt = 4;
constexpr UINT EM_SETCUEBANNER = 0x1501;  // ECM_FIRST + 1, of commctrl.h

enum class Do {
    Key,          // a key with modifiers: down, the character it makes, up
    Type,         // characters as WM_CHAR
    Click,        // the left button at x (with Shift: `mods`)
    DoubleClick,  // a double click at x
    Drag,         // press at x, move to `to`, release
    Message,      // a message from outside; its answer is compared
    Clipboard,    // puts the text on the clipboard
    Menu,         // opens the context menu, compares its items and chooses `command` (or none)
};

// How a message's parameters are made: as given, or pointing to the step's text or a buffer.
enum class Param { Value, Text, Buffer, LineBuffer, DwordPair };

struct Step {
    Do what = Do::Key;
    UINT key = 0;
    int mods = 0;
    std::wstring text;
    int x = 0, to = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Param param = Param::Value;
    const wchar_t* command = nullptr;  // the menu's item to choose, by its command id's name
};

Step Make(Do what, UINT key = 0, int mods = 0, std::wstring text = {}, int x = 0, int to = 0) {
    Step step;
    step.what = what;
    step.key = key;
    step.mods = mods;
    step.text = std::move(text);
    step.x = x;
    step.to = to;
    return step;
}
Step Key(UINT key, int mods = 0) { return Make(Do::Key, key, mods); }
Step Type(std::wstring text) { return Make(Do::Type, 0, 0, std::move(text)); }
Step Click(int x, int mods = 0) { return Make(Do::Click, 0, mods, {}, x); }
Step DoubleClick(int x) { return Make(Do::DoubleClick, 0, 0, {}, x); }
Step Drag(int from, int to) { return Make(Do::Drag, 0, 0, {}, from, to); }
Step Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    Step step = Make(Do::Message);
    step.message = message;
    step.wParam = wParam;
    step.lParam = lParam;
    return step;
}
Step MessageWithText(UINT message, WPARAM wParam, std::wstring text) {
    Step step = Message(message, wParam);
    step.text = std::move(text);
    step.param = Param::Text;
    return step;
}
Step MessageWithBuffer(UINT message, WPARAM wParam, Param param) {
    Step step = Message(message, wParam);
    step.param = param;
    return step;
}
Step Clipboard(std::wstring text) { return Make(Do::Clipboard, 0, 0, std::move(text)); }
Step Menu(const wchar_t* command = nullptr) {
    Step step = Make(Do::Menu);
    step.command = command;
    return step;
}

struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

// The named sequences: the faults, word moves, right-to-left and
// mixed text, the clipboard and the menu, and the messages programs send.
std::vector<Sequence> NamedSequences() {
    const WPARAM all = static_cast<WPARAM>(-1);
    std::vector<Sequence> table = {
        // Typing, moving and deleting by characters.
        {"type", {Type(L"abc")}},
        {"type-long", {Type(L"0123456789 0123456789")}},
        {"home-end", {Type(L"abc def"), Key(VK_HOME), Key(VK_END)}},
        {"left-right", {Type(L"abc"), Key(VK_LEFT), Key(VK_LEFT), Key(VK_RIGHT)}},
        {"shift-left", {Type(L"abc"), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift)}},
        {"shift-home", {Type(L"abc def"), Key(VK_LEFT), Key(VK_HOME, kShift)}},
        {"shift-end", {Type(L"abc def"), Key(VK_HOME), Key(VK_END, kShift)}},
        {"left-over-selection", {Type(L"abcdef"), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift), Key(VK_LEFT)}},
        {"right-over-selection", {Type(L"abcdef"), Key(VK_HOME), Key(VK_RIGHT, kShift), Key(VK_RIGHT)}},
        {"backspace", {Type(L"abc"), Key(VK_BACK), Key(VK_BACK)}},
        {"delete", {Type(L"abc"), Key(VK_HOME), Key(VK_DELETE)}},
        {"delete-at-end", {Type(L"abc"), Key(VK_DELETE)}},
        {"backspace-at-start", {Type(L"abc"), Key(VK_HOME), Key(VK_BACK)}},
        {"shift-delete-cuts", {Type(L"abc"), Key(VK_LEFT, kShift), Key(VK_DELETE, kShift), Key(VK_END), Key('V', kControl)}},
        {"shift-delete-no-selection", {Type(L"abc"), Key(VK_DELETE, kShift)}},
        {"control-delete", {Type(L"abc def"), Key(VK_HOME), Key(VK_RIGHT), Key(VK_DELETE, kControl)}},
        {"control-shift-delete", {Type(L"abc def"), Key(VK_HOME), Key(VK_DELETE, kControl | kShift)}},
        {"control-shift-delete-selection", {Type(L"abc def"), Key(VK_LEFT, kShift), Key(VK_DELETE, kControl | kShift)}},
        {"up-down", {Type(L"abc"), Key(VK_UP), Key(VK_UP), Key(VK_DOWN)}},
        {"typing-over-selection", {Type(L"abc"), Key(VK_HOME, kShift), Type(L"x")}},
        {"surrogate-pair", {Type(L"a\xD83D\xDE00" L"b"), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT, kShift)}},
        {"surrogate-backspace", {Type(L"a\xD83D\xDE00"), Key(VK_BACK)}},
        {"combining-mark", {Type(L"e\x0301x"), Key(VK_LEFT), Key(VK_LEFT), Key(VK_BACK)}},
        {"enter-escape-tab-char", {Type(L"ab"), Key(VK_RETURN), Key(VK_ESCAPE)}},
        // Words: EDIT's words end at blanks.
        {"double-click-negative", {Type(L"-0.5"), Key(VK_HOME), DoubleClick(12)}},
        {"double-click-exponent", {Type(L"1e-300"), Key(VK_HOME), DoubleClick(10)}},
        {"double-click-two-words", {Type(L"ab cd"), Key(VK_HOME), DoubleClick(6)}},
        {"double-click-blank", {Type(L"ab  cd"), Key(VK_HOME), DoubleClick(15)}},
        {"control-right-numbers", {Type(L"-0.5 1e-300"), Key(VK_HOME), Key(VK_RIGHT, kControl), Key(VK_RIGHT, kControl), Key(VK_RIGHT, kControl)}},
        {"control-left-numbers", {Type(L"-0.5 1e-300"), Key(VK_LEFT, kControl), Key(VK_LEFT, kControl), Key(VK_LEFT, kControl)}},
        {"hyphen-before-letter", {Type(L"x-Б"), Key(VK_LEFT, kControl), Key(VK_HOME), DoubleClick(16)}},
        {"blank-before-stop", {Type(L"ab .c"), Key(VK_LEFT, kControl), Key(VK_LEFT, kControl)}},
        {"double-click-leading-blanks", {Type(L"  ab"), Key(VK_HOME), DoubleClick(5), DoubleClick(18)}},
        {"control-shift-left-exponent", {Type(L"1e-300"), Key(VK_LEFT, kControl | kShift)}},
        {"control-shift-right", {Type(L"ab, cd.ef gh"), Key(VK_HOME), Key(VK_RIGHT, kControl | kShift), Key(VK_RIGHT, kControl | kShift)}},
        {"control-right-blanks", {Type(L"a   b\tc"), Key(VK_HOME), Key(VK_RIGHT, kControl), Key(VK_RIGHT, kControl), Key(VK_RIGHT, kControl)}},
        {"control-left-from-blank", {Type(L"ab  "), Key(VK_LEFT, kControl)}},
        {"control-backspace", {Type(L"ab cd"), Key(VK_BACK, kControl)}},
        {"double-click-drag", {Type(L"ab cd ef"), Key(VK_HOME), DoubleClick(3), Drag(3, 30)}},
        // Undo: one level that undoes itself.
        {"undo-twice", {Type(L"abc"), Key('Z', kControl), Key('Z', kControl)}},
        {"undo-three-times", {Type(L"abc"), Key('Z', kControl), Key('Z', kControl), Key('Z', kControl)}},
        {"undo-backspaces", {Type(L"abcd"), Key(VK_BACK), Key(VK_BACK), Key('Z', kControl), Key('Z', kControl)}},
        {"undo-after-move", {Type(L"ab"), Key(VK_LEFT), Type(L"x"), Key('Z', kControl)}},
        {"undo-typing-over-selection", {Type(L"abc"), Key(VK_LEFT, kShift), Type(L"xy"), Key('Z', kControl), Key('Z', kControl)}},
        {"undo-delete-keys", {Type(L"abcd"), Key(VK_HOME), Key(VK_DELETE), Key(VK_DELETE), Key('Z', kControl)}},
        {"alt-backspace", {Type(L"abc"), Key(VK_BACK, kAlt), Key(VK_BACK, kAlt)}},
        {"undo-paste", {Clipboard(L"pasted"), Type(L"a"), Key('V', kControl), Key('Z', kControl), Key('Z', kControl)}},
        {"wm-undo", {Type(L"ab"), Message(WM_UNDO), Message(EM_CANUNDO), Message(WM_UNDO)}},
        {"em-undo", {Type(L"ab"), Message(EM_UNDO), Message(EM_UNDO)}},
        {"undo-nothing-then-word", {Message(WM_UNDO), Key(VK_RIGHT, kControl), Type(L"ab"), Message(EM_EMPTYUNDOBUFFER), Key('Z', kControl), Key(VK_LEFT, kControl)}},
        {"empty-undo-buffer", {Type(L"ab"), Message(EM_EMPTYUNDOBUFFER), Message(EM_CANUNDO), Key('Z', kControl)}},
        {"replacesel-can-undo", {Type(L"ab"), MessageWithText(EM_REPLACESEL, TRUE, L"xyz"), Message(EM_UNDO)}},
        {"replacesel-cannot-undo", {Type(L"ab"), MessageWithText(EM_REPLACESEL, FALSE, L"xyz"), Message(EM_CANUNDO), Message(EM_UNDO)}},
        {"settext-forgets-undo", {Type(L"ab"), MessageWithText(WM_SETTEXT, 0, L"new"), Message(EM_CANUNDO)}},
        // Select all.
        {"control-a", {Type(L"abc"), Key(VK_HOME), Key('A', kControl)}},
        {"control-a-then-type", {Type(L"abc"), Key('A', kControl), Type(L"x")}},
        {"control-a-shift-left", {Type(L"abcd"), Key('A', kControl), Key(VK_LEFT, kShift)}},
        // The clipboard.
        {"copy-paste", {Type(L"abc"), Key(VK_HOME, kShift), Key('C', kControl), Key(VK_END), Key('V', kControl)}},
        {"cut-paste", {Type(L"abc"), Key(VK_LEFT, kShift), Key('X', kControl), Key(VK_HOME), Key('V', kControl)}},
        {"control-insert-shift-insert", {Type(L"abc"), Key(VK_HOME, kShift), Key(VK_INSERT, kControl), Key(VK_END), Key(VK_INSERT, kShift)}},
        {"paste-two-lines", {Clipboard(L"one\r\ntwo"), Key('V', kControl)}},
        {"paste-empty-clipboard", {Clipboard(L""), Type(L"ab"), Key('V', kControl)}},
        {"wm-cut-copy-paste-clear", {Type(L"abcd"), Key(VK_LEFT, kShift), Message(WM_CUT), Key(VK_HOME), Message(WM_PASTE), Key(VK_LEFT, kShift), Message(WM_CLEAR), Message(WM_COPY)}},
        // Scrolling a long line.
        {"scroll-long-line", {Type(L"0123456789abcdefghij"), Key(VK_HOME), Key(VK_END)}},
        {"scroll-delete-at-end", {Type(L"0123456789abcdefghij"), Key(VK_BACK), Key(VK_BACK), Key(VK_BACK)}},
        {"scroll-left-from-end", {Type(L"0123456789abcdefghij"), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT)}},
        {"scroll-select-all-delete", {Type(L"0123456789abcdefghij"), Key('A', kControl), Key(VK_DELETE)}},
        {"click-in-scrolled-line", {Type(L"0123456789abcdefghij"), Click(5), Click(30)}},
        // The mouse.
        {"click", {Type(L"abcdef"), Click(1), Click(14), Click(35)}},
        {"shift-click", {Type(L"abcdef"), Key(VK_HOME), Click(20, kShift)}},
        {"drag", {Type(L"abcdef"), Drag(2, 25)}},
        {"drag-backwards", {Type(L"abcdef"), Drag(25, 2)}},
        // Right-to-left and mixed text.
        {"rtl-end-right", {Type(L"\x05E9\x05DC\x05D5\x05DD abc"), Key(VK_END), Key(VK_RIGHT)}},
        {"rtl-home-right-left", {Type(L"\x05E9\x05DC\x05D5\x05DD abc"), Key(VK_HOME), Key(VK_RIGHT), Key(VK_LEFT)}},
        {"rtl-arabic-home", {Type(L"\x0639\x062F\x062F 123 \x0635\x062D"), Key(VK_HOME)}},
        {"rtl-arabic-shift-right", {Type(L"\x0639\x062F\x062F 123 \x0635\x062D"), Key(VK_HOME), Key(VK_RIGHT, kShift), Key(VK_RIGHT, kShift)}},
        {"rtl-control-right", {Type(L"\x05E9\x05DC\x05D5\x05DD abc"), Key(VK_HOME), Key(VK_RIGHT, kControl)}},
        {"mixed-latin-hebrew", {Type(L"ab \x05D0\x05D1 cd"), Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT)}},
        {"cyrillic-words", {Type(L"Сумма и перенос"), Key(VK_LEFT, kControl), Key(VK_LEFT, kControl | kShift)}},
        // The context menu.
        {"menu-empty", {Clipboard(L""), Menu()}},
        {"menu-with-text", {Clipboard(L""), Type(L"abc"), Menu()}},
        {"menu-all-selected", {Clipboard(L""), Type(L"abc"), Key('A', kControl), Menu()}},
        {"menu-part-selected", {Clipboard(L"x"), Type(L"abc"), Key(VK_LEFT, kShift), Menu()}},
        {"menu-select-all", {Type(L"abc"), Menu(L"selectall")}},
        {"menu-undo", {Type(L"abc"), Menu(L"undo"), Menu(L"undo")}},
        {"menu-cut-paste", {Type(L"abc"), Key(VK_LEFT, kShift), Menu(L"cut"), Key(VK_HOME), Menu(L"paste")}},
        {"menu-delete", {Type(L"abc"), Key(VK_LEFT, kShift), Menu(L"delete")}},
        {"menu-read-only", {Clipboard(L"x"), Type(L"abc"), Key(VK_LEFT, kShift), Message(EM_SETREADONLY, TRUE), Menu()}},
        // What programs ask.
        {"gettext", {Type(L"abc"), MessageWithBuffer(WM_GETTEXT, 3, Param::Buffer), MessageWithBuffer(WM_GETTEXT, 10, Param::Buffer), Message(WM_GETTEXTLENGTH)}},
        {"getline", {Type(L"abc"), MessageWithBuffer(EM_GETLINE, 0, Param::LineBuffer), MessageWithBuffer(EM_GETLINE, 1, Param::LineBuffer), MessageWithBuffer(EM_GETLINE, 5, Param::LineBuffer)}},
        {"line-messages", {Type(L"abc"), Message(EM_GETLINECOUNT), Message(EM_LINEINDEX, 0), Message(EM_LINEINDEX, all), Message(EM_LINEINDEX, 1), Message(EM_LINEFROMCHAR, 2), Message(EM_LINELENGTH, 0), Message(EM_LINELENGTH, all), Message(EM_LINELENGTH, 7)}},
        {"linelength-selection", {Type(L"abcdef"), Key(VK_LEFT, kShift), Key(VK_LEFT, kShift), Message(EM_LINELENGTH, all)}},
        {"getsel", {Type(L"abcdef"), Key(VK_LEFT, kShift), MessageWithBuffer(EM_GETSEL, 0, Param::DwordPair)}},
        {"setsel", {Type(L"abcdef"), Message(EM_SETSEL, 1, 3), Message(EM_SETSEL, 4, 2), Message(EM_SETSEL, 0, -1), Message(EM_SETSEL, all, 0), Message(EM_SETSEL, 2, 99)}},
        {"posfromchar", {Type(L"abc"), Message(EM_POSFROMCHAR, 0), Message(EM_POSFROMCHAR, 2), Message(EM_POSFROMCHAR, 3), Message(EM_POSFROMCHAR, 9)}},
        {"charfrompos", {Type(L"abc"), Message(EM_CHARFROMPOS, 0, MAKELPARAM(3, 5)), Message(EM_CHARFROMPOS, 0, MAKELPARAM(12, 5)), Message(EM_CHARFROMPOS, 0, MAKELPARAM(36, 5)), Message(EM_CHARFROMPOS, 0, MAKELPARAM(200, 5)), Message(EM_CHARFROMPOS, 0, MAKELPARAM(10, 100)), Message(EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<WORD>(-5), 5))}},
        {"limittext", {Message(EM_SETLIMITTEXT, 3), Message(EM_GETLIMITTEXT), Type(L"abcde"), Key(VK_BACK), Type(L"xy")}},
        {"limittext-paste", {Clipboard(L"123456"), Message(EM_LIMITTEXT, 4), Type(L"a"), Key('V', kControl)}},
        {"limittext-replacesel", {Message(EM_SETLIMITTEXT, 4), Type(L"ab"), MessageWithText(EM_REPLACESEL, TRUE, L"xyz")}},
        {"limittext-zero", {Message(EM_SETLIMITTEXT, 2), Message(EM_SETLIMITTEXT, 0), Message(EM_GETLIMITTEXT), Type(L"abc")}},
        {"limittext-settext", {Message(EM_SETLIMITTEXT, 2), MessageWithText(WM_SETTEXT, 0, L"abcdef")}},
        {"readonly", {Type(L"abc"), Message(EM_SETREADONLY, TRUE), Type(L"x"), Key(VK_BACK), Key(VK_DELETE), Key('Z', kControl), Key('X', kControl), Key(VK_LEFT), Message(EM_SETREADONLY, FALSE), Type(L"y")}},
        {"readonly-paste-replacesel", {Clipboard(L"p"), Type(L"ab"), Message(EM_SETREADONLY, TRUE), Key('V', kControl), MessageWithText(EM_REPLACESEL, TRUE, L"q"), MessageWithText(WM_SETTEXT, 0, L"set")}},
        {"modify", {Message(EM_GETMODIFY), Type(L"a"), Message(EM_GETMODIFY), Message(EM_SETMODIFY, FALSE), Message(EM_GETMODIFY), Key(VK_LEFT), Message(EM_GETMODIFY), MessageWithText(WM_SETTEXT, 0, L"x"), Message(EM_GETMODIFY)}},
        {"margins", {Message(EM_GETMARGINS), Message(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 7)), Message(EM_GETMARGINS), Type(L"abcdefgh"), Key(VK_HOME)}},
        {"cue-banner", {MessageWithText(EM_SETCUEBANNER, FALSE, L"cue"), Type(L"a")}},
        {"password-char", {Message(EM_GETPASSWORDCHAR), Message(EM_SETPASSWORDCHAR, '*'), Message(EM_GETPASSWORDCHAR), Type(L"abc"), Key(VK_HOME, kShift), Key('C', kControl), Message(EM_SETPASSWORDCHAR, 0), Message(EM_GETPASSWORDCHAR)}},
        {"notes", {Type(L"ab"), Key(VK_LEFT), Key(VK_BACK), MessageWithText(WM_SETTEXT, 0, L"cd"), MessageWithText(EM_REPLACESEL, TRUE, L"e")}},
        {"first-visible", {Type(L"0123456789abcdefghij"), Message(EM_GETFIRSTVISIBLELINE), Key(VK_HOME), Message(EM_GETFIRSTVISIBLELINE)}},
        {"settext-caret", {Type(L"abc"), MessageWithText(WM_SETTEXT, 0, L"0123456789abcdefghij")}},
        {"scrollcaret", {MessageWithText(WM_SETTEXT, 0, L"0123456789abcdefghij"), Message(EM_SETSEL, 18, 18), Message(EM_SCROLLCARET)}},
    };
    return table;
}

// ---------------------------------------------------------------- what is compared

struct MenuItem {
    std::wstring text;
    bool separator = false;
    bool enabled = false;
    bool operator==(const MenuItem&) const = default;
};

struct State {
    std::wstring text;
    DWORD start = 0, end = 0;
    RECT caret{};
    LRESULT first = 0;
    bool pastEnd = false;  // scrolled to or past the text's end, after the step or on its way
    LRESULT canUndo = 0;
    LRESULT modified = 0;
    LRESULT answer = 0;
    std::wstring written;
    std::vector<WORD> notes;
    std::vector<MenuItem> menu;
};

// The differences between Wine's EDIT and Windows' where the layer's edit
// follows Windows, each with its reason: a sequence and a field that differs
// in it. Any other difference fails the test.
struct Deliberate {
    const char* sequence;
    const char* field;
    const char* reason;
};

constexpr const char* kSurrogates =
    "Windows' EDIT takes a character beyond the basic plane as one: the caret never stands between the halves of "
    "a surrogate pair, and Backspace takes both (Wine's moves by code units, leaves a lone half, and types the "
    "pair as two changes)";
constexpr const char* kClusters =
    "Windows' EDIT stops the caret at the edges of clusters only (Uniscribe's character stops): a letter and its "
    "combining mark move and go as one; Wine's stops between them";
constexpr const char* kDelimiters =
    "Windows' EDIT ends a word only after a delimiter such as a blank (Microsoft's documentation of edit controls' "
    "word breaks); Wine's ends one wherever a line may break, after a hyphen before a letter, before a full stop "
    "after a blank";
constexpr const char* kNoChange =
    "Windows' EDIT tells EN_UPDATE and EN_CHANGE for what may have changed the text; selecting all changes none "
    "(Wine's tells a change)";
constexpr const char* kRightToLeft =
    "a line holding right-to-left text: the caret stands at the trailing edge of the character before it, as "
    "Windows' EDIT places it in a field that reads left to right, and the line scrolls by the widths its "
    "characters have on their own; Wine's scrolls it by other widths (not yet compared with Windows itself)";

const Deliberate kDeliberate[] = {
    {"surrogate-pair", "selection", kSurrogates},
    {"surrogate-pair", "caret", kSurrogates},
    {"surrogate-pair", "first", kSurrogates},
    {"surrogate-pair", "notes", kSurrogates},
    {"surrogate-backspace", "text", kSurrogates},
    {"surrogate-backspace", "selection", kSurrogates},
    {"surrogate-backspace", "caret", kSurrogates},
    {"surrogate-backspace", "notes", kSurrogates},
    {"combining-mark", "text", kClusters},
    {"combining-mark", "selection", kClusters},
    {"combining-mark", "caret", kClusters},
    {"combining-mark", "notes", kClusters},
    {"hyphen-before-letter", "selection", kDelimiters},
    {"hyphen-before-letter", "caret", kDelimiters},
    {"blank-before-stop", "selection", kDelimiters},
    {"blank-before-stop", "caret", kDelimiters},
    {"control-backspace", "text", "Ctrl+Backspace takes the word before the caret, as Windows' fields that complete "
                                  "what is typed (the Run box, Explorer's address, the file dialogs) do; the plain "
                                  "EDIT of Windows types a box there and Wine's does nothing"},
    {"control-backspace", "selection", "Ctrl+Backspace: as above"},
    {"control-backspace", "caret", "Ctrl+Backspace: as above"},
    {"control-backspace", "notes", "Ctrl+Backspace: as above"},
    {"alt-backspace", "text", "Windows' EDIT undoes on Alt+Backspace, an editing key of Windows since its first "
                              "versions; Wine's passes it to the window"},
    {"alt-backspace", "selection", "Alt+Backspace: as above"},
    {"alt-backspace", "caret", "Alt+Backspace: as above"},
    {"alt-backspace", "first", "Alt+Backspace: as above"},
    {"alt-backspace", "notes", "Alt+Backspace: as above"},
    {"control-a", "caret", "Windows' EDIT selects all as EM_SETSEL(0, -1) does, with the caret at the end, so that "
                           "Shift+Left takes back from the end; Wine's puts it at the start"},
    {"control-a", "notes", kNoChange},
    {"control-a-then-type", "notes", kNoChange},
    {"control-a-shift-left", "notes", kNoChange},
    {"menu-all-selected", "notes", kNoChange},
    {"scroll-select-all-delete", "notes", kNoChange},
    {"getline", "written", "Windows' EM_GETLINE copies the line without a terminating null (its documentation); "
                           "Wine's writes one after it"},
    {"drag-backwards", "selection", "a drag past the field's left edge scrolls the line back a character at a "
                                    "time towards its start, as Windows' EDIT does; Wine's selects to the first "
                                    "character shown and scrolls forward"},
    {"drag-backwards", "caret", "a drag past the left edge: as above"},
    {"drag-backwards", "first", "a drag past the left edge: as above"},
    {"rtl-end-right", "caret", kRightToLeft},
    {"rtl-end-right", "first", kRightToLeft},
    {"rtl-home-right-left", "caret", kRightToLeft},
    {"rtl-home-right-left", "first", kRightToLeft},
    {"rtl-arabic-home", "caret", kRightToLeft},
    {"rtl-arabic-home", "first", kRightToLeft},
    {"rtl-arabic-shift-right", "caret", kRightToLeft},
    {"rtl-arabic-shift-right", "first", kRightToLeft},
    {"rtl-control-right", "caret", kRightToLeft},
    {"rtl-control-right", "first", kRightToLeft},
    {"mixed-latin-hebrew", "caret", kRightToLeft},
    {"mixed-latin-hebrew", "first", kRightToLeft},
    // Any sequence, once Wine's EDIT scrolls past the end of its text.
    {"*", "scroll-past-end", "a text shortened (by an undo, or typed over whole) to where the line was scrolled or "
                             "below shows from where its characters are: Wine's EDIT keeps a scroll by characters "
                             "that are gone, so that nothing shows and what is typed next stands out of the field, "
                             "and scrolls on from there"},
};

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Shown(const std::wstring& text) {
    std::string out = "\"";
    for (const wchar_t c : text) {
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
            out += code;
        } else {
            out += Utf8(std::wstring(1, c));
        }
    }
    return out + "\"";
}

std::string MenuText(const std::vector<MenuItem>& menu) {
    std::string out = "[";
    for (const MenuItem& item : menu) {
        if (out.size() > 1) out += ", ";
        out += item.separator ? std::string("-") : Shown(item.text) + (item.enabled ? "" : " (grey)");
    }
    return out + "]";
}

// The fields in which two states differ, each with both values.
std::vector<std::pair<std::string, std::string>> Differences(const State& ours, const State& theirs) {
    std::vector<std::pair<std::string, std::string>> found;
    auto add = [&](const char* field, const std::string& a, const std::string& b) {
        if (a != b) found.emplace_back(field, "ours " + a + ", EDIT " + b);
    };
    auto number = [](long long value) { return std::to_string(value); };
    auto rect = [](const RECT& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    };
    auto notes = [](const std::vector<WORD>& codes) {
        std::string out;
        for (const WORD code : codes) out += (code == EN_CHANGE ? "change " : code == EN_UPDATE ? "update " : code == EN_SETFOCUS ? "setfocus " : code == EN_KILLFOCUS ? "killfocus " : code == EN_MAXTEXT ? "maxtext " : std::to_string(code) + " ");
        return out;
    };
    add("text", Shown(ours.text), Shown(theirs.text));
    add("selection", number(ours.start) + "-" + number(ours.end), number(theirs.start) + "-" + number(theirs.end));
    add("caret", rect(ours.caret), rect(theirs.caret));
    add("first", number(ours.first), number(theirs.first));
    add("canundo", number(ours.canUndo != 0), number(theirs.canUndo != 0));
    add("modified", number(ours.modified != 0), number(theirs.modified != 0));
    add("answer", number(ours.answer), number(theirs.answer));
    add("written", Shown(ours.written), Shown(theirs.written));
    add("notes", notes(ours.notes), notes(theirs.notes));
    add("menu", MenuText(ours.menu), MenuText(theirs.menu));
    return found;
}

// ---------------------------------------------------------------- driving an edit

std::vector<WORD>* noteLog = nullptr;  // the notes of the edit being driven
HWND ourEdit1 = nullptr, ourEdit2 = nullptr, theirEdit1 = nullptr, theirEdit2 = nullptr;
std::string Describe(const Step& step);
HWND drivenEdit = nullptr;

// The notes the edits send their windows, seen on their way (the program's
// window is the toolkit's, and its procedure stays its own).
LRESULT CALLBACK WatchNotes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_COMMAND && reinterpret_cast<HWND>(sent->lParam) == drivenEdit && noteLog != nullptr)
            noteLog->push_back(HIWORD(sent->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SetModifiers(int mods) {
    BYTE keys[256];
    GetKeyboardState(keys);
    auto set = [&](int key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, mods & kShift);
    set(VK_LSHIFT, mods & kShift);
    set(VK_CONTROL, mods & kControl);
    set(VK_LCONTROL, mods & kControl);
    set(VK_MENU, mods & kAlt);
    set(VK_LMENU, mods & kAlt);
    SetKeyboardState(keys);
}

bool Extended(UINT key) {
    switch (key) {
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
        case VK_INSERT: case VK_DELETE: case VK_PRIOR: case VK_NEXT: return true;
        default: return false;
    }
}

void PressKey(HWND edit, UINT key, int mods) {
    SetModifiers(mods);
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan) << 16) | (Extended(key) ? (1 << 24) : 0);
    if (mods & kAlt) lParam |= 1 << 29;
    const UINT down = (mods & kAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = (mods & kAlt) ? WM_SYSKEYUP : WM_KEYUP;
    PostMessageW(edit, down, key, lParam);
    Pump();
    PostMessageW(edit, up, key, lParam | (1u << 30) | (1u << 31));
    Pump();
    SetModifiers(0);
}

// Whether the edit was scrolled to or past its text's end on the way, between one character typed and the next.
bool scrolledPastEnd = false;

bool PastEnd(HWND edit) {
    const LRESULT length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    return first > length || (length > 0 && first == length);
}

void TypeText(HWND edit, const std::wstring& text) {
    for (const wchar_t c : text) {
        SendMessageW(edit, WM_CHAR, c, 1);
        if (PastEnd(edit)) scrolledPastEnd = true;
    }
    Pump();
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    if (!text.empty()) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

// The context menu: found by a timer while it is open, read, and closed
// with the chosen item's access key (or Escape).
struct MenuVisit {
    std::vector<MenuItem> items;
    const wchar_t* command = nullptr;
    int ticks = 0;
    bool seen = false;
};
MenuVisit* menuVisit = nullptr;
int cyrillicMenus = 0;  // menus seen with an item in Cyrillic letters

// The items of the system EDIT's menu by position, as its resource orders them.
int CommandPosition(const wchar_t* command) {
    const wchar_t* order[] = {L"undo", nullptr, L"cut", L"copy", L"paste", L"delete", nullptr, L"selectall"};
    for (int at = 0; at < 8; ++at)
        if (order[at] != nullptr && std::wcscmp(order[at], command) == 0) return at;
    return -1;
}

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wcscmp(name, L"#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    MenuVisit& visit = *menuVisit;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&window));
    if (window == nullptr) {
        if (++visit.ticks > 200) {  // two seconds
            std::printf("the context menu did not open within 2 s\n");
            KillTimer(nullptr, timer);
            EndMenu();
        }
        return;
    }
    KillTimer(nullptr, timer);
    visit.seen = true;
    constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
    auto* menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenu, 0, 0));
    const int count = GetMenuItemCount(menu);
    for (int at = 0; at < count; ++at) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        wchar_t text[128] = {};
        info.dwTypeData = text;
        info.cch = 127;
        GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &info);
        visit.items.push_back({text, (info.fType & MFT_SEPARATOR) != 0, (info.fState & MFS_DISABLED) == 0});
    }
    const int position = visit.command != nullptr ? CommandPosition(visit.command) : -1;
    wchar_t key = 0;
    if (position >= 0 && position < count && visit.items[static_cast<std::size_t>(position)].enabled) {
        const std::wstring& text = visit.items[static_cast<std::size_t>(position)].text;
        const std::size_t amp = text.find(L'&');
        if (amp != std::wstring::npos && amp + 1 < text.size()) key = text[amp + 1];
    }
    if (key != 0) PostMessageW(window, WM_CHAR, key, 0);
    else EndMenu();
}

State Observe(HWND edit) {
    State state;
    const int length = static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    state.text.resize(static_cast<std::size_t>(length) + 1);
    SendMessageW(edit, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(state.text.data()));
    state.text.resize(static_cast<std::size_t>(length));
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&state.start), reinterpret_cast<LPARAM>(&state.end));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret == edit) state.caret = thread.rcCaret;
    // The first character shown; none (-1) where no character is left to show.
    state.first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (state.first >= length) state.first = -1;
    state.pastEnd = PastEnd(edit);
    state.canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0);
    state.modified = SendMessageW(edit, EM_GETMODIFY, 0, 0);
    return state;
}

// Plays one step on the edit and says what it then is.
State Play(HWND edit, const Step& step) {
    std::vector<WORD> notes;
    noteLog = &notes;
    drivenEdit = edit;
    LRESULT answer = 0;
    std::wstring written;
    std::vector<MenuItem> menu;
    const int y = 8;
    if (std::getenv("EDIT_TRACE") != nullptr) {
        std::printf("#   %s %s\n", edit == ourEdit1 || edit == ourEdit2 ? "ours" : "EDIT", Describe(step).c_str());
        std::fflush(stdout);
    }

    switch (step.what) {
        case Do::Key: PressKey(edit, step.key, step.mods); break;
        case Do::Type: TypeText(edit, step.text); break;
        case Do::Click:
            SetModifiers(step.mods);
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON | ((step.mods & kShift) ? MK_SHIFT : 0), MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONUP, (step.mods & kShift) ? MK_SHIFT : 0, MAKELPARAM(step.x, y));
            SetModifiers(0);
            Pump();
            break;
        case Do::DoubleClick:
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(step.x, y));
            Pump();
            break;
        case Do::Drag:
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((step.x + step.to) / 2, y));
            SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(step.to, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(step.to, y));
            Pump();
            break;
        case Do::Message: {
            wchar_t buffer[64] = {};
            DWORD pair[2] = {0xDEAD, 0xBEEF};
            LPARAM lParam = step.lParam;
            WPARAM wParam = step.wParam;
            switch (step.param) {
                case Param::Value: break;
                case Param::Text: lParam = reinterpret_cast<LPARAM>(step.text.c_str()); break;
                case Param::Buffer: std::fill(buffer, buffer + 64, L'#'); lParam = reinterpret_cast<LPARAM>(buffer); break;
                case Param::LineBuffer: {
                    std::fill(buffer, buffer + 64, L'#');
                    const WORD room = 8;
                    std::memcpy(buffer, &room, sizeof room);
                    lParam = reinterpret_cast<LPARAM>(buffer);
                    break;
                }
                case Param::DwordPair:
                    wParam = reinterpret_cast<WPARAM>(&pair[0]);
                    lParam = reinterpret_cast<LPARAM>(&pair[1]);
                    break;
            }
            answer = SendMessageW(edit, step.message, wParam, lParam);
            Pump();
            if (step.param == Param::Buffer || step.param == Param::LineBuffer) written.assign(buffer, 12);
            if (step.param == Param::DwordPair) written = std::to_wstring(pair[0]) + L"," + std::to_wstring(pair[1]);
            break;
        }
        case Do::Clipboard: PutOnClipboard(edit, step.text); break;
        case Do::Menu: {
            MenuVisit visit;
            visit.command = step.command;
            menuVisit = &visit;
            SetTimer(nullptr, 0, 10, LookAtMenu);
            RECT place{};
            GetWindowRect(edit, &place);
            SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(place.left + 5, place.top + 5));
            Pump();
            menuVisit = nullptr;
            menu = visit.items;
            if (!visit.seen) menu.push_back({L"(no menu)", false, false});
            auto cyrillic = [](const MenuItem& item) {
                return std::any_of(item.text.begin(), item.text.end(), [](wchar_t c) { return c >= 0x0400 && c <= 0x04FF; });
            };
            if (std::any_of(menu.begin(), menu.end(), cyrillic) && cyrillicMenus++ == 0)
                std::printf("  the menu in Russian: %s\n", MenuText(menu).c_str());
            break;
        }
    }
    noteLog = nullptr;
    State state = Observe(edit);
    state.pastEnd = state.pastEnd || std::exchange(scrolledPastEnd, false);
    state.answer = answer;
    state.written = written;
    state.notes = notes;
    state.menu = menu;
    return state;
}

// A fresh start: empty, nothing to undo, unmodified, no limit, editable, with the focus.
void Reset(HWND edit) {
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
    SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L""));
    SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    // The focus, and the caret it brings, once the window's own activation is through (bounded: 2 s).
    for (int round = 0; round < 200; ++round) {
        SetForegroundWindow(GetAncestor(edit, GA_ROOT));
        SetFocus(edit);
        Pump();
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        if (GetFocus() == edit && GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret == edit) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    std::printf("the edit did not get the focus and its caret within 2 s\n");
}

std::vector<State> PlayAll(HWND edit, const Sequence& sequence) {
    PutOnClipboard(edit, L"");
    Reset(edit);
    std::vector<State> states;
    for (const Step& step : sequence.steps) states.push_back(Play(edit, step));
    return states;
}

std::string Describe(const Step& step) {
    auto mods = [](int m) {
        return std::string(m & kControl ? "Ctrl+" : "") + (m & kAlt ? "Alt+" : "") + (m & kShift ? "Shift+" : "");
    };
    switch (step.what) {
        case Do::Key: {
            char name[16];
            std::snprintf(name, sizeof name, "vk%02X", step.key);
            return mods(step.mods) + name;
        }
        case Do::Type: return "type " + Shown(step.text);
        case Do::Click: return mods(step.mods) + "click " + std::to_string(step.x);
        case Do::DoubleClick: return "double-click " + std::to_string(step.x);
        case Do::Drag: return "drag " + std::to_string(step.x) + "-" + std::to_string(step.to);
        case Do::Message: {
            char text[64];
            std::snprintf(text, sizeof text, "message %04X(%lld, %lld)", step.message, static_cast<long long>(step.wParam),
                          static_cast<long long>(step.lParam));
            return text + (step.param == Param::Text ? " " + Shown(step.text) : std::string());
        }
        case Do::Clipboard: return "clipboard " + Shown(step.text);
        case Do::Menu: return std::string("menu ") + (step.command != nullptr ? Utf8(step.command) : "");
    }
    return {};
}

// ---------------------------------------------------------------- random sequences

struct Random {
    std::uint64_t state;
    unsigned Next(unsigned below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state >> 33) % below);
    }
};

// Steps of a random sequence: those the two edits are to answer alike
// (a listed difference is played by its named sequence only).
Step RandomStep(Random& random) {
    // No punctuation of its own: Wine's EDIT ends a word where a line may
    // break, after a hyphen before a letter or before a full stop after a
    // blank (listed: hyphen-before-letter, blank-before-stop).
    static const wchar_t* const texts[] = {L"a", L"1", L"x", L"12", L" ", L"e", L"Б", L"0.5", L"ab c", L"  "};
    static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_BACK, VK_DELETE, VK_UP, VK_DOWN};
    switch (random.Next(12)) {
        case 0: case 1: case 2: return Type(texts[random.Next(10)]);
        case 3: case 4: return Key(keys[random.Next(8)], random.Next(2) ? kShift : 0);
        case 5: return Key(random.Next(2) ? VK_LEFT : VK_RIGHT, kControl | (random.Next(2) ? kShift : 0));
        case 6: {
            static const UINT letters[] = {'Z', 'C', 'X', 'V'};
            return Key(letters[random.Next(4)], kControl);
        }
        // Within the line's first 30 pixels: a press on the field's last pixels of a scrolled line is left to
        // the named sequences.
        case 7: return Click(static_cast<int>(random.Next(30)), random.Next(3) == 0 ? kShift : 0);
        case 8: return DoubleClick(static_cast<int>(random.Next(30)));
        case 9: {
            const int a = static_cast<int>(random.Next(8)) - 1, b = static_cast<int>(random.Next(9)) - 1;
            return Message(EM_SETSEL, static_cast<WPARAM>(a), b);
        }
        case 10: return MessageWithText(EM_REPLACESEL, random.Next(2), texts[random.Next(10)]);
        default: return Message(random.Next(2) ? WM_UNDO : EM_EMPTYUNDOBUFFER);
    }
}

// ---------------------------------------------------------------- the run

struct Options {
    int random = 1500;
    std::uint64_t seed = 29;
    bool count = false;
    bool russian = false;
};
Options options;
int exitCode = 0;

HWND HandleOf(toolkit::TEdit* edit) {
    auto* control = dynamic_cast<toolkit::win32::ChildControl*>(&edit->Native());
    return control != nullptr ? control->Handle() : nullptr;
}

// The reference: a window of the same client size with two EDITs at the edits' places, in their font.
void MakeReference(HWND form) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HalfAdderEditReference";
    RegisterClassW(&windowClass);
    RECT client{};
    GetClientRect(form, &client);
    RECT outer = client;
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND reference = CreateWindowExW(0, windowClass.lpszClassName, L"EDIT reference", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     500, 50, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                     windowClass.hInstance, nullptr);
    auto twin = [&](HWND ours, int id) {
        RECT place{};
        GetWindowRect(ours, &place);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                    place.left, place.top, place.right - place.left, place.bottom - place.top,
                                    reference, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), windowClass.hInstance, nullptr);
        SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(SendMessageW(ours, WM_GETFONT, 0, 0)), TRUE);
        return edit;
    };
    theirEdit1 = twin(ourEdit1, 1);
    theirEdit2 = twin(ourEdit2, 2);
}

bool Listed(const std::string& sequence, const std::string& field, std::vector<bool>& used) {
    for (std::size_t at = 0; at < std::size(kDeliberate); ++at) {
        if (sequence == kDeliberate[at].sequence && field == kDeliberate[at].field) {
            used[at] = true;
            return true;
        }
    }
    return false;
}

// Plays a sequence on both pairs of edits (Edit1 against its twin; Edit2 too for the named ones).
// Returns whether it differs, and whether any difference is not listed.
struct Outcome {
    bool differs = false;
    bool unlisted = false;
    bool seen = false;  // in what a user sees: the text, selection, caret, first character, Undo, menu
};

bool Seen(const std::string& field) {
    return field == "text" || field == "selection" || field == "caret" || field == "first" || field == "canundo" ||
           field == "menu";
}

Outcome Compare(const Sequence& sequence, HWND ours, HWND theirs, std::vector<bool>& used, bool quiet) {
    if (std::getenv("EDIT_TRACE") != nullptr) {
        std::string steps;
        for (const Step& step : sequence.steps) steps += (steps.empty() ? "" : "; ") + Describe(step);
        std::printf("# %s: %s\n", sequence.name.c_str(), steps.c_str());
        std::fflush(stdout);
    }
    const std::vector<State> a = PlayAll(ours, sequence);
    const std::vector<State> b = PlayAll(theirs, sequence);
    Outcome outcome;
    bool pastEnd = false;  // Wine's EDIT is scrolled past the end of its text
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (b[at].pastEnd) pastEnd = true;
        for (const auto& [field, values] : Differences(a[at], b[at])) {
            outcome.differs = true;
            if (Seen(field)) outcome.seen = true;
            const bool listed = Listed(sequence.name, field, used) || (pastEnd && Listed("*", "scroll-past-end", used));
            if (!listed) outcome.unlisted = true;
            if (!listed || (options.count && !quiet))
                std::printf("  %s step %zu: %s differs%s: %s\n", sequence.name.c_str(), at + 1, field.c_str(),
                            listed ? " (listed)" : "", values.c_str());
        }
    }
    if (outcome.unlisted && !quiet) {
        std::string steps;
        for (const Step& step : sequence.steps) steps += (steps.empty() ? "" : "; ") + Describe(step);
        std::printf("  %s: %s\n", sequence.name.c_str(), steps.c_str());
    }
    return outcome;
}

void RunTests() {
    TForm1* form = Form1;
    ourEdit1 = HandleOf(form->Edit1);
    ourEdit2 = HandleOf(form->Edit2);
    HWND window = GetParent(ourEdit1);
    MakeReference(window);
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchNotes, nullptr, GetCurrentThreadId());
    if (options.russian) SetThreadUILanguage(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));

    std::vector<bool> used(std::size(kDeliberate), false);
    int named = 0, namedDiffering = 0, namedSeen = 0, unlisted = 0;
    for (const Sequence& sequence : NamedSequences()) {
        if (options.russian && sequence.name.rfind("menu", 0) != 0) continue;
        ++named;
        const Outcome first = Compare(sequence, ourEdit1, theirEdit1, used, false);
        // Edit2 is a pixel wider: its own twin for the sequences that scroll or place.
        Outcome second;
        if (!first.differs) second = Compare(sequence, ourEdit2, theirEdit2, used, false);
        if (first.differs || second.differs) ++namedDiffering;
        if (first.seen || second.seen) ++namedSeen;
        if (first.unlisted || second.unlisted) ++unlisted;
    }
    std::printf("named sequences: %d, differing: %d (in what a user sees: %d), with unlisted differences: %d\n", named,
                namedDiffering, namedSeen, unlisted);

    int randomDiffering = 0, randomSeen = 0;
    if (!options.russian) {
        Random random{options.seed};
        for (int at = 0; at < options.random; ++at) {
            Sequence sequence{"random-" + std::to_string(at), {}};
            const unsigned length = 4 + random.Next(10);
            for (unsigned step = 0; step < length; ++step) sequence.steps.push_back(RandomStep(random));
            const Outcome outcome = Compare(sequence, ourEdit1, theirEdit1, used, randomDiffering >= 20);
            if (outcome.differs) ++randomDiffering;
            if (outcome.seen) ++randomSeen;
            if (outcome.unlisted) ++unlisted;
        }
        std::printf("random sequences: %d (seed %llu), differing: %d (in what a user sees: %d)\n", options.random,
                    static_cast<unsigned long long>(options.seed), randomDiffering, randomSeen);
    }
    bool stale = false;
    for (std::size_t at = 0; at < used.size(); ++at) {
        if (!used[at] && !options.russian) {
            std::printf("listed difference no longer seen: %s %s\n", kDeliberate[at].sequence, kDeliberate[at].field);
            stale = true;
        }
    }
    UnhookWindowsHookEx(hook);
    if (!options.count && (unlisted > 0 || stale)) exitCode = 1;
    // In Russian, the menus are the system's Russian ones (each compared with EDIT's above).
    if (options.russian) {
        std::printf("menus with Russian items: %d\n", cyrillicMenus);
        if (cyrillicMenus == 0) exitCode = 1;
    }
    std::printf("%s\n", exitCode == 0 ? "PASS" : "FAIL");
    std::fflush(stdout);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

void CALLBACK Start(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    RunTests();
}

}  // namespace

int main(int argc, char** argv) {
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--random" && at + 1 < argc) options.random = std::atoi(argv[++at]);
        else if (argument == "--seed" && at + 1 < argc) options.seed = std::strtoull(argv[++at], nullptr, 10);
        else if (argument == "--count") options.count = true;
        else if (argument == "--russian") options.russian = true;
        else {
            std::printf("usage: edit_differential_test.exe [--random N] [--seed S] [--count] [--russian]\n");
            return 2;
        }
    }
    Application->Initialize();
    Application->CreateForm(Form1);
    SetTimer(nullptr, 0, 0, Start);
    Application->Run();
    return exitCode;
}
