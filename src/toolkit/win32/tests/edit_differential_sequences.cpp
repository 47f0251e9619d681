/*
 * Supplies the data for comparing an edit field with Wine's EDIT: a table of named scripts of
 * keys, mouse actions and messages, and a table of the differences in outcome that are meant to
 * stay. The two meet only through strings: a row of the second table gives the name of a script in
 * the first, what is compared (the text, the caret, the notes) and the reason the results differ.
 * Nothing is run or compared here. A script that is renamed, or whose steps change, needs its rows
 * looked at too, as the compiler cannot tell that a name no longer matches.
 */
#include "edit_differential_steps.h"

namespace edit_differential {

// In "surrogate-pair" the text is four code units, a, two halves and b. From the end, Left, Left
// and Shift+Left take the caret from 4 to 3, 1 and 0, so that a is selected; by code units it goes
// to 3, 2 and 1, and one half is selected. Nothing is deleted there, so that script has no "text"
// row. In "surrogate-backspace" one Backspace leaves a alone, where by code units it leaves a and
// half a pair, hence the "text" row.
constexpr const char* kSurrogates =
    "Windows' EDIT takes a character beyond the basic plane as one: the caret never stands between the halves of "
    "a surrogate pair, and Backspace takes both (Wine's moves by code units, leaves a lone half, and types the "
    "pair as two changes)";
// "combining-mark" types three code units: e, the accent U+0301 and x. Two presses of Left take
// the caret from 3 to 2 and then to 0, over the letter and its mark together, so the Backspace
// that follows finds nothing before it and the text stays whole. With a stop between them the
// caret is at 1 instead, and Backspace removes the e. That is why this reason covers the text and
// the notes as well as the caret.
constexpr const char* kClusters =
    "Windows' EDIT stops the caret at the edges of clusters only (Uniscribe's character stops): a letter and its "
    "combining mark move and go as one; Wine's stops between them";
// In "hyphen-before-letter" the text holds no blank, so it is one word of three characters and
// Ctrl+Left goes from 3 to 0; where a word may end after the hyphen, it stops at 2. In
// "blank-before-stop" the only delimiter is the blank at index 2, so the words start at 0 and 3,
// and two presses of Ctrl+Left go from 5 to 3 and then to 0. Both scripts only move and select, so
// their rows name the selection and the caret and leave the text out.
constexpr const char* kDelimiters =
    "Windows' EDIT ends a word only after a delimiter such as a blank (Microsoft's documentation of edit controls' "
    "word breaks); Wine's ends one wherever a line may break, after a hyphen before a letter, before a full stop "
    "after a blank";
// Given for "notes" rows only, in the five scripts that press Ctrl+A. In "control-a-then-type" and
// "scroll-select-all-delete" a later step does change the text and is told as a change; the
// difference meant here is the extra one told for the selecting itself. The text and the selection
// have no row in these scripts, so this reason does not excuse a difference in them.
// "menu-select-all" selects through the menu and has no row.
constexpr const char* kNoChange =
    "Windows' EDIT tells EN_UPDATE and EN_CHANGE for what may have changed the text; selecting all changes none "
    "(Wine's tells a change)";
// Given for "caret" and "first" in each of the six scripts whose text holds Hebrew or Arabic
// letters, and for nothing else: a difference in the text or the selection of such a line is not
// covered by this reason. One right-to-left run is enough, as in "mixed-latin-hebrew", where two
// Hebrew letters stand between Latin ones. "cyrillic-words" reads left to right and has no row.
constexpr const char* kRightToLeft =
    "a line holding right-to-left text: the caret stands at the trailing edge of the character before it, as "
    "Windows' EDIT places it in a field that reads left to right, and the line scrolls by the widths its "
    "characters have on their own; Wine's scrolls it by other widths (not yet compared with Windows itself)";

// The reference stays good until the program ends, so a caller may keep it or pointers into the
// rows; the list is const and the same for every caller.
const std::vector<Deliberate>& DeliberateDifferences() {
    // Built on the first call and kept. A row covers one compared thing in one script, so a script
    // that differs in four things has four rows, and one that is absent is a statement too:
    // "control-a" has rows for the caret and the notes but none for the selection. Rows that say
    // "as above" lean on the first row of their script for the full reason, so keep a script's
    // rows together and in order. Where one script differs for two reasons, as "control-a" does,
    // each row carries its own.
    static const std::vector<Deliberate> differences = {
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
    // Returning a reference is sound only because the vector is static; as an ordinary local it
    // would be gone when the caller read it.
    return differences;
}

// Returns a fresh vector on each call, unlike the list above, so a caller may add to it or reorder
// it without touching what another caller gets. The steps of a script build on one another: typing
// leaves the caret at the end, which is why many scripts press Home before the step they are
// about.
std::vector<Sequence> NamedSequences() {
    // WPARAM is unsigned, so -1 becomes the value with all bits set, which these messages take as
    // a special case and not as an index. EM_LINELENGTH with it counts the characters outside the
    // selection: in "linelength-selection" two of six are selected, which leaves 4. The plain -1
    // in EM_SETSEL(0, -1) needs no cast, as it is the signed LPARAM.
    const WPARAM all = static_cast<WPARAM>(-1);
    // Each script that pastes first cuts, copies or sets the clipboard itself, and those that only
    // open the menu set it too, since what it holds decides whether Paste is offered; otherwise a
    // result would hang on what ran before. The literal in "surrogate-pair" is split before b
    // because b is a hexadecimal digit and would be read as part of the escape. Limits count what
    // is already there: in "limittext", with a limit of 3, typing abcde leaves abc, Backspace
    // leaves ab, and of xy only x fits, giving abx.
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
    // A local returned by name is moved or built in place, so the long table is not copied again
    // here.
    return table;
}

}  // namespace edit_differential
