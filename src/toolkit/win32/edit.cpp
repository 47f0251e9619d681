// An edit on Win32: a single-line field of the layer's own on the line
// editor's model (editing/line_model.h), which selects its whole text when
// the focus comes as its TEdit's rule says. It lays out and paints only the
// part of the line that shows (through Uniscribe where a complex script
// shows), so that a line of any length costs as much as a short one: Wine's EDIT analyses its whole text for bidirectional
// reordering on every change and every paint, in time that grows with the
// square of a run of digits (some 20 s for a pasted 100,000 digits).
//
// It answers the EDIT control's messages that programs and screen readers
// send (WM_GETTEXT, WM_SETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL,
// EM_POSFROMCHAR, EM_CHARFROMPOS, the line messages of a one-line edit,
// WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO), notifies its window with
// EN_CHANGE, shows the system caret (which a reader follows), puts an
// input method's composition at it, is an accessible object of role
// text (edit_accessible.h) and UI Automation's Edit with the Value and
// Text patterns (edit_uia_provider.h).
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/editing/line_model.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/complex_stretch.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/edit_accessible.h"
#include "toolkit/win32/edit_format_rect.h"
#include "toolkit/win32/edit_uia_provider.h"
#include "toolkit/win32/system_function.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/theme.h"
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

// The context menu's commands.
enum Command : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

std::u16string_view View(const wchar_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
}

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// The input method's functions, from imm32 when the system has it (the
// program does not import it): the composition window is put at the caret
// in the edit's font, as the system's edit puts it.
struct InputMethodFunctions {
    using GetContext = HANDLE(WINAPI*)(HWND);
    using ReleaseContext = BOOL(WINAPI*)(HWND, HANDLE);
    using SetWindow = BOOL(WINAPI*)(HANDLE, void*);
    using SetFont = BOOL(WINAPI*)(HANDLE, LOGFONTW*);
    GetContext getContext = nullptr;
    ReleaseContext releaseContext = nullptr;
    SetWindow setWindow = nullptr;
    SetFont setFont = nullptr;
};

const InputMethodFunctions& InputMethod() {
    static const InputMethodFunctions functions = [] {
        InputMethodFunctions found;
        HMODULE imm = SystemLibrary(L"imm32.dll");
        found.getContext = SystemFunction<InputMethodFunctions::GetContext>(imm, "ImmGetContext");
        found.releaseContext = SystemFunction<InputMethodFunctions::ReleaseContext>(imm, "ImmReleaseContext");
        found.setWindow = SystemFunction<InputMethodFunctions::SetWindow>(imm, "ImmSetCompositionWindow");
        found.setFont = SystemFunction<InputMethodFunctions::SetFont>(imm, "ImmSetCompositionFontW");
        if (!found.releaseContext || !found.setWindow || !found.setFont) found.getContext = nullptr;
        return found;
    }();
    return functions;
}

// COMPOSITIONFORM of imm.h, which the program's headers leave out.
struct CompositionForm {
    DWORD style;
    POINT currentPosition;
    RECT area;
};
constexpr DWORD kCompositionAtPoint = 0x0002;  // CFS_POINT

// The part and states of an edit's frame in the visual styles (vssym32.h).
constexpr int kEditText = 1;  // EP_EDITTEXT
constexpr int kNormal = 1, kDisabled = 4, kFocused = 5;  // ETS_NORMAL, ETS_DISABLED, ETS_FOCUSED

