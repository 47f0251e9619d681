// Text measured as the Win32 back end draws it: a text as one line in a
// window's default font (the message font at its DPI), in that DPI's
// pixels, as DrawTextW draws it (the box that holds its advance, the font's
// line and all its ink), a font's height, a push button's need, and the
// device context all of it is measured on.
#pragma once

#include <string_view>

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

struct LineExtent {
    // The advance of the whole text (trailing blanks included) and the
    // font's height, with the ink that stands out beyond them on any side.
    SIZE size;
    // How far the ink reaches left of where the pen starts and above the
    // line's top (a drawing at the box's top left corner then starts `lead`
    // pixels right and `above` pixels down), and right of where the advance
    // ends. The glyphs' metrics do not tell: a hinted glyph at some sizes is
    // drawn a column wider than its A, B and C widths say, so the ends of
    // the text are drawn and their ink looked at.
    int lead = 0;
    int above = 0;
    int trail = 0;
};

// The screen's memory device context that text is measured on, made once,
// with a font selected for as long as this lives: a window's own device
// context gives the same metrics, and under Wine each one asked for is a
// round trip to the window server. The window's own (the screen's for no
// window) if no memory device context could be made.
class MeasuringFont {
public:
    MeasuringFont(HWND window, HFONT font);
    ~MeasuringFont();
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    bool windows_;  // the window's own, released at the end
    HGDIOBJ old_;
};

// The font's height in pixels (tmHeight), asked of the system once for each font.
int FontHeight(HFONT font);

// Forgets the heights (when the widget set stops: its fonts go).
void ForgetFontHeights();

// `rightToLeft`: drawn in the right-to-left reading order (DT_RTLREADING),
// which puts the first character at the right-hand end.
LineExtent TextExtent(HWND window, std::string_view text, bool rightToLeft = false);

// The same in a device context that has the font selected.
LineExtent TextExtentIn(HDC dc, std::wstring_view text, bool rightToLeft = false);

// The size a push button (the BUTTON control, drawn as the default button
// while it has the focus) needs at its DPI to show the caption as one line
// in its font: the caption's advance and ink, a gap on each side, the focus
// rectangle around that, and the frame around the rectangle as the control
// draws it (the theme's content margins, or the classic frame).
SIZE PushButtonExtent(HWND button, std::string_view caption);

}  // namespace toolkit::win32
