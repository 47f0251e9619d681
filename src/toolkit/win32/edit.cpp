// The edit's window: the messages it answers as the system's EDIT answers
// them (WM_GETTEXT, WM_SETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL,
// EM_POSFROMCHAR, EM_CHARFROMPOS, the line messages of a one-line edit,
// WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO), the notes to its window
// (EN_CHANGE), its keys, mouse and focus. It shows the system caret (which
// a reader follows), puts an input method's composition at it and is an
// accessible object of role text (edit_accessible.h).
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/edit_accessible.h"
#include "toolkit/win32/edit_control.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/unicode_facts.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

constexpr wchar_t kEditClass[] = L"HalfAdder.Edit";

// The window class of the layer's edits: its procedure is the default one,
// the edit's behaviour is in its subclass (ChildControl::Message).
const wchar_t* EditClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        windowClass.lpszClassName = kEditClass;
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    static_cast<void>(registered);
    return kEditClass;
}

}  // namespace

EditControl::EditControl(HWND parent)
    : NativeChild(EditClass(), WS_TABSTOP, WS_EX_CLIENTEDGE, parent),
      model_(Win32UnicodeFacts(), *this),
      font_(DefaultFont(parent)) {
    // The arrows go in the text's order, whatever its direction, as in the system's edit.
    model_.SetArrowOrder(editing::LineModel::ArrowOrder::Logical);
    OpenTheme();
    MeasureTextRect();
}

EditControl::~EditControl() { CloseTheme(); }

std::string EditControl::Text() const {
    return Narrow(std::wstring_view(Wide(model_.Text()), model_.Text().size()));
}

void EditControl::SetText(const std::string& text) { SetWindowTextW(Handle(), Widen(text).c_str()); }

int EditControl::PreferredHeight() const {
    const UINT dpi = WindowDpi(Handle());
    return Unscaled(HeightAt(dpi), dpi);
}

void EditControl::SetAccessibleName(const std::string& name) {
    NativeChild::SetAccessibleName(name);
    accessibleName_ = Widen(name);
}

void EditControl::SetAccessibleDescription(const std::string& description) {
    NativeChild::SetAccessibleDescription(description);
    accessibleDescription_ = Widen(description);
}

SIZE EditControl::SizeAt(UINT dpi) const {
    SIZE size = ChildControl::SizeAt(dpi);
    if (autoSize_) size.cy = HeightAt(dpi);
    return size;
}

// Each message is answered whole before its notes go to the window: the
// system's edit, too, tells EN_UPDATE and EN_CHANGE once for each edit.
LRESULT EditControl::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    ++depth_;
    const LRESULT result = Answer(message, wParam, lParam);
    if (--depth_ == 0) {
        if (laidOut_) Changed();
        SendNotes();
    }
    return result;
}

LRESULT EditControl::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandledTab(message, wParam)) return 0;
    bool answered = true;
    const LRESULT result = TextMessage(message, wParam, lParam, answered);
    if (answered) return result;
    switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            MeasureTextRect();
            Changed();
            if (LOWORD(lParam)) InvalidateRect(Handle(), nullptr, TRUE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
        case WM_ERASEBKGND: return 1;  // the painting fills the background
        case WM_PAINT: Paint(); return 0;
        case WM_SIZE:
            MeasureTextRect();
            Changed();
            return 0;
        case WM_ENABLE: InvalidateRect(Handle(), nullptr, FALSE); RedrawFrame(); return 0;
        case WM_NCPAINT: return PaintFrame(wParam);
        case WM_THEMECHANGED:
            CloseTheme();
            OpenTheme();
            RedrawFrame();
            return 0;
        case WM_SETFOCUS: return FocusCame();
        case WM_KILLFOCUS: return FocusWent();
        case WM_KEYDOWN: return KeyDown(wParam) ? 0 : Default(message, wParam, lParam);
        case WM_CHAR: Character(static_cast<wchar_t>(wParam)); return 0;
        // Alt+Backspace undoes, as in the system's edit; its character is the key's.
        case WM_SYSKEYDOWN:
            if (wParam == VK_BACK && (lParam & (1 << 29)) != 0) {
                Undo();
                return 0;
            }
            return Default(message, wParam, lParam);
        case WM_SYSCHAR:
            if (wParam == VK_BACK) return 0;
            return Default(message, wParam, lParam);
        case WM_IME_STARTCOMPOSITION:
            PlaceComposition();
            return Default(message, wParam, lParam);
        case WM_LBUTTONDOWN: return Press(lParam, (wParam & MK_SHIFT) != 0);
        case WM_LBUTTONDBLCLK: return DoublePress(lParam);
        case WM_MOUSEMOVE: return Drag(lParam);
        case WM_LBUTTONUP:
            if (GetCapture() == Handle()) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED: dragging_ = false; return 0;
        case WM_CONTEXTMENU: ContextMenu(lParam); return 0;
        case WM_GETOBJECT: {
            if (const LRESULT provider = automation_.Answer(wParam, lParam); provider != 0) return provider;
            const LRESULT object =
                EditAccessibleObject(Handle(), wParam, lParam, accessibleName_, accessibleDescription_);
            return object != 0 ? object : Default(message, wParam, lParam);
        }
        default: break;
    }
    return Default(message, wParam, lParam);
}

