// An edit on Qt: a line editor of the layer's own (it lays out only the
// part of its text that it shows, so that a long line stays cheap to show
// and to keep) that selects its whole text when the focus comes as its
// TEdit's rule says.
#pragma once

#include "toolkit/qt/line_editor.h"

#include "toolkit/native.h"
#include "toolkit/qt/control_widget.h"

namespace toolkit::qt {

class EditWidget : public ControlWidget<LineEditor, native::Edit> {
public:
    EditWidget(const std::string& name, QWidget* parent);

    std::string Text() const override { return text().toStdString(); }
    void SetText(const std::string& text) override { setText(QString::fromStdString(text)); }
    int PreferredHeight() const override { return sizeHint().height(); }
    void SetFocusSelection(const native::FocusSelection& rule) override { focusSelection_ = rule; }
    void SetAutoSize(bool) override {}  // PreferredHeight is already the height at the screen's DPI

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    native::FocusSelection focusSelection_;
};

}  // namespace toolkit::qt
