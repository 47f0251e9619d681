#include "toolkit/qt/label.h"

#include <QEvent>
#include <QPainter>

#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/text_ink.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace native {

std::unique_ptr<Label> CreateLabel(const std::string& name, Window& parent, LabelEvents& events) {
    return std::make_unique<qt::LabelWidget>(name, qt::Widget(&parent), events);
}

}  // namespace native

namespace qt {

namespace {

Rgb ToRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QColor ToQColor(const Rgb& colour) { return QColor(colour.red, colour.green, colour.blue); }

Qt::LayoutDirection Direction(const native::LabelLook& look) { return look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight; }

}  // namespace

LabelWidget::LabelWidget(const std::string& name, QWidget* parent, native::LabelEvents& events)
    : ControlWidget(parent), events_(events) {
    setObjectName(QString::fromStdString(name));
    setFocusPolicy(Qt::NoFocus);
}

// The advance with the blanks and the font's height, as QFontMetrics rounds
// them, widened by whatever ink the glyphs put beyond them (laid out in the
// direction the label draws in): the box holds the caption as drawn.
TSize LabelWidget::MeasureText(const std::string& text) const {
    const QSize needed =
        MeasureLineInk(QString::fromStdString(text), font(), Direction(look_), devicePixelRatioF()).Needed();
    return {needed.width(), needed.height()};
}

// The palette's window text is paired with the window's background.
native::SchemeColors LabelWidget::Scheme() const {
    const QPalette& colours = palette();
    return {ToRgb(colours.color(QPalette::Window)), ToRgb(colours.color(QPalette::WindowText)),
            ToRgb(colours.color(QPalette::HighlightedText))};
}

void LabelWidget::SetLook(const native::LabelLook& look) {
    look_ = look;
    update();
}

void LabelWidget::SetCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

// The palette changed (the user's scheme, or one set on the application):
// the layer works out the look from the new colours and gives it.
void LabelWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) events_.SchemeChanged();
    QWidget::changeEvent(event);
}

QColor LabelWidget::BoxColor() const { return look_.box ? ToQColor(*look_.box) : QColor(); }

void LabelWidget::Announce(const std::string& heard, const std::string& heardBefore) {
    AnnounceCaption(*this, heard, heardBefore);
}

// An output is a notification named by what it is and shows, labelled by
// no relation (accessibility.h: Orca 43 would name it by its gate's
// caption, and the carry and the sum would both be "И").
void LabelWidget::SetLabelledBy(native::Control&) { output_ = true; }

// The line stands inside the box by the ink it puts beyond its advance and
// its height (none, for most fonts and captions), so that the box that
// MeasureText gave holds all of it; that ink is drawn outside the line's
// rectangle, not clipped to it.
void LabelWidget::paintEvent(QPaintEvent*) {
    const native::LabelLook& look = look_;
    const QString caption = QString::fromStdString(caption_);
    QPainter painter(this);
    if (look.box) painter.fillRect(rect(), ToQColor(*look.box));
    painter.setPen(ToQColor(look.text));
    painter.setLayoutDirection(Direction(look));
    const Qt::Alignment alignment = (look.alignedRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop;
    const auto flags = static_cast<int>(alignment.toInt() | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces | Qt::TextDontClip);
    const QMargins overhang = MeasureLineInk(caption, font(), Direction(look), devicePixelRatioF()).Overhang();
    painter.drawText(rect().marginsRemoved(QMargins(overhang.left(), overhang.top(), overhang.right(), 0)), flags, caption);
}

}  // namespace qt
}  // namespace toolkit
