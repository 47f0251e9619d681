// A form's window in the page: a frame with a title bar (the caption and a
// close button) around a client area where the controls stand.
#pragma once

#include <vector>

#include "toolkit/native.h"
#include "toolkit/web/element.h"

namespace toolkit::web {

class FormWindow : public Element, public native::Window, public EventTarget {
public:
    explicit FormWindow(native::WindowEvents& events);
    ~FormWindow() override;

    void SetName(const std::string& name) override { name_ = name; }
    void SetMain() override {}  // a page has no taskbar: every window is the page's
    void SetCaption(const std::string& caption) override;
    void SetClientBounds(const TRect& bounds) override;
    void SetClientSize(const TSize& size) override;
    void SetTabOrder(const std::vector<native::Control*>& controls) override;
    void Show() override;
    void Hide() override;

    void Deliver(js::EventKind kind) override;

private:
    native::WindowEvents& events_;
    std::string name_;
    bool named_ = false;
};

}  // namespace toolkit::web
