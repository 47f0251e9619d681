// The fake back end (see fake_native.h). A real back end implements the same
// functions on its widget set; the comment at each says what it must do.
#include "toolkit/fake/fake_native.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "toolkit/event_dispatch.h"
#include "toolkit/types.h"

namespace toolkit {

namespace fake {

namespace {

Setup setup;
std::vector<std::string> calls;
bool quitRequested = false;

void Record(std::string call) {
    if (setup.echo) {
        // Written as data, never read as a format.
        std::fwrite(call.data(), 1, call.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    calls.push_back(std::move(call));
}

std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

// Each native object knows what to call itself in the record.
class Named {
public:
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

template <typename NativeControl>
class FakeControl : public NativeControl, public Named {
public:
    explicit FakeControl(std::string name) : name_(std::move(name)) {}
    ~FakeControl() override { Record(Name() + " destroyed"); }

    std::string Name() const override { return name_; }

    // Places the control on its window's client area.
    void SetBounds(const TRect& bounds) override { Record(Name() + ".SetBounds " + Text(bounds)); }
    // Gives a screen reader the control's name and description.
    void SetAccessibleName(const std::string& name) override { Record(Name() + ".SetAccessibleName " + name); }
    void SetAccessibleDescription(const std::string& description) override {
        Record(Name() + ".SetAccessibleDescription " + description);
    }

private:
    std::string name_;
};

// A top-level window with a title bar, which reports a request to close it
// (native::WindowEvents::CloseRequested).
class FakeWindow : public native::Window, public Named {
public:
    explicit FakeWindow(native::WindowEvents& events) : events_(events) {}
    ~FakeWindow() override { Record(Name() + " destroyed"); }

    std::string Name() const override { return name_.empty() ? std::string("window") : name_; }

    // Known to tools by the form's name.
    void SetName(const std::string& name) override { name_ = name; }
    // The main window: on a desktop, the one that carries the program.
    void SetMain() override { Record(Name() + ".SetMain"); }
    void SetCaption(const std::string& caption) override { Record(Name() + ".SetCaption " + caption); }
    void SetClientBounds(const TRect& bounds) override { Record(Name() + ".SetClientBounds " + Text(bounds)); }
    void SetClientSize(const TSize& size) override {
        Record(Name() + ".SetClientSize " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
    }
    // Keeps the order for Tab and Shift+Tab; the first gets the focus first.
    void SetTabOrder(const std::vector<native::Control*>& controls) override {
        std::string order;
        for (native::Control* control : controls) order += " " + dynamic_cast<const Named&>(*control).Name();
        Record(Name() + ".SetTabOrder" + order);
    }
    void Show() override { Record(Name() + ".Show"); }
    void Hide() override { Record(Name() + ".Hide"); }

private:
    [[maybe_unused]] native::WindowEvents& events_;
    std::string name_;
};

// A single-line input of the platform's own.
class FakeEdit : public FakeControl<native::Edit> {
public:
    using FakeControl::FakeControl;

    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override {
        Record(Name() + ".SetText " + text);
        text_ = text;
    }
    // Measured in the edit's font, frame included.
    int PreferredHeight() const override { return setup.editHeight; }
    // Tells the ways the focus comes apart and selects as the rule says.
    void SetFocusSelection(const native::FocusSelection& rule) override {
        Record(Name() + ".SetFocusSelection pointer " + (rule.byPointer ? "all" : "none") + ", own menu " +
               (rule.backFromOwnMenu ? "all" : "none") + ", otherwise " + (rule.otherwise ? "all" : "none"));
        rule_ = rule;
    }
    // Sizes the edit's height to its font, or leaves it as it was placed.
    void SetAutoSize(bool fitsFont) override { Record(Name() + ".SetAutoSize " + (fitsFont ? "true" : "false")); }

    native::FocusSelection Rule() const { return rule_; }

private:
    std::string text_;
    native::FocusSelection rule_;
};

std::string Text(const Rgb& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

class FakeLabel;
std::vector<FakeLabel*> labels;  // those that exist, for a change of scheme

// Measures in its font, reports the scheme and its changes, paints the look
// and the caption it is given, and forwards announcements to the platform's
// screen reader interface.
class FakeLabel : public FakeControl<native::Label> {
public:
    FakeLabel(std::string name, native::LabelEvents& events) : FakeControl(std::move(name)), events_(events) {
        labels.push_back(this);
    }
    ~FakeLabel() override { labels.erase(std::find(labels.begin(), labels.end(), this)); }

    TSize MeasureText(const std::string& text) const override {
        return {static_cast<int>(text.size()) * setup.byteWidth, setup.lineHeight};
    }
    native::SchemeColors Scheme() const override { return setup.scheme; }
    void SetLook(const native::LabelLook& look) override {
        Record(Name() + ".SetLook box " + (look.box ? Text(*look.box) : std::string("none")) + ", text " + Text(look.text) +
               (look.rightToLeft ? ", right to left" : "") + (look.alignedRight ? ", aligned right" : ""));
        look_ = look;
    }
    void SetAutoSize(bool fitsCaption) override { Record(Name() + ".SetAutoSize " + (fitsCaption ? "true" : "false")); }
    void SetCaption(const std::string& caption) override { Record(Name() + ".SetCaption " + caption); }
    void Announce(const std::string& heard, const std::string& heardBefore) override {
        Record(Name() + ".Announce \"" + heard + "\" after \"" + heardBefore + "\"");
    }
    void SetLabelledBy(native::Control& by) override {
        Record(Name() + ".SetLabelledBy " + dynamic_cast<const Named&>(by).Name());
    }

    const native::LabelLook& Look() const { return look_; }
    // The platform's colours changed: the label reports it.
    void SchemeChanged() { events_.SchemeChanged(); }

private:
    native::LabelEvents& events_;
    native::LabelLook look_;
};

// A push button that reports its clicks (native::ButtonEvents::Click).
class FakeButton : public FakeControl<native::Button> {
public:
    FakeButton(std::string name, native::ButtonEvents& events) : FakeControl(std::move(name)), events_(events) {}

    void SetCaption(const std::string& caption) override { Record(Name() + ".SetCaption " + caption); }
    // Measured in the button's font, with its focus rectangle and frame.
    TSize MeasureCaption(const std::string& caption) const override {
        return {static_cast<int>(caption.size()) * setup.byteWidth + 2 * setup.buttonMargin,
                setup.lineHeight + 2 * setup.buttonMargin};
    }

private:
    [[maybe_unused]] native::ButtonEvents& events_;
};

}  // namespace

Setup& Current() { return setup; }
const std::vector<std::string>& Calls() { return calls; }

std::vector<std::string> CallsStartingWith(std::string_view prefix) {
    std::vector<std::string> found;
    for (const std::string& call : calls) if (call.starts_with(prefix)) found.push_back(call);
    return found;
}

void Reset() {
    setup = Setup{};
    calls.clear();
}

void ForgetCalls() { calls.clear(); }

native::FocusSelection FocusSelectionOf(const native::Edit& edit) { return dynamic_cast<const FakeEdit&>(edit).Rule(); }

native::LabelLook LookOf(const native::Label& label) { return dynamic_cast<const FakeLabel&>(label).Look(); }

void ChangeScheme(const native::SchemeColors& scheme) {
    setup.scheme = scheme;
    for (FakeLabel* label : std::vector<FakeLabel*>(labels)) label->SchemeChanged();
}

}  // namespace fake

namespace native {

std::unique_ptr<Window> CreateWindow(WindowEvents& events) { return std::make_unique<fake::FakeWindow>(events); }
std::unique_ptr<Edit> CreateEdit(const std::string& name, Window&) { return std::make_unique<fake::FakeEdit>(name); }
std::unique_ptr<Label> CreateLabel(const std::string& name, Window&, LabelEvents& events) {
    return std::make_unique<fake::FakeLabel>(name, events);
}
std::unique_ptr<Button> CreateButton(const std::string& name, Window&, ButtonEvents& events) {
    return std::make_unique<fake::FakeButton>(name, events);
}

// Opens the connection to the window system, or throws when there is none.
void StartWidgetSet(const std::string& title) {
    fake::Record("StartWidgetSet " + title);
    if (fake::setup.startFailure) throw std::runtime_error(*fake::setup.startFailure);
}

void LoadApplicationIcon() { fake::Record("LoadApplicationIcon"); }

// Waits for each event and delivers it under the guard, until told to quit.
void RunEventLoop() {
    fake::Record("RunEventLoop");
    fake::quitRequested = false;
    while (!fake::quitRequested && !fake::setup.events.empty()) {
        const std::function<void()> event = std::move(fake::setup.events.front());
        fake::setup.events.pop_front();
        Guarded(event);
    }
    fake::Record("RunEventLoop returns");
}

void QuitEventLoop() {
    fake::Record("QuitEventLoop");
    fake::quitRequested = true;
}

void StopWidgetSet() { fake::Record("StopWidgetSet"); }

// Shows the box modal over every window of the program and waits for it.
ErrorBoxAnswer ShowErrorBox(const std::string& caption, std::string_view message, Window* owner) {
    std::string call = "ShowErrorBox " + caption + " / " + std::string(message) + " / owner ";
    call += owner != nullptr ? dynamic_cast<const fake::Named&>(*owner).Name() : std::string("none");
    fake::Record(call);
    std::optional<ErrorBoxAnswer> answer = ErrorBoxAnswer::Ok;
    if (!fake::setup.answers.empty()) {
        answer = fake::setup.answers.front();
        fake::setup.answers.pop_front();
    }
    if (!answer) throw std::runtime_error("the box failed");
    return *answer;
}

// Tells a screen reader the sentence once, without moving the focus (a
// notification, a live region); `outputs` are the labels it speaks of.
void AnnounceResults(const std::string& sentence, const std::vector<const Label*>& outputs) {
    std::string call = "AnnounceResults " + sentence + " /";
    for (const Label* output : outputs) call += " " + dynamic_cast<const fake::Named&>(*output).Name();
    fake::Record(call);
}

std::string ExecutablePath() { return fake::setup.executablePath; }

std::string ReadResource(std::string_view name) {
    const auto found = fake::setup.resources.find(name);
    if (found == fake::setup.resources.end()) throw DescriptionError("there is no resource \"" + std::string(name) + "\"");
    return found->second;
}

}  // namespace native
}  // namespace toolkit
