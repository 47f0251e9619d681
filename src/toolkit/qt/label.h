// A label on Qt: a widget of the layer's own that fills its box and draws
// its caption as one line.
#pragma once

#include <QWidget>

#include "toolkit/native.h"

namespace toolkit {

class TLabel;

namespace qt {

class LabelWidget : public QWidget, public native::Label {
public:
    LabelWidget(TLabel& label, QWidget* parent);

    void SetBounds(const TRect& bounds) override { setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height); }
    TSize MeasureText(const std::string& text) const override;
    void Invalidate() override { update(); }
    void CaptionChanged(const std::string& before) override;
    void SetAccessibleName(const std::string& name) override { setAccessibleName(QString::fromStdString(name)); }
    void SetAccessibleDescription(const std::string& description) override {
        setAccessibleDescription(QString::fromStdString(description));
    }

    TLabel& Label() const { return label_; }
    // The colour the box is filled with, or an invalid colour for no box.
    QColor BoxColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TLabel& label_;
};

}  // namespace qt
}  // namespace toolkit
