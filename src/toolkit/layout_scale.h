// The one factor by which a window's layout grows when its text needs more
// room than the description gives it: a bigger font, a minimum font size,
// wider letter or line spacing. At the text the description was made for
// the factor is 1 and every place and size is the stored one; beyond it,
// places and sizes are all multiplied by the same factor (as a higher DPI
// scales them), so that controls the description keeps apart stay apart
// and every caption is drawn whole.
#pragma once

#include <span>

#include "toolkit/types.h"

namespace toolkit {

// What a control needs of the layout, as its back end measures its text now.
struct ContentNeed {
    // The room its content needs: a caption with its margins, an edit's
    // line with its frame. Zero where the control needs nothing.
    TSize size;
    // Its box takes that width (height) whatever the factor: a label sized
    // to its caption, an edit sized to its font. Otherwise the box is the
    // stored one scaled, and the content must fit it.
    bool sizedWidth = false;
    bool sizedHeight = false;
    friend bool operator==(const ContentNeed&, const ContentNeed&) = default;
};

// A control as the layout sees it: its stored place and what it needs.
struct LayoutItem {
    TRect place;
    ContentNeed need;
};

// The smallest factor, at least 1 and at most kMaximumLayoutScale, at which
// (with the boxes of BoxAtScale) each control's content fits its box (one
// that the description gave a size), no two controls overlap whose stored
// places (each of some area) do not, and every control whose place lies
// within the stored client area lies within the scaled one.
//
// Two boxes may share a strip of kLayoutEdgeShared pixels along an edge
// without counting as overlapping: a caption's box ends in its line's
// leading and its trailing blanks, and a font a pixel higher than the
// description's (as the page's is) must not scale the window at the
// default text.
double LayoutScale(std::span<const LayoutItem> items, TSize client);
inline constexpr double kMaximumLayoutScale = 16.0;
inline constexpr int kLayoutEdgeShared = 1;

// A control's box at a factor: its place's edges scaled and rounded to the
// nearest pixel (so that boxes that touch still touch), and the width or
// height it takes from its content where it is sized to it.
TRect BoxAtScale(const LayoutItem& item, double scale);

// A stored size at a factor, rounded to the nearest pixel.
TSize SizeAtScale(TSize size, double scale);

}  // namespace toolkit
