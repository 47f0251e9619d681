// A label in the page: an element sized to its caption, which fills its box
// and draws its caption as one line, in the look its TLabel gives from the
// page's scheme colours; it is drawn again when the scheme changes. An
// output is named by what it is and what it shows.
#include "toolkit/label.h"

#include "toolkit/web/element.h"

namespace toolkit {

namespace web {

namespace {

class LabelElement : public ControlElement<native::Label>, public EventTarget {
public:
    LabelElement(TLabel& label, const native::Window& parent)
        : ControlElement(js::CreateLabel(WindowHandle(parent), label.Name())), label_(label) {
        Register(Handle(), *this);
    }
    ~LabelElement() override { Unregister(Handle()); }

    TSize MeasureText(const std::string& text) const override { return js::MeasureLabelText(Handle(), text); }

    native::SchemeColors Scheme() const override { return js::CurrentSchemeColors(); }

    void LookChanged() override {
        const native::LabelLook look = label_.Look();
        js::SetLabelLook(Handle(), look.box ? &*look.box : nullptr, look.text, look.rightToLeft, look.alignedRight);
    }

    // An output's name carries what it shows; the window announces the
    // results after a click together (results_announcer.cpp).
    void CaptionChanged() override {
        const std::string& caption = label_.Caption();
        js::SetLabelCaption(Handle(), caption, SpokenCaption(caption).size());
        if (label_.AnnouncesCaption()) js::SetAccessibleName(Handle(), label_.SpokenName());
    }

    // An output is no live region of its own: its name already says what
    // it shows (CaptionChanged), and the window speaks the results of a
    // click together, once (results_announcer.cpp).
    void Announce(const std::string&, const std::string&) override {}

    // An output, named by what it is and what it shows rather than by the
    // control that labels it, so that the carry and the sum, both on an
    // "И" gate, are told apart.
    void SetLabelledBy(native::Control&) override {
        js::MakeLabelAnOutput(Handle());
        js::SetAccessibleName(Handle(), label_.SpokenName());
    }

    void Deliver(js::EventKind kind) override {
        if (kind == js::EventKind::SchemeChanged) LookChanged();
    }

private:
    TLabel& label_;
};

}  // namespace

}  // namespace web

namespace native {

std::unique_ptr<Label> CreateLabel(TLabel& label, Window& parent) {
    return std::make_unique<web::LabelElement>(label, parent);
}

}  // namespace native
}  // namespace toolkit
