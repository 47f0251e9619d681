// The fake back end: native.h implemented by recording every call made to
// it, one line each, in order, with no widget set at all. The neutral part's
// tests run on it in every build, and a new back end starts from its file
// (fake_native.cpp): each function there says, in one line, what the real
// one has to do.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/native.h"

namespace toolkit::fake {

// What the fake answers and does; a test sets it before it builds a form.
struct Setup {
    std::string executablePath = "/opt/fake/project1.exe";
    // The resources by name; any other name is a DescriptionError.
    std::map<std::string, std::string, std::less<>> resources;
    // StartWidgetSet throws std::runtime_error with this message.
    std::optional<std::string> startFailure;
    // The scheme's colours, as a back end would find them.
    native::SchemeColors scheme{{240, 240, 240}, {0, 0, 0}, {255, 255, 255}};
    // A caption is this wide for each byte, and a line this high.
    int byteWidth = 7;
    int lineHeight = 14;
    int editHeight = 21;
    // A button's caption has this much room around it on each side.
    int buttonMargin = 4;
    // The error boxes' answers in turn; OK when none is left. An answer of
    // nothing makes the box itself fail (std::runtime_error).
    std::deque<std::optional<native::ErrorBoxAnswer>> answers;
    // The events RunEventLoop delivers in turn, each under the layer's guard,
    // until QuitEventLoop is called or none is left.
    std::deque<std::function<void()>> events;
    // Each call is also written to the standard error stream (for tests that
    // watch a process end).
    bool echo = false;
};

// The setup in use, and the calls recorded since the last Reset.
Setup& Current();
const std::vector<std::string>& Calls();
// The recorded calls that begin with `prefix`.
std::vector<std::string> CallsStartingWith(std::string_view prefix);
// A new setup, and no calls recorded.
void Reset();
void ForgetCalls();

// The rule the edit was last given for the focus (native::Edit::SetFocusSelection).
native::FocusSelection FocusSelectionOf(const native::Edit& edit);
// The look the label was last given (native::Label::SetLook).
native::LabelLook LookOf(const native::Label& label);

// The platform's colours change, and every label reports it to the layer
// (native::LabelEvents::SchemeChanged), as a real back end does.
void ChangeScheme(const native::SchemeColors& scheme);

}  // namespace toolkit::fake
