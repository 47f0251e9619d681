// The results after a click, for a screen reader reading the page: one live
// region of the window's (polite, atomic, seen by no one) takes the sentence
// of them all, which the browser hands to the reader once; the outputs are
// not live regions of their own, so nothing is said twice.
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/native.h"
#include "toolkit/web/bridge.h"
#include "toolkit/web/element.h"

namespace toolkit::native {

void AnnounceResults(const std::string& sentence, const std::vector<const TLabel*>& outputs) {
    if (outputs.empty()) return;
    web::js::Announce(web::WindowHandle(outputs.front()->Owner().NativeWindow()), sentence);
}

}  // namespace toolkit::native
