/*
 * Forwards an input's settings to the native edit it owns; the two flags are also kept here, while
 * the text lives only in the native edit.
 */
#include "toolkit/edit.h"

#include "toolkit/form.h"

namespace toolkit {

// The base takes `name` by move first, so the native edit is created with Name(), not the emptied
// parameter.
TEdit::TEdit(TForm& owner, std::string name)
    : TControl(owner, std::move(name)), native_(native::CreateEdit(Name(), owner.NativeWindow())) {
    // Hands over the defaults, since SetProperty does so only for settings it is given.
    native_->SetFocusSelection(FocusSelectionRule());
    native_->SetAutoSize(autoSize_);
}

TEdit::~TEdit() = default;

bool TEdit::SetProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Text") {
        SetText(AsText(value));
    } else if (name == "AutoSelect") {
        autoSelect_ = AsBoolean(value);
        native_->SetFocusSelection(FocusSelectionRule());
    } else if (name == "AutoSize") {
        autoSize_ = AsBoolean(value);
        native_->SetAutoSize(autoSize_);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

native::FocusSelection TEdit::FocusSelectionRule() const {
    return {.byPointer = false, .backFromOwnMenu = false, .otherwise = autoSelect_};
}

ContentNeed TEdit::MeasureContent() const { return {{0, native_->PreferredHeight()}, false, autoSize_}; }

}  // namespace toolkit
