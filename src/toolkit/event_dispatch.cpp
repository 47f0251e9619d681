#include "toolkit/event_dispatch.h"

#include <cstdio>
#include <exception>

#include "toolkit/toolkit_texts.h"

namespace toolkit {

namespace {

void PrintError(std::string_view message) {
    // Written as data, never read as a format.
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

ErrorReporter reporter = PrintError;

}  // namespace

void ReportError(std::string_view message) { reporter(message); }

ErrorReporter SetErrorReporter(ErrorReporter replacement) {
    const ErrorReporter previous = reporter;
    reporter = replacement != nullptr ? replacement : PrintError;
    return previous;
}

void DispatchEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError(texts::kUnknownError);
    }
}

}  // namespace toolkit