// The messages of a single-line EDIT, answered as it answers them.
LRESULT EditControl::TextMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& answered) {
    constexpr UINT kSetCueBanner = 0x1501, kGetCueBanner = 0x1502;  // EM_SETCUEBANNER, EM_GETCUEBANNER
    switch (message) {
        case WM_GETTEXTLENGTH: return model_.Size();
        case WM_GETTEXT: return CopyText(0, model_.Size(), static_cast<std::size_t>(wParam), lParam);
        case WM_SETTEXT: {
            // The whole text, beyond a limit too; nothing to undo, and not modified by the user.
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            recording_ = false;
            model_.SetText(text != nullptr ? std::u16string(Utf16View(text, std::wcslen(text))) : std::u16string());
            recording_ = true;
            undo_.Forget();
            modified_ = false;
            textChanged_ = true;
            model_.MoveCursor(0, false);  // the caret at the start, as the system's edit puts it
            return TRUE;
        }
        case EM_GETSEL: {
            const DWORD start = static_cast<DWORD>(std::min(model_.Anchor(), model_.Cursor()));
            const DWORD end = static_cast<DWORD>(std::max(model_.Anchor(), model_.Cursor()));
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
            return static_cast<LRESULT>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
        }
        case EM_SETSEL: SetSelection(static_cast<int>(wParam), static_cast<int>(lParam)); return TRUE;
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            if (text != nullptr) ReplaceSelection(Utf16View(text, std::wcslen(text)), wParam != 0, true);
            return TRUE;
        }
        case EM_SCROLLCARET: Changed(); return TRUE;
        case EM_SETLIMITTEXT: SetLimit(wParam); return 0;
        case EM_GETLIMITTEXT: return limit_;
        case EM_SETREADONLY: SetReadOnly(wParam != 0); return TRUE;
        case EM_GETMODIFY: return modified_;
        case EM_SETMODIFY: modified_ = wParam != 0; return 0;
        case EM_GETLINECOUNT: return 1;
        // The one line starts at 0; a line past the count has no start.
        case EM_LINEINDEX: return wParam <= 1 || wParam == static_cast<WPARAM>(-1) ? 0 : -1;
        case EM_LINEFROMCHAR: return 0;
        case EM_LINELENGTH: return model_.Size();
        // A single-line edit's one line, whatever line is asked for.
        case EM_GETLINE: return CopyLine(lParam);
        case EM_GETFIRSTVISIBLELINE: return first_;
        case EM_POSFROMCHAR: return PositionOf(static_cast<int>(wParam));
        case EM_CHARFROMPOS: {
            // A point outside the client area has no character: 65535 for both.
            RECT client{};
            GetClientRect(Handle(), &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (!PtInRect(&client, point)) return -1;
            const int at = PositionAt(point.x);
            return MAKELONG(std::min(at, 0xFFFF), 0);
        }
        case EM_GETRECT:
            if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = TextRect();
            return 0;
        case EM_SETMARGINS: SetMargins(wParam, lParam); return 0;
        case EM_GETMARGINS: {
            RECT client{};
            GetClientRect(Handle(), &client);
            const RECT text = TextRect();
            return MAKELONG(text.left - client.left - kInnerEdge, client.right - text.right - kInnerEdge);
        }
        case EM_SETPASSWORDCHAR:
            passwordChar_ = static_cast<wchar_t>(wParam);
            SetWindowLongPtrW(Handle(), GWL_STYLE,
                              (GetWindowLongPtrW(Handle(), GWL_STYLE) & ~LONG_PTR{ES_PASSWORD}) |
                                  (passwordChar_ != 0 ? ES_PASSWORD : 0));
            Changed();
            return 0;
        case EM_GETPASSWORDCHAR: return passwordChar_;
        case kSetCueBanner: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            cueBanner_ = text != nullptr ? text : L"";
            cueWhileFocused_ = wParam != 0;
            InvalidateRect(Handle(), nullptr, FALSE);
            return TRUE;
        }
        case kGetCueBanner: {
            if (wParam == 0 || lParam <= 0) return FALSE;
            const std::size_t room = static_cast<std::size_t>(lParam);
            auto* out = reinterpret_cast<wchar_t*>(wParam);
            const std::size_t copied = std::min(room - 1, cueBanner_.size());
            std::memcpy(out, cueBanner_.data(), copied * sizeof(wchar_t));
            out[copied] = L'\0';
            return TRUE;
        }
        case EM_CANUNDO: return undo_.CanUndo();
        case EM_UNDO:
        case WM_UNDO: Undo(); return TRUE;
        case EM_EMPTYUNDOBUFFER: undo_.Forget(); return 0;
        case WM_CUT: Cut(); return 0;
        case WM_COPY: Copy(); return 0;
        case WM_PASTE: Paste(); return 0;
        case WM_CLEAR: Clear(); return 0;
        default: answered = false; return 0;
    }
}

