/*
 * Ties a form to its window element in the page. Caption, client size, tab order and visibility go
 * out through the bridge under the element's handle, and a close event comes back through Deliver
 * to the form. WindowHandle gives the rest of the back end the element behind a native window.
 */
#include "toolkit/web/window.h"

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/results_announcement.h"

namespace toolkit {

namespace native {

std::unique_ptr<Window> CreateWindow(TForm& form) { return std::make_unique<web::FormWindow>(form); }

}  // namespace native

namespace web {

// The Element base is built first, so Handle() is already valid when the window registers.
FormWindow::FormWindow(TForm& form) : Element(js::CreateWindow()), form_(form) {
    Register(Handle(), *this);
}

// Runs before Element's destructor, so the registration ends while the element still exists.
FormWindow::~FormWindow() { Unregister(Handle()); }

void FormWindow::SetCaption(const std::string& caption) { js::SetWindowCaption(Handle(), caption); }

// A page has no screen position to keep: the window stands in the page's
// flow, and only the client area's size is the description's.
void FormWindow::SetClientBounds(const TRect& bounds) { js::SetClientSize(Handle(), bounds.Width, bounds.Height); }

void FormWindow::SetTabOrder(const std::vector<native::Control*>& controls) {
    std::vector<int> handles;
    for (native::Control* control : controls) {
        // Null pointers and controls that are not page elements are left out, so fewer handles
        // than controls may be sent.
        if (const auto* element = dynamic_cast<const Element*>(control)) handles.push_back(element->Handle());
    }
    js::SetTabOrder(Handle(), handles.data(), static_cast<int>(handles.size()));
}

void FormWindow::Show() {
    DescribeOutputs();
    js::ShowWindow(Handle(), true);
}

void FormWindow::Hide() { js::ShowWindow(Handle(), false); }

void FormWindow::Deliver(js::EventKind kind) {
    // The window does not hide itself: closing is the form's decision.
    if (kind == js::EventKind::Close) form_.CloseRequested();
}

void FormWindow::DescribeOutputs() {
    if (described_) return;
    described_ = true;
    js::NameWindow(Handle(), form_.Name());
    for (const auto& control : form_.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        if (label == nullptr || !label->AnnouncesCaption()) continue;
        js::MakeLabelAnOutput(ControlHandle(*label));
        const std::string name = OutputSpokenName(label->AccessibleName(), SpokenCaption(label->Caption()));
        js::SetAccessibleName(ControlHandle(*label), name);
    }
}

// native::Window and Element are unrelated bases of FormWindow, so only a dynamic_cast gets
// across. On a window that is no Element it throws std::bad_cast.
int WindowHandle(const native::Window& window) { return dynamic_cast<const Element&>(window).Handle(); }
int ControlHandle(const TControl& control) { return dynamic_cast<const Element&>(control.Native()).Handle(); }

}  // namespace web
}  // namespace toolkit
