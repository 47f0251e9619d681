/*
 * Ties a native push button to the toolkit: the caption is kept here and passed on, and a native
 * click runs the stored handler.
 */
#include "toolkit/button.h"

#include "toolkit/event_dispatch.h"
#include "toolkit/form.h"
#include "toolkit/results_announcement.h"

namespace toolkit {

// Name() is used because the base initializer has already moved from `name`.
TButton::TButton(TForm& owner, std::string name)
    : TControl(owner, std::move(name)), native_(native::CreateButton(Name(), owner.NativeWindow(), *this)) {}

TButton::~TButton() = default;

bool TButton::SetProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        caption_ = AsText(value);
        native_->SetCaption(caption_);
        return true;
    }
    return TControl::SetProperty(name, value);
}

ContentNeed TButton::MeasureContent() const { return {native_->MeasureCaption(caption_), false, false}; }

// Unlike SetProperty, refuses an unknown name without asking the base class.
bool TButton::SetEvent(std::string_view name, TNotifyEvent handler) {
    if (name != "OnClick") return false;
    onClick_ = std::move(handler);
    return true;
}

void TButton::Click() {
    ClickAnnouncement announcement;  // the outputs the handler sets are spoken after it
    // Must run while the announcement is open, before Finish.
    DispatchEvent(onClick_, this);
    announcement.Finish();
}

}  // namespace toolkit
