// A push button with an OnClick event.
#pragma once

#include <QPushButton>

#include "toolkit/control.h"

namespace toolkit {

class TButton : public QPushButton, public TControl {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    QWidget& Widget() override { return *this; }
    bool SetProperty(std::string_view name, const PropertyValue& value) override;
    bool SetEvent(std::string_view name, TNotifyEvent handler) override;

protected:
    bool TakesFocus() const override { return true; }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    TNotifyEvent onClick_;
};

}  // namespace toolkit
