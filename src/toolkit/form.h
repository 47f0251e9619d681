// A window built from its stored description.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/form_class.h"
#include "toolkit/native.h"
#include "toolkit/types.h"

namespace toolkit {

class TControl;

// A form class derives from TForm, declares its controls as fields and its
// event handlers as methods taking one Sender, lists both in its
// ClassInfo table, and calls ReadDescription in its constructor.
class TForm : public TObject, public native::WindowEvents {
public:
    explicit TForm(TObject* owner = nullptr);
    ~TForm() override;

    // The class's name and its named fields and methods.
    virtual const TFormClass& ClassInfo() const = 0;

    // Applies one stored setting of the window; false when there is no such property.
    bool SetProperty(std::string_view name, const PropertyValue& value);

    // Creates a control of a class by its name, owned by the form, or
    // nothing when there is no such class.
    TControl* CreateControl(std::string_view className, const std::string& name);
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    TControl* FindControl(std::string_view name) const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Caption() const { return caption_; }
    const TRect& BoundsRect() const { return bounds_; }
    TObject* Owner() const { return owner_; }

    void Show() { window_->Show(); }
    void Hide() { window_->Hide(); }

    // The user asked to close the window (its close button, Alt+F4, the
    // window menu): closing the main window ends the program, any other is hidden.
    void CloseRequested() override;

    // Whether this is the application's main window, whose closing ends the program.
    bool IsMainForm() const;

    native::Window& NativeWindow() const { return *window_; }

    // Places every control and sizes the window for the text as last
    // measured: the stored places and sizes, all scaled by one factor
    // (LayoutScale) where the text needs more room than they give. Called
    // once the description is loaded, and again by the two below.
    void LayOut();
    // The back end's fonts, text size or spacing changed (or its DPI):
    // every control is measured again and the layout follows, smaller as
    // well as larger.
    void TextMetricsChanged() override;
    // One control's content changed (a label's caption): it is measured
    // again, and the layout grows if it needs to, but does not shrink
    // while the fonts stay, so that the window keeps its size from one
    // result to the next.
    void ContentChanged(TControl& control);
    // The factor the layout is scaled by now (1 at the text the
    // description was made for).
    double LayoutFactor() const { return scale_; }

protected:
    // Reads the description stored as the resource named after the class in
    // capitals (TForm1: "TFORM1") and builds the window from it. Called by
    // the form class's constructor; throws DescriptionError.
    void ReadDescription();

private:
    TObject* owner_;
    std::string name_;
    std::string caption_;
    TRect bounds_;           // as stored
    TSize windowSize_;       // the client area's size as the window has it now
    double scale_ = 1.0;
    bool laidOut_ = false;
    // The window first, so that the controls on it go before it does.
    std::unique_ptr<native::Window> window_;
    std::vector<std::unique_ptr<TControl>> controls_;
};

}  // namespace toolkit
