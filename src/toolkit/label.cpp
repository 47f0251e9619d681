#include "toolkit/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

#include "toolkit/accessibility.h"

namespace toolkit {

namespace {

struct NamedColor {
    std::string_view name;
    TLabel::ColorKind kind;
    QColor color;
};

// The colours a window description can give a label.
const std::array<NamedColor, 4>& Colors() {
    static const std::array<NamedColor, 4> colors = {{
        {"clNone", TLabel::ColorKind::None, {}},
        {"clDefault", TLabel::ColorKind::Window, {}},
        {"clHighlightText", TLabel::ColorKind::HighlightText, {}},
        {"clYellow", TLabel::ColorKind::Fixed, QColor(255, 255, 0)},
    }};
    return colors;
}

constexpr std::array<std::pair<std::string_view, TLabel::BidiMode>, 4> kBidiModes = {{
    {"bdLeftToRight", TLabel::BidiMode::LeftToRight},
    {"bdRightToLeft", TLabel::BidiMode::RightToLeft},
    {"bdRightToLeftNoAlign", TLabel::BidiMode::RightToLeftNoAlign},
    {"bdRightToLeftReadingOnly", TLabel::BidiMode::RightToLeftReadingOnly},
}};

}  // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

bool TLabel::SetProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        SetCaption(AsText(value));
    } else if (name == "Color") {
        const std::string& colorName = AsText(value);
        const auto& colors = Colors();
        const auto* found = std::find_if(colors.begin(), colors.end(),
                                         [&](const NamedColor& c) { return c.name == colorName; });
        if (found == colors.end()) throw DescriptionError("unknown colour \"" + colorName + "\"");
        colorKind_ = found->kind;
        fixedColor_ = found->color;
    } else if (name == "Transparent") {
        transparent_ = AsBoolean(value);
    } else if (name == "ParentColor") {
        parentColor_ = AsBoolean(value);
    } else if (name == "AutoSize") {
        autoSize_ = AsBoolean(value);
    } else if (name == "BidiMode") {
        const std::string& modeName = AsText(value);
        const auto* found = std::find_if(kBidiModes.begin(), kBidiModes.end(),
                                         [&](const auto& mode) { return mode.first == modeName; });
        if (found == kBidiModes.end()) throw DescriptionError("unknown bidi mode \"" + modeName + "\"");
        bidiMode_ = found->second;
    } else if (name == "ParentBidiMode") {
        parentBidiMode_ = AsBoolean(value);
    } else if (name == "LabelledBy") {
        labelledByName_ = AsText(value);  // found once every control of the form exists
    } else {
        return TControl::SetProperty(name, value);
    }
    update();
    return true;
}

void TLabel::Loaded() {
    AdjustSize();
    if (labelledByName_.empty()) return;
    const QString name = QString::fromStdString(labelledByName_);
    QWidget* other =
        parentWidget() != nullptr ? parentWidget()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (other == nullptr || dynamic_cast<TControl*>(other) == nullptr) {
        throw DescriptionError("property LabelledBy: the form has no control \"" + labelledByName_ + "\"");
    }
    if (other == this) throw DescriptionError("property LabelledBy: names the label itself");
    labelledBy_ = other;
}

void TLabel::SetCaption(const std::string& caption) {
    const QString before = std::exchange(caption_, QString::fromStdString(caption));
    AdjustSize();
    update();
    NotifyCaptionChanged(*this, before);
}

void TLabel::AdjustSize() {
    if (!autoSize_) return;
    // One line in the label's font, trailing blanks included; the left and
    // top edges stay, so the label grows to the right and downwards.
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption_), metrics.height());
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) AdjustSize();
    QWidget::changeEvent(event);
}

std::optional<QColor> TLabel::BoxColor() const {
    if (transparent_) return std::nullopt;
    const ColorKind kind = parentColor_ ? ColorKind::Window : colorKind_;
    switch (kind) {
        case ColorKind::None: return std::nullopt;
        case ColorKind::Fixed: return fixedColor_;
        case ColorKind::HighlightText: return palette().color(QPalette::HighlightedText);
        case ColorKind::Window: return palette().color(QPalette::Window);
    }
    return std::nullopt;
}

bool TLabel::ReadsRightToLeft() const {
    const bool ownMode = !parentBidiMode_;
    const bool formReadsRightToLeft = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    return ownMode ? bidiMode_ != BidiMode::LeftToRight : formReadsRightToLeft;
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const std::optional<QColor> box = BoxColor()) painter.fillRect(rect(), *box);
    painter.setPen(palette().color(QPalette::WindowText));
    // Right to left changes the reading order only; only bdRightToLeft
    // also mirrors the alignment.
    const bool rightToLeft = ReadsRightToLeft();
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const bool mirrored = !parentBidiMode_ && bidiMode_ == BidiMode::RightToLeft;
    const Qt::Alignment alignment = (mirrored ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop;
    const auto flags = static_cast<int>(alignment.toInt() | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces);
    painter.drawText(rect(), flags, caption_);
}

}  // namespace toolkit
