// A push button on Qt, drawn as the default button while it has the focus
// and clicked by Enter or Space on the key's release.
#pragma once

#include <QPushButton>

#include "toolkit/native.h"

namespace toolkit {

class TButton;

namespace qt {

class ButtonWidget : public QPushButton, public native::Button {
public:
    ButtonWidget(TButton& button, QWidget* parent);

    void SetBounds(const TRect& bounds) override { setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height); }
    void SetCaption(const std::string& caption) override { setText(QString::fromStdString(caption)); }
    void SetAccessibleName(const std::string& name) override { setAccessibleName(QString::fromStdString(name)); }
    void SetAccessibleDescription(const std::string& description) override {
        setAccessibleDescription(QString::fromStdString(description));
    }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace qt
}  // namespace toolkit
