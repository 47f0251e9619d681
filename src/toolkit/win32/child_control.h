// A control of a form on Win32, made from a system window class and
// subclassed (child_control.cpp): the base of the button, the edit and the
// label, placed in layer pixels at its window's DPI.
#pragma once

#include <string>

#include "toolkit/native.h"
#include "toolkit/types.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// A control made from a system window class (EDIT, BUTTON, STATIC) and
// subclassed, on a form's window. It is destroyed with its native object,
// and its annotations with it.
class ChildControl {
public:
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;
    virtual ~ChildControl();

    HWND Handle() const { return handle_; }
    // The form window that the control is on.
    HWND Parent() const { return GetParent(handle_); }

    // The control's object, or nothing for a window that is not one.
    static ChildControl* FromHandle(HWND handle);

    // A WM_COMMAND notification that the control sent to its window.
    virtual void Notified(WORD code) { static_cast<void>(code); }
    // Draws an owner-drawn control (WM_DRAWITEM to its window).
    virtual void Draw(const DRAWITEMSTRUCT& item) { static_cast<void>(item); }

    // Places the control at `bounds`, in layer pixels (meant at 96 DPI), scaled
    // to its window's DPI; the bounds are kept for a change of the DPI.
    // While its window has never been shown (the description being read,
    // which sets each of Left, Top, Width and Height in turn), the control
    // is placed once, when the window is first shown (PlaceIfPending).
    void SetPlace(const TRect& bounds);
    // Places the control at its bounds if a placement waits for its window to be shown.
    void PlaceIfPending();
    // The window's DPI or the system's message font changed: the control
    // takes the font at its DPI and stands at its bounds scaled anew.
    virtual void Rescale();

protected:
    // `style` adds to WS_CHILD | WS_VISIBLE (WS_TABSTOP for a control that takes the focus).
    ChildControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, HWND parent);

    // The control's size in pixels at that DPI: the bounds' size scaled, or
    // for a control that sizes itself, what its font needs there.
    virtual SIZE SizeAt(UINT dpi) const;
    const TRect& Bounds() const { return bounds_; }

    // The subclassed window procedure; the default passes the message on.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    // Tab and Shift+Tab move the focus along the form's tab order; the
    // control's own Tab character is swallowed. True when handled.
    bool HandledTab(UINT message, WPARAM wParam);

private:
    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // Places the control at its bounds at its window's DPI.
    void Place();

    HWND handle_ = nullptr;
    WNDPROC original_ = nullptr;  // the procedure the control's own passes messages on to
    TRect bounds_;
    bool placePending_ = false;
};

// What a native control made from a system window class does alike: it
// stands at its place on the form, and a stored name and description are
// annotated for screen readers (the system names a button by its caption;
// a stored name replaces that).
template <typename NativeControl>
class NativeChild : public ChildControl, public NativeControl {
public:
    void SetBounds(const TRect& bounds) override { SetPlace(bounds); }
    void SetAccessibleName(const std::string& name) override { Annotate(Handle(), Annotation::Name, name); }
    void SetAccessibleDescription(const std::string& description) override {
        Annotate(Handle(), Annotation::Description, description);
    }

protected:
    using ChildControl::ChildControl;
};

}  // namespace toolkit::win32
