/*
 * Makes the edit control and, when it gains the focus, selects its whole text or leaves the
 * selection alone, depending on how the focus came.
 */
#include "toolkit/qt/edit.h"

#include <QFocusEvent>

#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace native {

std::unique_ptr<Edit> CreateEdit(const std::string& name, Window& parent) {
    return std::make_unique<qt::EditWidget>(name, qt::Widget(&parent));
}

}  // namespace native

namespace qt {

EditWidget::EditWidget(const std::string& name, QWidget* parent) : ControlWidget(parent) {
    setObjectName(QString::fromStdString(name));
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    LineEditor::focusInEvent(event);
    // Tab, a shortcut and the window's activation all fall under otherwise.
    const bool select = event->reason() == Qt::MouseFocusReason   ? focusSelection_.byPointer
                        : event->reason() == Qt::PopupFocusReason ? focusSelection_.backFromOwnMenu
                                                                  : focusSelection_.otherwise;
    // Done after the base class's handling, so that this selection has the last word.
    if (select) selectAll();
}

}  // namespace qt
}  // namespace toolkit
