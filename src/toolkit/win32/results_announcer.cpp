// The results after a click, for a screen reader on this back end: each
// output's changed name is already sent as its caption is set (label.cpp:
// EVENT_OBJECT_NAMECHANGE).
// The sentence of them all is not sent in addition, so that nothing is said twice.
#include "toolkit/native.h"

namespace toolkit::native {

void AnnounceResults(const std::string&, const std::vector<const TLabel*>&) {}

}  // namespace toolkit::native
