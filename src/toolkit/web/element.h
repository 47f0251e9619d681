// What the web back end's files share: a native object is an element of the
// page, known by its handle; some of them take events from the page's queue.
#pragma once

#include <string>

#include "toolkit/native.h"
#include "toolkit/web/bridge.h"

namespace toolkit {

namespace web {

// An element of the page, removed with its native object.
class Element {
public:
    explicit Element(int handle) : handle_(handle) {}
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() { js::RemoveElement(handle_); }

    int Handle() const { return handle_; }

private:
    int handle_;
};

// The element of a form's window.
int WindowHandle(const native::Window& window);

// A native control as an element on its window's client area, placed and
// annotated for screen readers alike.
template <typename NativeControl>
class ControlElement : public Element, public NativeControl {
public:
    // The element `handle`, made on the client area of `parent`.
    ControlElement(int handle, const native::Window& parent) : Element(handle), window_(WindowHandle(parent)) {}

    // The element of the window the control stands on.
    int WindowOf() const { return window_; }

    void SetBounds(const TRect& bounds) override { js::SetBounds(Handle(), bounds); }
    void SetAccessibleName(const std::string& name) override { js::SetAccessibleName(Handle(), name); }
    void SetAccessibleDescription(const std::string& description) override {
        js::SetAccessibleDescription(Handle(), description);
    }

private:
    int window_;
};

// Something that takes events from the page's queue (application.cpp):
// registered by its element's handle for the events posted to it, and told
// of the events posted to the whole page.
class EventTarget {
public:
    virtual void Deliver(js::EventKind kind) = 0;

protected:
    EventTarget() = default;
    ~EventTarget() = default;
};

void Register(int handle, EventTarget& target);
void Unregister(int handle);

}  // namespace web
}  // namespace toolkit
