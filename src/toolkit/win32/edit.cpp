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

EditControl::EditControl(TEdit& edit, HWND parent)
    : NativeChild(EditClass(), WS_TABSTOP, WS_EX_CLIENTEDGE, parent),
      edit_(edit),
      model_(Win32UnicodeFacts(), *this),
      font_(DefaultFont(parent)) {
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
    if (edit_.AutoSize()) size.cy = HeightAt(dpi);
    return size;
}

LRESULT EditControl::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandledTab(message, wParam)) return 0;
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
            const LRESULT object =
                EditAccessibleObject(Handle(), wParam, lParam, accessibleName_, accessibleDescription_);
            return object != 0 ? object : Default(message, wParam, lParam);
        }
        // The text, as the system's edit gives and takes it.
        case WM_GETTEXTLENGTH: return model_.Size();
        case WM_GETTEXT: return CopyText(0, model_.Size(), static_cast<std::size_t>(wParam), lParam);
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            model_.SetText(text != nullptr ? std::u16string(Utf16View(text, std::wcslen(text))) : std::u16string());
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
        case EM_SETSEL: SetSelection(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            if (text != nullptr) model_.Insert(Utf16View(text, std::wcslen(text)));
            return 0;
        }
        case EM_SCROLLCARET: Changed(); return TRUE;
        case EM_SETLIMITTEXT: return 0;  // no limit: any length is laid out alike
        case EM_GETLIMITTEXT: return INT_MAX;
        case EM_GETLINECOUNT: return 1;
        case EM_LINEINDEX: return wParam == 0 || static_cast<int>(wParam) == -1 ? 0 : -1;
        case EM_LINEFROMCHAR: return 0;
        case EM_LINELENGTH: return model_.Size();
        case EM_GETLINE: {
            if (wParam != 0 || lParam == 0) return 0;
            // The buffer's first word holds its size in characters; no terminating zero.
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            WORD room = 0;
            std::memcpy(&room, buffer, sizeof room);
            const std::size_t copied = std::min<std::size_t>(room, model_.Text().size());
            std::memcpy(buffer, model_.Text().data(), copied * sizeof(wchar_t));
            return static_cast<LRESULT>(copied);
        }
        case EM_GETFIRSTVISIBLELINE: return first_;
        case EM_POSFROMCHAR: return PositionOf(static_cast<int>(wParam));
        case EM_CHARFROMPOS: {
            const int at = PositionAt(GET_X_LPARAM(lParam));
            return MAKELONG(std::min(at, 0xFFFF), 0);
        }
        case EM_GETRECT:
            if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = TextRect();
            return 0;
        case EM_CANUNDO: return model_.CanUndo();
        case EM_UNDO:
        case WM_UNDO: model_.Undo(); return TRUE;
        case EM_EMPTYUNDOBUFFER: return 0;
        case WM_CUT: Cut(); return 0;
        case WM_COPY: Copy(); return 0;
        case WM_PASTE: Paste(); return 0;
        case WM_CLEAR: model_.RemoveSelected(); return 0;
        default: break;
    }
    return Default(message, wParam, lParam);
}


// --- the model's listener

// A reader learns of a changed text by the value's event; the caret's
// moves it reads from the system caret.
void EditControl::Tell(const editing::ReaderNote& note) {
    using Kind = editing::ReaderNote::Kind;
    switch (note.kind) {
        case Kind::Removed:
        case Kind::Inserted:
        case Kind::Replaced: textChanged_ = true; break;
        case Kind::Selection: selectionChanged_ = true; break;
        case Kind::Caret: break;
    }
}

void EditControl::Changed() {
    ScrollToCursor();
    InvalidateRect(Handle(), nullptr, FALSE);
    PlaceCaret();
    if (textChanged_) {
        textChanged_ = false;
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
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
            if (model_.HasSelection()) {
                if (shift) Cut();
                else model_.RemoveSelected();
            } else if (control) {
                model_.DeleteToEndOfLine();
            } else if (shift) {
                model_.Backspace();
            } else {
                model_.Delete();
            }
            return true;
        case VK_INSERT:
            if (shift && !control) Paste();
            else if (control && !shift) Copy();
            return true;
        default: return false;
    }
}

void EditControl::Character(wchar_t character) {
    switch (character) {
        // Enter and Escape do nothing: the window has neither a default
        // button nor a cancel button.
        case VK_RETURN:
        case VK_ESCAPE:
        case 0x7F:  // Ctrl+Backspace
            return;
        case VK_BACK: model_.Backspace(); return;
        case 0x01: model_.SelectAll(); return;  // Ctrl+A
        case 0x03: Copy(); return;  // Ctrl+C
        case 0x16: Paste(); return;  // Ctrl+V
        case 0x18: Cut(); return;  // Ctrl+X
        case 0x1A: model_.Undo(); return;  // Ctrl+Z
        default: break;
    }
    if (character < 0x20) return;
    // A character beyond the basic plane comes as its two surrogates.
    if (character >= 0xD800 && character <= 0xDBFF) {
        highSurrogate_ = character;
        return;
    }
    if (character >= 0xDC00 && character <= 0xDFFF && highSurrogate_ != 0) {
        const char16_t pair[] = {static_cast<char16_t>(highSurrogate_), static_cast<char16_t>(character)};
        highSurrogate_ = 0;
        model_.Type(std::u16string_view(pair, 2));
        return;
    }
    highSurrogate_ = 0;
    const char16_t unit = static_cast<char16_t>(character);
    model_.Type(std::u16string_view(&unit, 1));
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

// A double click selects the word with the blanks after it, as the system's edit does.
LRESULT EditControl::DoublePress(LPARAM lParam) {
    model_.SelectWordAt(PositionAt(GET_X_LPARAM(lParam)));
    if (model_.HasSelection()) {
        const std::u16string& text = model_.Text();
        int end = model_.SelectionEnd();
        while (end < model_.Size() && Win32UnicodeFacts().IsSpace(text[static_cast<std::size_t>(end)])) ++end;
        if (end != model_.SelectionEnd()) model_.SetSelectionAndCursor(model_.SelectionStart(), end);
    }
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

std::unique_ptr<Edit> CreateEdit(TEdit& edit, Window& parent) {
    return std::make_unique<win32::EditControl>(edit, win32::Handle(&parent));
}

}  // namespace toolkit::native
