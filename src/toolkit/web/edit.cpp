// An edit in the page: an <input type="text">, whose value is only ever
// text. The page script selects the whole text when the focus comes as the
// TEdit's rule says; Enter does nothing there.
#include "toolkit/web/element.h"

namespace toolkit {

namespace web {

namespace {

class EditElement : public ControlElement<native::Edit> {
public:
    EditElement(const std::string& name, const native::Window& parent)
        : ControlElement(js::CreateEdit(WindowHandle(parent), name), parent) {}

    std::string Text() const override { return js::EditText(Handle()); }
    void SetText(const std::string& text) override { js::SetEditText(Handle(), text); }
    int PreferredHeight() const override { return js::EditPreferredHeight(Handle()); }
    void SetFocusSelection(const native::FocusSelection& rule) override {
        js::SetEditFocusSelection(Handle(), rule.byPointer, rule.otherwise);
    }
    void SetAutoSize(bool) override {}  // the page's pixels are the layout's: PreferredHeight is exact
};

}  // namespace

}  // namespace web

namespace native {

std::unique_ptr<Edit> CreateEdit(const std::string& name, Window& parent) {
    return std::make_unique<web::EditElement>(name, parent);
}

}  // namespace native
}  // namespace toolkit
