// A label on Win32: no window of its own. Its form window draws it after the
// background (so that a label without a box shows the window through it):
// the box, then the caption as one line in the window-text colour.
#include "toolkit/label.h"
#include "toolkit/form.h"
#include "toolkit/win32/window.h"

namespace toolkit {

namespace win32 {

namespace {

COLORREF ToColorRef(const Rgb& color) { return RGB(color.red, color.green, color.blue); }

Rgb ToRgb(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

// The colour of a label's box, or nothing when it has none.
std::optional<COLORREF> BoxColor(const TLabel& label) {
    const std::optional<TLabel::Box> box = label.BoxToFill();
    if (!box) return std::nullopt;
    switch (box->kind) {
        case TLabel::ColorKind::None: return std::nullopt;
        case TLabel::ColorKind::Fixed: return ToColorRef(box->fixed);
        case TLabel::ColorKind::HighlightText: return GetSysColor(COLOR_HIGHLIGHTTEXT);
        case TLabel::ColorKind::Window: return GetSysColor(COLOR_BTNFACE);  // the form's colour
    }
    return std::nullopt;
}

// The caption's colour: the system's window-text colour, which the scheme
// pairs with the window's background; on a box of the label's own, black or
// white instead when the window text falls short of the contrast text needs
// there.
COLORREF CaptionColor(std::optional<COLORREF> box) {
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    if (!box) return windowText;
    return ToColorRef(ReadableTextColor(ToRgb(*box), ToRgb(windowText)));
}

class LabelControl : public PaintedLabel, public native::Label {
public:
    LabelControl(TLabel& label, FormWindow& window) : label_(label), window_(window) { window_.AddLabel(this); }
    ~LabelControl() override { window_.RemoveLabel(this); }
    LabelControl(const LabelControl&) = delete;
    LabelControl& operator=(const LabelControl&) = delete;

    void SetBounds(const TRect& bounds) override {
        InvalidateRect(window_.Handle(), &place_, TRUE);
        place_ = {bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
        InvalidateRect(window_.Handle(), &place_, TRUE);
    }

    TSize MeasureText(const std::string& text) const override {
        const std::wstring wide = Widen(text);
        HDC dc = GetDC(window_.Handle());
        const HGDIOBJ old = SelectObject(dc, DefaultFont());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SIZE size{};
        // The advance of the whole text, trailing blanks included.
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(window_.Handle(), dc);
        return {size.cx, metrics.tmHeight};
    }

    void Invalidate() override { InvalidateRect(window_.Handle(), &place_, TRUE); }
    void CaptionChanged(const std::string&) override { Invalidate(); }
    void SetAccessibleName(const std::string&) override {}
    void SetAccessibleDescription(const std::string&) override {}

    const RECT& Place() const override { return place_; }

    void Paint(HDC dc) const override {
        const std::optional<COLORREF> box = BoxColor(label_);
        if (box) {
            HBRUSH brush = CreateSolidBrush(*box);
            FillRect(dc, &place_, brush);
            DeleteObject(brush);
        }
        const HGDIOBJ old = SelectObject(dc, DefaultFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, CaptionColor(box));
        // Right to left changes the reading order (the trailing blanks go
        // to the left of the letters); only bdRightToLeft also mirrors the
        // alignment. DrawTextW's reading order works on every Windows and
        // under Wine, where a STATIC control's WS_EX_RTLREADING does not.
        UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_TOP;
        format |= label_.MirrorsAlignment() ? UINT{DT_RIGHT} : UINT{DT_LEFT};
        if (label_.ReadsRightToLeft()) format |= UINT{DT_RTLREADING};
        const std::wstring caption = Widen(label_.Caption());
        RECT place = place_;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &place, format);
        SelectObject(dc, old);
    }

private:
    TLabel& label_;
    FormWindow& window_;
    RECT place_{};
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Label> CreateLabel(TLabel& label, Window& parent) {
    return std::make_unique<win32::LabelControl>(label, dynamic_cast<win32::FormWindow&>(parent));
}

}  // namespace native
}  // namespace toolkit
