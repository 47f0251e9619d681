#include "toolkit/error_box_layout.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Eighty average characters: the width a box's text is wrapped to.
constexpr int kCharactersPerLine = 80;
// The scrolling field is at least this many rows high, where the screen allows.
constexpr int kLeastScrollingRows = 10;

}  // namespace

ErrorBoxLayout LayOutErrorBox(std::u16string_view text, const ErrorBoxMeasures& m, const CharacterAdvance& advance) {
    ErrorBoxLayout layout;
    const int rowHeight = std::max(m.rowHeight, 1);
    layout.lineWidth =
        std::max(1, std::min(std::max(m.fixedLinesWidth, kCharactersPerLine * m.averageCharacterWidth), m.room.Width));
    int viewWidth = layout.lineWidth;

    // Wrapped as far as it takes to see whether every row fits on the
    // screen; a text that does not is wrapped once more, to the rows of the
    // framed field.
    const auto roomRows = static_cast<std::size_t>(std::max((m.room.Height - 2 * m.plainPadding) / rowHeight, 0));
    layout.rowWidth = std::max(viewWidth - 2 * m.plainPadding, 1);
    layout.rows = WrapTextRows(text, layout.rowWidth, advance, roomRows);
    layout.scrolls = !layout.rows.complete || layout.rows.rows.size() > roomRows;
    if (!layout.scrolls) {
        // As narrow as the widest row, but not narrower than a fixed line;
        // the rows stay as they are, since each fits the narrower width.
        const int widest = static_cast<int>(std::ceil(layout.rows.widest));
        viewWidth = std::min(viewWidth, std::max(widest, m.fixedLinesWidth) + 2 * m.plainPadding);
        layout.rowWidth = std::max(viewWidth - 2 * m.plainPadding, 1);
        layout.visibleRows = static_cast<int>(layout.rows.rows.size());
        layout.view = {viewWidth, layout.visibleRows * rowHeight + 2 * m.plainPadding};
        return layout;
    }
    layout.rowWidth = std::max(viewWidth - 2 * m.framedPadding - m.scrollBarWidth, 1);
    layout.rows = WrapTextRows(text, layout.rowWidth, advance);
    const int most = std::min(m.room.Height, std::max(m.workAreaHeight / 2, kLeastScrollingRows * rowHeight));
    layout.visibleRows = std::max((most - 2 * m.framedPadding) / rowHeight, 1);
    layout.view = {viewWidth, layout.visibleRows * rowHeight + 2 * m.framedPadding};
    return layout;
}

}  // namespace toolkit
