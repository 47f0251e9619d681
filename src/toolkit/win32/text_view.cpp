/*
 * Shows a long read-only text in a child window and draws only the rows that need repainting.
 * CreateTextView hands a WrappedText to the window procedure through WM_NCCREATE, which moves it
 * into a View that lives until WM_NCDESTROY. WM_SIZE wraps the text again if the width changed.
 * Painting and hit testing both work from those rows and the same cached advances, so that drawn
 * characters and mouse positions agree. ScrollTo is where the scroll position changes, and it
 * keeps to whole rows.
 */
#include "toolkit/win32/text_view.h"

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/widget_set.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace toolkit::win32 {

namespace {

bool HighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// The cache starts with -1 because 0 is a possible advance. The screen's device context serves for
// measuring, so no window is needed yet. The font is borrowed: nothing here deletes it, so it has
// to outlive the text.
WrappedText::WrappedText(std::wstring text, HFONT font) : text_(std::move(text)), font_(font), bmp_(0x10000, -1) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // At least 1, since the view divides by the row height; tmHeight is still 0 if the metrics
    // could not be read.
    rowHeight_ = std::max<int>(metrics.tmHeight, 1);
    INT blank = 0;
    if (GetCharWidth32W(dc, L' ', L' ', &blank)) blankAdvance_ = blank;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

// An unpaired surrogate, or a high one at the text's end, counts as one unit. D83D DE00 gives 2,
// D83D followed by a letter gives 1.
std::size_t WrappedText::Units(std::size_t at) const {
    return HighSurrogate(text_[at]) && at + 1 < text_.size() && LowSurrogate(text_[at + 1]) ? 2 : 1;
}

// Measures at the first use and answers from the cache afterwards. A single unit is found by its
// value in bmp_, a surrogate pair by a search through pairs_, which takes longer the more
// different pairs the text has. A failed measurement is cached as 0 and not tried again.
int WrappedText::Advance(std::size_t at) {
    const wchar_t c = text_[at];
    if (c == L'\t') return 8 * blankAdvance_;
    const std::size_t units = Units(at);
    if (units == 1 && bmp_[c] >= 0) return bmp_[c];
    if (units == 2) {
        const std::wstring pair = text_.substr(at, 2);
        for (const auto& [seen, advance] : pairs_)
            if (seen == pair) return advance;
    }
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font_);
    int advance = 0;
    if (units == 1) {
        INT width = 0;
        if (GetCharWidth32W(dc, c, c, &width)) advance = width;
        bmp_[c] = advance;
    } else {
        SIZE size{};
        if (GetTextExtentPoint32W(dc, text_.data() + at, 2, &size)) advance = size.cx;
        pairs_.emplace_back(text_.substr(at, 2), advance);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return advance;
}

// wrapWidth_ starts at -1, so the first call with a real width does wrap. After that a change of
// the window's height alone costs nothing. The callback from Advances() fills the cache while the
// rows are found.
std::size_t WrappedText::WrapTo(int width) {
    if (width == wrapWidth_) return rows_.size();
    wrapWidth_ = width;
    rows_ = WrapTextRows(Utf16(), width, Advances()).rows;
    return rows_.size();
}

void WrappedText::SetRows(std::vector<Row> rows, int width) {
    rows_ = std::move(rows);
    wrapWidth_ = width;
}

namespace {

constexpr UINT kCopyCommand = 1;
constexpr UINT kSelectAllCommand = 2;

// Passed through lpCreateParams. The text is only pointed to here and is moved out during
// WM_NCCREATE.
struct Creation {
    WrappedText* text;
    bool framed;
};

// The state behind one window, reached through its GWLP_USERDATA. The selection runs between
// anchor_ and caret_, in either direction, and is kept as offsets into the text, so a new wrapping
// does not disturb it.
class View {
public:
    View(WrappedText&& text, bool framed) : wrapped_(std::move(text)), framed_(framed) {}

    LRESULT Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_SIZE:
                Layout(window);
                return 0;
            case WM_PAINT:
                Paint(window);
                return 0;
            case WM_ERASEBKGND:
                return 1;  // the painting fills the background
            case WM_GETTEXTLENGTH:
                return static_cast<LRESULT>(wrapped_.Text().size());
            case WM_GETTEXT: {
                // The size in wParam counts the terminating null, so 0 leaves no room even for
                // that, and taking 1 from it would wrap round. With room for 5, a text of 8 gives
                // 4 characters and the null.
                if (wParam == 0) return 0;
                const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(wParam) - 1, wrapped_.Text().size());
                auto* buffer = reinterpret_cast<wchar_t*>(lParam);
                std::memcpy(buffer, wrapped_.Text().data(), copied * sizeof(wchar_t));
                buffer[copied] = L'\0';
                return static_cast<LRESULT>(copied);
            }
            case WM_SETTEXT:
                return FALSE;  // read-only: the text is given at creation
            // The rows as an edit reports its lines: the count, the first
            // character of a row, the length of the row with a character.
            case EM_GETLINECOUNT:
                return static_cast<LRESULT>(wrapped_.Rows().size());
            case EM_LINEINDEX: {
                const auto row = static_cast<std::size_t>(wParam);
                return row < wrapped_.Rows().size() ? static_cast<LRESULT>(wrapped_.Rows()[row].start) : -1;
            }
            case EM_LINELENGTH:
                return static_cast<LRESULT>(wrapped_.Rows()[RowOf(static_cast<std::size_t>(wParam))].length);
            // The first row in view, and where a character stands in the
            // client area (x in the low word, y in the high word).
            case EM_GETFIRSTVISIBLELINE:
                return scroll_ / wrapped_.RowHeight();
            case EM_POSFROMCHAR:
                return PositionOf(static_cast<std::size_t>(wParam));
            case EM_SETSEL:
                Select(window, static_cast<std::size_t>(wParam),
                       lParam < 0 ? wrapped_.Text().size() : static_cast<std::size_t>(lParam));
                return 0;
            case WM_COPY:
                Copy(window);
                return 0;
            case WM_GETDLGCODE:
                // The arrows scroll and Ctrl+A and Ctrl+C are its own (no
                // mnemonic beep); Tab, Enter and Escape stay the dialog's.
                return DLGC_WANTARROWS | DLGC_WANTCHARS;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                InvalidateRect(window, nullptr, FALSE);
                return 0;
            case WM_KEYDOWN:
                return Key(window, wParam) ? 0 : DefWindowProcW(window, message, wParam, lParam);
            case WM_VSCROLL:
                Scrolled(window, LOWORD(wParam));
                return 0;
            case WM_MOUSEWHEEL: {
                const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
                // A positive delta scrolls up. One notch (120) with rows of 16 pixels moves 120 *
                // 3 * 16 / 120 = 48 pixels, three rows.
                ScrollTo(window, scroll_ - delta * 3 * wrapped_.RowHeight() / WHEEL_DELTA);
                return 0;
            }
            case WM_LBUTTONDOWN: {
                SetFocus(window);
                SetCapture(window);
                selecting_ = true;
                caret_ = OffsetAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                if ((wParam & MK_SHIFT) == 0) anchor_ = caret_;
                InvalidateRect(window, nullptr, FALSE);
                return 0;
            }
            case WM_MOUSEMOVE:
                if (selecting_) {
                    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                    // Dragging above or below the view scrolls it.
                    if (at.y < 0) ScrollTo(window, scroll_ - wrapped_.RowHeight());
                    if (at.y > ClientHeight(window)) ScrollTo(window, scroll_ + wrapped_.RowHeight());
                    // After the scrolling, because OffsetAt reckons with scroll_.
                    caret_ = OffsetAt(at);
                    InvalidateRect(window, nullptr, FALSE);
                }
                return 0;
            case WM_LBUTTONUP:
            case WM_CAPTURECHANGED:
                if (selecting_) {
                    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here at
                    // once and must find nothing left to do. When another window takes the
                    // capture, that same message ends the drag.
                    selecting_ = false;
                    if (message == WM_LBUTTONUP) ReleaseCapture();
                }
                return 0;
            case WM_CONTEXTMENU:
                ContextMenu(window, lParam);
                return 0;
            default:
                return DefWindowProcW(window, message, wParam, lParam);
        }
    }

private:
    static int ClientHeight(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return client.bottom;
    }

    int ContentHeight() const {
        return static_cast<int>(wrapped_.Rows().size()) * wrapped_.RowHeight() + 2 * kTextViewPadding;
    }

    void Layout(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        wrapped_.WrapTo(std::max<int>(client.right - 2 * kTextViewPadding, 1));
        // The bar comes first, since ScrollTo returns early when the position stays, though the
        // range may have changed. ScrollTo then pulls the position back if there are now too few
        // rows for it.
        UpdateScrollBar(window);
        ScrollTo(window, scroll_);
        InvalidateRect(window, nullptr, FALSE);
    }

    // The view scrolls by whole rows, so that the top row is never cut: the
    // farthest place is the first whole row at or below what shows the last
    // row whole (with blank space below it when the rows do not fill the view).
    int ScrollLimit(HWND window) const {
        // Ten rows of 16 pixels in a view 100 high: the content is 164, so 164 - 2 - 100 = 62
        // pixels lie beyond, rounded up to 64. Scrolled by 64, the last row ends at 98 and shows
        // whole.
        const int row = wrapped_.RowHeight();
        const int beyond = std::max(ContentHeight() - kTextViewPadding - ClientHeight(window), 0);
        return (beyond + row - 1) / row * row;
    }

    void UpdateScrollBar(HWND window) {
        if (!framed_) return;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // SIF_DISABLENOSCROLL greys the bar instead of hiding it when everything fits, so that the
        // client width, and the wrapping with it, does not change.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        info.nMin = 0;
        // The thumb goes as far as nMax - nPage + 1. With ten rows of 16 in a view 110 high the
        // limit is 64, but the content's 164 alone would end the range at 54, which ScrollTo
        // rounds down to 48, short of the last row.
        info.nMax = std::max(ContentHeight(), ScrollLimit(window) + ClientHeight(window)) - 1;
        info.nPage = static_cast<UINT>(std::max(ClientHeight(window), 0));
        info.nPos = scroll_;
        SetScrollInfo(window, SB_VERT, &info, TRUE);
    }

    void ScrollTo(HWND window, int position) {
        // To the nearest whole row: a small step of a fine wheel moves neither way.
        const int row = wrapped_.RowHeight();
        // The limit is itself a whole number of rows, so rounding does not pass it. With rows of
        // 16 pixels, 37 becomes 45 / 16 * 16 = 32 and 40 becomes 48.
        position = (std::clamp(position, 0, ScrollLimit(window)) + row / 2) / row * row;
        if (position == scroll_) return;
        scroll_ = position;
        UpdateScrollBar(window);
        InvalidateRect(window, nullptr, FALSE);
    }

    void Scrolled(HWND window, WORD request) {
        const int row = wrapped_.RowHeight();
        // A page keeps a row in common with the one before. A view 100 high shows six whole rows
        // of 16, and ScrollTo rounds 100 - 16 = 84 to 80 from the top, five rows.
        const int page = std::max(ClientHeight(window) - row, row);
        switch (request) {
            case SB_LINEUP: ScrollTo(window, scroll_ - row); break;
            case SB_LINEDOWN: ScrollTo(window, scroll_ + row); break;
            case SB_PAGEUP: ScrollTo(window, scroll_ - page); break;
            case SB_PAGEDOWN: ScrollTo(window, scroll_ + page); break;
            case SB_TOP: ScrollTo(window, 0); break;
            case SB_BOTTOM: ScrollTo(window, ContentHeight()); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                // The message itself carries just 16 bits of position, too few for a long text;
                // nTrackPos has all 32.
                SCROLLINFO info{};
                info.cbSize = sizeof info;
                info.fMask = SIF_TRACKPOS;
                GetScrollInfo(window, SB_VERT, &info);
                ScrollTo(window, info.nTrackPos);
                break;
            }
            default: break;
        }
    }

    // The keys of a read-only text: scrolling, Select All, Copy.
    bool Key(HWND window, WPARAM key) {
        const bool control = GetKeyState(VK_CONTROL) < 0;
        switch (key) {
            case VK_UP: Scrolled(window, SB_LINEUP); return true;
            case VK_DOWN: Scrolled(window, SB_LINEDOWN); return true;
            case VK_PRIOR: Scrolled(window, SB_PAGEUP); return true;
            case VK_NEXT: Scrolled(window, SB_PAGEDOWN); return true;
            case VK_HOME: Scrolled(window, SB_TOP); return true;
            case VK_END: Scrolled(window, SB_BOTTOM); return true;
            case 'A':
                if (!control) return false;
                Select(window, 0, wrapped_.Text().size());
                return true;
            case 'C':
            case VK_INSERT:
                if (!control) return false;
                Copy(window);
                return true;
            default: return false;
        }
    }

    void Select(HWND window, std::size_t from, std::size_t to) {
        const std::size_t size = wrapped_.Text().size();
        anchor_ = std::min(from, size);
        caret_ = std::min(to, size);
        InvalidateRect(window, nullptr, FALSE);
    }

    // The selection to the clipboard as it is in the text.
    void Copy(HWND window) const {
        const auto [from, to] = std::minmax(anchor_, caret_);
        if (from == to || !OpenClipboard(window)) return;
        EmptyClipboard();
        const std::size_t length = to - from;
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(wchar_t))) {
            auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
            std::memcpy(copy, wrapped_.Text().data() + from, length * sizeof(wchar_t));
            copy[length] = L'\0';
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the memory belongs to the system and must not be
            // freed here; only after a failure is it still the view's.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        }
        CloseClipboard();
    }

    void ContextMenu(HWND window, LPARAM lParam) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) {  // from the keyboard: at the view's corner
            at = {0, 0};
            ClientToScreen(window, &at);
        }
        SetFocus(window);
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING | (anchor_ != caret_ ? MF_ENABLED : MF_GRAYED), kCopyCommand, L"&Copy\tCtrl+C");
        AppendMenuW(menu, MF_STRING, kSelectAllCommand, L"Select &All\tCtrl+A");
        // TPM_RETURNCMD gives the chosen command as the result instead of sending WM_COMMAND, and
        // 0 if the menu is closed without a choice, so neither command may be numbered 0.
        const auto command = static_cast<UINT>(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window, nullptr));
        DestroyMenu(menu);
        if (command == kCopyCommand) Copy(window);
        if (command == kSelectAllCommand) Select(window, 0, wrapped_.Text().size());
    }

    // The row that holds the character at `offset` (the last row for the text's end).
    std::size_t RowOf(std::size_t offset) const {
        // Rows are in the order of their starts, so the one sought stands just before the first
        // that starts later. With starts 0, 10 and 20, offset 10 gives row 1 and offset 25 row 2.
        const auto& rows = wrapped_.Rows();
        const auto after = std::upper_bound(rows.begin(), rows.end(), offset,
                                            [](std::size_t value, const WrappedText::Row& row) { return value < row.start; });
        return after == rows.begin() ? 0 : static_cast<std::size_t>(after - rows.begin()) - 1;
    }

    // Where the character at `offset` stands in the client area, as EM_POSFROMCHAR gives it.
    LRESULT PositionOf(std::size_t offset) {
        const auto& rows = wrapped_.Rows();
        if (rows.empty()) return MAKELONG(kTextViewPadding, kTextViewPadding);
        offset = std::min(offset, wrapped_.Text().size());
        const std::size_t row = RowOf(offset);
        int x = kTextViewPadding;
        // Stops at the row's end, so an offset on a character that the row's length leaves out
        // stands just after the row's last character.
        for (std::size_t i = rows[row].start; i < std::min(offset, rows[row].start + rows[row].length); i += wrapped_.Units(i)) {
            x += wrapped_.Advance(i);
        }
        const int y = static_cast<int>(row) * wrapped_.RowHeight() - scroll_ + kTextViewPadding;
        // By way of short, so that a row scrolled out above keeps its negative place: row 0 at a
        // scroll of 48 stands at 0 - 48 + 2 = -46.
        return MAKELONG(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
    }

    // The place between two characters nearest to a point of the client area.
    std::size_t OffsetAt(POINT at) {
        const auto& rows = wrapped_.Rows();
        const int y = at.y + scroll_ - kTextViewPadding;
        // Checked before the division: with rows of 16 a y of -20 would give row -1, which as an
        // unsigned index lies past the last row and would mean the text's end.
        if (rows.empty() || y < 0) return 0;
        const auto row = static_cast<std::size_t>(y / wrapped_.RowHeight());
        if (row >= rows.size()) return wrapped_.Text().size();
        const WrappedText::Row& r = rows[row];
        int x = kTextViewPadding;
        for (std::size_t i = r.start; i < r.start + r.length; i += wrapped_.Units(i)) {
            const int advance = wrapped_.Advance(i);
            // A character 10 wide at x = 2 has its middle at 7: a click at 6 gives the place
            // before it, a click at 7 the place after. Stepping by Units keeps the result out of
            // the middle of a surrogate pair.
            if (at.x < x + advance / 2) return i;
            x += advance;
        }
        return r.start + r.length;
    }

    void Paint(HWND window) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        const int background = framed_ ? COLOR_WINDOW : COLOR_BTNFACE;
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(background));
        const HGDIOBJ old = SelectObject(dc, wrapped_.Font());
        SetBkMode(dc, TRANSPARENT);
        const bool focused = GetFocus() == window;
        const auto [from, to] = std::minmax(anchor_, caret_);
        const int height = wrapped_.RowHeight();
        const int top = scroll_ - kTextViewPadding;
        const auto& rows = wrapped_.Rows();
        const std::wstring& text = wrapped_.Text();
        std::vector<wchar_t> shown;
        std::vector<INT> advances;
        // Starts at the first row the repaint touches: from y = 20, with a scroll of 32 and rows
        // of 16, (20 + 30) / 16 = 3, and row 3 stands at 48 - 30 = 18.
        for (auto row = static_cast<std::size_t>(std::max<LONG>(0, (paint.rcPaint.top + top) / height)); row < rows.size();
             ++row) {
            const int y = static_cast<int>(row) * height - top;
            if (y >= paint.rcPaint.bottom) break;
            const WrappedText::Row& r = rows[row];
            // The characters with the advances they were wrapped with; a tab is drawn as a blank.
            shown.assign(text.begin() + static_cast<std::ptrdiff_t>(r.start),
                         text.begin() + static_cast<std::ptrdiff_t>(r.start + r.length));
            // ExtTextOutW takes one advance for each UTF-16 unit, so the second half of a
            // surrogate pair keeps 0 and the pair's whole advance stands at its first half.
            advances.assign(r.length, 0);
            for (std::size_t i = 0; i < r.length; i += wrapped_.Units(r.start + i)) {
                advances[i] = wrapped_.Advance(r.start + i);
                if (shown[i] == L'\t') shown[i] = L' ';
            }
            // Three pieces: before, in and after the selection.
            const std::size_t cuts[4] = {0, std::clamp(from, r.start, r.start + r.length) - r.start,
                                         std::clamp(to, r.start, r.start + r.length) - r.start, r.length};
            int x = kTextViewPadding;
            // For a row of 10 characters that starts at 20 and a selection from 5 to 24, the cuts
            // are 0, 0, 4 and 10: nothing before, four selected, six after. A row outside the
            // selection gets an empty middle piece.
            for (int piece = 0; piece < 3; ++piece) {
                const std::size_t begin = cuts[piece], end = cuts[piece + 1];
                int width = 0;
                for (std::size_t i = begin; i < end; ++i) width += advances[i];
                const bool selected = piece == 1;
                if (selected && end > begin) {
                    const RECT mark{x, y, x + width, y + height};
                    FillRect(dc, &mark, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
                }
                SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : (framed_ ? COLOR_WINDOWTEXT : COLOR_BTNTEXT)));
                // Each row within its own band: a glyph that stands out of
                // its line (stacked marks) never reaches into the next row.
                const RECT band{client.left, y, client.right, y + height};
                if (end > begin)
                    ExtTextOutW(dc, x, y, ETO_CLIPPED, &band, shown.data() + begin, static_cast<UINT>(end - begin),
                                advances.data() + begin);
                x += width;
            }
        }
        // DrawFocusRect inverts pixels, so a second drawing would erase the first. Here it falls
        // on a freshly filled background, and the clipping from BeginPaint keeps it off pixels
        // that were not filled again.
        if (focused) DrawFocusRect(dc, &client);
        SelectObject(dc, old);
        EndPaint(window, &paint);
    }

    WrappedText wrapped_;
    bool framed_;
    int scroll_ = 0;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool selecting_ = false;
};

