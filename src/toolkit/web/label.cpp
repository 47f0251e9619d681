// A label in the page: an element sized to its caption, which fills its box
// and draws its caption as one line, in the look its TLabel gives from the
// page's scheme colours; it is drawn again when the scheme changes. An
// output is a live region, which announces what it is given to announce.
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

    void CaptionChanged() override {
        const std::string& caption = label_.Caption();
        js::SetLabelCaption(Handle(), caption, SpokenCaption(caption).size());
    }

    void Announce(const std::string& heard, const std::string&) override { js::AnnounceLabel(Handle(), heard); }

    void SetLabelledBy(native::Control& by) override {
        js::MakeLabelAnOutput(Handle(), dynamic_cast<const Element&>(by).Handle());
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
