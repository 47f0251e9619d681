#include "toolkit/win32/text_extent.h"

// The theme's part and state numbers, after <windows.h> (common.h).
#include <vsstyle.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/theme.h"

namespace toolkit::win32 {

namespace {

// At most this many code units of each end of the text are drawn to find
// their ink: more than any glyph's overhang reaches back, and a long text
// costs no more than a short one.
constexpr std::size_t kEndUnits = 16;

int Length(std::wstring_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)); }

bool LowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The first or last units of the text, not splitting a surrogate pair.
std::wstring_view Head(std::wstring_view text) {
    if (text.size() <= kEndUnits) return text;
    std::size_t size = kEndUnits;
    if (LowSurrogate(text[size])) --size;
    return text.substr(0, size);
}

std::wstring_view Tail(std::wstring_view text) {
    if (text.size() <= kEndUnits) return text;
    std::size_t start = text.size() - kEndUnits;
    if (LowSurrogate(text[start])) ++start;
    return text.substr(start);
}

// Where the ink of a piece of text lies when drawn with its pen starting at
// (0, 0), as DrawTextW draws a label's caption: left, top, right and bottom
// (exclusive), or nothing without ink.
struct Ink {
    bool any = false;
    RECT box{};
};

Ink InkOf(HDC dc, std::wstring_view piece, int advance, int height, bool rightToLeft) {
    Ink ink;
    if (piece.empty() || advance <= 0 || height <= 0) return ink;
    // Room around the piece for what stands out of it: as much as the line is high.
    const int pad = height;
    const int width = advance + 2 * pad;
    const int rows = height + 2 * pad;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = memory != nullptr ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        if (memory != nullptr) DeleteDC(memory);
        return ink;
    }
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    const HGDIOBJ oldFont = SelectObject(memory, GetCurrentObject(dc, OBJ_FONT));
    RECT all{0, 0, width, rows};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    RECT place{pad, pad, pad + advance, pad + height};
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_TOP | DT_LEFT | DT_NOCLIP;
    if (rightToLeft) format |= UINT{DT_RTLREADING};
    DrawTextW(memory, piece.data(), Length(piece), &place, format);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    LONG left = width, top = rows, right = -1, bottom = -1;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & 0xFFFFFFu) == 0xFFFFFFu) continue;
            left = std::min<LONG>(left, x);
            right = std::max<LONG>(right, x);
            top = std::min<LONG>(top, y);
            bottom = std::max<LONG>(bottom, y);
        }
    }
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    if (right < 0) return ink;
    ink.any = true;
    ink.box = {left - pad, top - pad, right + 1 - pad, bottom + 1 - pad};
    return ink;
}

HDC MeasuringDc() {
    static const HDC measuring = CreateCompatibleDC(nullptr);
    return measuring;
}

// FontHeight's answers.
std::vector<std::pair<HFONT, int>> heights;

// The gap, at 96 DPI, between the focus rectangle and the caption's line,
// so that the dotted line never touches a letter.
constexpr int kFocusGap = 1;

// The room between a push button's outer edge and its focus rectangle, on
// each side, as the BUTTON control of common controls 6 draws it: with a
// visual style, the theme's content rectangle of a default push button
// (the button is the default while it has the focus), in which it draws
// both the caption, centred, and the focus rectangle, along its edge;
// without one, the classic frame: a line for the default button and the
// raised edge inside it.
RECT FocusInset(HWND button, UINT dpi) {
    const int classic = 1 + SystemMetric(SM_CXEDGE, dpi);
    RECT inset{classic, classic, classic, classic};
    if (Theme().open == nullptr) return inset;
    const HANDLE theme = Theme().open(button, L"Button");
    if (theme == nullptr) return inset;  // no visual style: the classic look
    const RECT bounds{0, 0, 1000, 1000};
    RECT inner{};
    if (SUCCEEDED(Theme().contentRect(theme, MeasuringDc(), BP_PUSHBUTTON, PBS_DEFAULTED, &bounds, &inner))) {
        inset = {inner.left - bounds.left, inner.top - bounds.top, bounds.right - inner.right, bounds.bottom - inner.bottom};
    }
    Theme().close(theme);
    return inset;
}

