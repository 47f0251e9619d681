#include "toolkit/win32/child_control.h"

#include <stdexcept>

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/widget_set.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

// The procedure of the control's system class, which its own passes messages on to.
WNDPROC ClassProcedure(HWND handle) { return reinterpret_cast<WNDPROC>(GetClassLongPtrW(handle, GCLP_WNDPROC)); }

}  // namespace

ChildControl::ChildControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, HWND parent) {
    // The window at its place first: the control takes the font of the DPI there.
    if (FormWindow* form = FormWindow::FromHandle(parent)) form->PlaceIfPending();
    handle_ = CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                              parent, nullptr, Instance(), nullptr);
    if (handle_ == nullptr) throw std::runtime_error("cannot create a control");
    // Subclassed by hand, the object in the window's user data, which the
    // system's classes leave to the program: the common controls' subclasses
    // look their chain up in a window property on every message, and under
    // Wine each such look-up is a round trip to the window server.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildControl::Procedure)));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(parent)), FALSE);
}

ChildControl::~ChildControl() {
    // The class's procedure back, unless another subclass stands in front
    // of this one; Procedure then passes everything to the class's.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle_, GWLP_WNDPROC)) == &ChildControl::Procedure) {
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    }
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    ClearAnnotations(handle_);
    DestroyWindow(handle_);
}

ChildControl* ChildControl::FromHandle(HWND handle) {
    if (handle == nullptr) return nullptr;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC)) != &ChildControl::Procedure) return nullptr;
    return reinterpret_cast<ChildControl*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void ChildControl::SetPlace(const TRect& bounds) {
    bounds_ = bounds;
    // Each placement of a window costs a round trip to the window server
    // under Wine; a window that was never shown shows none of them.
    const FormWindow* form = FormWindow::FromHandle(Parent());
    if (form != nullptr && !form->WasShown()) {
        placePending_ = true;
        return;
    }
    Place();
}

void ChildControl::PlaceIfPending() {
    if (placePending_) Place();
}

void ChildControl::Rescale() {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(handle_)), FALSE);
    Place();
}

SIZE ChildControl::SizeAt(UINT dpi) const { return {Scaled(bounds_.Width, dpi), Scaled(bounds_.Height, dpi)}; }

void ChildControl::Place() {
    placePending_ = false;
    const UINT dpi = WindowDpi(handle_);
    const SIZE size = SizeAt(dpi);
    // On a window not on the screen there is nothing to repaint or to move
    // with the control: the window is painted whole when it shows.
    const UINT unseen = IsWindowVisible(Parent()) ? 0U : UINT{SWP_NOREDRAW | SWP_NOCOPYBITS | SWP_NOSENDCHANGING};
    SetWindowPos(handle_, nullptr, Scaled(bounds_.Left, dpi), Scaled(bounds_.Top, dpi), size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | unseen);
}

LRESULT ChildControl::Message(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT ChildControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(original_, handle_, message, wParam, lParam);
}

bool ChildControl::HandledTab(UINT message, WPARAM wParam) {
    if (message == WM_KEYDOWN && wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        FocusNext(Parent(), handle_, GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    return message == WM_CHAR && wParam == L'\t';
}

LRESULT CALLBACK ChildControl::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<ChildControl*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (control == nullptr || message == WM_NCDESTROY) {
        const WNDPROC next = control != nullptr ? control->original_ : ClassProcedure(handle);
        return CallWindowProcW(next, handle, message, wParam, lParam);
    }
    return Guarded([&]() -> LRESULT {
        if (message == WM_GETOBJECT) AccessibleObjectAsked();
        return control->Message(message, wParam, lParam);
    });
}

}  // namespace toolkit::win32
