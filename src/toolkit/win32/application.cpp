// The widget set on Win32: the common controls, the default font, the
// hidden application window with the application icon, and the message
// loop with its guard.
#include <stdexcept>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/win32/common.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/text_view.h"

#include <commctrl.h>

namespace toolkit {

namespace win32 {

namespace {

struct WidgetSet {
    HWND window = nullptr;
};

WidgetSet widgetSet;

std::string SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : Narrow(message);
}

HWND MainWindow() {
    TForm* main = Application->MainForm();
    return main != nullptr ? Handle(&main->NativeWindow()) : nullptr;
}

// The application window stands for the program on the taskbar: closing
// its entry closes the main window, and activating it activates the window
// the user last worked in (the main window, or the error box over it).
LRESULT ApplicationMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            if (HWND main = MainWindow()) {
                PostMessageW(main, WM_CLOSE, 0, 0);
            } else {
                Application->Terminate();
            }
            return 0;
        case WM_SETFOCUS: {
            HWND last = GetLastActivePopup(handle);
            if (last != handle && IsWindowVisible(last) && IsWindowEnabled(last)) SetFocus(last);
            return 0;
        }
        case WM_DPICHANGED:
            // The taskbar's icon in the size of the new DPI.
            SetWindowDpi(handle, HIWORD(wParam));
            SetApplicationIcons(handle);
            return 0;
        default:
            return DefWindowProcW(handle, message, wParam, lParam);
    }
}

LRESULT CALLBACK ApplicationProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded([&] { return ApplicationMessage(handle, message, wParam, lParam); });
}

}  // namespace

HWND ApplicationWindow() { return widgetSet.window; }

}  // namespace win32

namespace native {

using namespace win32;

void StartWidgetSet(const std::string& title) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    StartAccessibility();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationProcedure;
    windowClass.hInstance = Instance();
    windowClass.lpszClassName = kApplicationClass;
    if (RegisterClassExW(&windowClass) == 0) {
        throw std::runtime_error("cannot show the window: " + SystemMessage(GetLastError()));
    }
    RegisterFormClass();
    RegisterTextViewClass();

    // Without a size, so that nothing of it shows, yet visible, so that the
    // taskbar has an entry for it, with the effective title and the icon.
    widgetSet.window = CreateWindowExW(0, kApplicationClass, Widen(title).c_str(),
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                                       GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                       nullptr, nullptr, Instance(), nullptr);
    if (widgetSet.window == nullptr) {
        throw std::runtime_error("cannot show the window: " + SystemMessage(GetLastError()));
    }
    ShowWindow(widgetSet.window, SW_SHOWNOACTIVATE);
}

// The group icon in the two sizes the system asks for at the window's DPI:
// the large icon (Alt+Tab) and the small one (title bar, taskbar).
void LoadApplicationIcon() {
    EnableApplicationIcon();
    SetApplicationIcons(widgetSet.window);
}

// Every delivery is guarded inside its window procedure; this guard takes
// what is raised outside one.
void RunEventLoop() {
    for (;;) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;
        Guarded([&]() -> LRESULT {
            TranslateMessage(&message);
            return DispatchMessageW(&message);
        });
    }
}

void QuitEventLoop() { PostQuitMessage(0); }

void StopWidgetSet() {
    if (widgetSet.window != nullptr) {
        ForgetWindowDpi(widgetSet.window);
        DestroyWindow(widgetSet.window);
    }
    ReleaseDpiObjects();
    UnregisterClassW(kFormClass, Instance());
    UnregisterClassW(kApplicationClass, Instance());
    StopAccessibility();
    widgetSet = {};
}

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace native
}  // namespace toolkit
