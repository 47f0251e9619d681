#include "toolkit/qt/label.h"

#include <QPainter>

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/text_ink.h"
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

QColor ToQColor(const Rgb& colour) { return QColor(colour.red, colour.green, colour.blue); }

Qt::LayoutDirection Direction(const native::LabelLook& look) { return look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight; }

}  // namespace

LabelWidget::LabelWidget(TLabel& label, QWidget* parent) : ControlWidget(parent), label_(label) {
    setObjectName(QString::fromStdString(label.Name()));
    setFocusPolicy(Qt::NoFocus);
}

// The advance with the blanks and the font's height, as QFontMetrics rounds
// them, widened by whatever ink the glyphs put beyond them (laid out in the
// direction the label draws in): the box holds the caption as drawn.
TSize LabelWidget::MeasureText(const std::string& text) const {
    const QSize needed =
        MeasureLineInk(QString::fromStdString(text), font(), Direction(label_.Look()), devicePixelRatioF()).Needed();
    return {needed.width(), needed.height()};
}

// The palette's window text is paired with the window's background.
native::SchemeColors LabelWidget::Scheme() const {
    const QPalette& colours = palette();
    return {ToRgb(colours.color(QPalette::Window)), ToRgb(colours.color(QPalette::WindowText)),
            ToRgb(colours.color(QPalette::HighlightedText))};
}

QColor LabelWidget::BoxColor() const {
    const native::LabelLook look = label_.Look();
    return look.box ? ToQColor(*look.box) : QColor();
}

void LabelWidget::Announce(const std::string& heard, const std::string& heardBefore) {
    AnnounceCaption(*this, heard, heardBefore);
}

// An output is a notification named by what it is and shows, labelled by
// no relation (accessibility.h: Orca 43 would name it by its gate's
// caption, and the carry and the sum would both be "И").
void LabelWidget::SetLabelledBy(native::Control&) {}

// The line stands inside the box by the ink it puts beyond its advance and
// its height (none, for most fonts and captions), so that the box that
// MeasureText gave holds all of it; that ink is drawn outside the line's
// rectangle, not clipped to it.
void LabelWidget::paintEvent(QPaintEvent*) {
    const native::LabelLook look = label_.Look();
    const QString caption = QString::fromStdString(label_.Caption());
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
