// A label in the page: an element sized to its caption, which fills its box
// and draws its caption as one line, as the label's settings say. Its
// colours are those of the page's scheme, with the text on a box of the
// label's own kept readable by the layer's contrast rule; it is drawn again
// when the scheme changes.
#include "toolkit/label.h"
#include "toolkit/results_announcement.h"

#include <optional>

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

    void Invalidate() override {
        const js::SchemeColors scheme = js::CurrentSchemeColors();
        const std::optional<Rgb> box = BoxColor(scheme);
        const Rgb text = box ? ReadableTextColor(*box, scheme.windowText) : scheme.windowText;
        js::SetLabelLook(Handle(), box ? &*box : nullptr, text, label_.ReadsRightToLeft(), label_.MirrorsAlignment());
    }

    // An output's name carries what it shows; the window announces the
    // results after a click (results_announcer.cpp).
    void CaptionChanged(const std::string&) override {
        const std::string& caption = label_.Caption();
        js::SetLabelCaption(Handle(), caption, SpokenCaption(caption).size());
        if (label_.AnnouncesCaption()) {
            js::SetAccessibleName(Handle(), OutputSpokenName(label_.AccessibleName(), SpokenCaption(caption)));
        }
    }

    void Deliver(js::EventKind kind) override {
        if (kind == js::EventKind::SchemeChanged) Invalidate();
    }

private:
    std::optional<Rgb> BoxColor(const js::SchemeColors& scheme) const {
        const std::optional<TLabel::Box> box = label_.BoxToFill();
        if (!box) return std::nullopt;
        switch (box->kind) {
            case TLabel::ColorKind::None: return std::nullopt;
            case TLabel::ColorKind::Fixed: return box->fixed;
            case TLabel::ColorKind::HighlightText: return scheme.highlightText;
            case TLabel::ColorKind::Window: return scheme.face;
        }
        return std::nullopt;
    }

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
