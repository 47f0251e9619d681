#include "toolkit/button.h"

#include <QKeyEvent>

#include "toolkit/event_dispatch.h"

namespace toolkit {

namespace {

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

bool HasModifiers(const QKeyEvent* event) { return (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier; }

}  // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { DispatchEvent(onClick_, this); });
}

bool TButton::SetProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        setText(QString::fromStdString(AsText(value)));
        return true;
    }
    return TControl::SetProperty(name, value);
}

bool TButton::SetEvent(std::string_view name, TNotifyEvent handler) {
    if (name != "OnClick") return false;
    onClick_ = std::move(handler);
    return true;
}

// While it has the focus, the button is the window's default control and is
// drawn as one.
void TButton::focusInEvent(QFocusEvent* event) {
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event) {
    setDefault(false);
    QPushButton::focusOutEvent(event);
}

// Enter with no modifier clicks the focused button, on the key's release, as
// Space does. (Qt's own push button would click a default button on the press
// of any Enter, so Enter is not passed on to it.)
void TButton::keyPressEvent(QKeyEvent* event) {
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

void TButton::keyReleaseEvent(QKeyEvent* event) {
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

}  // namespace toolkit
