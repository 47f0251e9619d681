/*
 * Applies a control's stored settings by name, keeping the described box apart from the current
 * one, which layout may change through SetBounds.
 */
#include "toolkit/control.h"

namespace toolkit {

TControl::TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void TControl::SetBounds(const TRect& bounds) {
    bounds_ = bounds;
    Native().SetBounds(bounds);
}

bool TControl::SetProperty(std::string_view name, const PropertyValue& value) {
    // Start from the stored box, not bounds_: SetBounds leaves stored_ alone, so a box scaled by
    // layout never leaks into the description when one side is set.
    TRect bounds = stored_;
    if (name == "Left") {
        bounds.Left = AsCoordinate(value);
    } else if (name == "Top") {
        bounds.Top = AsCoordinate(value);
    } else if (name == "Width") {
        bounds.Width = AsCoordinate(value);
    } else if (name == "Height") {
        bounds.Height = AsCoordinate(value);
    } else if (name == "TabOrder" && TakesFocus()) {
        const std::int64_t order = AsInteger(value);
        // Checked while still 64 bits wide, so the cast to int cannot cut a value short.
        if (order < 0 || order > 10'000) throw DescriptionError("a tab order out of range");
        tabOrder_ = static_cast<int>(order);
        return true;
    } else if (name == "AccessibleName") {
        accessibleName_ = AsText(value);
        // Goes through the virtual call so that a class can build the name from more than the
        // stored text.
        Native().SetAccessibleName(GivenAccessibleName());
        return true;
    } else if (name == "AccessibleDescription") {
        accessibleDescription_ = AsText(value);
        Native().SetAccessibleDescription(accessibleDescription_);
        return true;
    } else {
        return false;
    }
    stored_ = bounds;
    SetBounds(bounds);
    return true;
}

bool TControl::SetEvent(std::string_view, TNotifyEvent) { return false; }

}  // namespace toolkit