// --- editing as the system's edit does it

// The selection replaced by `text`, as EM_REPLACESEL and typing do it:
// within the limit, only as much of it as fits.
void EditControl::ReplaceSelection(std::u16string_view text, bool canUndo, bool withinLimit) {
    if (withinLimit) {
        const int kept = model_.Size() - (model_.HasSelection() ? model_.SelectionEnd() - model_.SelectionStart() : 0);
        const std::size_t room = static_cast<std::size_t>(std::max(0, limit_ - kept));
        if (text.size() > room) {
            text = text.substr(0, room);
            Notify(EN_MAXTEXT);
        }
    }
    recording_ = canUndo;
    if (!canUndo) undo_.Forget();
    model_.Insert(text);
    recording_ = true;
}

// Undo puts back what the last edit took out, selected, and is itself the edit the next undo takes back.
// With nothing to undo, the caret goes to where the last edit was. Either
// way the window hears of a change once more, as from the system's edit.
void EditControl::Undo() {
    if (!Editable()) return;
    // The record's place, within the text (a text set since may be shorter).
    auto select = [this] {
        const int start = std::min(undo_.Position(), model_.Size());
        model_.SetSelectionAndCursor(start, std::min(start + undo_.InsertedCount(), model_.Size()));
    };
    const std::u16string back = undo_.RemovedText();
    select();
    undo_.Forget();
    model_.Insert(back);
    select();
    SendNotes();
    Notify(EN_CHANGE);
}

void EditControl::Clear() {
    if (Editable()) model_.RemoveSelected();
}

void EditControl::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    SetWindowLongPtrW(Handle(), GWL_STYLE, readOnly ? style | ES_READONLY : style & ~LONG_PTR{ES_READONLY});
    InvalidateRect(Handle(), nullptr, FALSE);
}

// EM_SETLIMITTEXT: 0 is the most a single-line edit can hold.
void EditControl::SetLimit(WPARAM limit) {
    limit_ = limit == 0 || limit > 0x7FFFFFFE ? 0x7FFFFFFE : static_cast<int>(limit);
}

// EM_SETMARGINS: each margin given, or with EC_USEFONTINFO the font's.
void EditControl::SetMargins(WPARAM which, LPARAM margins) {
    auto margin = [](WORD given) { return given == EC_USEFONTINFO ? -1 : static_cast<int>(given); };
    if (which & EC_LEFTMARGIN) leftMargin_ = margin(LOWORD(margins));
    if (which & EC_RIGHTMARGIN) rightMargin_ = margin(HIWORD(margins));
    MeasureTextRect();
    Changed();
    InvalidateRect(Handle(), nullptr, FALSE);
}

// --- the model's listener

// A reader learns of a changed text by the value's event; the caret's
// moves it reads from the system caret. The one level of undo records
// each removal and insertion of an edit that can be undone.
void EditControl::Tell(const editing::ReaderNote& note) {
    using Kind = editing::ReaderNote::Kind;
    switch (note.kind) {
        case Kind::Removed:
            if (recording_) undo_.Removed(note.position, note.removed);
            textChanged_ = modified_ = true;
            break;
        case Kind::Inserted:
            if (recording_) undo_.Inserted(note.position, static_cast<int>(note.inserted.size()));
            textChanged_ = modified_ = true;
            break;
        case Kind::Replaced:
            undo_.Forget();
            textChanged_ = true;
            break;
        case Kind::Selection: selectionChanged_ = true; break;
        case Kind::Caret: break;
    }
}

