// A text label that sizes itself to its caption.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/contrast.h"
#include "toolkit/control.h"
#include "toolkit/results_announcement.h"

namespace toolkit {

class TLabel : public TControl, public native::LabelEvents {
public:
    // A label's colour: none (transparent), fixed, or a role of the system's
    // colours, so that it follows the user's colour scheme.
    enum class ColorKind { None, Fixed, HighlightText, Window };

    enum class BidiMode { LeftToRight, RightToLeft, RightToLeftNoAlign, RightToLeftReadingOnly };

    // The box a label fills before it draws its caption.
    struct Box {
        ColorKind kind = ColorKind::None;
        Rgb fixed;  // for ColorKind::Fixed
    };

    TLabel(TForm& owner, std::string name);
    ~TLabel() override;

    bool SetProperty(std::string_view name, const PropertyValue& value) override;
    void Loaded() override;
    native::Label& Native() const override { return *native_; }

    // Setting the caption measures the label again (the window's layout
    // follows, TForm::ContentChanged) and draws it again; a
    // screen reader is told the new caption when the label is an output
    // (AnnouncesCaption) and what a reader hears of it changed.
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    // Whether the label sizes itself to its caption.
    bool AutoSize() const { return autoSize_; }

    // The box to fill, or nothing when the label is transparent.
    std::optional<Box> BoxToFill() const;
    // The finished look in the back end's scheme colours: the box's colour
    // or none, and the caption's colour, which is the scheme's window text
    // unless that falls short of readable contrast on the box
    // (ReadableTextColor); the reading order and the alignment.
    native::LabelLook Look() const;
    // Whether the caption reads right to left.
    bool ReadsRightToLeft() const;
    // Whether right to left also mirrors the alignment (the text then
    // starts at the right-hand edge).
    bool MirrorsAlignment() const;

    // The control of the same form that labels this one for a screen
    // reader (the stored LabelledBy), or nothing.
    TControl* LabelledBy() const { return labelledBy_; }

    // The name a screen reader hears for the label: an output's says what it
    // is and what it shows ("перенос False", OutputSpokenName); another
    // label's is its stored AccessibleName, else its spoken caption.
    std::string SpokenName() const;
    // What the back end is given as the name: an output's spoken name, else
    // the stored AccessibleName (empty: the platform names the label by its
    // spoken caption, which is the same as SpokenName).
    std::string GivenAccessibleName() const override;

    // The back end's scheme changed: the look is worked out again and given.
    void SchemeChanged() override;

    // Whether the label shows a value (an output): a label that another
    // control names for a screen reader does, and a reader is told when its
    // caption changes. Known once the whole description is read, and then
    // given to the back end (native::Label::SetLabelledBy).
    bool AnnouncesCaption() const { return labelledBy_ != nullptr; }

protected:
    // With AutoSize, the label's box is its caption as one line, trailing
    // blanks included, as the back end measures it; the left and top edges
    // stay where the layout puts them.
    ContentNeed MeasureContent() const override;

private:
    std::unique_ptr<native::Label> native_;
    std::string caption_;
    ColorKind colorKind_ = ColorKind::None;
    Rgb fixedColor_;
    bool transparent_ = true;
    bool parentColor_ = false;
    bool autoSize_ = true;
    BidiMode bidiMode_ = BidiMode::LeftToRight;
    bool parentBidiMode_ = true;
    std::string labelledByName_;
    TControl* labelledBy_ = nullptr;
};

}  // namespace toolkit
