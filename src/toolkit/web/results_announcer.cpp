// The results after a click, for a screen reader reading the page: one live
// region of the window's (polite, atomic, seen by no one) takes the sentence
// of them all, which the browser hands to the reader once; the outputs are
// not live regions of their own, so nothing is said twice.
#include "toolkit/native.h"
#include "toolkit/web/bridge.h"
#include "toolkit/web/element.h"

namespace toolkit::native {

void AnnounceResults(const std::string& sentence, const std::vector<const Label*>& outputs) {
    if (outputs.empty()) return;
    const auto* output = dynamic_cast<const web::ControlElement<Label>*>(outputs.front());
    if (output != nullptr) web::js::Announce(output->WindowOf(), sentence);
}

}  // namespace toolkit::native
