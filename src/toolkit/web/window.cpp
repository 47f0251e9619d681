#include "toolkit/web/window.h"

namespace toolkit {

namespace native {

std::unique_ptr<Window> CreateWindow(WindowEvents& events) { return std::make_unique<web::FormWindow>(events); }

}  // namespace native

namespace web {

FormWindow::FormWindow(native::WindowEvents& events) : Element(js::CreateWindow()), events_(events) {
    Register(Handle(), *this);
}

// Runs before Element's destructor, so the registration ends while the element still exists.
FormWindow::~FormWindow() { Unregister(Handle()); }

void FormWindow::SetCaption(const std::string& caption) { js::SetWindowCaption(Handle(), caption); }

// A page has no screen position to keep: the window stands in the page's
// flow, and only the client area's size is the description's.
// The page places the window itself; only the size is the form's.
void FormWindow::SetClientBounds(const TRect& bounds) { SetClientSize({bounds.Width, bounds.Height}); }
void FormWindow::SetClientSize(const TSize& size) { js::SetClientSize(Handle(), size.Width, size.Height); }

void FormWindow::SetTabOrder(const std::vector<native::Control*>& controls) {
    std::vector<int> handles;
    for (native::Control* control : controls) {
        // Null pointers and controls that are not page elements are left out, so fewer handles
        // than controls may be sent.
        if (const auto* element = dynamic_cast<const Element*>(control)) handles.push_back(element->Handle());
    }
    js::SetTabOrder(Handle(), handles.data(), static_cast<int>(handles.size()));
}

// The window's elements take the form's name once the description has
// given it.
void FormWindow::Show() {
    if (!named_) js::NameWindow(Handle(), name_);
    named_ = true;
    js::ShowWindow(Handle(), true);
}

void FormWindow::Hide() { js::ShowWindow(Handle(), false); }

// A change of the fonts or of the reader's text settings reaches every
// window: its controls are measured again and laid out.
void FormWindow::Deliver(js::EventKind kind) {
    if (kind == js::EventKind::Close) events_.CloseRequested();
    if (kind == js::EventKind::TextMetricsChanged) events_.TextMetricsChanged();
}

int WindowHandle(const native::Window& window) { return dynamic_cast<const Element&>(window).Handle(); }

}  // namespace web
}  // namespace toolkit
