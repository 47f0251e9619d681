/*
 * Keeps a window's stored settings beside its controls and scales both together when the text
 * needs more room. A derived form's constructor calls ReadDescription, which hands the form to
 * LoadForm; the loader calls back to set properties and create controls, then has them measured
 * and laid out. Later changes of caption or font come in through ContentChanged and
 * TextMetricsChanged and end in LayOut. The stored bounds stay unscaled, and only the factor and
 * the window's current size change from one layout to the next.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <array>
#include <functional>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form_loader.h"
#include "toolkit/label.h"
#include "toolkit/layout_scale.h"

namespace toolkit {

namespace {

// Gives each control class a creating function of the same type, so that one table can hold them
// all.
template <typename T>
std::unique_ptr<TControl> Make(TForm& form, const std::string& name) {
    return std::make_unique<T>(form, name);
}

struct ControlClass {
    std::string_view name;
    std::unique_ptr<TControl> (*create)(TForm& form, const std::string& name);
};

// The control classes a description can create, by name.
constexpr std::array<ControlClass, 3> kControlClasses = {{
    {"TButton", Make<TButton>},
    {"TEdit", Make<TEdit>},
    {"TLabel", Make<TLabel>},
}};

// Changes only a to z, whatever the locale; other bytes pass through as they are.
std::string UpperCased(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

// The derived class is not yet constructed here, so ClassInfo cannot be called; that is why
// reading the description is left to the derived constructor.
TForm::TForm(TObject* owner) : owner_(owner), window_(native::CreateWindow(*this)) {}

TForm::~TForm() = default;

void TForm::SetName(std::string name) {
    name_ = std::move(name);
    window_->SetName(name_);
}

bool TForm::SetProperty(std::string_view name, const PropertyValue& value) {
    // Width and Height are those of the client area, as ClientWidth and ClientHeight.
    if (name == "Caption") {
        caption_ = AsText(value);
        window_->SetCaption(caption_);
        return true;
    }
    if (name == "ToolkitVersion") {
        AsText(value);  // the version the description was made with; no effect
        return true;
    }
    // Works on a copy, so that one property changes one side and keeps the other three, and a
    // value that throws leaves bounds_ as it was.
    TRect bounds = bounds_;
    if (name == "Left") {
        bounds.Left = AsCoordinate(value);
    } else if (name == "Top") {
        bounds.Top = AsCoordinate(value);
    } else if (name == "Width" || name == "ClientWidth") {
        bounds.Width = AsCoordinate(value);
    } else if (name == "Height" || name == "ClientHeight") {
        bounds.Height = AsCoordinate(value);
    } else {
        return false;
    }
    bounds_ = bounds;
    // Records what the window is given, so that LayOut can tell whether its size has to change.
    windowSize_ = {bounds.Width, bounds.Height};
    window_->SetClientBounds(bounds_);
    return true;
}

TControl* TForm::CreateControl(std::string_view className, const std::string& name) {
    const auto* found = std::find_if(kControlClasses.begin(), kControlClasses.end(),
                                     [&](const ControlClass& c) { return c.name == className; });
    if (found == kControlClasses.end()) return nullptr;
    // The form owns the control. The pointer returned stays valid as the list grows, because the
    // list holds pointers, not the controls themselves.
    controls_.push_back(found->create(*this, name));
    return controls_.back().get();
}

TControl* TForm::FindControl(std::string_view name) const {
    for (const auto& control : controls_) if (control->Name() == name) return control.get();
    return nullptr;
}

void TForm::CloseRequested() {
    // The main window stays until the event loop has ended and the
    // application destroys it; any other window is hidden.
    if (IsMainForm()) {
        Application->Terminate();
    } else {
        window_->Hide();
    }
}

// Starts from the stored bounds each time, not from the places the controls have now, so repeated
// layouts do not add up. items[i] belongs to controls_[i] throughout.
void TForm::LayOut() {
    std::vector<LayoutItem> items;
    items.reserve(controls_.size());
    for (const auto& control : controls_) items.push_back({control->StoredBounds(), control->Need()});
    const TSize client{bounds_.Width, bounds_.Height};
    const double scale = LayoutScale(items, client);
    // After the first layout the factor can only grow: at 1.25, a text that needs 1.1 leaves it at
    // 1.25, and one that needs 1.5 raises it to 1.5.
    scale_ = laidOut_ ? std::max(scale, scale_) : scale;
    laidOut_ = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TRect box = BoxAtScale(items[i], scale_);
        if (box != controls_[i]->BoundsRect()) controls_[i]->SetBounds(box);
    }
    // The window grows or shrinks where it is: the user may have moved it.
    const TSize size = SizeAtScale(client, scale_);
    if (size != windowSize_) {
        windowSize_ = size;
        window_->SetClientSize(size);
    }
}

void TForm::TextMetricsChanged() {
    for (const auto& control : controls_) control->MeasureAgain();
    // Before the first layout this only measures; the loader calls LayOut itself afterwards.
    if (!laidOut_) return;
    laidOut_ = false;  // the factor starts again from the new text
    LayOut();
}

void TForm::ContentChanged(TControl& control) {
    control.MeasureAgain();
    // Captions set while the description is loading only mark a new measurement here, as the
    // controls are not all there to be placed.
    if (laidOut_) LayOut();
}

bool TForm::IsMainForm() const { return Application->MainForm() == this; }

void TForm::ReadDescription() {
    const std::string resource = UpperCased(ClassInfo().name);
    LoadForm(*this, native::ReadResource(resource), resource);
}

}  // namespace toolkit
