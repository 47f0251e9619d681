// A read-only view of a text of any length on Win32, wrapped to its width
// by the layer's rule (text_rows.h: after the last blank that fits, or
// inside a word wider than the row; carriage returns and line feeds end
// paragraphs). Rows are found from the cached advances of single
// characters, which costs a few milliseconds for a megabyte, and only the
// rows on the screen are drawn. (Wine's wrapping EDIT lays out a paragraph in time that grows
// with the square of its length.) The text can be selected with the mouse,
// Ctrl+A or the context menu and copied with Ctrl+C, Ctrl+Insert or the
// context menu; it is the window's text (WM_GETTEXT), so that a screen
// reader and other programs read it whole.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/text_rows.h"
#include "toolkit/win32/api.h"

namespace toolkit::win32 {

inline constexpr wchar_t kTextViewClass[] = L"HalfAdder.TextView";

// A text with the advances of its characters in a font, measured once
// each, and its rows at a width (wrapped by the layer's rule, text_rows.h).
class WrappedText {
public:
    using Row = TextRow;

    WrappedText(std::wstring text, HFONT font);

    // Breaks the text into rows of at most `width` pixels (at least one
    // character each); gives the number of rows. Rows wrapped elsewhere to
    // that width (SetRows) are kept.
    std::size_t WrapTo(int width);
    void SetRows(std::vector<Row> rows, int width);

    const std::wstring& Text() const { return text_; }
    // The text as the layer's rules take it (UTF-16, as the wide string is on Windows).
    std::u16string_view Utf16() const { return {reinterpret_cast<const char16_t*>(text_.data()), text_.size()}; }
    const std::vector<Row>& Rows() const { return rows_; }
    int RowHeight() const { return rowHeight_; }
    HFONT Font() const { return font_; }

    // The advance of the character (or surrogate pair) at `at`, in pixels;
    // a tab counts as eight blanks.
    int Advance(std::size_t at);
    // The same as the layer's rules ask for it.
    CharacterAdvance Advances() {
        return [this](std::size_t at, std::size_t) { return static_cast<double>(Advance(at)); };
    }
    // How many code units the character at `at` takes: 2 for a surrogate pair.
    std::size_t Units(std::size_t at) const;

private:
    std::wstring text_;
    HFONT font_;
    int rowHeight_ = 13;
    int blankAdvance_ = 3;
    std::vector<int> bmp_;  // advances of the characters of the basic plane; -1 before measured
    std::vector<std::pair<std::wstring, int>> pairs_;  // advances of the surrogate pairs seen
    std::vector<Row> rows_;
    int wrapWidth_ = -1;
};

// Registers the view's window class (once, with the widget set).
void RegisterTextViewClass();

// A view on `parent` with the wrapped text (already wrapped to the width of
// the view's rows, the text is not wrapped again); `framed`: a sunken field with a
// vertical scroll bar on the window's colours, else a plain area on the
// dialog's colours, like a label.
HWND CreateTextView(HWND parent, int id, WrappedText&& text, bool framed, const RECT& place);

// The blank space between the view's edge and its rows, in pixels.
inline constexpr int kTextViewPadding = 2;

// The framed view's frame on each side, and its scroll bar's width, at that DPI.
int TextViewFrame(UINT dpi);
int TextViewScrollBar(UINT dpi);

}  // namespace toolkit::win32
