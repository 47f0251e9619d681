#include "toolkit/application.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "toolkit/effective_title.h"
#include "toolkit/error_box.h"
#include "toolkit/event_dispatch.h"
#include "toolkit/form.h"
#include "toolkit/native.h"

namespace toolkit {

namespace {

TApplication theApplication;

void ReportThroughTheApplication(std::string_view message) { Application->ShowException(message); }

void PrintLine(std::string_view line) {
    // Written as data, never read as a format.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

TApplication* const Application = &theApplication;

void CannotShowTheProgram(std::string_view reason) noexcept {
    // There is nowhere to show a box: say why on the standard error stream.
    // Ended at once: this may be called from inside the widget set.
    try {
        PrintLine(Application->Title() + ": " + std::string(reason));
    } catch (...) {
        PrintLine(reason);
    }
    std::_Exit(TApplication::kStartupErrorExitCode);
}

void EndRequested() { Application->Terminate(); }

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Normally Run has already shut down. Otherwise the windows are left to
    // the end of the process: destroying them after main has returned, in
    // the order of static destruction, is not safe.
    for (OwnedForm& owned : forms_) static_cast<void>(owned.form.release());
}

void TApplication::Initialize() {
    if (initialized_) return;
    title_ = EffectiveTitle(native::ExecutablePath());
    try {
        native::StartWidgetSet(title_);
    } catch (...) {
        CannotShowTheProgram(CurrentErrorMessage());
    }
    widgetSetStarted_ = true;
    native::LoadApplicationIcon();
    SetErrorReporter(ReportThroughTheApplication);
    initialized_ = true;
}

void TApplication::RequireInitialized() const {
    if (!initialized_) throw std::logic_error("The application is not initialized");
}

void TApplication::AddForm(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        mainForm_->NativeWindow().SetMain();
    }
    forms_.push_back({std::move(form), std::move(clearReference)});
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) {
        mainForm_->Show();
        native::RunEventLoop();
    }
    Shutdown();
}

void TApplication::Terminate() {
    terminated_ = true;
    native::QuitEventLoop();
}

void TApplication::ShowException(std::string_view message) {
    if (reporting_) std::_Exit(0);  // an error during a report ends the program at once
    reporting_ = true;
    try {
        const std::string text = WithFullStop(message);
        if (initialized_ && !terminated_ && boxesShown_) {
            native::Window* owner = mainForm_ != nullptr ? &mainForm_->NativeWindow() : nullptr;
            if (native::ShowErrorBox(title_, text, owner) != ErrorBoxAnswer::Ok) {
                boxesShown_ = false;
                Terminate();
            }
        }
    } catch (...) {
        std::_Exit(0);
    }
    reporting_ = false;
}

void TApplication::StartupFailed() {
    const int code = terminated_ ? 0 : kStartupErrorExitCode;
    Shutdown();
    std::exit(code);
}

void TApplication::Shutdown() {
    // The windows first, the most recently created first; then the widget set.
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.clearReference();
    }
    mainForm_ = nullptr;
    SetErrorReporter(nullptr);
    if (widgetSetStarted_) native::StopWidgetSet();
    widgetSetStarted_ = false;
    initialized_ = false;
}

}  // namespace toolkit
