// A push button with an OnClick event.
#pragma once

#include <memory>
#include <string>

#include "toolkit/control.h"

namespace toolkit {

class TButton : public TControl, public native::ButtonEvents {
public:
    TButton(TForm& owner, std::string name);
    ~TButton() override;

    bool SetProperty(std::string_view name, const PropertyValue& value) override;
    bool SetEvent(std::string_view name, TNotifyEvent handler) override;
    native::Button& Native() const override { return *native_; }

    const std::string& Caption() const { return caption_; }

    // The button was clicked (by the mouse, or by Enter or the platform's
    // key on release while it has the focus): calls OnClick, guarded, with
    // the button as Sender.
    void Click() override;

protected:
    bool TakesFocus() const override { return true; }
    // The room the caption needs (native::Button::MeasureCaption); the
    // button keeps its stored size, scaled.
    ContentNeed MeasureContent() const override;

private:
    std::unique_ptr<native::Button> native_;
    std::string caption_;
    TNotifyEvent onClick_;
};

}  // namespace toolkit
