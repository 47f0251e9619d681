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
    native::Edit& Native() const override { return *native_; }

    // The current text, as UTF-8; only ever read by the program.
    std::string Text() const { return native_->Text(); }
    void SetText(const std::string& text) { native_->SetText(text); }

    // Whether the whole text is selected when the focus comes other than by
    // the mouse.
    bool AutoSelect() const { return autoSelect_; }
    // What the back end selects when the focus comes, by each way: with
    // AutoSelect the whole text when it comes other than by the mouse (Tab,
    // Shift+Tab, the window's first focus or its return, a box closing),
    // but not when it comes back from the edit's own context menu; without
    // AutoSelect nothing. Given to the back end whenever it changes.
    native::FocusSelection FocusSelectionRule() const;
    // Whether the edit sizes its height to its font.
    bool AutoSize() const { return autoSize_; }

protected:
    bool TakesFocus() const override { return true; }
    // The height that fits the edit's font; with AutoSize the edit takes
    // it, and keeps its (scaled) width.
    ContentNeed MeasureContent() const override;

private:
    std::unique_ptr<native::Edit> native_;
    bool autoSelect_ = true;
    bool autoSize_ = true;
};

}  // namespace toolkit
