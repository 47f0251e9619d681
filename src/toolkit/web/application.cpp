// The widget set in the page. The browser owns the real loop: DOM listeners
// only post events to the page script's queue, and RunEventLoop waits for
// the next one (Asyncify suspends the program's one stack meanwhile) and
// delivers it here, under the guard, as a Windows message loop does. So the
// program is never entered from a listener while it waits, which Asyncify,
// holding one suspended stack only, could not bear.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/event_dispatch.h"
#include "toolkit/native.h"
#include "toolkit/web/element.h"

namespace toolkit {

namespace web {

namespace {

std::map<int, EventTarget*>& Targets() {
    static std::map<int, EventTarget*> targets;
    return targets;
}

bool quitRequested = false;

void Deliver(const js::Event& event) {
    if (event.handle == 0) {
        // For the whole page: every target in turn, as they stand now.
        std::vector<int> handles;
        for (const auto& [handle, target] : Targets()) handles.push_back(handle);
        for (int handle : handles) {
            const auto found = Targets().find(handle);
            if (found != Targets().end()) found->second->Deliver(event.kind);
        }
        return;
    }
    const auto found = Targets().find(event.handle);
    if (found != Targets().end()) found->second->Deliver(event.kind);  // else its element is gone
}

}  // namespace

void Register(int handle, EventTarget& target) { Targets()[handle] = &target; }

void Unregister(int handle) { Targets().erase(handle); }

}  // namespace web

namespace native {

void StartWidgetSet(const std::string& title) { web::js::StartPage(title); }

void LoadApplicationIcon() { web::js::ShowApplicationIcon(); }

void RunEventLoop() {
    web::quitRequested = false;
    while (!web::quitRequested) {
        const web::js::Event event = web::js::WaitForEvent();
        Guarded([&] { web::Deliver(event); });
    }
}

void QuitEventLoop() { web::quitRequested = true; }

void StopWidgetSet() { web::js::StopPage(); }

// The program's script in the site, such as "/project1.js": its name is the
// program's module name.
std::string ExecutablePath() { return web::js::ProgramPath(); }

}  // namespace native
}  // namespace toolkit
