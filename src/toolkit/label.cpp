/*
 * Keeps a label's settings and turns them into the look, size need and spoken text that its native
 * label and its form use. Settings that bear on colour or direction are stored first, and Look
 * then works out the whole appearance anew from them and the current colour scheme. A new caption
 * takes a longer path: it is measured and laid out by the form, shown, and, for a label that
 * announces its caption, passed on to be spoken.
 */
#include "toolkit/label.h"

#include <algorithm>
#include <array>
#include <utility>

#include "toolkit/form.h"
#include "toolkit/results_announcement.h"

namespace toolkit {

namespace {

// `color` counts only for the kind Fixed; the other kinds get their colour from the scheme in
// Look, or fill nothing.
struct NamedColor {
    std::string_view name;
    TLabel::ColorKind kind;
    Rgb color;
};

// The colours a window description can give a label.
constexpr std::array<NamedColor, 4> kColors = {{
    {"clNone", TLabel::ColorKind::None, {}},
    {"clDefault", TLabel::ColorKind::Window, {}},
    {"clHighlightText", TLabel::ColorKind::HighlightText, {}},
    {"clYellow", TLabel::ColorKind::Fixed, {255, 255, 0}},
}};

constexpr std::array<std::pair<std::string_view, TLabel::BidiMode>, 4> kBidiModes = {{
    {"bdLeftToRight", TLabel::BidiMode::LeftToRight},
    {"bdRightToLeft", TLabel::BidiMode::RightToLeft},
    {"bdRightToLeftNoAlign", TLabel::BidiMode::RightToLeftNoAlign},
    {"bdRightToLeftReadingOnly", TLabel::BidiMode::RightToLeftReadingOnly},
}};

}  // namespace

TLabel::TLabel(TForm& owner, std::string name)
    : TControl(owner, std::move(name)), native_(native::CreateLabel(Name(), owner.NativeWindow(), *this)) {
    // Look asks the native label for its scheme, so this can run only once native_ exists.
    native_->SetLook(Look());
}

TLabel::~TLabel() = default;

// A caption returns early, since the look does not depend on it; the other settings handled here
// fall through to a fresh SetLook.
bool TLabel::SetProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        SetCaption(AsText(value));
        return true;
    }
    if (name == "Color") {
        const std::string& colorName = AsText(value);
        const auto* found = std::find_if(kColors.begin(), kColors.end(), [&](const NamedColor& c) { return c.name == colorName; });
        // Thrown before anything is stored, so the label keeps its former colour. Names must match
        // exactly: "clyellow" is unknown.
        if (found == kColors.end()) throw DescriptionError("unknown colour \"" + colorName + "\"");
        colorKind_ = found->kind;
        fixedColor_ = found->color;
    } else if (name == "Transparent") {
        transparent_ = AsBoolean(value);
    } else if (name == "ParentColor") {
        parentColor_ = AsBoolean(value);
    } else if (name == "AutoSize") {
        autoSize_ = AsBoolean(value);
        native_->SetAutoSize(autoSize_);
    } else if (name == "BidiMode") {
        const std::string& modeName = AsText(value);
        const auto* found = std::find_if(kBidiModes.begin(), kBidiModes.end(),
                                         [&](const auto& mode) { return mode.first == modeName; });
        if (found == kBidiModes.end()) throw DescriptionError("unknown bidi mode \"" + modeName + "\"");
        bidiMode_ = found->second;
    } else if (name == "ParentBidiMode") {
        parentBidiMode_ = AsBoolean(value);
    } else if (name == "LabelledBy") {
        labelledByName_ = AsText(value);  // found once every control of the form exists
    } else {
        return TControl::SetProperty(name, value);
    }
    native_->SetLook(Look());
    return true;
}

void TLabel::Loaded() {
    if (labelledByName_.empty()) return;
    TControl* other = Owner().FindControl(labelledByName_);
    // The message leaves out which label it is about, as the loader puts the control's name in
    // front.
    if (other == nullptr) throw DescriptionError("property LabelledBy: the form has no control \"" + labelledByName_ + "\"");
    if (other == this) throw DescriptionError("property LabelledBy: names the label itself");
    labelledBy_ = other;
    native_->SetLabelledBy(other->Native());
    native_->SetAccessibleName(GivenAccessibleName());  // an output's name says what it shows
}

