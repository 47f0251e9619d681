// A label on Qt: a widget of the layer's own that fills its box and draws
// its caption as one line, in the look its TLabel gives.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/control_widget.h"

namespace toolkit {

class TLabel;

namespace qt {

class LabelWidget : public ControlWidget<QWidget, native::Label> {
public:
    LabelWidget(TLabel& label, QWidget* parent);

    TSize MeasureText(const std::string& text) const override;
    native::SchemeColors Scheme() const override;
    void LookChanged() override { update(); }
    void CaptionChanged() override { update(); }
    void Announce(const std::string& heard, const std::string& heardBefore) override;
    void SetLabelledBy(native::Control& by) override;

    TLabel& Label() const { return label_; }
    // The colour the box is filled with, or an invalid colour for no box.
    QColor BoxColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLabel& label_;
};

}  // namespace qt
}  // namespace toolkit
