// What each back end (Qt, Win32, the web page) provides to the neutral part
// of the layer: the native window and controls, the widget set with its
// event loop, the error box and the resources. A back end answers questions
// of fact (how wide is this text, what colours does the scheme give) and
// carries out finished decisions (paint this look, tell a reader this
// text); every rule that holds on all platforms stays outside, in the
// neutral part, written once.
//
// What a back end receives is all here: each call carries the data it
// needs (a name, a caption, a finished look), and the back end reports
// what the user did through the events interfaces below. It never reads
// the neutral objects (TForm, TLabel...): it is given no reference to them.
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

namespace native {

// What a window reports to the layer, which decides what follows (its
// form implements it).
class WindowEvents {
public:
    // The user asked to close the window (its close button, Alt+F4, the
    // window menu).
    virtual void CloseRequested() = 0;
    // The fonts, the text size or spacing, or the DPI changed: every
    // control is measured again.
    virtual void TextMetricsChanged() = 0;

protected:
    ~WindowEvents() = default;
};

// What a button reports: it was clicked (by the mouse, or by Enter or the
// platform's key on release while it has the focus).
class ButtonEvents {
public:
    virtual void Click() = 0;

protected:
    ~ButtonEvents() = default;
};

// What a label reports: the scheme's colours changed (the layer works out
// its look again and gives it, Label::SetLook).
class LabelEvents {
public:
    virtual void SchemeChanged() = 0;

protected:
    ~LabelEvents() = default;
};

// A control's native counterpart, placed on its window.
class Control {
public:
    virtual ~Control() = default;
    // The place and size within the window's client area.
    virtual void SetBounds(const TRect& bounds) = 0;
    // What a screen reader calls the control, and what it adds about it
    // (for a label, its spoken name: TLabel::SpokenName).
    virtual void SetAccessibleName(const std::string& name) = 0;
    virtual void SetAccessibleDescription(const std::string& description) = 0;
};

// A form's top-level window. It reports a request to close it
// (WindowEvents::CloseRequested) and leaves the decision to the layer.
class Window {
public:
    virtual ~Window() = default;
    // The form's name, once the description gives it (for tools and tests
    // that find the window by name).
    virtual void SetName(const std::string& name) = 0;
    // This is the application's main window (the first form created), whose
    // closing ends the program.
    virtual void SetMain() = 0;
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
    // Whether the edit's height is the one that fits its font (true at
    // first): the layout gives it PreferredHeight, which a back end may
    // refine at its DPI.
    virtual void SetAutoSize(bool fitsFont) = 0;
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
// the caption it was given in the look it was given. The layer gives the
// look when the label is made, and each of look, auto-size, caption and
// name again whenever it changes; once the description is loaded, every
// label is measured again in what it was last given.
class Label : public Control {
public:
    // The size of the text as one line in the font the label draws with,
    // in the reading order of the look last given, blanks included,
    // rounded up so that no ink of it is cut.
    virtual TSize MeasureText(const std::string& text) const = 0;
    // The scheme's colours as they are now.
    virtual SchemeColors Scheme() const = 0;
    // The finished look (TLabel::Look): paint it.
    virtual void SetLook(const LabelLook& look) = 0;
    // Whether the label's box is its caption's as MeasureText gives it
    // (true at first); a back end may refine that box at its DPI.
    virtual void SetAutoSize(bool fitsCaption) = 0;
    // The caption: draw it (a screen reader hears it without its trailing
    // blanks, SpokenCaption in results_announcement.h).
    virtual void SetCaption(const std::string& caption) = 0;
    // Tells a screen reader now that the label's spoken text is `heard`
    // (it was `heardBefore`). Only forwards it; TLabel decides when.
    virtual void Announce(const std::string& heard, const std::string& heardBefore) = 0;
    // The label is an output: it shows a value that `by`, a control of the
    // same window, names for a screen reader. Called once the description
    // is loaded, before the output's spoken name is given again.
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

// Created by the back end, with the control's name (for tools and tests
// that find it by name) and where it reports its events. The neutral object
// owns its native one, and outlives it.
std::unique_ptr<Window> CreateWindow(WindowEvents& events);
std::unique_ptr<Edit> CreateEdit(const std::string& name, Window& parent);
std::unique_ptr<Label> CreateLabel(const std::string& name, Window& parent, LabelEvents& events);
std::unique_ptr<Button> CreateButton(const std::string& name, Window& parent, ButtonEvents& events);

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
void AnnounceResults(const std::string& sentence, const std::vector<const Label*>& outputs);

// The path this process was started as (UTF-8).
std::string ExecutablePath();

// The bytes of the resource of that name, or DescriptionError.
std::string ReadResource(std::string_view name);

}  // namespace native

// What the neutral part offers its back ends, besides the guard
// (event_dispatch.h) and the events interfaces above.

// The widget set cannot show the program at all (StartWidgetSet's error,
// or a fatal failure of the window system while it starts): the layer says
// why in one line on the standard error stream, after the program's title,
// and ends the program with the start-up failure code. `reason` is one line.
[[noreturn]] void CannotShowTheProgram(std::string_view reason) noexcept;

// The user asked the program to end where there is no main window to close
// (the taskbar's Close while none exists): the application terminates.
void EndRequested();

}  // namespace toolkit
