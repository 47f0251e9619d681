// A label on Win32: an owner-drawn STATIC child of the form window, whose
// window text is the caption a screen reader hears; it draws its box, then
// the caption as one line in the window-text colour.
#include <optional>

#include "toolkit/label.h"
#include "toolkit/form.h"
#include "toolkit/results_announcement.h"
#include "toolkit/win32/common.h"
#include "toolkit/win32/dpi.h"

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

// A label is a STATIC control of its own on the form, owner-drawn: the
// system's accessible object for a STATIC is static text named by its
// window text (the spoken caption), which a screen reader reads like any
// other label of a Windows dialog; it takes neither the focus nor a place in
// the tab order, and lets the mouse through to the form (no SS_NOTIFY).
class LabelControl : public NativeChild<native::Label> {
public:
    LabelControl(TLabel& label, HWND parent)
        : NativeChild(L"STATIC", SS_OWNERDRAW | SS_NOPREFIX, 0, parent), label_(label) {
        AnnotateAsStaticText(Handle());
    }

    // In layer pixels: the size in the font at the label's DPI, scaled back
    // to 96 DPI and rounded up.
    TSize MeasureText(const std::string& text) const override {
        const SIZE size = Measured(text);
        const UINT dpi = WindowDpi(Handle());
        return {Unscaled(size.cx, dpi), Unscaled(size.cy, dpi)};
    }

    // The font at a new DPI (or a new message font): the label measures its
    // caption again.
    void Rescale() override {
        ChildControl::Rescale();
        label_.AdjustSize();
    }

    void Invalidate() override { InvalidateRect(Handle(), nullptr, FALSE); }

    // The window text follows the spoken caption; a reader is told when an
    // output's changes, in the order the captions are set.
    void CaptionChanged(const std::string&) override {
        Invalidate();
        std::wstring spoken = Widen(SpokenCaption(label_.Caption()));
        if (spoken == spoken_) return;
        spoken_ = std::move(spoken);
        SetWindowTextW(Handle(), spoken_.c_str());
        Annotate(Handle(), Annotation::Name, SpokenName());
        if (label_.AnnouncesCaption()) NotifyNameChanged(Handle());  // only an output is announced
    }

    // A stored name replaces the caption as the label's name; an output's
    // adds its caption (results_announcement.h).
    void SetAccessibleName(const std::string& name) override {
        name_ = name;
        Annotate(Handle(), Annotation::Name, SpokenName());
    }

    std::string SpokenName() const {
        const std::string caption = Narrow(spoken_);
        if (label_.AnnouncesCaption()) return OutputSpokenName(name_, caption);
        return name_.empty() ? caption : name_;
    }

    // What the form window drew for a label before labels were windows:
    // the form's background where the label has no box, the box, then the
    // caption as one line in the window-text colour.
    void Draw(const DRAWITEMSTRUCT& item) override {
        HDC dc = item.hDC;
        RECT place{};
        GetClientRect(Handle(), &place);
        const std::optional<COLORREF> box = BoxColor(label_);
        if (box) {
            HBRUSH brush = CreateSolidBrush(*box);
            FillRect(dc, &place, brush);
            DeleteObject(brush);
        } else {
            FillRect(dc, &place, GetSysColorBrush(COLOR_BTNFACE));  // the form's colour (its window class)
        }
        const HGDIOBJ old = SelectObject(dc, DefaultFont(Handle()));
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
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &place, format);
        SelectObject(dc, old);
    }

protected:
    // An auto-sized label is exactly as big as its caption in the font at
    // its DPI, not its layer size scaled, which could cut the caption's end.
    SIZE SizeAt(UINT dpi) const override {
        if (!label_.AutoSize()) return ChildControl::SizeAt(dpi);
        return Measured(label_.Caption());
    }

private:
    // The text as one line in the label's font, in pixels: the advance of
    // the whole text, trailing blanks included, and the font's height.
    SIZE Measured(const std::string& text) const {
        const std::wstring wide = Widen(text);
        HDC dc = GetDC(Handle());
        const HGDIOBJ old = SelectObject(dc, DefaultFont(Handle()));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(Handle(), dc);
        return {size.cx, metrics.tmHeight};
    }

    TLabel& label_;
    std::wstring spoken_;  // the window text
    std::string name_;     // the stored name, or nothing
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Label> CreateLabel(TLabel& label, Window& parent) {
    return std::make_unique<win32::LabelControl>(label, win32::Handle(&parent));
}

}  // namespace native
}  // namespace toolkit
