// The form's window on Win32: a top-level window owned by the application
// window, which moves the focus along its tab order and has its owner-drawn
// controls (the labels) draw themselves.
#pragma once

#include <string>
#include <vector>

#include "toolkit/native.h"
#include "toolkit/types.h"
#include "toolkit/win32/api.h"

namespace toolkit {

namespace win32 {

// The window-class name of the forms' windows.
inline constexpr wchar_t kFormClass[] = L"HalfAdder.Form";

// Registers the form's window class (window.cpp) unless it is registered,
// with the application icon at the DPI it returns; called for each form.
UINT RegisterFormClass();

class FormWindow : public native::Window {
public:
    explicit FormWindow(native::WindowEvents& events);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void SetName(const std::string&) override {}  // found by its caption, as any window
    void SetMain() override { main_ = true; }
    void SetCaption(const std::string& caption) override;
    void SetClientBounds(const TRect& bounds) override;
    void SetClientSize(const TSize& size) override;
    void SetTabOrder(const std::vector<native::Control*>& controls) override;
    void Show() override;
    void Hide() override;

    HWND Handle() const { return handle_; }
    // Whether the window has been shown once: until then its controls wait
    // to be placed until it is shown, and its own bounds until it is shown
    // or a control is made on it.
    bool WasShown() const { return shown_; }
    // Places the window at the bounds that wait for it, if any, so that
    // what is made on it next finds it on its monitor, at that DPI.
    void PlaceIfPending();
    static FormWindow* FromHandle(HWND handle);
    // The main form's window, or nothing while there is none.
    static HWND MainHandle();

    void FocusNext(HWND from, bool backwards);

private:
    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // The control that had the focus, or the first in tab order.
    void RestoreFocus();
    // Places the window at its client bounds at its DPI.
    void PlaceAtBounds();
    // The controls take the font at the window's DPI and their places and
    // sizes at it, and the form lays them out for what they then measure
    // (after a change of the DPI or of the message font).
    void RescaleControls();
    bool IsMain() const { return main_; }

    native::WindowEvents& events_;
    bool main_ = false;
    HWND handle_ = nullptr;
    std::vector<HWND> tabOrder_;
    HWND focused_ = nullptr;
    HFONT font_ = nullptr;  // the font the controls were last given
    TRect bounds_;          // the client area's bounds, in layer pixels
    bool boundsPending_ = false;
    bool shown_ = false;
};

// The form window's handle of a native window, or nothing.
HWND Handle(native::Window* window);

// Moves the focus from `from` to the next (or previous) control in the tab
// order of the form window `form`.
void FocusNext(HWND form, HWND from, bool backwards);

}  // namespace win32
}  // namespace toolkit
