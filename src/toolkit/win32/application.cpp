// The widget set on Win32: the common controls, the default font, the
// hidden application window with the application icon, and the message
// loop with its guard.
#include <stdexcept>

#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/edit_format_rect.h"
#include "toolkit/win32/system_function.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/text_view.h"
#include "toolkit/win32/widget_set.h"
#include "toolkit/win32/window.h"

#include <commctrl.h>

namespace toolkit {

namespace win32 {

namespace {

struct WidgetSet {
    HWND window = nullptr;
    bool mainMinimizedWithApplication = false;
};

WidgetSet widgetSet;

// The system folder is the only one searched for libraries loaded by bare
// name from the program's start on, before any code of the program or of
// the system's libraries it imports asks for one (StartWidgetSet asks again).
const bool searchingSystemFolderOnly = (SearchSystemFolderOnly(), true);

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

HWND MainWindow() { return FormWindow::MainHandle(); }

// Posted to the application window when it became the active window.
constexpr UINT kHandOverActivation = WM_APP + 1;

// Whether the application window owns the window, directly or through its
// owner. (GA_ROOTOWNER would not tell: it follows only the owners of popups.)
bool OwnedBy(HWND window, HWND application) {
    for (HWND owner = GetWindow(window, GW_OWNER); owner != nullptr; owner = GetWindow(owner, GW_OWNER)) {
        if (owner == application) return true;
    }
    return false;
}

bool CanTakeActivation(HWND window, HWND application) {
    return window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window) && !IsIconic(window) &&
           OwnedBy(window, application);
}

// The window the user last worked in: the main window, or the error box
// over it while that is open (the main window is then disabled). The
// system's own record (GetLastActivePopup of the application window) is of
// no use here: once the application window itself is active, it names that
// window. The main window's record names the box over it; a box without a
// main window (an error at start-up) is found among the thread's windows,
// the topmost first.
HWND LastActiveWindow(HWND application) {
    if (HWND main = MainWindow()) {
        const HWND last = GetLastActivePopup(main);
        if (CanTakeActivation(last, application)) return last;
        if (CanTakeActivation(main, application)) return main;
    }
    struct Search {
        HWND application;
        HWND found;
    } search{application, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* searching = reinterpret_cast<Search*>(data);
            if (!CanTakeActivation(window, searching->application)) return TRUE;
            searching->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Hands the activation of the application window on to the window the user
// last worked in, if it is still the active window and restored (a minimized
// one shows nothing to work in).
//
// After a restore this is done at once, inside the restore, and not posted:
// under Wine the window manager restores the taskbar's window and, in the
// same breath, offers it the keyboard focus; Wine asks the restored window
// whether it takes the focus only after the restore, and gives the X focus
// to the window that then holds the keyboard, which must be ours by then
// (the application window, of no size, can take no X focus itself). A
// hand-over posted from the restore loses that race whenever Wine reads the
// offer before the posted message: the keys then go to no window at all.
// As that X focus is given at once, the main window must be on the screen
// by then: see WM_SIZE.
void HandOverActivation(HWND application) {
    if (GetActiveWindow() != application || IsIconic(application)) return;
    if (HWND last = LastActiveWindow(application)) SetForegroundWindow(last);
}

// The application window stands for the program on the taskbar: closing
// its entry closes the main window, and whatever activates it (the
// taskbar's restore and SetForegroundWindow, SwitchToThisWindow, Alt+Tab,
// the window manager after another program's window closed) has the
// activation handed on to the window the user last worked in, so that the
// keys typed next reach that window's focused control. The hand-over is
// posted: activating another window from inside the activation of this one
// is not reliable.
LRESULT ApplicationMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            if (HWND main = MainWindow()) {
                PostMessageW(main, WM_CLOSE, 0, 0);
            } else {
                EndRequested();
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(handle, kHandOverActivation, 0, 0);
            return 0;
        case WM_SIZE:
            // Minimized, the application window minimizes the main window with
            // it; restored, it restores the main window, by whatever way it
            // was restored. (The system minimizes and restores an owned
            // window with its owner only on some ways: an owned window that is
            // not a popup can stay on the screen, or stay minimized.)
            //
            // Minimized, not hidden (nor hidden by the system as its owner
            // goes: see the main window's WM_SHOWWINDOW): under Wine the
            // window manager then keeps the main window, iconified with the
            // application window, where it was, and un-iconifies both in one
            // step before it offers the application window the keyboard
            // focus, which Wine hands on to the main window at once (see
            // HandOverActivation). A hidden main window was shown only after
            // that offer, and the X server refuses the focus to a window that
            // the window manager has not yet put on the screen: the keys then
            // went to no window at all (the window manager does not focus the
            // main window itself once it has mapped it: it has no taskbar
            // entry of its own). On Windows a minimized owned window stays off
            // the screen and out of the taskbar, as a hidden one does.
            //
            // The error box over the main window goes and comes with it: left
            // on the screen, it would be minimized with the application window
            // by the window manager (under Wine), and not restored with it.
            if (HWND main = MainWindow()) {
                if (wParam == SIZE_MINIMIZED) {
                    widgetSet.mainMinimizedWithApplication = IsWindowVisible(main) != FALSE;
                    ShowOwnedPopups(main, FALSE);
                    if (widgetSet.mainMinimizedWithApplication && !IsIconic(main)) {
                        ShowWindow(main, SW_SHOWMINNOACTIVE);
                    }
                } else if (wParam == SIZE_RESTORED && widgetSet.mainMinimizedWithApplication) {
                    widgetSet.mainMinimizedWithApplication = false;
                    // Without the activation: the hand-over below gives it.
                    if (IsIconic(main)) ShowWindow(main, SW_SHOWNOACTIVATE);
                    ShowOwnedPopups(main, TRUE);
                    // At once, not posted: see HandOverActivation.
                    HandOverActivation(handle);
                }
            }
            return 0;
        case WM_SETFOCUS:
            PostMessageW(handle, kHandOverActivation, 0, 0);
            return 0;
        case WM_SYSCOMMAND: {
            // Disabled under the error box, the window is restored all the
            // same: the system's default does nothing for a disabled window,
            // and a program minimized while its box was open (another
            // program can send the main window the window menu's Minimize)
            // would stay out of reach, box and all.
            if ((wParam & 0xFFF0) == SC_RESTORE && !IsWindowEnabled(handle) && IsIconic(handle)) {
                ShowWindow(handle, SW_RESTORE);
                HandOverActivation(handle);
                return 0;
            }
            // Restored while active, the window is not activated again: hand over now.
            const LRESULT result = DefWindowProcW(handle, message, wParam, lParam);
            if ((wParam & 0xFFF0) == SC_RESTORE) HandOverActivation(handle);
            return result;
        }
        case WM_ENABLE:
            // Disabled under a box that comes before any form was shown (an
            // error at start-up): the box's owner shows, with its taskbar entry.
            if (wParam == FALSE) ShowApplicationWindow();
            return 0;
        case WM_DPICHANGED:
            // The taskbar's icon in the size of the new DPI.
            SetWindowDpi(handle, HIWORD(wParam));
            SetApplicationIcons(handle);
            return 0;
        case kHandOverActivation:
            HandOverActivation(handle);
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

void ShowApplicationWindow() {
    const HWND window = widgetSet.window;
    if (window == nullptr || IsWindowVisible(window)) return;
    SetApplicationIcons(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

}  // namespace win32

namespace native {

using namespace win32;

void StartWidgetSet(const std::string& title) {
    SearchSystemFolderOnly();  // before the common controls load their libraries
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
    RegisterTextViewClass();

    // Without a size, so that nothing of it shows, yet visible once the
    // first form shows, so that the taskbar has an entry for it, with the
    // effective title and the icon (ShowApplicationWindow). Not before: shown
    // first, it is the window that the window manager takes on first, and
    // the main window comes to the screen only after it and its icon.
    widgetSet.window = CreateWindowExW(0, kApplicationClass, Widen(title).c_str(),
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                                       GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                       nullptr, nullptr, Instance(), nullptr);
    if (widgetSet.window == nullptr) {
        throw std::runtime_error("cannot show the window: " + SystemMessage(GetLastError()));
    }
}

// The group icon in the two sizes the system asks for at the window's DPI:
// the large icon (Alt+Tab) and the small one (title bar, taskbar); the
// application window takes them when it is shown.
void LoadApplicationIcon() {
    EnableApplicationIcon();
    if (IsWindowVisible(widgetSet.window)) SetApplicationIcons(widgetSet.window);
}

// Every delivery is guarded inside its window procedure; this guard takes
// what is raised outside one.
void RunEventLoop() {
    for (;;) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;
        win32::Guarded([&]() -> LRESULT {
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
    ForgetEditFormatRects();
    ForgetFontHeights();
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
