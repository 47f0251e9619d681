/*
 * Turns the exception being handled into text and hands it to one replaceable function pointer. A
 * throwing handler leads from DispatchEvent through Guarded to ReportCurrentError, and from there
 * to that pointer. The pointer is shared by the whole process and is never null.
 */
#include "toolkit/event_dispatch.h"

#include <cstdio>
#include <cstdlib>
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

std::string CurrentErrorMessage() {
    try {
        // Rethrown only to sort it by type; with no exception being handled, this would call
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return texts::kUnknownError;
    }
}

void ReportCurrentError() noexcept {
    try {
        ReportError(CurrentErrorMessage());
    } catch (...) {
        std::_Exit(0);  // an error during a report ends the program at once
    }
}

void ReportError(std::string_view message) { reporter(message); }

ErrorReporter SetErrorReporter(ErrorReporter replacement) {
    const ErrorReporter previous = reporter;
    // Null brings back PrintError, so ReportError can call without a check.
    reporter = replacement != nullptr ? replacement : PrintError;
    return previous;
}

void DispatchEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    Guarded([&] { handler(sender); });
}

}  // namespace toolkit
