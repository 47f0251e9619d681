// What each back end (Qt, Win32, the web page) provides to the neutral part
// of the layer: the native window and controls, the widget set with its
// event loop, the error box and the resources. A back end answers questions
// of fact (how wide is this text, what colours does the scheme give) and
// carries out finished decisions (paint this look, tell a reader this
// text); every rule that holds on all platforms stays outside, in the
// neutral part, written once.
//
// A fourth back end starts from src/toolkit/fake/fake_native.cpp: the
// fake back end that the neutral part's tests run on, which implements
// every declaration here by recording the call.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/contrast.h"
#include "toolkit/types.h"

namespace toolkit {

class TButton;
class TEdit;
class TForm;
class TLabel;

namespace native {

// A control's native counterpart, placed on its window.
class Control {
public:
    virtual ~Control() = default;
    // The place and size within the window's client area.
    virtual void SetBounds(const TRect& bounds) = 0;
    // What a screen reader calls the control, and what it adds about it.
    virtual void SetAccessibleName(const std::string& name) = 0;
    virtual void SetAccessibleDescription(const std::string& description) = 0;
};

// A form's top-level window. It reports a request to close it to its form
// (TForm::CloseRequested) and leaves the decision to the layer.
class Window {
public:
    virtual ~Window() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // The client area's place on the screen and its size; the frame is outside.
    virtual void SetClientBounds(const TRect& bounds) = 0;
    // The client area's size, its place on the screen staying where it is
    // (the user may have moved the window).
    virtual void SetClientSize(const TSize& size) = 0;
    // The controls that take the keyboard focus, in tab order; the first
    // one gets the focus when the window is first activated.
    virtual void SetTabOrder(const std::vector<Control*>& controls) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Whether an edit selects its whole text when it receives the focus, for
// each way the focus can come (TEdit::FocusSelectionRule decides).
struct FocusSelection {
    bool byPointer = false;        // a click or a touch in the edit
    bool backFromOwnMenu = false;  // the edit's own context menu closing
    bool otherwise = false;        // Tab, the window's first focus or its return, a box closing
    friend bool operator==(const FocusSelection&, const FocusSelection&) = default;
};

class Edit : public Control {
public:
    // The text as UTF-8.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // The height that fits the edit's font, frame included, rounded up.
    virtual int PreferredHeight() const = 0;
    // What to select when the focus comes; the back end tells the ways apart.
    virtual void SetFocusSelection(const FocusSelection& rule) = 0;
};

// The colours of the user's scheme that labels are drawn with, as the back
// end finds them.
struct SchemeColors {
    Rgb face;           // the window's background (the button face)
    Rgb windowText;     // the text on it
    Rgb highlightText;  // the text colour of selected items
    friend bool operator==(const SchemeColors&, const SchemeColors&) = default;
};

// A label's finished look, as TLabel::Look decides it.
struct LabelLook {
    std::optional<Rgb> box;     // the colour the box is filled with, or nothing (transparent)
    Rgb text;                   // the caption's colour
    bool rightToLeft = false;   // the caption reads right to left
    bool alignedRight = false;  // the caption starts at the right-hand edge
    friend bool operator==(const LabelLook&, const LabelLook&) = default;
};

// Measures captions in its font, reports its scheme's colours, and paints
// its TLabel's caption in the look TLabel::Look gives.
class Label : public Control {
public:
    // The size of the text as one line in the font the label draws with,
    // blanks included, rounded up so that no ink of it is cut.
    virtual TSize MeasureText(const std::string& text) const = 0;
    // The scheme's colours as they are now.
    virtual SchemeColors Scheme() const = 0;
    // The look (TLabel::Look) changed: paint it again.
    virtual void LookChanged() = 0;
    // The caption changed: draw it again (TLabel::Caption, of which a
    // screen reader hears SpokenCaption).
    virtual void CaptionChanged() = 0;
    // Tells a screen reader now that the label's spoken text is `heard`
    // (it was `heardBefore`). Only forwards it; TLabel decides when.
    virtual void Announce(const std::string& heard, const std::string& heardBefore) = 0;
    // The label shows a value that `by`, a control of the same window,
    // names for a screen reader. Called once the description is loaded.
    virtual void SetLabelledBy(Control& by) = 0;
};

class Button : public Control {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // The size a button needs to show the caption as one line in its font,
    // with the focus rectangle around it and the frame around that,
    // rounded up; the layout makes the button at least that large.
    virtual TSize MeasureCaption(const std::string& caption) const = 0;
};

// Created by the back end. The neutral object outlives nothing of its native
// one: it owns it.
std::unique_ptr<Window> CreateWindow(TForm& form);
std::unique_ptr<Edit> CreateEdit(TEdit& edit, Window& parent);
std::unique_ptr<Label> CreateLabel(TLabel& label, Window& parent);
std::unique_ptr<Button> CreateButton(TButton& button, Window& parent);

// The widget set. StartWidgetSet throws std::runtime_error with a message of
// one line when the program cannot be shown at all (no display); it makes
// the program known to the window system under its title.
void StartWidgetSet(const std::string& title);
// Loads the application icon from the resources under "MAINICON".
void LoadApplicationIcon();
// Delivers events until QuitEventLoop is called; every delivery goes
// through the layer's guard (Guarded, event_dispatch.h).
void RunEventLoop();
void QuitEventLoop();
void StopWidgetSet();

enum class ErrorBoxAnswer { Ok, Cancel };

// Shows the error box, modal over every window of the program: the caption,
// the error icon, the text ErrorBoxText(message) (error_box.h: the message,
// then the two fixed lines, separated by carriage returns), OK (the default)
// and Cancel; Escape and the box's close button answer
// Cancel. `owner` is the window it belongs to, or nothing. Afterwards the
// focus is back on the control that had it.
ErrorBoxAnswer ShowErrorBox(const std::string& caption, std::string_view message, Window* owner);

// After a click that changed what the outputs show: tells a screen reader
// the results once, without moving the focus. `sentence` says them all
// ("перенос False, НЕ True, ИЛИ True, сумма True"); `outputs` are the
// labels it speaks of, in its order (results_announcement.h decides both).
void AnnounceResults(const std::string& sentence, const std::vector<const TLabel*>& outputs);

// The path this process was started as (UTF-8).
std::string ExecutablePath();

// The bytes of the resource of that name, or DescriptionError.
std::string ReadResource(std::string_view name);

}  // namespace native

// What the neutral part offers its back ends, besides the guard
// (event_dispatch.h) and the TForm and controls they were created for.

// The widget set cannot show the program at all (StartWidgetSet's error,
// or a fatal failure of the window system while it starts): the layer says
// why in one line on the standard error stream, after the program's title,
// and ends the program with the start-up failure code. `reason` is one line.
[[noreturn]] void CannotShowTheProgram(std::string_view reason) noexcept;

// The user asked the program to end where there is no main window to close
// (the taskbar's Close while none exists): the application terminates.
void EndRequested();

}  // namespace toolkit
