// The Qt widgets behind the layer's window and controls, for the back end's
// own files and for tests that drive the real widgets.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/line_editor.h"

namespace toolkit {

class TControl;
class TForm;

namespace qt {

// The form's window, a top-level widget.
QWidget* Widget(const TForm& form);
// The control's widget.
QWidget* Widget(const TControl& control);
LineEditor* LineEdit(const TControl& edit);
QPushButton* PushButton(const TControl& button);
// The widget of a native window, or nothing.
QWidget* Widget(native::Window* window);

}  // namespace qt
}  // namespace toolkit
