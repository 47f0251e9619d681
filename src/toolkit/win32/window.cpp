#include "toolkit/win32/window.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/edit_format_rect.h"
#include "toolkit/win32/widget_set.h"

namespace toolkit {

namespace native {

std::unique_ptr<Window> CreateWindow(WindowEvents& events) { return std::make_unique<win32::FormWindow>(events); }

}  // namespace native

namespace win32 {

namespace {

// Resizable with a title bar, the window menu, minimize and maximize.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = 0;

// The form windows that exist, for MainHandle.
std::vector<FormWindow*>& Existing() {
    static std::vector<FormWindow*> windows;
    return windows;
}

}  // namespace

// The form's window class, registered with the first form: with the
// application icon in the sizes of the system's DPI, which the windows of
// the class show unless they have their own. A window's own icons are two
// more trips to the window server, and to the window manager, before it shows.
UINT RegisterFormClass() {
    static const UINT iconDpi = WindowDpi(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(Instance(), kFormClass, &windowClass)) return iconDpi;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window in FormWindow's constructor
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = ApplicationIconAt(iconDpi, false);
    windowClass.hIconSm = ApplicationIconAt(iconDpi, true);
    // The form's colour: the system's button face.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kFormClass;
    if (RegisterClassExW(&windowClass) == 0) throw std::runtime_error("cannot register the form's window class");
    return iconDpi;
}

FormWindow::FormWindow(native::WindowEvents& events) : events_(events) {
    const UINT iconDpi = RegisterFormClass();
    // Owned by the application window: the program's taskbar entry is that
    // window's, with the effective title, and not this one's.
    handle_ = CreateWindowExW(kExtendedStyle, kFormClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, ApplicationWindow(), nullptr, Instance(), nullptr);
    if (handle_ == nullptr) throw std::runtime_error("cannot create the window");
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
    // The application's icon, in the sizes the system uses at the window's
    // DPI: the class's, or the window's own at another DPI (or when the class
    // was registered before the application icon was loaded).
    if (WindowDpi(handle_) != iconDpi || GetClassLongPtrW(handle_, GCLP_HICON) == 0) SetApplicationIcons(handle_);
    font_ = DefaultFont(handle_);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    Existing().push_back(this);
}

FormWindow::~FormWindow() {
    std::erase(Existing(), this);
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    ForgetWindowDpi(handle_);
    DestroyWindow(handle_);
}

FormWindow* FormWindow::FromHandle(HWND handle) {
    if (handle == nullptr) return nullptr;
    wchar_t name[64] = {};
    if (GetClassNameW(handle, name, 64) == 0 || std::wstring_view(name) != kFormClass) return nullptr;
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void FormWindow::SetCaption(const std::string& caption) { SetWindowTextW(handle_, Widen(caption).c_str()); }

// The bounds are the client area's, in layer pixels scaled to the window's
// DPI; the frame and title bar go around it. The description sets them one
// property at a time: a window not yet shown is placed once, when a control
// is made on it or it is shown, and not after each property (every placement
// is a round trip to the window server under Wine).
void FormWindow::SetClientBounds(const TRect& bounds) {
    bounds_ = bounds;
    boundsPending_ = !shown_;
    if (!boundsPending_) PlaceAtBounds();
}

void FormWindow::PlaceIfPending() {
    if (boundsPending_) PlaceAtBounds();
}

namespace {

// The frame moved, as little as it must, so that it lies within the work
// area of the monitor it is most on (a window whose layout has grown would
// otherwise reach past the screen's edge); a frame larger than the work
// area keeps its top-left corner in it.
RECT WithinWorkArea(RECT outer) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) return outer;
    const RECT& work = monitor.rcWork;
    // Back from the right or bottom edge, but never past the left or top one.
    const auto shift = [](LONG start, LONG end, LONG first, LONG last) {
        const LONG back = end > last ? last - end : 0;
        return start + back < first ? first - start : back;
    };
    OffsetRect(&outer, shift(outer.left, outer.right, work.left, work.right),
               shift(outer.top, outer.bottom, work.top, work.bottom));
    return outer;
}

}  // namespace

void FormWindow::PlaceAtBounds() {
    boundsPending_ = false;
    const UINT dpi = WindowDpi(handle_);
    const int left = Scaled(bounds_.Left, dpi);
    const int top = Scaled(bounds_.Top, dpi);
    const RECT client{left, top, left + Scaled(bounds_.Width, dpi), top + Scaled(bounds_.Height, dpi)};
    const RECT outer = WithinWorkArea(FrameAround(client, kStyle, kExtendedStyle, dpi));
    SetWindowPos(handle_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window not yet shown takes the size with its place when it is placed;
// a shown one keeps its place, where the user may have moved it.
void FormWindow::SetClientSize(const TSize& size) {
    bounds_.Width = size.Width;
    bounds_.Height = size.Height;
    if (!shown_) {
        boundsPending_ = true;
        return;
    }
    const UINT dpi = WindowDpi(handle_);
    RECT now{};
    GetWindowRect(handle_, &now);
    const RECT frame =
        FrameAround(RECT{0, 0, Scaled(size.Width, dpi), Scaled(size.Height, dpi)}, kStyle, kExtendedStyle, dpi);
    const RECT outer =
        WithinWorkArea({now.left, now.top, now.left + frame.right - frame.left, now.top + frame.bottom - frame.top});
    const UINT moved = outer.left == now.left && outer.top == now.top ? UINT{SWP_NOMOVE} : 0U;
    SetWindowPos(handle_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | moved);
}

void FormWindow::SetTabOrder(const std::vector<native::Control*>& controls) {
    tabOrder_.clear();
    for (native::Control* control : controls) {
        if (auto* child = dynamic_cast<ChildControl*>(control)) tabOrder_.push_back(child->Handle());
    }
}

void FormWindow::Show() {
    if (!shown_) {
        // What waited for the first show: the window at its bounds, then its
        // controls at theirs, at the DPI of the monitor it is then on.
        shown_ = true;
        const MeasuringEditKept measuring;  // the edits' lines asked of one hidden edit
        PlaceIfPending();
        for (HWND child = GetWindow(handle_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (ChildControl* control = ChildControl::FromHandle(child)) control->PlaceIfPending();
        }
    }
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    ShowApplicationWindow();  // the taskbar entry, once this window is on the screen and painted
}

void FormWindow::Hide() { ShowWindow(handle_, SW_HIDE); }

void FormWindow::FocusNext(HWND from, bool backwards) {
    if (tabOrder_.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    std::ptrdiff_t next = 0;
    if (found == tabOrder_.end()) {
        next = backwards ? count - 1 : 0;
    } else {
        next = (found - tabOrder_.begin() + (backwards ? count - 1 : 1)) % count;
    }
    SetFocus(tabOrder_[static_cast<std::size_t>(next)]);
}

void FormWindow::RestoreFocus() {
    if (focused_ != nullptr && IsWindow(focused_) && IsChild(handle_, focused_) && IsWindowEnabled(focused_)) {
        SetFocus(focused_);
    } else if (!tabOrder_.empty()) {
        SetFocus(tabOrder_.front());  // the first activation: the first control in tab order
    }
}

void FormWindow::RescaleControls() {
    const MeasuringEditKept measuring;  // the edits' lines asked of one hidden edit
    font_ = DefaultFont(handle_);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (HWND child = GetWindow(handle_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ChildControl* control = ChildControl::FromHandle(child)) control->Rescale();
    }
    // Every control measured again in its new font, and the layout's factor
    // found anew for them: once for the whole window.
    events_.TextMetricsChanged();
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}


HWND FormWindow::MainHandle() {
    for (const FormWindow* window : Existing()) if (window->IsMain()) return window->handle_;
    return nullptr;
}

LRESULT FormWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The layer decides what closing means; the window itself stays.
            events_.CloseRequested();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(handle_, focus)) focused_ = focus;
            } else if (HIWORD(wParam) == 0) {  // not minimized
                RestoreFocus();
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_SHOWWINDOW:
            // The application window minimizes and restores the main window
            // with it (see its WM_SIZE): the main window is not hidden and
            // shown again as its owner goes and comes. Windows sends this only
            // to owned popups; Wine sends it to every owned window, and the
            // default would hide the main window, which the window manager
            // then forgets, and maps anew where it chooses, too late for the
            // keyboard focus.
            if (IsMain() && (lParam == SW_PARENTCLOSING || lParam == SW_PARENTOPENING)) return 0;
            break;
        case WM_KEYDOWN:
            if (wParam == VK_TAB) {
                FocusNext(nullptr, GetKeyState(VK_SHIFT) < 0);
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // The main window is minimized with the application window, which
            // carries the taskbar entry (an owned window has none of its own).
            if ((wParam & 0xFFF0) == SC_MINIMIZE && IsMain()) {
                ShowWindow(ApplicationWindow(), SW_MINIMIZE);
                return 0;
            }
            break;
        case WM_COMMAND:
            if (lParam != 0) {
                if (ChildControl* child = ChildControl::FromHandle(reinterpret_cast<HWND>(lParam))) {
                    child->Notified(HIWORD(wParam));
                    return 0;
                }
            }
            break;
        case WM_DPICHANGED: {
            // Moved to a monitor of another DPI: the place and size the system
            // suggests for it there, then the controls at the new DPI.
            SetWindowDpi(handle_, HIWORD(wParam));
            if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
                SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                             suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            SetApplicationIcons(handle_);
            RescaleControls();
            return 0;
        }
        case WM_SETTINGCHANGE:
            // Perhaps another message font (the Control Panel's text size):
            // the controls take it, and the layout follows what they measure
            // in it.
            ReloadFonts();
            if (DefaultFont(handle_) != font_) RescaleControls();
            break;
        case WM_SYSCOLORCHANGE:
            // The common controls learn of new colours from their window; the
            // labels draw with the new ones.
            for (HWND child = GetWindow(handle_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
                SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
            }
            RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (ChildControl* child = ChildControl::FromHandle(item->hwndItem)) {
                child->Draw(*item);
                return TRUE;
            }
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
    return Guarded([&] {
        if (message == WM_GETOBJECT) AccessibleObjectAsked();  // a reader: the controls' annotations first
        return self->Message(message, wParam, lParam);
    });
}

HWND Handle(native::Window* window) {
    auto* form = dynamic_cast<FormWindow*>(window);
    return form != nullptr ? form->Handle() : nullptr;
}

void FocusNext(HWND form, HWND from, bool backwards) {
    if (FormWindow* window = FormWindow::FromHandle(form)) window->FocusNext(from, backwards);
}

}  // namespace win32
}  // namespace toolkit