// WM_NCCREATE makes the View and WM_NCDESTROY, the window's last message, deletes it. A message
// that comes before the View exists finds a null pointer and gets the default handling.
LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<View*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        const auto* creation = static_cast<const Creation*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        return Guarded([&]() -> LRESULT {
            view = new View(std::move(*creation->text), creation->framed);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
            return DefWindowProcW(window, message, wParam, lParam);
        }, FALSE);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete view;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (view == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return Guarded([&] { return view->Message(window, message, wParam, lParam); });
}

}  // namespace

void RegisterTextViewClass() {
    // There is no background brush, as Paint fills the area itself, and no CS_DBLCLKS, so the
    // second press of a double click comes as another WM_LBUTTONDOWN.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ViewProcedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    windowClass.lpszClassName = kTextViewClass;
    RegisterClassExW(&windowClass);
}

int TextViewFrame(UINT dpi) { return SystemMetric(SM_CXEDGE, dpi); }

int TextViewScrollBar(UINT dpi) { return SystemMetric(SM_CXVSCROLL, dpi); }

// Rows given with the text are kept only if they were wrapped to the client width less the padding
// on both sides; otherwise the WM_SIZE during creation wraps again. For a framed place 300 wide,
// with a frame of 2 and a bar of 17, that is 300 - 4 - 17 - 4 = 275.
HWND CreateTextView(HWND parent, int id, WrappedText&& text, bool framed, const RECT& place) {
    // The stack is enough for this: WM_NCCREATE is handled before CreateWindowExW returns, and the
    // View does not keep the pointer.
    Creation creation{&text, framed};
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (framed ? DWORD{WS_VSCROLL} : DWORD{0});
    return CreateWindowExW(framed ? DWORD{WS_EX_CLIENTEDGE} : DWORD{0}, kTextViewClass, nullptr, style, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), &creation);
}

}  // namespace toolkit::win32