// The line scrolls once a message's edits are all made, as the system's
// edit scrolls to its caret after each of its commands: a command of
// several steps (a range selected, then removed) scrolls for the last.
void EditControl::Changed() {
    if (depth_ > 0) {
        laidOut_ = true;
        return;
    }
    laidOut_ = false;
    ScrollToCursor();
    InvalidateRect(Handle(), nullptr, FALSE);
    PlaceCaret();
    SendNotes();
}

// What changed, told to a reader and the window once the message that changed it is answered.
void EditControl::SendNotes() {
    automation_.Changed(textChanged_);
    if (textChanged_) {
        textChanged_ = false;
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
    if (selectionChanged_) {
        selectionChanged_ = false;
        static constexpr DWORD kTextSelectionChanged = 0x8014;  // EVENT_OBJECT_TEXTSELECTIONCHANGED
        NotifyWinEvent(kTextSelectionChanged, Handle(), OBJID_CLIENT, CHILDID_SELF);
    }
}

// A note to the edit's window, as the system's edit sends it.
void EditControl::Notify(WORD code) {
    SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), code), reinterpret_cast<LPARAM>(Handle()));
}

// --- the focus

LRESULT EditControl::FocusCame() {
    focused_ = true;
    automation_.FocusCame();
    RedrawFrame();
    const RECT text = TextRect();
    DWORD caretWidth = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caretWidth, 0);
    CreateCaret(Handle(), nullptr, static_cast<int>(std::max<DWORD>(caretWidth, 1)), text.bottom - text.top);
    PlaceCaret();
    ShowCaret(Handle());
    if (mousePress_ ? focusSelection_.byPointer : focusSelection_.otherwise) {
        SelectAll();
        focusSelected_ = true;
    }
    InvalidateRect(Handle(), nullptr, FALSE);
    Notify(EN_SETFOCUS);
    return 0;
}

LRESULT EditControl::FocusWent() {
    focused_ = false;
    RedrawFrame();
    DestroyCaret();
    InvalidateRect(Handle(), nullptr, FALSE);
    Notify(EN_KILLFOCUS);
    return 0;
}

// The whole text selected with the caret at its start, scrolled into
// view there. With the caret at the end, a text wider than the field
// stays scrolled by what does not fit, and the character typed over
// the selection then stands left of the field's edge: the field looks
// empty until Home.
void EditControl::SelectAll() { model_.SetSelectionAndCursor(model_.Size(), 0, true); }

// EM_SETSEL: -1 as the start removes the selection; an end of -1 (or
// past the text) is the text's end. The caret goes to the end given.
void EditControl::SetSelection(int start, int end) {
    const int size = model_.Size();
    if (start == -1) return model_.Deselect();
    if (end < 0 || end > size) end = size;
    start = std::clamp(start, 0, size);
    model_.SetSelectionAndCursor(start, end);
}

// --- keys

bool EditControl::KeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_LEFT:
        case VK_UP:
            if (control) model_.WordLeft(shift);
            else model_.CharacterLeft(shift, false);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            if (control) model_.WordRight(shift);
            else model_.CharacterRight(shift, false);
            return true;
        case VK_HOME: model_.MoveCursor(0, shift); return true;
        case VK_END: model_.MoveCursor(model_.Size(), shift); return true;
        case VK_DELETE:
            // With Shift and Ctrl together the system's edit does nothing.
            if (!Editable() || (shift && control)) return true;
            if (model_.HasSelection()) {
                if (shift) Cut();
                else Clear();
            } else if (control) {
                model_.DeleteToEndOfLine();
            } else if (shift) {
                model_.Backspace();
            } else {
                model_.Delete();
            }
            return true;
        case VK_INSERT:
            if (shift && !control) Paste();  // Paste and Cut ask whether the edit is editable
            else if (control && !shift) Copy();
            return true;
        default: return false;
    }
}

