#include "toolkit/qt/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "toolkit/label.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace native {

std::unique_ptr<Label> CreateLabel(TLabel& label, Window& parent) {
    return std::make_unique<qt::LabelWidget>(label, qt::Widget(&parent));
}

}  // namespace native

namespace qt {

namespace {

Rgb ToRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// The caption's colour: the palette's window text, which the palette pairs
// with the window's background; on a box of the label's own, black or white
// instead when the window text falls short of the contrast text needs there.
QColor TextColor(const QPalette& palette, const QColor& box) {
    const QColor windowText = palette.color(QPalette::WindowText);
    if (!box.isValid()) return windowText;
    const Rgb text = ReadableTextColor(ToRgb(box), ToRgb(windowText));
    return text == ToRgb(windowText) ? windowText : QColor(text.red, text.green, text.blue);
}

}  // namespace

LabelWidget::LabelWidget(TLabel& label, QWidget* parent) : ControlWidget(parent), label_(label) {
    setObjectName(QString::fromStdString(label.Name()));
    setFocusPolicy(Qt::NoFocus);
}

TSize LabelWidget::MeasureText(const std::string& text) const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

QColor LabelWidget::BoxColor() const {
    const std::optional<TLabel::Box> box = label_.BoxToFill();
    if (!box) return {};
    switch (box->kind) {
        case TLabel::ColorKind::None: return {};
        case TLabel::ColorKind::Fixed: return QColor(box->fixed.red, box->fixed.green, box->fixed.blue);
        case TLabel::ColorKind::HighlightText: return palette().color(QPalette::HighlightedText);
        case TLabel::ColorKind::Window: return palette().color(QPalette::Window);
    }
    return {};
}

void LabelWidget::CaptionChanged(const std::string& before) {
    update();
    NotifyCaptionChanged(*this, before);
}

void LabelWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) label_.AdjustSize();
    QWidget::changeEvent(event);
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor box = BoxColor();
    if (box.isValid()) painter.fillRect(rect(), box);
    painter.setPen(TextColor(palette(), box));
    // Right to left changes the reading order only; only bdRightToLeft
    // also mirrors the alignment.
    painter.setLayoutDirection(label_.ReadsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const Qt::Alignment alignment =
        (label_.MirrorsAlignment() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop;
    const auto flags = static_cast<int>(alignment.toInt() | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces);
    painter.drawText(rect(), flags, QString::fromStdString(label_.Caption()));
}

}  // namespace qt
}  // namespace toolkit
