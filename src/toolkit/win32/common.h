// What the Win32 back end's files share: the wide API at the boundary with
// UTF-8 inside, the module and the widget set's objects (the application
// window, the default font, the application icon), the guard around every
// window procedure, and the child controls made from the system's classes.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// <windows.h> defines CreateWindow as a macro, which would rename
// native::CreateWindow in the back end's files only.
#undef CreateWindow

#include <string>
#include <string_view>

#include "toolkit/event_dispatch.h"
#include "toolkit/native.h"

namespace toolkit::win32 {

// UTF-8 to UTF-16 and back; what is not valid becomes U+FFFD, as Qt does.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

HINSTANCE Instance();

// The hidden application window, which owns every top-level window of the
// program; nothing before StartWidgetSet.
HWND ApplicationWindow();
// Shows the application window, the program's taskbar entry, with the
// application icon, unless it shows already: when the first form is shown.
void ShowApplicationWindow();

// The default font of every window and control: the system's message font
// at the window's DPI (dpi.h).
HFONT DefaultFont(HWND window);

// What a screen reader is told (accessibility.cpp): the annotations are
// kept from the start of the widget set and handed to the annotation
// service when a reader first asks an annotated window for its object; the
// service stops with the widget set. Without it (a system that lacks it)
// the annotations are left out and the system's own names stay.
void StartAccessibility();
void StopAccessibility();
enum class Annotation { Name, Description };
// Sets the name or description of the window's accessible object; an empty
// text removes the annotation, so that the system's own value shows again.
void Annotate(HWND window, Annotation what, const std::string& text);
void Annotate(HWND window, Annotation what, const std::wstring& text);
// Gives the window's accessible object the role of static text.
void AnnotateAsStaticText(HWND window);
// Removes every annotation of the window (before it is destroyed).
void ClearAnnotations(HWND window);
// A reader asks one of the program's windows for its object (WM_GETOBJECT):
// the annotations kept so far go to the service before the window answers.
void AccessibleObjectAsked();
// Tells a screen reader that the name of the window's object changed.
void NotifyNameChanged(HWND window);
// Makes the control a polite live region and tells a reader that it changed:
// Narrator and NVDA then speak its name.
void NotifyLiveRegionChanged(HWND window);

// The window-class names of the back end's own windows.
inline constexpr wchar_t kFormClass[] = L"HalfAdder.Form";
inline constexpr wchar_t kApplicationClass[] = L"HalfAdder.Application";

// Registers the form's window class (window.cpp) unless it is registered,
// with the application icon at the DPI it returns; called for each form.
UINT RegisterFormClass();

// Runs a window procedure's body under the layer's guard. No C++ exception
// may cross a Win32 callback: what the body throws is reported, and the
// message then counts as handled with the result `failed`.
template <typename Body>
LRESULT Guarded(Body&& body, LRESULT failed = 0) noexcept {
    LRESULT result = failed;
    toolkit::Guarded([&] { result = body(); });
    return result;
}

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

// The form window's handle of a native window, or nothing.
HWND Handle(native::Window* window);

// Moves the focus from `from` to the next (or previous) control in the tab
// order of the form window `form`.
void FocusNext(HWND form, HWND from, bool backwards);

// Whether a Shift, Ctrl or Alt key is down.
bool ModifierDown();

}  // namespace toolkit::win32
