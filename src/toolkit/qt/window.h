// The form's window on Qt: a top-level widget.
#pragma once

#include <QMetaObject>
#include <QWidget>

#include "toolkit/native.h"

namespace toolkit::qt {

class FormWindow : public QWidget, public native::Window {
public:
    explicit FormWindow(native::WindowEvents& events);

    // Qt finds a window by its title, and the taskbar entry is each
    // window's own: neither needs saying.
    void SetName(const std::string&) override {}
    void SetMain() override {}
    void SetCaption(const std::string& caption) override;
    void SetClientBounds(const TRect& bounds) override;
    void SetClientSize(const TSize& size) override { resize(size.Width, size.Height); }
    void SetTabOrder(const std::vector<native::Control*>& controls) override;
    void Show() override { show(); }
    void Hide() override { hide(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text's metrics may have changed (a font, the style, the screen's
    // DPI): the form measures again once the change has reached every
    // control, however many of them it touched.
    void MeasureAgainSoon();
    void FollowScreen();

    native::WindowEvents& events_;
    bool measurePending_ = false;
    QMetaObject::Connection screenDpi_;
};

}  // namespace toolkit::qt
