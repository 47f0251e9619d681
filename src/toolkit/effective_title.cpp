/*
 * Narrows a view of the path in two cuts and copies only what is left into the returned string.
 */
#include "toolkit/effective_title.h"

namespace toolkit {

std::string EffectiveTitle(std::string_view executablePath) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "\\/:";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    const std::size_t slash = executablePath.find_last_of(kSeparators);
    std::string_view name = slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    // Only the name is searched, so the dot in "/a.b/run" doesn't shorten "run".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace toolkit
