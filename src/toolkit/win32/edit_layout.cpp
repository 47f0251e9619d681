// The edit's layout and painting: which part of the line shows and how it
// scrolls, where positions and points meet, the frame, the text and the
// selection, the caret and the input method's composition at it.
#include <algorithm>
#include <climits>
#include <vector>

#include "toolkit/editing/shown_part.h"
#include "toolkit/win32/complex_stretch.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/edit_control.h"
#include "toolkit/win32/edit_format_rect.h"
#include "toolkit/win32/system_function.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/theme.h"

namespace toolkit::win32 {

namespace {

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

}  // namespace

// --- layout: the part of the line from first_ that fills the field

// The line of the font and, around it, the client edge (SM_CXEDGE on each
// side) and the edit's margin of two pixels above and below: 21 pixels
// for a 13-pixel line at 96 DPI, the height the stored description was
// measured with.
int EditControl::HeightAt(UINT dpi) const {
    return FontHeight(DefaultFont(Handle())) + 2 * SystemMetric(SM_CYEDGE, dpi) + Scaled(4, dpi);
}

void EditControl::MeasureTextRect() {
    RECT window{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &textRect_);
    // An edit not yet placed has no line to put: it is measured when it gets its size (WM_SIZE).
    const RECT client = textRect_;
    const RECT format = EditFormatRect(Handle(), font_, {window.right - window.left, window.bottom - window.top});
    if (format.right > format.left && format.bottom > format.top) textRect_ = format;
    // Margins a program set stand in for the font's, inside the pixel the system's edit keeps at each side.
    if (leftMargin_ >= 0) textRect_.left = client.left + kInnerEdge + leftMargin_;
    if (rightMargin_ >= 0) textRect_.right = std::max(textRect_.left, client.right - kInnerEdge - rightMargin_);
}

const wchar_t* EditControl::Shown(int from, int count, std::wstring& scratch) const {
    if (passwordChar_ == 0) return Wide(model_.Text()) + from;
    scratch.assign(static_cast<std::size_t>(std::max(count, 0)), passwordChar_);
    return scratch.c_str();
}

int EditControl::Width() const {
    const RECT text = TextRect();
    return std::max<int>(1, text.right - text.left);
}

// How many code units from a position are enough to fill the field: a
// character is taken to be at least a pixel wide, but for the few of no width.
int EditControl::Reach() const { return static_cast<int>(editing::UnitsToFill(Width(), 2)); }

// The advances of [from, from + count) from `from`: extents[i] is the
// width of the first i + 1 code units.
std::vector<int> EditControl::Extents(int from, int count) const {
    std::vector<int> extents(static_cast<std::size_t>(std::max(count, 0)), 0);
    if (count <= 0) return extents;
    const MeasuringFont measuring(Handle(), font_);
    SIZE size{};
    std::wstring scratch;
    GetTextExtentExPointW(measuring.Dc(), Shown(from, count, scratch), count, 0, nullptr, extents.data(), &size);
    return extents;
}

// The width of [from, to), for a stretch no longer than the reach; INT_MAX beyond it.
int EditControl::WidthOf(int from, int to) const {
    if (to <= from) return 0;
    if (to - from > Reach()) return INT_MAX;
    return Extents(from, to - from).back();
}

// The earliest cluster start from which [start, to) is at most `pixels` wide.
int EditControl::StartFilling(int to, int pixels) const {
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

// Scrolls the line as the system's edit does after each change: a caret
// left of the field scrolls a third of the field in; one right of it
// scrolls until it stands a third of the field from the right edge, or
// the line's end shows. Otherwise the line stays where it is, so that a
// deletion at the end of a scrolled line keeps what shows.
void EditControl::ScrollToCursor() {
    const int size = model_.Size();
    const int cursor = model_.Cursor();
    const int width = Width();
    first_ = std::min(first_, size);
    // A line shortened to where it was scrolled shows nothing: the caret is left of what shows.
    if (cursor < first_ || (first_ == size && size > 0)) {
        // The latest start from which the caret stands at least a third in.
        const int from = StartFilling(cursor, width / 3);
        first_ = WidthOf(from, cursor) < width / 3 && from > 0 ? model_.PreviousCharacter(from) : from;
    } else if (WidthOf(first_, cursor) > width) {
        first_ = std::max(first_, std::min(StartFilling(cursor, width - width / 3), StartFilling(size, width)));
    }
    first_ = std::max(0, first_);
}

// Shown code units from first_, to the start of a cluster.
int EditControl::ShownCount() const { return editing::StretchEnd(model_, first_, Reach()) - first_; }

// The x of a position in client pixels (a position scrolled out to the left stands left of the field).
int EditControl::XOf(int position) const {
    const RECT text = TextRect();
    if (position < first_) return text.left - 1;
    if (position - first_ > ShownCount()) return text.right + 1;
    const int count = ShownCount();
    std::wstring scratch;
    const wchar_t* shown = Shown(first_, count, scratch);
    if (Complex(shown, count)) {
        const MeasuringFont measuring(Handle(), font_);
        const ComplexStretch stretch(measuring.Dc(), shown, count);
        if (stretch.Laid()) return text.left + stretch.X(position - first_);
    }
    if (position == first_) return text.left;
    const int width = WidthOf(first_, position);
    return width == INT_MAX ? text.right + 1 : text.left + width;
}

// EM_POSFROMCHAR: a position at or past the text's end has none (-1).
LRESULT EditControl::PositionOf(int position) const {
    if (position < 0 || position >= model_.Size()) return -1;
    const RECT text = TextRect();
    return MAKELONG(static_cast<short>(std::clamp<int>(XOf(position), SHRT_MIN, SHRT_MAX)), text.top);
}

// The position nearest the client x, at a cluster's edge.
int EditControl::PositionAt(int x) const {
    const RECT text = TextRect();
    const int count = ShownCount();
    const std::vector<int> extents = Extents(first_, count);
    const int offset = x - text.left;
    int position = first_;
    std::wstring scratch;
    const wchar_t* shown = Shown(first_, count, scratch);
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

void EditControl::OpenTheme() {
    if (Theme().open != nullptr) theme_ = Theme().open(Handle(), L"Edit");
}

void EditControl::CloseTheme() {
    if (theme_ != nullptr) Theme().close(theme_);
    theme_ = nullptr;
}

void EditControl::RedrawFrame() {
    if (theme_ != nullptr) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The client edge as the visual styles draw an edit's, in its state;
// the rest (and the whole frame without a theme) as the system draws it.
LRESULT EditControl::PaintFrame(WPARAM region) {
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

void EditControl::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Handle(), &paint);
    RECT client{};
    GetClientRect(Handle(), &client);
    const bool enabled = IsWindowEnabled(Handle()) != FALSE;
    // The window chooses the colours, as for the system's edit: those of
    // static text while the edit is disabled or read-only.
    const bool editColours = enabled && !readOnly_;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(Parent(), editColours ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Handle())));
    if (brush == nullptr) brush = GetSysColorBrush(editColours ? COLOR_WINDOW : COLOR_3DFACE);
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    FillRect(dc, &client, brush);
    const HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const RECT text = TextRect();
    const int count = ShownCount();
    std::wstring scratch;
    const wchar_t* shown = Shown(first_, count, scratch);
    const bool selection = focused_ && model_.HasSelection() && count > 0;
    // The cue banner stands in for an empty text, in the grey of text that cannot be used.
    if (count == 0 && !cueBanner_.empty() && (!focused_ || cueWhileFocused_)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        ExtTextOutW(dc, text.left, text.top, ETO_CLIPPED, &text, cueBanner_.c_str(), static_cast<UINT>(cueBanner_.size()),
                    nullptr);
        SelectObject(dc, old);
        EndPaint(Handle(), &paint);
        return;
    }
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

// --- the caret and the input method

void EditControl::PlaceCaret() {
    if (!focused_) return;
    const RECT text = TextRect();
    SetCaretPos(XOf(model_.Cursor()), text.top);
}

// The input method's composition at the caret, in the edit's font.
void EditControl::PlaceComposition() {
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

// --- what UI Automation's provider reads of the layout

std::pair<int, int> EditControl::ShownPositions() const { return {first_, first_ + ShownCount()}; }

RECT EditControl::CharacterBox(int position) const {
    const RECT text = TextRect();
    const int from = XOf(position), to = XOf(model_.NextCharacter(position));
    return {std::max<LONG>(std::min(from, to), text.left), text.top, std::min<LONG>(std::max(from, to), text.right),
            text.bottom};
}

int EditControl::PositionAtPoint(POINT client) const { return PositionAt(client.x); }

}  // namespace toolkit::win32
