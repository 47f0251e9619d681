/*
 * Estimates code units from pixels, then turns such a count into a stretch's end or start.
 */
#include "toolkit/editing/shown_part.h"

#include <algorithm>

namespace toolkit::editing {

std::int64_t UnitsToFill(int pixels, int averageAdvance) {
    // Widened before doubling, so large widths cannot overflow; 100 pixels at advance 7 give 200 /
    // 7 + 8 = 36.
    return 2 * std::int64_t{std::max(pixels, 1)} / std::max(1, averageAdvance) + 8;
}

int StretchEnd(const LineModel& model, int first, std::int64_t units) {
    const int size = model.Size();
    // Clamped while still 64 bits wide, so the cast cannot truncate.
    const int end = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{first} + units, 0, size));
    return end < size ? model.ClusterStartAtOrBefore(end) : size;
}

int StretchStart(const LineModel& model, int end, std::int64_t units) {
    const int start = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{end} - units, 0, model.Size()));
    // Moving back lengthens this stretch, where in StretchEnd it shortens it.
    return model.ClusterStartAtOrBefore(start);
}

}  // namespace toolkit::editing
