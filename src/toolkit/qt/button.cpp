#include "toolkit/qt/button.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <optional>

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

std::optional<ButtonKey> ButtonKeyOf(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return ButtonKey::Enter;
        case Qt::Key_Space: return ButtonKey::Space;
        default: return std::nullopt;
    }
}

bool HasModifiers(const QKeyEvent* event) { return (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier; }

}  // namespace

ButtonWidget::ButtonWidget(TButton& button, QWidget* parent) : ControlWidget(parent) {
    setObjectName(QString::fromStdString(button.Name()));
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [&button] { button.Click(); });
}

// The style's own answer for a push button around the caption: its bevel,
// the focus frame and their margins, in the button's font.
TSize ButtonWidget::MeasureCaption(const std::string& caption) const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = QString::fromStdString(caption);
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(option.text), metrics.height());
    const QSize size = style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
    return {size.width(), size.height()};
}

// While it has the focus, the button is the window's default control and is
// drawn as one.
void ButtonWidget::focusInEvent(QFocusEvent* event) {
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void ButtonWidget::focusOutEvent(QFocusEvent* event) {
    setDefault(false);
    CarryOut(keys_.FocusLost());
    QPushButton::focusOutEvent(event);
}

// Enter and Space go by the layer's rule (button_keys.h), not to Qt's push
// button, which would click a default button on the press of any Enter.
void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    if (const auto key = ButtonKeyOf(event)) {
        const ButtonKeyAction action = keys_.Pressed(*key, event->isAutoRepeat(), HasModifiers(event));
        if (action == ButtonKeyAction::Ignore) {
            event->ignore();
        } else {
            event->accept();
            CarryOut(action);
        }
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* event) {
    if (const auto key = ButtonKeyOf(event)) {
        event->accept();
        // Qt repeats a held key as a release and a press: only the last release counts.
        if (!event->isAutoRepeat()) CarryOut(keys_.Released(*key));
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void ButtonWidget::CarryOut(ButtonKeyAction action) {
    toolkit::CarryOut(action, [this](bool pushed) { setDown(pushed); }, [this] { click(); });
}

}  // namespace qt
}  // namespace toolkit
