#include "toolkit/control.h"

namespace toolkit {

bool TControl::SetProperty(std::string_view name, const PropertyValue& value) {
    QWidget& widget = Widget();
    if (name == "Left") {
        widget.move(AsCoordinate(value), widget.y());
    } else if (name == "Top") {
        widget.move(widget.x(), AsCoordinate(value));
    } else if (name == "Width") {
        widget.resize(AsCoordinate(value), widget.height());
    } else if (name == "Height") {
        widget.resize(widget.width(), AsCoordinate(value));
    } else if (name == "TabOrder" && TakesFocus()) {
        const std::int64_t order = AsInteger(value);
        if (order < 0 || order > 10'000) throw DescriptionError("a tab order out of range");
        tabOrder_ = static_cast<int>(order);
    } else if (name == "AccessibleName") {
        // What a screen reader calls the control, and what it adds about it.
        widget.setAccessibleName(QString::fromStdString(AsText(value)));
    } else if (name == "AccessibleDescription") {
        widget.setAccessibleDescription(QString::fromStdString(AsText(value)));
    } else {
        return false;
    }
    return true;
}

bool TControl::SetEvent(std::string_view, TNotifyEvent) { return false; }

}  // namespace toolkit
