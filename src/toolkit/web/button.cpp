// A button in the page: a <button>. The page script posts its click (the
// mouse, a touch) and its Enter and Space to the event loop, which delivers
// them here; the keys click it by the layer's rule (button_keys.h).
#include "toolkit/button_keys.h"

#include "toolkit/web/element.h"

namespace toolkit {

namespace web {

namespace {

class ButtonElement : public ControlElement<native::Button>, public EventTarget {
public:
    ButtonElement(const std::string& name, const native::Window& parent, native::ButtonEvents& events)
        : ControlElement(js::CreateButton(WindowHandle(parent), name), parent), events_(events) {
        Register(Handle(), *this);
    }
    ~ButtonElement() override { Unregister(Handle()); }

    void SetCaption(const std::string& caption) override { js::SetButtonCaption(Handle(), caption); }
    TSize MeasureCaption(const std::string& caption) const override { return js::MeasureButtonCaption(Handle(), caption); }

    void Deliver(js::EventKind kind) override {
        using Kind = js::EventKind;
        switch (kind) {
            case Kind::Click: events_.Click(); break;
            case Kind::EnterDown: CarryOut(keys_.Pressed(ButtonKey::Enter, false, false)); break;
            case Kind::EnterDownModified: CarryOut(keys_.Pressed(ButtonKey::Enter, false, true)); break;
            case Kind::EnterUp: CarryOut(keys_.Released(ButtonKey::Enter)); break;
            case Kind::SpaceDown: CarryOut(keys_.Pressed(ButtonKey::Space, false, false)); break;
            case Kind::SpaceDownModified: CarryOut(keys_.Pressed(ButtonKey::Space, false, true)); break;
            case Kind::SpaceUp: CarryOut(keys_.Released(ButtonKey::Space)); break;
            // A held key repeats its press: which key does not matter.
            case Kind::KeyRepeat: CarryOut(keys_.Pressed(ButtonKey::Enter, true, false)); break;
            case Kind::ButtonBlur: CarryOut(keys_.FocusLost()); break;
            default: break;
        }
    }

private:
    void CarryOut(ButtonKeyAction action) {
        toolkit::CarryOut(action, [this](bool pushed) { js::SetButtonPushed(Handle(), pushed); }, [this] { events_.Click(); });
    }

    native::ButtonEvents& events_;
    ButtonKeys keys_;
};

}  // namespace

}  // namespace web

namespace native {

std::unique_ptr<Button> CreateButton(const std::string& name, Window& parent, ButtonEvents& events) {
    return std::make_unique<web::ButtonElement>(name, parent, events);
}

}  // namespace native
}  // namespace toolkit
