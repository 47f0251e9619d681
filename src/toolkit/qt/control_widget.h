// What every control's widget does the same way on Qt: it stands at its
// place on the window and tells a screen reader its stored name.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

#include "toolkit/native.h"

namespace toolkit::qt {

template <typename QtWidget, typename NativeControl>
class ControlWidget : public QtWidget, public NativeControl {
public:
    explicit ControlWidget(QWidget* parent) : QtWidget(parent) {}

    void SetBounds(const TRect& bounds) override {
        this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetAccessibleName(const std::string& name) override { this->setAccessibleName(QString::fromStdString(name)); }
    void SetAccessibleDescription(const std::string& description) override {
        this->setAccessibleDescription(QString::fromStdString(description));
    }
};

}  // namespace toolkit::qt
