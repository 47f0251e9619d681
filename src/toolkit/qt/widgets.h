// The Qt widgets behind the layer's window and controls, for the back end's
// own files (tests reach them from the neutral objects through
// toolkit/tests/qt_widgets.h).
#pragma once

#include <QPushButton>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/line_editor.h"

namespace toolkit::qt {

// The widget of a native window, or nothing.
QWidget* Widget(native::Window* window);

}  // namespace toolkit::qt
