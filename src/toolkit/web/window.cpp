#include "toolkit/web/window.h"

#include "toolkit/form.h"

namespace toolkit {

namespace native {

std::unique_ptr<Window> CreateWindow(TForm& form) { return std::make_unique<web::FormWindow>(form); }

}  // namespace native

namespace web {

FormWindow::FormWindow(TForm& form) : Element(js::CreateWindow()), form_(form) {
    Register(Handle(), *this);
}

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
        if (const auto* element = dynamic_cast<const Element*>(control)) handles.push_back(element->Handle());
    }
    js::SetTabOrder(Handle(), handles.data(), static_cast<int>(handles.size()));
}

// The window's elements take the form's name once the description has
// given it.
void FormWindow::Show() {
    if (!named_) js::NameWindow(Handle(), form_.Name());
    named_ = true;
    js::ShowWindow(Handle(), true);
}

void FormWindow::Hide() { js::ShowWindow(Handle(), false); }

// A change of the fonts or of the reader's text settings reaches every
// window: its controls are measured again and laid out.
void FormWindow::Deliver(js::EventKind kind) {
    if (kind == js::EventKind::Close) form_.CloseRequested();
    if (kind == js::EventKind::TextMetricsChanged) form_.TextMetricsChanged();
}

int WindowHandle(const native::Window& window) { return dynamic_cast<const Element&>(window).Handle(); }

}  // namespace web
}  // namespace toolkit
