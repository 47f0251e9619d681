// The Win32 widget set's own objects (application.cpp): the hidden
// application window, and the guard every window procedure runs under.
#pragma once

#include "toolkit/event_dispatch.h"
#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// The window-class name of the application window.
inline constexpr wchar_t kApplicationClass[] = L"HalfAdder.Application";

// The hidden application window, which owns every top-level window of the
// program; nothing before StartWidgetSet.
HWND ApplicationWindow();
// Shows the application window, the program's taskbar entry, with the
// application icon, unless it shows already: when the first form is shown.
void ShowApplicationWindow();

// Runs a window procedure's body under the layer's guard. No C++ exception
// may cross a Win32 callback: what the body throws is reported, and the
// message then counts as handled with the result `failed`.
template <typename Body>
LRESULT Guarded(Body&& body, LRESULT failed = 0) noexcept {
    LRESULT result = failed;
    toolkit::Guarded([&] { result = body(); });
    return result;
}

}  // namespace toolkit::win32
