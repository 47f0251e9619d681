// Times a program's start-up as the window system sees it: the time from
// starting the program until its first top-level window is mapped.
//
// It listens (no polling) for MapNotify on the root window: it selects
// SubstructureNotify on the root before the program is started, so no map
// can be missed. Under a reparenting window manager the window that is
// mapped on the root is the manager's frame; the ReparentNotify that puts
// the program's window into the frame arrives on the root first, so the
// frame is traced back to its client, and the client's _NET_WM_PID names the
// program.
//
// Usage: map_timer PROGRAM [ARGUMENTS...]
// Prints "PID MILLISECONDS" on one line once the window is mapped, then
// waits for the program to end (whoever measures ends it, by its pid) and
// ends with status 0. Without a map within 30 s, or when the program ends
// first, it prints "PID -1" (0 for a program that has ended), ends the
// program if it still runs, and ends with status 1.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string_view>

extern char** environ;

namespace {

double NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The _NET_WM_PID of a window, or 0.
std::uint32_t WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmPid) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
    std::uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: map_timer PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("map_timer: cannot open the display\n", stderr);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t netWmPid = Atom(connection, "_NET_WM_PID");

    // Several clients may listen for SubstructureNotify on the root at once
    // (only the redirect is the window manager's alone). The reply of the
    // atom request afterwards ensures that the selection is in force.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    Atom(connection, "WM_NAME");

    pid_t pid = 0;
    const double began = NowMilliseconds();
    // The program's own output goes nowhere: this one's is the measurement.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, argv[1], &quiet, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "map_timer: cannot start %s: %s\n", argv[1], std::strerror(spawned));
        return 2;
    }

    std::map<xcb_window_t, xcb_window_t> clientOfFrame;
    double mapped = -1;
    const double deadline = began + 30e3;
    pollfd events{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mapped < 0 && NowMilliseconds() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0) break;
            poll(&events, 1, 100);
            continue;
        }
        const double received = NowMilliseconds();
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
            clientOfFrame[reparent->parent] = reparent->window;
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event != root) break;
            const auto frame = clientOfFrame.find(map->window);
            const xcb_window_t client = frame != clientOfFrame.end() ? frame->second : map->window;
            if (WindowPid(connection, client, netWmPid) == static_cast<std::uint32_t>(pid)) mapped = received;
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
    xcb_disconnect(connection);

    std::printf("%d %.3f\n", static_cast<int>(pid), mapped < 0 ? -1.0 : mapped - began);
    std::fflush(stdout);
    if (pid != 0) {
        if (mapped < 0) kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return mapped < 0 ? 1 : 0;
}
