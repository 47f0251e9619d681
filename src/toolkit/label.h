// A text label that sizes itself to its caption.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <string>

#include "toolkit/control.h"

namespace toolkit {

class TLabel : public QWidget, public TControl {
    Q_OBJECT

public:
    // A label's colour: none (transparent), fixed, or a role of the palette
    // so that it follows the user's colour scheme.
    enum class ColorKind { None, Fixed, HighlightText, Window };

    enum class BidiMode { LeftToRight, RightToLeft, RightToLeftNoAlign, RightToLeftReadingOnly };

    explicit TLabel(QWidget* parent);

    QWidget& Widget() override { return *this; }
    bool SetProperty(std::string_view name, const PropertyValue& value) override;
    void Loaded() override;

    // Setting the caption measures the label again and repaints it.
    void SetCaption(const std::string& caption);
    std::string Caption() const { return caption_.toStdString(); }

    // The colour the label's box is filled with, or nothing for no box.
    std::optional<QColor> BoxColor() const;
    // Whether the caption reads right to left.
    bool ReadsRightToLeft() const;

    // The control of the same form that labels this one for a screen
    // reader (the stored LabelledBy), or nothing.
    QWidget* LabelledBy() const { return labelledBy_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AdjustSize();

    QString caption_;
    ColorKind colorKind_ = ColorKind::None;
    QColor fixedColor_;
    bool transparent_ = true;
    bool parentColor_ = false;
    bool autoSize_ = true;
    BidiMode bidiMode_ = BidiMode::LeftToRight;
    bool parentBidiMode_ = true;
    std::string labelledByName_;
    QPointer<QWidget> labelledBy_;
};

}  // namespace toolkit