class EditControl : public NativeChild<native::Edit>,
                    private editing::LineModelListener,
                    private EditAutomationSource {
public:
    explicit EditControl(HWND parent)
        : NativeChild(EditClass(), WS_TABSTOP, WS_EX_CLIENTEDGE, parent),
          model_(Win32UnicodeFacts(), *this),
          font_(DefaultFont(parent)) {
        OpenTheme();
        MeasureTextRect();
    }

    ~EditControl() override { CloseTheme(); }

    std::string Text() const override { return Narrow(std::wstring_view(Wide(model_.Text()), model_.Text().size())); }

    void SetText(const std::string& text) override { SetWindowTextW(Handle(), Widen(text).c_str()); }

    // In layer pixels: the height at the edit's DPI scaled back to 96 DPI.
    int PreferredHeight() const override {
        const UINT dpi = WindowDpi(Handle());
        return Unscaled(HeightAt(dpi), dpi);
    }

    void SetFocusSelection(const native::FocusSelection& rule) override { focusSelection_ = rule; }
    void SetAutoSize(bool fitsFont) override { autoSize_ = fitsFont; }

    // Annotated as every control is, and kept for the edit's own object.
    void SetAccessibleName(const std::string& name) override {
        NativeChild::SetAccessibleName(name);
        accessibleName_ = Widen(name);
    }
    void SetAccessibleDescription(const std::string& description) override {
        NativeChild::SetAccessibleDescription(description);
        accessibleDescription_ = Widen(description);
    }

protected:
    // An auto-sized edit is exactly as high as its font needs at its DPI.
    SIZE SizeAt(UINT dpi) const override {
        SIZE size = ChildControl::SizeAt(dpi);
        if (autoSize_) size.cy = HeightAt(dpi);
        return size;
    }

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override {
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
                if (const LRESULT provider = automation_.Answer(wParam, lParam); provider != 0) return provider;
                const LRESULT object =
                    EditAccessibleObject(Handle(), wParam, lParam, accessibleName_, accessibleDescription_);
                return object != 0 ? object : Default(message, wParam, lParam);
            }
            // The text, as the system's edit gives and takes it.
            case WM_GETTEXTLENGTH: return model_.Size();
            case WM_GETTEXT: return CopyText(0, model_.Size(), static_cast<std::size_t>(wParam), lParam);
            case WM_SETTEXT: {
                const auto* text = reinterpret_cast<const wchar_t*>(lParam);
                model_.SetText(text != nullptr ? std::u16string(View(text, std::wcslen(text))) : std::u16string());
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
                if (text != nullptr) model_.Insert(View(text, std::wcslen(text)));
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
            case WM_COPY: PutOnClipboard(Handle(), model_.SelectedText()); return 0;
            case WM_PASTE: Paste(); return 0;
            case WM_CLEAR: model_.RemoveSelected(); return 0;
            default: break;
        }
        return Default(message, wParam, lParam);
    }

