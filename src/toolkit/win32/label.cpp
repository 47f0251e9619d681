// A label on Win32: an owner-drawn STATIC child of the form window, whose
// window text is the caption a screen reader hears; it draws its box, then
// the caption as one line, in the look the layer gives it.
#include <optional>
#include <string>

#include "toolkit/results_announcement.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/window.h"

namespace toolkit {

namespace win32 {

namespace {

COLORREF ToColorRef(const Rgb& color) { return RGB(color.red, color.green, color.blue); }

Rgb ToRgb(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

// A label is a STATIC control of its own on the form, owner-drawn: the
// system's accessible object for a STATIC is static text named by its
// window text (the spoken caption), which a screen reader reads like any
// other label of a Windows dialog; it takes neither the focus nor a place in
// the tab order, and lets the mouse through to the form (no SS_NOTIFY).
class LabelControl : public NativeChild<native::Label> {
public:
    LabelControl(HWND parent, native::LabelEvents& events)
        : NativeChild(L"STATIC", SS_OWNERDRAW | SS_NOPREFIX, 0, parent), events_(events) {
        AnnotateAsStaticText(Handle());
    }

    // In layer pixels: the size of the text's advance and ink in the font
    // at the label's DPI, scaled back to 96 DPI and rounded up, so that the
    // layout's box, scaled to the DPI, holds what is drawn.
    TSize MeasureText(const std::string& text) const override {
        const SIZE size = Measured(text).size;
        const UINT dpi = WindowDpi(Handle());
        return {Unscaled(size.cx, dpi), Unscaled(size.cy, dpi)};
    }

    // The system's colours; the form's background is the button face (its
    // window class).
    native::SchemeColors Scheme() const override {
        return {ToRgb(GetSysColor(COLOR_BTNFACE)), ToRgb(GetSysColor(COLOR_WINDOWTEXT)),
                ToRgb(GetSysColor(COLOR_HIGHLIGHTTEXT))};
    }

    void SetLook(const native::LabelLook& look) override {
        look_ = look;
        Repaint();
    }

    void SetAutoSize(bool fitsCaption) override { autoSize_ = fitsCaption; }

    // The window text follows the spoken caption, and so does the name
    // unless one was given.
    void SetCaption(const std::string& caption) override {
        caption_ = caption;
        // The layout has placed the label for its new caption; where its box
        // stayed the same in layer pixels, the caption may still need another
        // pixel at this DPI.
        if (autoSize_) SetPlace(Bounds());
        Repaint();
        std::wstring spoken = Widen(SpokenCaption(caption_));
        if (spoken == spoken_) return;
        spoken_ = std::move(spoken);
        SetWindowTextW(Handle(), spoken_.c_str());
        if (name_.empty()) GiveName();  // a name given is given again by the layer when it changes
    }

    // A reader hears an output's new value as the new name of its object
    // (an output's name carries its value; the layer decides when).
    void Announce(const std::string&, const std::string&) override { NotifyNameChanged(Handle()); }

    // The STATIC windows have no relation for a reader to follow: an output
    // is named by what it is and what it shows (the name the layer gives
    // next), and described (its stored description) as its gate's output.
    void SetLabelledBy(native::Control&) override {}

    // The name given replaces the spoken caption as the label's name (an
    // output's carries its value).
    void SetAccessibleName(const std::string& name) override {
        name_ = name;
        GiveName();
    }

    // What the form window drew for a label before labels were windows:
    // the form's background where the label has no box, the box, then the
    // caption as one line in the window-text colour.
    void Draw(const DRAWITEMSTRUCT& item) override {
        HDC dc = item.hDC;
        RECT place{};
        GetClientRect(Handle(), &place);
        const native::LabelLook& look = look_;
        if (look.box) {
            HBRUSH brush = CreateSolidBrush(ToColorRef(*look.box));
            FillRect(dc, &place, brush);
            DeleteObject(brush);
        } else {
            FillRect(dc, &place, GetSysColorBrush(COLOR_BTNFACE));  // the form's colour (its window class)
        }
        const HGDIOBJ old = SelectObject(dc, DefaultFont(Handle()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(look.text));
        // Right to left changes the reading order (the trailing blanks go
        // to the left of the letters); only bdRightToLeft also mirrors the
        // alignment. DrawTextW's reading order works on every Windows and
        // under Wine, where a STATIC control's WS_EX_RTLREADING does not.
        UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_TOP;
        format |= look.alignedRight ? UINT{DT_RIGHT} : UINT{DT_LEFT};
        if (look.rightToLeft) format |= UINT{DT_RTLREADING};
        const std::wstring caption = Widen(caption_);
        // The ink that stands out beyond the advance stays inside the box.
        const LineExtent extent = Measured(caption_);
        if (look.alignedRight) {
            place.right -= extent.trail;
        } else {
            place.left += extent.lead;
        }
        place.top += extent.above;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &place, format);
        SelectObject(dc, old);
    }

protected:
    // An auto-sized label's box is its caption's as measured at its DPI
    // (MeasureText before it was scaled back): in the layout's box scaled
    // to the DPI, which it fills but for the rounding of the scaled-back
    // pixels. Any other label has its box scaled.
    SIZE SizeAt(UINT dpi) const override {
        if (!autoSize_) return ChildControl::SizeAt(dpi);
        return Measured(caption_).size;
    }

    // The system's colours changed (the form window passes the message on):
    // the layer works out the look in them and gives it.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SYSCOLORCHANGE) events_.SchemeChanged();
        return NativeChild::Message(message, wParam, lParam);
    }

private:
    // A label not on the screen has nothing to repaint: it is painted whole
    // when it shows. (The description sets its look one property at a time,
    // and each request is a round trip to the window server under Wine.)
    void Repaint() {
        if (IsWindowVisible(Handle())) InvalidateRect(Handle(), nullptr, FALSE);
    }

    // The name a reader hears: the one given, else the spoken caption.
    void GiveName() { Annotate(Handle(), Annotation::Name, name_.empty() ? std::string(SpokenCaption(caption_)) : name_); }

    // The text in the label's font and reading order, measured once for each
    // text and font: the layout, the size at the DPI and every paint ask for
    // the caption's, and finding its ink draws its ends.
    LineExtent Measured(const std::string& text) const {
        const HFONT font = DefaultFont(Handle());
        const bool rightToLeft = look_.rightToLeft;
        if (!measured_ || measured_->text != text || measured_->font != font || measured_->rightToLeft != rightToLeft) {
            measured_ = Measurement{text, font, rightToLeft, TextExtent(Handle(), text, rightToLeft)};
        }
        return measured_->extent;
    }

    struct Measurement {
        std::string text;
        HFONT font;
        bool rightToLeft;
        LineExtent extent;
    };
    mutable std::optional<Measurement> measured_;

    native::LabelEvents& events_;
    native::LabelLook look_;
    std::string caption_;
    std::string name_;     // the name given, or none
    bool autoSize_ = true;
    std::wstring spoken_;  // the window text
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Label> CreateLabel(const std::string&, Window& parent, LabelEvents& events) {
    return std::make_unique<win32::LabelControl>(win32::Handle(&parent), events);
}

}  // namespace native
}  // namespace toolkit