// The width of the focus rectangle's lines (one pixel unless the user set
// them wider).
SIZE FocusBorder() {
    UINT width = 1;
    UINT height = 1;
    if (!SystemParametersInfoW(SPI_GETFOCUSBORDERWIDTH, 0, &width, 0)) width = 1;
    if (!SystemParametersInfoW(SPI_GETFOCUSBORDERHEIGHT, 0, &height, 0)) height = 1;
    return {static_cast<LONG>(std::max(width, 1U)), static_cast<LONG>(std::max(height, 1U))};
}

int Advance(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), Length(text), &size);
    return size.cx;
}

}  // namespace

LineExtent TextExtentIn(HDC dc, std::wstring_view text, bool rightToLeft) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int height = metrics.tmHeight;
    LineExtent extent{{0, height}, 0, 0, 0};
    if (text.empty()) return extent;
    const int advance = Advance(dc, text);
    int below = 0;
    const auto take = [&](const Ink& ink, bool left, bool right, int pieceAdvance) {
        if (!ink.any) return;
        if (left) extent.lead = std::max<int>(extent.lead, -ink.box.left);
        if (right) extent.trail = std::max<int>(extent.trail, ink.box.right - pieceAdvance);
        extent.above = std::max<int>(extent.above, -ink.box.top);
        below = std::max<int>(below, ink.box.bottom - height);
    };
    if (text.size() <= kEndUnits) {
        take(InkOf(dc, text, advance, height, rightToLeft), true, true, advance);
    } else {
        // The piece drawn at the left-hand end starts where the text does;
        // the one at the right-hand end ends where it does. In the
        // right-to-left order the text's end is drawn at the left.
        const std::wstring_view left = rightToLeft ? Tail(text) : Head(text);
        const std::wstring_view right = rightToLeft ? Head(text) : Tail(text);
        take(InkOf(dc, left, Advance(dc, left), height, rightToLeft), true, false, 0);
        const int rightAdvance = Advance(dc, right);
        take(InkOf(dc, right, rightAdvance, height, rightToLeft), false, true, rightAdvance);
    }
    extent.size = {extent.lead + advance + extent.trail, extent.above + height + below};
    return extent;
}

MeasuringFont::MeasuringFont(HWND window, HFONT font)
    : window_(window), dc_(MeasuringDc()), windows_(dc_ == nullptr) {
    if (windows_) dc_ = GetDC(window);
    old_ = SelectObject(dc_, font);
}

MeasuringFont::~MeasuringFont() {
    SelectObject(dc_, old_);
    if (windows_) ReleaseDC(window_, dc_);
}

int FontHeight(HFONT font) {
    for (const auto& [known, height] : heights) if (known == font) return height;
    const MeasuringFont measuring(nullptr, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring.Dc(), &metrics);
    heights.emplace_back(font, metrics.tmHeight);
    return metrics.tmHeight;
}

void ForgetFontHeights() { heights.clear(); }

LineExtent TextExtent(HWND window, std::string_view text, bool rightToLeft) {
    const MeasuringFont measuring(window, DefaultFont(window));
    return TextExtentIn(measuring.Dc(), Widen(text), rightToLeft);
}

SIZE PushButtonExtent(HWND button, std::string_view caption) {
    const UINT dpi = WindowDpi(button);
    const SIZE text = TextExtent(button, caption).size;
    const RECT inset = FocusInset(button, dpi);
    const SIZE line = FocusBorder();
    const int gap = Scaled(kFocusGap, dpi);
    return {inset.left + inset.right + 2 * (line.cx + gap) + text.cx,
            inset.top + inset.bottom + 2 * (line.cy + gap) + text.cy};
}

}  // namespace toolkit::win32