void EditControl::Character(wchar_t character) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (character) {
        // Enter and Escape do nothing: the window has neither a default
        // button nor a cancel button.
        case VK_RETURN:
        case VK_ESCAPE: return;
        // Ctrl+Backspace takes the word before the caret, as the fields of
        // Windows that complete what is typed (the Run box, Explorer's
        // address, the file dialogs) take it; the plain EDIT types a box.
        case 0x7F:
            if (Editable()) model_.DeleteWordBackward();
            return;
        case VK_BACK:
            if (!Editable()) return;
            if (control) model_.DeleteWordBackward();
            else model_.Backspace();
            return;
        case 0x01: model_.SelectAll(); return;  // Ctrl+A: the caret at the end, as EM_SETSEL(0, -1) leaves it
        case 0x03: Copy(); return;  // Ctrl+C
        case 0x16: Paste(); return;  // Ctrl+V
        case 0x18: Cut(); return;  // Ctrl+X
        case 0x1A: Undo(); return;  // Ctrl+Z
        default: break;
    }
    if (!Editable()) return;
    if (character < 0x20) return;
    // A character beyond the basic plane comes as its two surrogates.
    if (character >= 0xD800 && character <= 0xDBFF) {
        highSurrogate_ = character;
        return;
    }
    if (character >= 0xDC00 && character <= 0xDFFF && highSurrogate_ != 0) {
        const char16_t pair[] = {static_cast<char16_t>(highSurrogate_), static_cast<char16_t>(character)};
        highSurrogate_ = 0;
        TypeWithinLimit(std::u16string_view(pair, 2));
        return;
    }
    highSurrogate_ = 0;
    const char16_t unit = static_cast<char16_t>(character);
    TypeWithinLimit(std::u16string_view(&unit, 1));
}

// A character typed where the limit leaves room for it; else the window hears EN_MAXTEXT.
void EditControl::TypeWithinLimit(std::u16string_view typed) {
    const int kept = model_.Size() - (model_.HasSelection() ? model_.SelectionEnd() - model_.SelectionStart() : 0);
    if (kept + static_cast<int>(typed.size()) > limit_) {
        // Nothing is typed; the window hears of the limit, then of a change, as from the system's edit.
        Notify(EN_MAXTEXT);
        textChanged_ = true;
        return;
    }
    model_.Type(typed);
}

// --- the mouse

LRESULT EditControl::Press(LPARAM lParam, bool extend) {
    model_.ForgetSelectedWord();
    const int at = PositionAt(GET_X_LPARAM(lParam));
    model_.MoveCursor(at, extend);
    focusSelected_ = false;
    if (GetFocus() != Handle()) {
        // The focus that the press gives comes by the mouse.
        mousePress_ = true;
        SetFocus(Handle());
        mousePress_ = false;
    }
    // A press that selected the whole text by the focus rule does not drag.
    dragging_ = !focusSelected_;
    SetCapture(Handle());
    return 0;
}

// A double click selects as the system's edit does, from the caret the
// press put: back from the character before it over blanks and then the
// word before them, and on from that character over its word and the
// blanks after it, or over the blanks it is in.
LRESULT EditControl::DoublePress(LPARAM lParam) {
    const int at = PositionAt(GET_X_LPARAM(lParam));
    const std::u16string& text = model_.Text();
    const int size = model_.Size();
    auto blank = [&](int position) { return Win32UnicodeFacts().IsSpace(text[static_cast<std::size_t>(position)]); };
    int start = 0, end = 0;
    if (size > 0) {
        start = std::max(at - 1, 0);
        while (start > 0 && blank(start)) --start;
        if (start > 0) {
            while (start > 0 && !blank(start)) --start;
            if (blank(start)) ++start;
        }
        end = std::max(at - 1, 0);
        if (blank(end)) {
            while (end < size && blank(end)) ++end;
        } else {
            while (end < size && !blank(end)) ++end;
            while (end < size && blank(end)) ++end;
        }
    }
    model_.SelectWordAt(at);  // a drag from here goes by whole words
    model_.SetSelectionAndCursor(start, end);
    dragging_ = true;
    SetCapture(Handle());
    return 0;
}

LRESULT EditControl::Drag(LPARAM lParam) {
    if (!dragging_ || GetCapture() != Handle()) return 0;
    const RECT text = TextRect();
    const int x = GET_X_LPARAM(lParam);
    int at = PositionAt(x);
    // Beyond an edge the line scrolls a character at a time.
    if (x < text.left && first_ > 0) at = model_.PreviousCharacter(first_);
    if (x >= text.right && first_ + ShownCount() < model_.Size()) at = model_.NextCharacter(model_.Cursor());
    model_.ExtendSelectionTo(at);
    return 0;
}

}  // namespace toolkit::win32

namespace toolkit::native {

std::unique_ptr<Edit> CreateEdit(const std::string&, Window& parent) {
    return std::make_unique<win32::EditControl>(win32::Handle(&parent));
}

}  // namespace toolkit::native
