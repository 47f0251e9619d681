// A single-line text input.
#pragma once

#include <memory>
#include <string>

#include "toolkit/control.h"

namespace toolkit {

class TEdit : public TControl {
public:
    TEdit(TForm& owner, std::string name);
    ~TEdit() override;

    bool SetProperty(std::string_view name, const PropertyValue& value) override;
    void Loaded() override;
    native::Edit& Native() const override { return *native_; }

    // The current text, as UTF-8; only ever read by the program.
    std::string Text() const { return native_->Text(); }
    void SetText(const std::string& text) { native_->SetText(text); }

    // Whether the whole text is selected when the focus comes other than by
    // the mouse; the back end asks when the edit receives the focus.
    bool AutoSelect() const { return autoSelect_; }
    // Whether the edit sizes its height to its font.
    bool AutoSize() const { return autoSize_; }

protected:
    bool TakesFocus() const override { return true; }

private:
    std::unique_ptr<native::Edit> native_;
    bool autoSelect_ = true;
    bool autoSize_ = true;
};

}  // namespace toolkit
