// The results after a click, for a Windows screen reader: each output the
// click set, in its order, becomes a polite live region whose name is what
// it is and what it shows ("перенос False", label.cpp) and raises the live
// region's event, which Narrator and NVDA speak without moving the focus.
// Only after a click that changed something (results_announcement.h), so
// the same inputs again say nothing.
#include "toolkit/native.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"

namespace toolkit::native {

void AnnounceResults(const std::string&, const std::vector<const Label*>& outputs) {
    for (const Label* output : outputs) {
        if (const auto* control = dynamic_cast<const win32::ChildControl*>(output)) {
            win32::NotifyLiveRegionChanged(control->Handle());
        }
    }
}

}  // namespace toolkit::native
