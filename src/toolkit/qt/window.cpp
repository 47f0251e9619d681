/*
 * Carries the layer's calls to the Qt widget and the user's wish to close back to the form. The
 * lookups at the end go from a form or control to its native object and cast that across to the
 * widget class.
 */
#include "toolkit/qt/window.h"

#include <QCloseEvent>

#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/window_title.h"

namespace toolkit {

namespace native {

std::unique_ptr<Window> CreateWindow(TForm& form) { return std::make_unique<qt::FormWindow>(form); }

}  // namespace native

namespace qt {

FormWindow::FormWindow(TForm& form) : form_(form) { InstallAccessibility(); }

void FormWindow::SetCaption(const std::string& caption) { SetWindowTitleExactly(*this, QString::fromStdString(caption)); }

// Qt's geometry of a top-level widget is that of its client area.
void FormWindow::SetClientBounds(const TRect& bounds) { setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height); }

void FormWindow::SetTabOrder(const std::vector<native::Control*>& controls) {
    // Each call puts the second widget after the first, so the pairs go from front to back: A, B,
    // C gives A-B, then B-C. Fewer than two controls change nothing.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(dynamic_cast<QWidget*>(controls[i - 1]), dynamic_cast<QWidget*>(controls[i]));
    }
}

// The layer decides what closing means; the widget itself stays.
void FormWindow::closeEvent(QCloseEvent* event) {
    // Qt would hide the window if the event stayed accepted.
    event->ignore();
    form_.CloseRequested();
}

QWidget* Widget(const TForm& form) { return dynamic_cast<QWidget*>(&form.NativeWindow()); }
QWidget* Widget(const TControl& control) { return dynamic_cast<QWidget*>(&control.Native()); }
// Null when the control's native object is of another class.
LineEditor* LineEdit(const TControl& edit) { return dynamic_cast<LineEditor*>(&edit.Native()); }
QPushButton* PushButton(const TControl& button) { return dynamic_cast<QPushButton*>(&button.Native()); }
QWidget* Widget(native::Window* window) { return dynamic_cast<QWidget*>(window); }

}  // namespace qt
}  // namespace toolkit
