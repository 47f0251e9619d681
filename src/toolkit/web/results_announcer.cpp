// The results after a click, for a screen reader on this back end: each
// output is already a live region of its own (role status, label.cpp and
// page.js), which the browser announces as its caption is set.
// The sentence of them all is not sent in addition, so that nothing is said twice.
#include "toolkit/native.h"

namespace toolkit::native {

void AnnounceResults(const std::string&, const std::vector<const TLabel*>&) {}

}  // namespace toolkit::native
