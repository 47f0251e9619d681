// The layer's guard around everything it delivers: event handlers, and in
// every back end each event, window message or pass of the loop. No error
// may leave into the toolkit's own frames or the widget set's: what a
// guarded body raises is reported, and then discarded.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/types.h"

namespace toolkit {

// The message of the error being handled (call it inside a catch block):
// what() of a std::exception, else the layer's text for an unknown error.
std::string CurrentErrorMessage();

// Reports the error being handled (inside a catch block) through
// ReportError. An error raised by the report itself ends the program at
// once, with exit code 0.
void ReportCurrentError() noexcept;

// Runs `body` under the guard; true when it returned normally, false when
// it raised an error, which has then been reported. The one guard of the
// layer: the back ends deliver every event through it.
template <typename Body>
bool Guarded(Body&& body) noexcept {
    try {
        body();
        return true;
    } catch (...) {
        ReportCurrentError();
        return false;
    }
}

// Calls the handler, if any, with its Sender, under the guard.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender);

// Reports an error that left a guarded body: by default on the standard
// error stream; the application shell installs its error box.
void ReportError(std::string_view message);

using ErrorReporter = void (*)(std::string_view message);

// Replaces the reporter; gives the one it replaces.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

}  // namespace toolkit
