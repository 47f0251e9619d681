// A label on Qt: a widget of the layer's own that fills its box and draws
// its caption as one line, in the look the layer gives it.
#pragma once

#include <QString>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/control_widget.h"

namespace toolkit::qt {

class LabelWidget : public ControlWidget<QWidget, native::Label> {
public:
    LabelWidget(const std::string& name, QWidget* parent, native::LabelEvents& events);

    TSize MeasureText(const std::string& text) const override;
    native::SchemeColors Scheme() const override;
    void SetLook(const native::LabelLook& look) override;
    void SetAutoSize(bool) override {}  // the layout's box is the measured one: nothing to refine
    void SetCaption(const std::string& caption) override;
    void Announce(const std::string& heard, const std::string& heardBefore) override;
    void SetLabelledBy(native::Control& by) override;
    void SetAccessibleName(const std::string& name) override { givenName_ = QString::fromStdString(name); }

    // What the label's accessible object reads (accessibility.cpp).
    const std::string& Caption() const { return caption_; }
    bool IsOutput() const { return output_; }
    // The name the layer gave (empty: none, the label is named by its caption).
    const QString& GivenName() const { return givenName_; }
    // The colour the box is filled with, or an invalid colour for no box.
    QColor BoxColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    native::LabelEvents& events_;
    native::LabelLook look_;
    std::string caption_;
    QString givenName_;
    bool output_ = false;
};

}  // namespace toolkit::qt