private:
    // --- the model's listener

    bool ReaderListens() const override { return true; }

    // A reader learns of a changed text by the value's event; the caret's
    // moves it reads from the system caret.
    void Tell(const editing::ReaderNote& note) override {
        using Kind = editing::ReaderNote::Kind;
        switch (note.kind) {
            case Kind::Removed:
            case Kind::Inserted:
            case Kind::Replaced: textChanged_ = true; break;
            case Kind::Selection: selectionChanged_ = true; break;
            case Kind::Caret: break;
        }
    }

    void Changed() override {
        ScrollToCursor();
        InvalidateRect(Handle(), nullptr, FALSE);
        PlaceCaret();
        automation_.Changed(textChanged_);
        if (textChanged_) {
            textChanged_ = false;
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
            SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), EN_CHANGE),
                         reinterpret_cast<LPARAM>(Handle()));
        }
        if (selectionChanged_) {
            selectionChanged_ = false;
            static constexpr DWORD kTextSelectionChanged = 0x8014;  // EVENT_OBJECT_TEXTSELECTIONCHANGED
            NotifyWinEvent(kTextSelectionChanged, Handle(), OBJID_CLIENT, CHILDID_SELF);
        }
    }

    // --- layout: the part of the line from first_ that fills the field

    // The line of the font and, around it, the client edge (SM_CXEDGE on each
    // side) and the edit's margin of two pixels above and below: 21 pixels
    // for a 13-pixel line at 96 DPI, the height the stored description was
    // measured with.
    int HeightAt(UINT dpi) const {
        return FontHeight(DefaultFont(Handle())) + 2 * SystemMetric(SM_CYEDGE, dpi) + Scaled(4, dpi);
    }

    // The rectangle the text stands in, in client pixels: where the system's
    // edit of the same size and font puts its line (EditFormatRect).
    RECT TextRect() const { return textRect_; }

    void MeasureTextRect() {
        RECT window{};
        GetWindowRect(Handle(), &window);
        GetClientRect(Handle(), &textRect_);
        // An edit not yet placed has no line to put: it is measured when it gets its size (WM_SIZE).
        const RECT format = EditFormatRect(Handle(), font_, {window.right - window.left, window.bottom - window.top});
        if (format.right > format.left && format.bottom > format.top) textRect_ = format;
    }

    int LineHeight() const { return FontHeight(font_); }

    int Width() const {
        const RECT text = TextRect();
        return std::max<int>(1, text.right - text.left);
    }

    // How many code units from a position are enough to fill the field: a
    // character is at least a pixel wide, but for the few of no width.
    int Reach() const { return Width() + 64; }

    // The advances of [from, from + count) from `from`: extents[i] is the
    // width of the first i + 1 code units.
    std::vector<int> Extents(int from, int count) const {
        std::vector<int> extents(static_cast<std::size_t>(std::max(count, 0)), 0);
        if (count <= 0) return extents;
        const MeasuringFont measuring(Handle(), font_);
        SIZE size{};
        GetTextExtentExPointW(measuring.Dc(), Wide(model_.Text()) + from, count, 0, nullptr, extents.data(), &size);
        return extents;
    }

    // The width of [from, to), for a stretch no longer than the reach; INT_MAX beyond it.
    int WidthOf(int from, int to) const {
        if (to <= from) return 0;
        if (to - from > Reach()) return INT_MAX;
        return Extents(from, to - from).back();
    }

    // The earliest cluster start from which [start, to) is at most `pixels` wide.
    int StartFilling(int to, int pixels) const {
        const int from = std::max(0, to - Reach());
        const std::vector<int> extents = Extents(from, to - from);
        const int total = extents.empty() ? 0 : extents.back();
        int start = to;
        for (int at = to - 1; at >= from; --at) {
            const int before = at > from ? extents[static_cast<std::size_t>(at - from - 1)] : 0;
            if (total - before > pixels) break;
            start = at;
        }
        const int cluster = model_.ClusterStartAtOrBefore(start);
        return cluster < start && cluster >= 0 ? model_.NextCharacter(cluster) : start;
    }

    // Scrolls the line as the system's edit does: the cursor stays in view,
    // a third of the field scrolling in at once when it leaves it, and no
    // more of the line's end scrolls out than needs to.
    void ScrollToCursor() {
        const int size = model_.Size();
        const int cursor = model_.Cursor();
        const int width = Width();
        first_ = std::min(first_, size);
        if (cursor < first_) {
            first_ = StartFilling(cursor, width / 3);
        } else if (WidthOf(first_, cursor) > width) {
            first_ = StartFilling(cursor, width - width / 3);
            if (WidthOf(first_, size) < width) first_ = StartFilling(size, width);
        } else if (first_ > 0 && WidthOf(first_, size) < width) {
            first_ = std::min(first_, StartFilling(size, width));
        }
        first_ = std::max(0, first_);
    }

    // Shown code units from first_.
    int ShownCount() const { return std::min(model_.Size() - first_, Reach()); }

    // The x of a position in client pixels (a position scrolled out to the left stands left of the field).
    int XOf(int position) const {
        const RECT text = TextRect();
        if (position < first_) return text.left - 1;
        if (position - first_ > ShownCount()) return text.right + 1;
        const int count = ShownCount();
        const wchar_t* shown = Wide(model_.Text()) + first_;
        if (Complex(shown, count)) {
            const MeasuringFont measuring(Handle(), font_);
            const ComplexStretch stretch(measuring.Dc(), shown, count);
            if (stretch.Laid()) return text.left + stretch.X(position - first_);
        }
        if (position == first_) return text.left;
        const int width = WidthOf(first_, position);
        return width == INT_MAX ? text.right + 1 : text.left + width;
    }

    LRESULT PositionOf(int position) const {
        if (position < 0 || position > model_.Size()) return -1;
        const RECT text = TextRect();
        return MAKELONG(static_cast<short>(std::clamp<int>(XOf(position), SHRT_MIN, SHRT_MAX)), text.top);
    }

    // The position nearest the client x, at a cluster's edge.
    int PositionAt(int x) const {
        const RECT text = TextRect();
        const int count = ShownCount();
        const std::vector<int> extents = Extents(first_, count);
        const int offset = x - text.left;
        int position = first_;
        const wchar_t* shown = Wide(model_.Text()) + first_;
        if (Complex(shown, count)) {
            {
                const MeasuringFont measuring(Handle(), font_);
                const ComplexStretch stretch(measuring.Dc(), shown, count);
                if (stretch.Laid()) position = first_ + stretch.At(offset);
            }
            if (position != first_ || offset <= 0) {
                const int cluster = model_.ClusterStartAtOrBefore(std::min(position, model_.Size()));
                return cluster >= 0 ? cluster : position;
            }
        }
        for (int at = 0; at < count; ++at) {
            const int left = at > 0 ? extents[static_cast<std::size_t>(at - 1)] : 0;
            const int right = extents[static_cast<std::size_t>(at)];
            if (offset < (left + right + 1) / 2) break;
            position = first_ + at + 1;
        }
        position = std::min(position, model_.Size());
        const int cluster = model_.ClusterStartAtOrBefore(position);
        return cluster >= 0 ? cluster : position;
    }

    // --- the frame

    void OpenTheme() {
        if (Theme().open != nullptr) theme_ = Theme().open(Handle(), L"Edit");
    }

    void CloseTheme() {
        if (theme_ != nullptr) Theme().close(theme_);
        theme_ = nullptr;
    }

    void RedrawFrame() {
        if (theme_ != nullptr) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }

    // The client edge as the visual styles draw an edit's, in its state;
    // the rest (and the whole frame without a theme) as the system draws it.
    LRESULT PaintFrame(WPARAM region) {
        if (theme_ == nullptr) return Default(WM_NCPAINT, region, 0);
        RECT window{};
        GetWindowRect(Handle(), &window);
        const UINT dpi = WindowDpi(Handle());
        const int edgeX = SystemMetric(SM_CXEDGE, dpi), edgeY = SystemMetric(SM_CYEDGE, dpi);
        HRGN inside = CreateRectRgn(window.left + edgeX, window.top + edgeY, window.right - edgeX, window.bottom - edgeY);
        auto* given = reinterpret_cast<HRGN>(region);
        if (region != 1) CombineRgn(inside, inside, given, RGN_AND);
        HDC dc = GetWindowDC(Handle());
        RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
        // Only the edge: the client area is the painting's.
        ExcludeClipRect(dc, edgeX, edgeY, frame.right - edgeX, frame.bottom - edgeY);
        const int state = !IsWindowEnabled(Handle()) ? kDisabled : focused_ ? kFocused : kNormal;
        if (Theme().partlyTransparent(theme_, kEditText, state)) Theme().drawParentBackground(Handle(), dc, &frame);
        Theme().drawBackground(theme_, dc, kEditText, state, &frame, nullptr);
        ReleaseDC(Handle(), dc);
        const LRESULT result = Default(WM_NCPAINT, reinterpret_cast<WPARAM>(inside), 0);
        DeleteObject(inside);
        return result;
    }

    // --- painting

    void Paint() {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(Handle(), &paint);
        RECT client{};
        GetClientRect(Handle(), &client);
        const bool enabled = IsWindowEnabled(Handle()) != FALSE;
        // The window chooses the colours, as for the system's edit.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(Parent(), enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(Handle())));
        if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
        if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        FillRect(dc, &client, brush);
        const HGDIOBJ old = SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        const RECT text = TextRect();
        const int count = ShownCount();
        const wchar_t* shown = Wide(model_.Text()) + first_;
        const bool selection = focused_ && model_.HasSelection() && count > 0;
        // A stretch of a complex script is laid out by Uniscribe, which also
        // draws the selection on the highlight.
        if (Complex(shown, count)) {
            const ComplexStretch stretch(dc, shown, count);
            if (stretch.Laid()) {
                const int start = selection ? std::clamp(model_.SelectionStart() - first_, 0, count) : 0;
                const int end = selection ? std::clamp(model_.SelectionEnd() - first_, 0, count) : 0;
                stretch.Draw(text.left, text.top, text, start, end, !enabled);
                SelectObject(dc, old);
                EndPaint(Handle(), &paint);
                return;
            }
        }
        // Latin, Greek, Cyrillic and Armenian need nothing but their stored
        // order in the font: drawn with no reordering or shaping asked for.
        const UINT flags = ETO_CLIPPED | ETO_IGNORELANGUAGE;
        if (count > 0) ExtTextOutW(dc, text.left, text.top, flags, &text, shown, static_cast<UINT>(count), nullptr);
        // The selection, while the edit has the focus: the same glyphs again
        // on the highlight, clipped to it.
        if (selection) {
            const int start = std::max(model_.SelectionStart(), first_);
            const int end = std::min(model_.SelectionEnd(), first_ + count);
            if (start < end) {
                RECT selected = text;
                selected.left = std::max<LONG>(text.left, XOf(start));
                selected.right = std::min<LONG>(text.right, XOf(end));
                if (selected.left < selected.right) {
                    FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
                    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                    ExtTextOutW(dc, text.left, text.top, flags, &selected, shown, static_cast<UINT>(count), nullptr);
                }
            }
        }
        SelectObject(dc, old);
        EndPaint(Handle(), &paint);
    }

    // --- the caret and the focus

    void PlaceCaret() {
        if (!focused_) return;
        const RECT text = TextRect();
        SetCaretPos(XOf(model_.Cursor()), text.top);
    }

    // The input method's composition at the caret, in the edit's font.
    void PlaceComposition() {
        const InputMethodFunctions& functions = InputMethod();
        if (functions.getContext == nullptr) return;
        HANDLE context = functions.getContext(Handle());
        if (context == nullptr) return;
        const RECT text = TextRect();
        CompositionForm form{kCompositionAtPoint, {XOf(model_.Cursor()), text.top}, text};
        functions.setWindow(context, &form);
        LOGFONTW font{};
        if (GetObjectW(font_, sizeof font, &font) == sizeof font) functions.setFont(context, &font);
        functions.releaseContext(Handle(), context);
    }

    LRESULT FocusCame() {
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
        SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), EN_SETFOCUS),
                     reinterpret_cast<LPARAM>(Handle()));
        return 0;
    }

    LRESULT FocusWent() {
        focused_ = false;
        RedrawFrame();
        DestroyCaret();
        InvalidateRect(Handle(), nullptr, FALSE);
        SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(Handle()));
        return 0;
    }

    // The whole text selected with the caret at its start, scrolled into
    // view there. With the caret at the end, a text wider than the field
    // stays scrolled by what does not fit, and the character typed over
    // the selection then stands left of the field's edge: the field looks
    // empty until Home.
    void SelectAll() { model_.SetSelectionAndCursor(model_.Size(), 0, true); }

    // EM_SETSEL: -1 as the start removes the selection; an end of -1 (or
    // past the text) is the text's end. The caret goes to the end given.
    void SetSelection(int start, int end) {
        const int size = model_.Size();
        if (start == -1) return model_.Deselect();
        if (end < 0 || end > size) end = size;
        start = std::clamp(start, 0, size);
        model_.SetSelectionAndCursor(start, end);
    }

    // --- keys

    bool KeyDown(WPARAM key) {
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
                else if (control && !shift) PutOnClipboard(Handle(), model_.SelectedText());
                return true;
            default: return false;
        }
    }

    void Character(wchar_t character) {
        switch (character) {
            // Enter and Escape do nothing: the window has neither a default
            // button nor a cancel button.
            case VK_RETURN:
            case VK_ESCAPE:
            case 0x7F:  // Ctrl+Backspace
                return;
            case VK_BACK: model_.Backspace(); return;
            case 0x01: model_.SelectAll(); return;  // Ctrl+A
            case 0x03: PutOnClipboard(Handle(), model_.SelectedText()); return;  // Ctrl+C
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

    void Cut() {
        if (!model_.HasSelection()) return;
        PutOnClipboard(Handle(), model_.SelectedText());
        model_.RemoveSelected();
    }

    void Paste() {
        std::u16string text;
        if (ClipboardText(Handle(), text) && (!text.empty() || model_.HasSelection())) model_.Insert(text);
    }

    // --- the mouse

    LRESULT Press(LPARAM lParam, bool extend) {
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
    LRESULT DoublePress(LPARAM lParam) {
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

    LRESULT Drag(LPARAM lParam) {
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

    void ContextMenu(LPARAM lParam) {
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
            case kCopy: PutOnClipboard(Handle(), model_.SelectedText()); break;
            case kPaste: Paste(); break;
            case kDelete: model_.RemoveSelected(); break;
            case kSelectAll: model_.SelectAll(); break;
            default: break;
        }
    }

    // --- the text out

    // Copies [from, to) into a buffer of `room` characters with a terminating zero; the characters copied.
    LRESULT CopyText(int from, int to, std::size_t room, LPARAM buffer) const {
        if (room == 0 || buffer == 0) return 0;
        const std::size_t copied = std::min<std::size_t>(room - 1, static_cast<std::size_t>(to - from));
        auto* out = reinterpret_cast<wchar_t*>(buffer);
        std::memcpy(out, model_.Text().data() + from, copied * sizeof(wchar_t));
        out[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }

    // --- what UI Automation's provider reads (edit_uia_provider.h)

    HWND AutomationWindow() const override { return Handle(); }
    const std::u16string& AutomationText() const override { return model_.Text(); }
    int AutomationAnchor() const override { return model_.Anchor(); }
    int AutomationCaret() const override { return model_.Cursor(); }
    std::pair<int, int> ShownPositions() const override { return {first_, first_ + ShownCount()}; }
    RECT CharacterBox(int position) const override {
        const RECT text = TextRect();
        const int from = XOf(position), to = XOf(model_.NextCharacter(position));
        return {std::max<LONG>(std::min(from, to), text.left), text.top, std::min<LONG>(std::max(from, to), text.right),
                text.bottom};
    }
    int PositionAtPoint(POINT client) const override { return PositionAt(client.x); }
    bool AutomationReadOnly() const override { return (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0; }
    bool AutomationFocused() const override { return focused_; }
    std::wstring AutomationName() const override { return accessibleName_; }
    std::wstring AutomationHelp() const override { return accessibleDescription_; }
    int NextCharacterAfter(int position) const override { return model_.NextCharacter(position); }
    int PreviousCharacterBefore(int position) const override { return model_.PreviousCharacter(position); }
    void AutomationSelect(int anchor, int caret) override { model_.SetSelectionAndCursor(anchor, caret); }

    bool autoSize_ = true;
    editing::LineModel model_;
    HFONT font_;
    HANDLE theme_ = nullptr;  // the visual styles' data for an edit, where a theme is active
    RECT textRect_{};
    native::FocusSelection focusSelection_;
    std::wstring accessibleName_;
    std::wstring accessibleDescription_;
    int first_ = 0;  // the first code unit shown
    bool focused_ = false;
    bool mousePress_ = false;
    bool focusSelected_ = false;  // the focus rule selected the whole text
    bool dragging_ = false;
    bool textChanged_ = false;
    bool selectionChanged_ = false;
    wchar_t highSurrogate_ = 0;
    EditAutomation automation_{*this};  // before the window goes: declared last
};

}  // namespace

}  // namespace toolkit::win32

namespace toolkit::native {

std::unique_ptr<Edit> CreateEdit(const std::string&, Window& parent) {
    return std::make_unique<win32::EditControl>(win32::Handle(&parent));
}

}  // namespace toolkit::native
