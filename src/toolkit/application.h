// The application object: start-up, the guarded event loop, the error box
// and the orderly end of the program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/event_dispatch.h"

namespace toolkit {

class TForm;

class TApplication {
public:
    // Exit code of the program when an error escapes start-up.
    static constexpr int kStartupErrorExitCode = 217;

    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the widget set with the effective title as the program's name
    // for the window system, guards the delivery of every event, and loads
    // the application icon from the resources under "MAINICON". Where the
    // program cannot be shown at all (no display), it says so in one line on
    // the standard error stream and ends with exit code 217.
    void Initialize();

    // Creates a window owned by the application and stores it in the
    // reference; the first one becomes the main window. The construction
    // runs under the guard: if it fails, the reference is set back to
    // nothing and the error is reported as any other (in the box once
    // Initialize has run); then the program ends with exit code 217 after
    // OK, 0 after Cancel.
    template <typename TFormClass>
    void CreateForm(TFormClass*& reference) {
        reference = nullptr;
        const bool built = Guarded([&] {
            RequireInitialized();
            auto form = std::make_unique<TFormClass>();
            reference = form.get();
            AddForm(std::move(form), [&reference] { reference = nullptr; });
        });
        if (!built) {
            reference = nullptr;
            StartupFailed();
        }
    }

    // Shows the main window and runs the event loop until the application is
    // told to terminate; then destroys the windows and the widget set.
    void Run();

    // The file name of the executable without its folder and last extension.
    const std::string& Title() const { return title_; }
    bool Initialized() const { return initialized_; }
    bool Terminated() const { return terminated_; }
    TForm* MainForm() const { return mainForm_; }

    // Tells the application to terminate: the event loop ends.
    void Terminate();

    // Reports an error: a full stop appended, then the error box while the
    // application is initialised and not told to terminate. Any answer but
    // OK ends the program; an error during a report ends it at once.
    void ShowException(std::string_view message);

private:
    void RequireInitialized() const;
    void AddForm(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    // Ends the program after an error that escaped start-up and has been
    // reported: 217, or 0 when the box was answered with anything but OK.
    [[noreturn]] void StartupFailed();
    void Shutdown();

    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    std::string title_;
    std::vector<OwnedForm> forms_;
    TForm* mainForm_ = nullptr;
    bool widgetSetStarted_ = false;
    bool initialized_ = false;
    bool terminated_ = false;
    bool reporting_ = false;
    bool boxesShown_ = true;
};

// The program's one application object.
extern TApplication* const Application;

}  // namespace toolkit
