// What each back end (Qt, Win32, the web page) provides to the neutral part
// of the layer: the native window and controls, the widget set with its
// event loop, the error box and the resources. Everything behind these
// declarations is platform work; every rule that holds on all platforms
// stays outside.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // The controls that take the keyboard focus, in tab order; the first
    // one gets the focus when the window is first activated.
    virtual void SetTabOrder(const std::vector<Control*>& controls) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class Edit : public Control {
public:
    // The text as UTF-8.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // The height that fits the edit's font, frame included.
    virtual int PreferredHeight() const = 0;
};

// Draws its TLabel as the label's settings say (box, colours, reading order),
// and measures captions in its font.
class Label : public Control {
public:
    // The size of the text as one line in the label's font, blanks included.
    virtual TSize MeasureText(const std::string& text) const = 0;
    // A setting changed: draw the label again.
    virtual void Invalidate() = 0;
    // The caption changed from `before`: draw the label again and tell a
    // screen reader.
    virtual void CaptionChanged(const std::string& before) = 0;
};

class Button : public Control {
public:
    virtual void SetCaption(const std::string& caption) = 0;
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
// Delivers events until QuitEventLoop is called; every delivery is guarded
// (the errors that leave one go to TApplication::ShowException).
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
}  // namespace toolkit
