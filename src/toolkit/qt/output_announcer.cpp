// The results after a click, spoken by a screen reader on Linux (Orca 43
// over AT-SPI, as Debian 12 has it with Qt 6.4).
//
// Each output is a notification (qt/accessibility.cpp gives an output that
// role) whose accessible name is what it is and what it shows, "перенос
// False"; after the click every output to be spoken is shown to the
// reader once more (QAccessible::ObjectShow, which Qt sends as
// object:state-changed:showing). Orca presents a notification when it
// becomes showing, by its role and its name, wherever the focus is: the
// focus stays on the button and the four queue one after another. Found by
// experiment, since Orca 43 has no other way in: it drops text and name
// changes of a label that has no focus ("not being presented due to
// role"), reads live-region attributes only in web pages (and Qt 6.4 cannot
// set them), Qt 6.4 sends nothing for its Alert event, and a focused
// button's changed description is not read. Orca says "notification"
// before each one, as it does for every desktop notification.
#include <QAccessible>

#include "toolkit/label.h"
#include "toolkit/native.h"
#include "toolkit/qt/widgets.h"

namespace toolkit::native {

void AnnounceResults(const std::string&, const std::vector<const TLabel*>& outputs) {
    for (const TLabel* output : outputs) {
        QAccessibleEvent shown(qt::Widget(*output), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

}  // namespace toolkit::native
