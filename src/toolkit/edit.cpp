#include "toolkit/edit.h"

#include <QFocusEvent>

namespace toolkit {

TEdit::TEdit(QWidget* parent) : LineEditor(parent) {}

bool TEdit::SetProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Text") {
        setText(QString::fromStdString(AsText(value)));
    } else if (name == "AutoSelect") {
        autoSelect_ = AsBoolean(value);
    } else if (name == "AutoSize") {
        autoSize_ = AsBoolean(value);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

void TEdit::Loaded() {
    // An edit sizes only its height to its font.
    if (autoSize_) resize(width(), sizeHint().height());
}

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::focusInEvent(QFocusEvent* event) {
    LineEditor::focusInEvent(event);
    // The whole text is selected when the focus comes other than by the mouse.
    if (autoSelect_ && event->reason() != Qt::MouseFocusReason) selectAll();
}

}  // namespace toolkit
