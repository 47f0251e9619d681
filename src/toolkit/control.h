// What every control of a window description has: a place, a size, a place
// in the tab order, and the settings and events of its class by name.
#pragma once

#include <QWidget>

#include <optional>
#include <string_view>

#include "toolkit/types.h"

namespace toolkit {

class TControl {
public:
    virtual ~TControl() = default;

    virtual QWidget& Widget() = 0;

    // Applies one stored setting; false when the class has no such property.
    virtual bool SetProperty(std::string_view name, const PropertyValue& value);

    // Binds one event; false when the class has no such event.
    virtual bool SetEvent(std::string_view name, TNotifyEvent handler);

    // Called once all of its settings are applied, before the window is shown.
    virtual void Loaded() {}

    // The stored tab order, for controls that take the keyboard focus.
    std::optional<int> TabOrder() const { return tabOrder_; }

protected:
    // Whether the class is in the tab order at all.
    virtual bool TakesFocus() const { return false; }

private:
    std::optional<int> tabOrder_;
};

}  // namespace toolkit
