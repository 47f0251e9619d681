// A form's window in the page: a frame with a title bar (the caption and a
// close button) around a client area where the controls stand.
#pragma once

#include <vector>

#include "toolkit/native.h"
#include "toolkit/web/element.h"

namespace toolkit {

class TForm;

namespace web {

class FormWindow : public Element, public native::Window, public EventTarget {
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    void SetCaption(const std::string& caption) override;
    void SetClientBounds(const TRect& bounds) override;
    void SetClientSize(const TSize& size) override;
    void SetTabOrder(const std::vector<native::Control*>& controls) override;
    void Show() override;
    void Hide() override;

    void Deliver(js::EventKind kind) override;

private:
    TForm& form_;
    bool named_ = false;
};

}  // namespace web
}  // namespace toolkit
