#include "toolkit/qt/button.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <optional>

#include "toolkit/qt/text_ink.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace native {

std::unique_ptr<Button> CreateButton(const std::string& name, Window& parent, ButtonEvents& events) {
    return std::make_unique<qt::ButtonWidget>(name, qt::Widget(&parent), events);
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

// The text a push button shows for its caption: Qt takes "&x" for a
// mnemonic (x, underlined) and "&&" for one "&".
QString ShownText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown.append(caption[i]);
    }
    return shown;
}

}  // namespace

ButtonWidget::ButtonWidget(const std::string& name, QWidget* parent, native::ButtonEvents& events) : ControlWidget(parent) {
    setObjectName(QString::fromStdString(name));
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [&events] { events.Click(); });
}

// The style's own answer for a push button around the caption: its bevel,
// the focus frame and their margins, in the button's font. The caption is
// measured as QPushButton measures it for its own size hint, and widened by
// the ink its glyphs put beyond that on either side, twice over: the style
// centres the caption in the button, so that room goes to both sides.
TSize ButtonWidget::MeasureCaption(const std::string& caption) const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = QString::fromStdString(caption);
    const QFontMetrics metrics(font());
    QSize text = metrics.size(Qt::TextShowMnemonic, option.text);
    const QMargins overhang = MeasureLineInk(ShownText(option.text), font(), layoutDirection(), devicePixelRatioF()).Overhang();
    text += QSize(2 * std::max(overhang.left(), overhang.right()), 2 * std::max(overhang.top(), overhang.bottom()));
    option.rect = QRect(QPoint(0, 0), text);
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
