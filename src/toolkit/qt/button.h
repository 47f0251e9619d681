// A push button on Qt, drawn as the default button while it has the focus
// and clicked by Enter or Space on the key's release (button_keys.h).
#pragma once

#include <QPushButton>

#include "toolkit/button_keys.h"
#include "toolkit/native.h"
#include "toolkit/qt/control_widget.h"

namespace toolkit::qt {

class ButtonWidget : public ControlWidget<QPushButton, native::Button> {
public:
    ButtonWidget(const std::string& name, QWidget* parent, native::ButtonEvents& events);

    void SetCaption(const std::string& caption) override { setText(QString::fromStdString(caption)); }
    TSize MeasureCaption(const std::string& caption) const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void CarryOut(ButtonKeyAction action);

    ButtonKeys keys_;
};

}  // namespace toolkit::qt
