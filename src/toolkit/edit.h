// A single-line text input. It lays out only the part of its text that it
// shows (LineEditor), so that a long line stays cheap to show and to keep.
#pragma once

#include <string>

#include "toolkit/control.h"
#include "toolkit/line_editor.h"

namespace toolkit {

class TEdit : public LineEditor, public TControl {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);

    QWidget& Widget() override { return *this; }
    bool SetProperty(std::string_view name, const PropertyValue& value) override;
    void Loaded() override;

    // The current text, as UTF-8; only ever read by the program.
    std::string Text() const;

protected:
    bool TakesFocus() const override { return true; }
    void focusInEvent(QFocusEvent* event) override;

private:
    bool autoSelect_ = true;
    bool autoSize_ = true;
};

}  // namespace toolkit
