// A label in the page: an element sized to its caption, which fills its box
// and draws its caption as one line, in the look the layer gives from the
// page's scheme colours; the layer gives it again when the scheme changes.
// An output is named by what it is and what it shows.
#include "toolkit/results_announcement.h"

#include "toolkit/web/element.h"

namespace toolkit {

namespace web {

namespace {

class LabelElement : public ControlElement<native::Label>, public EventTarget {
public:
    LabelElement(const std::string& name, const native::Window& parent, native::LabelEvents& events)
        : ControlElement(js::CreateLabel(WindowHandle(parent), name), parent), events_(events) {
        Register(Handle(), *this);
    }
    ~LabelElement() override { Unregister(Handle()); }

    TSize MeasureText(const std::string& text) const override { return js::MeasureLabelText(Handle(), text); }

    native::SchemeColors Scheme() const override { return js::CurrentSchemeColors(); }

    void SetLook(const native::LabelLook& look) override {
        js::SetLabelLook(Handle(), look.box ? &*look.box : nullptr, look.text, look.rightToLeft, look.alignedRight);
    }

    // The page's pixels are the layout's: the measured box is exact.
    void SetAutoSize(bool) override {}

    // An output's name, which carries what it shows, comes with it
    // (SetAccessibleName); the window announces the results after a click
    // together (results_announcer.cpp).
    void SetCaption(const std::string& caption) override {
        js::SetLabelCaption(Handle(), caption, SpokenCaption(caption).size());
    }

    // An output is no live region of its own: its name already says what
    // it shows, and the window speaks the results of a click together,
    // once (results_announcer.cpp).
    void Announce(const std::string&, const std::string&) override {}

    // An output, named by what it is and what it shows (the name given
    // next) rather than by the control that labels it, so that the carry
    // and the sum, both on an "И" gate, are told apart.
    void SetLabelledBy(native::Control&) override { js::MakeLabelAnOutput(Handle()); }

    void Deliver(js::EventKind kind) override {
        if (kind == js::EventKind::SchemeChanged) events_.SchemeChanged();
    }

private:
    native::LabelEvents& events_;
};

}  // namespace

}  // namespace web

namespace native {

std::unique_ptr<Label> CreateLabel(const std::string& name, Window& parent, LabelEvents& events) {
    return std::make_unique<web::LabelElement>(name, parent, events);
}

}  // namespace native
}  // namespace toolkit
