// What every control of a window description has: a name, a place and a
// size on its window, a place in the tab order, and the settings and events
// of its class by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/layout_scale.h"
#include "toolkit/native.h"
#include "toolkit/types.h"

namespace toolkit {

class TForm;

class TControl : public TObject {
public:
    TControl(TForm& owner, std::string name);

    const std::string& Name() const { return name_; }
    TForm& Owner() const { return owner_; }
    // The box the control has on its window now.
    const TRect& BoundsRect() const { return bounds_; }
    void SetBounds(const TRect& bounds);
    // The place and size the description gives it, which the window's
    // layout scales (TForm::LayOut).
    const TRect& StoredBounds() const { return stored_; }

    // What the control's content needed when it was last measured, and
    // measuring it again (from the back end, in the font it draws with).
    const ContentNeed& Need() const { return need_; }
    void MeasureAgain() { need_ = MeasureContent(); }

    // Applies one stored setting; false when the class has no such property.
    virtual bool SetProperty(std::string_view name, const PropertyValue& value);

    // Binds one event; false when the class has no such event.
    virtual bool SetEvent(std::string_view name, TNotifyEvent handler);

    // Called once all of the window's controls are created and set, before
    // the window is shown.
    virtual void Loaded() {}

    // The stored tab order, for controls that take the keyboard focus.
    std::optional<int> TabOrder() const { return tabOrder_; }

    // What a screen reader calls the control (empty: the platform's own
    // name, such as a label's caption), and what it adds about it.
    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    // The name the back end is given for a screen reader
    // (native::Control::SetAccessibleName; empty: the platform's own): the
    // stored one, unless the class makes it from more (TLabel).
    virtual std::string GivenAccessibleName() const { return accessibleName_; }

    // The back end's control.
    virtual native::Control& Native() const = 0;

protected:
    // Whether the class is in the tab order at all.
    virtual bool TakesFocus() const { return false; }
    // What the content needs now: nothing, unless the class has content
    // that the back end measures.
    virtual ContentNeed MeasureContent() const { return {}; }

private:
    TForm& owner_;
    std::string name_;
    TRect bounds_;
    TRect stored_;
    ContentNeed need_;
    std::optional<int> tabOrder_;
    std::string accessibleName_;
    std::string accessibleDescription_;
};

}  // namespace toolkit
