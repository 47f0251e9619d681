// For tests that drive the real widgets: the Qt widget behind a form or a
// control, found from the neutral object's native one. (The back end itself
// is never given the neutral objects.)
#pragma once

#include <QPushButton>
#include <QWidget>

#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/qt/line_editor.h"
#include "toolkit/qt/widgets.h"

namespace toolkit::qt {

// The form's window, a top-level widget.
inline QWidget* Widget(const TForm& form) { return Widget(&form.NativeWindow()); }
// The control's widget.
inline QWidget* Widget(const TControl& control) { return dynamic_cast<QWidget*>(&control.Native()); }
inline LineEditor* LineEdit(const TControl& edit) { return dynamic_cast<LineEditor*>(&edit.Native()); }
inline QPushButton* PushButton(const TControl& button) { return dynamic_cast<QPushButton*>(&button.Native()); }

}  // namespace toolkit::qt
