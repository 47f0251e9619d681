#include "toolkit/qt/button.h"

#include <QKeyEvent>

#include "toolkit/button.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace native {

std::unique_ptr<Button> CreateButton(TButton& button, Window& parent) {
    return std::make_unique<qt::ButtonWidget>(button, qt::Widget(&parent));
}

}  // namespace native

namespace qt {

namespace {

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

bool HasModifiers(const QKeyEvent* event) { return (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier; }

}  // namespace

ButtonWidget::ButtonWidget(TButton& button, QWidget* parent) : ControlWidget(parent) {
    setObjectName(QString::fromStdString(button.Name()));
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [&button] { button.Click(); });
}

// While it has the focus, the button is the window's default control and is
// drawn as one.
void ButtonWidget::focusInEvent(QFocusEvent* event) {
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void ButtonWidget::focusOutEvent(QFocusEvent* event) {
    setDefault(false);
    QPushButton::focusOutEvent(event);
}

// Enter with no modifier clicks the focused button, on the key's release, as
// Space does. (Qt's own push button would click a default button on the press
// of any Enter, so Enter is not passed on to it.)
void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        if (HasModifiers(event)) {
            event->ignore();
        } else {
            if (!event->isAutoRepeat()) setDown(true);
            event->accept();
        }
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        event->accept();
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

}  // namespace qt
}  // namespace toolkit
