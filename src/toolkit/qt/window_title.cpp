/*
 * Empties a window's name by writing the X11 properties directly, after Qt has been given the
 * empty title. This happens at once if the native window exists, and from an event filter when a
 * window with an empty title is shown.
 */
#include "toolkit/qt/window_title.h"

#include <QEvent>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace toolkit::qt {

namespace {

// Waits for the server's answer, which is allocated by xcb and freed here. A failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void EmptyTheName(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Off X11 there is no such interface. The second test comes before winId(), which would itself
    // create the native window.
    if (x11 == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Replacing with zero elements leaves the property in place but empty. The name is held twice,
    // here and in the UTF-8 property below.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, nullptr);
    }
    // Requests wait in xcb's buffer until it is flushed.
    xcb_flush(connection);
}

// Empties the window's name when it is shown, once its native window exists.
class EmptyTitleKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window->windowTitle().isEmpty()) EmptyTheName(*window);
        // Never consumes the event, so the window still handles its own showing.
        return false;
    }
};

}  // namespace

void SetWindowTitleExactly(QWidget& window, const QString& title) {
    window.setWindowTitle(title);
    if (window.findChild<EmptyTitleKeeper*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        window.installEventFilter(new EmptyTitleKeeper(&window));
    }
    if (title.isEmpty()) EmptyTheName(window);
}

}  // namespace toolkit::qt
