// A button in the page: a <button>. The page script posts its click (the
// mouse, a touch, or Enter or Space released on it) to the event loop,
// which delivers it here.
#include "toolkit/button.h"

#include "toolkit/web/element.h"

namespace toolkit {

namespace web {

namespace {

class ButtonElement : public ControlElement<native::Button>, public EventTarget {
public:
    ButtonElement(TButton& button, const native::Window& parent)
        : ControlElement(js::CreateButton(WindowHandle(parent), button.Name())), button_(button) {
        Register(Handle(), *this);
    }
    ~ButtonElement() override { Unregister(Handle()); }

    void SetCaption(const std::string& caption) override { js::SetButtonCaption(Handle(), caption); }

    void Deliver(js::EventKind kind) override {
        if (kind == js::EventKind::Click) button_.Click();
    }

private:
    TButton& button_;
};

}  // namespace

}  // namespace web

namespace native {

std::unique_ptr<Button> CreateButton(TButton& button, Window& parent) {
    return std::make_unique<web::ButtonElement>(button, parent);
}

}  // namespace native
}  // namespace toolkit