// Nothing from the scheme is stored in the label, so working out the look again is enough to
// follow new colours.
void TLabel::SchemeChanged() { native_->SetLook(Look()); }

void TLabel::SetCaption(const std::string& caption) {
    // The new text must be in place before ContentChanged, because MeasureContent measures
    // caption_; the old one is kept to compare what was heard.
    const std::string before = std::exchange(caption_, caption);
    Owner().ContentChanged(*this);
    native_->SetCaption(caption_);
    if (!AnnouncesCaption()) return;  // only an output is announced
    const std::string_view heardBefore = SpokenCaption(before);
    const std::string_view heard = SpokenCaption(caption_);
    // Compares the spoken forms, not the captions, so a change that cannot be heard is not
    // announced.
    if (heard != heardBefore) {
        native_->SetAccessibleName(GivenAccessibleName());
        native_->Announce(std::string(heard), std::string(heardBefore));
    }
    // Said after the click all the same: the sentence names every output set.
    ClickAnnouncement::CaptionSet(*this, before);
}

ContentNeed TLabel::MeasureContent() const {
    // With AutoSize off the label gives a default need and its caption is not measured.
    if (!autoSize_) return {};
    return {native_->MeasureText(caption_), true, true};
}

// Transparent wins over every colour, and ParentColor wins over the label's own: clYellow with
// ParentColor on fills with the window's colour, and with Transparent on fills nothing.
std::optional<TLabel::Box> TLabel::BoxToFill() const {
    if (transparent_) return std::nullopt;
    const ColorKind kind = parentColor_ ? ColorKind::Window : colorKind_;
    if (kind == ColorKind::None) return std::nullopt;
    return Box{kind, fixedColor_};
}

// An output is spoken as name and value, so "сумма" with the caption "True" gives "сумма True".
// For other labels the accessible name replaces the caption, which is used only when that name is
// empty.
std::string TLabel::SpokenName() const {
    const std::string_view caption = SpokenCaption(caption_);
    if (AnnouncesCaption()) return OutputSpokenName(AccessibleName(), caption);
    return AccessibleName().empty() ? std::string(caption) : AccessibleName();
}

// Unlike SpokenName, this does not fall back to the caption: a label that is not an output and has
// no accessible name gives an empty text.
std::string TLabel::GivenAccessibleName() const {
    return AnnouncesCaption() ? SpokenName() : AccessibleName();
}

native::LabelLook TLabel::Look() const {
    const native::SchemeColors scheme = native_->Scheme();
    native::LabelLook look;
    if (const std::optional<Box> box = BoxToFill()) {
        switch (box->kind) {
            // BoxToFill returns no box for None, so this case only completes the switch.
            case ColorKind::None: break;
            case ColorKind::Fixed: look.box = box->fixed; break;
            case ColorKind::HighlightText: look.box = scheme.highlightText; break;
            case ColorKind::Window: look.box = scheme.face; break;
        }
    }
    // On a filled box the text colour is chosen to suit the box, as the scheme's own text colour
    // may not be readable on a fixed yellow; without a box the scheme's colour is used as it is.
    look.text = look.box ? ReadableTextColor(*look.box, scheme.windowText) : scheme.windowText;
    look.rightToLeft = ReadsRightToLeft();
    look.alignedRight = MirrorsAlignment();
    return look;
}

// The window reads left to right, so a label that follows it does too.
bool TLabel::ReadsRightToLeft() const { return !parentBidiMode_ && bidiMode_ != BidiMode::LeftToRight; }

// Only the plain RightToLeft mode moves the text to the other side: RightToLeftReadingOnly gives
// rightToLeft true and alignedRight false. With ParentBidiMode on, both are false whatever the
// mode.
bool TLabel::MirrorsAlignment() const { return !parentBidiMode_ && bidiMode_ == BidiMode::RightToLeft; }

}  // namespace toolkit
