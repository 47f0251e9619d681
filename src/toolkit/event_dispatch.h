// Calls event handlers for the layer. No error may leave a handler into the
// toolkit's own frames: each call is guarded, and an error is reported.
#pragma once

#include <string_view>

#include "toolkit/types.h"

namespace toolkit {

// Calls the handler, if any, with its Sender; an error it raises is
// reported and then discarded.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender);

// Reports an error that left a handler: by default on the standard error
// stream; the application shell installs its error box.
void ReportError(std::string_view message);

using ErrorReporter = void (*)(std::string_view message);

// Replaces the reporter; gives the one it replaces.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

}  // namespace toolkit
