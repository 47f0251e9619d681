// The form's window on Qt: a top-level widget.
#pragma once

#include <QWidget>

#include "toolkit/native.h"

namespace toolkit {

class TForm;

namespace qt {

class FormWindow : public QWidget, public native::Window {
public:
    explicit FormWindow(TForm& form);

    void SetCaption(const std::string& caption) override;
    void SetClientBounds(const TRect& bounds) override;
    void SetClientSize(const TSize& size) override { resize(size.Width, size.Height); }
    void SetTabOrder(const std::vector<native::Control*>& controls) override;
    void Show() override { show(); }
    void Hide() override { hide(); }

    TForm& Form() const { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
};

}  // namespace qt
}  // namespace toolkit
