#include "toolkit/qt/edit.h"

#include <QFocusEvent>

#include "toolkit/edit.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace native {

std::unique_ptr<Edit> CreateEdit(TEdit& edit, Window& parent) {
    return std::make_unique<qt::EditWidget>(edit, qt::Widget(&parent));
}

}  // namespace native

namespace qt {

EditWidget::EditWidget(TEdit& edit, QWidget* parent) : ControlWidget(parent), edit_(edit) {
    setObjectName(QString::fromStdString(edit.Name()));
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    LineEditor::focusInEvent(event);
    // The whole text is selected when the focus comes other than by the mouse
    // (Tab, Shift+Tab, the window's first focus or its return, a box closing),
    // but not when it comes back from the edit's own context menu.
    if (edit_.AutoSelect() && event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

}  // namespace qt
}  // namespace toolkit
