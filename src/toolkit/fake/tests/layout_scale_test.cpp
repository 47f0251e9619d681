// The one factor a window's layout is scaled by when its text needs more
// room: nothing changes while the text fits, and beyond that the smallest
// factor at which every caption is whole and nothing overlaps that the
// description keeps apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "toolkit/layout_scale.h"

namespace {

using toolkit::BoxAtScale;
using toolkit::ContentNeed;
using toolkit::LayoutItem;
using toolkit::LayoutScale;
using toolkit::TRect;
using toolkit::TSize;

// A label sized to its caption, a control of fixed size with content.
LayoutItem Label(TRect place, TSize caption) { return {place, {caption, true, true}}; }
LayoutItem Fixed(TRect place, TSize content) { return {place, {content, false, false}}; }

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

// Boxes that share more than a strip one pixel wide along an edge.
bool Collide(const TRect& a, const TRect& b) {
    const int across = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
    const int down = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
    return across > 1 && down > 1;
}

bool HasArea(const TRect& place) { return place.Width > 0 && place.Height > 0; }

// What must hold at a factor: contents fit, kept-apart places stay apart,
// and what lay in the client area lies in the scaled one. A place of no
// size (the description gave none) holds and keeps apart nothing.
bool Holds(const std::vector<LayoutItem>& items, TSize client, double scale) {
    const TSize scaled = toolkit::SizeAtScale(client, scale);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!HasArea(items[i].place)) continue;
        const TRect box = BoxAtScale(items[i], scale);
        if (box.Width < items[i].need.size.Width || box.Height < items[i].need.size.Height) return false;
        const TRect& place = items[i].place;
        if (place.Left + place.Width <= client.Width && place.Top + place.Height <= client.Height &&
            (box.Left + box.Width > scaled.Width || box.Top + box.Height > scaled.Height)) {
            return false;
        }
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (HasArea(items[j].place) && !Overlap(place, items[j].place) && Collide(box, BoxAtScale(items[j], scale))) {
                return false;
            }
        }
    }
    return true;
}

// The same conditions without rounding to whole pixels: what a factor
// below the one found must fail (rounding alone may let a slightly smaller
// factor pass).
bool HoldsWithoutRounding(const std::vector<LayoutItem>& items, TSize client, double scale) {
    struct Box { double left, top, right, bottom; };
    const auto box = [scale](const LayoutItem& item) {
        const double left = item.place.Left * scale, top = item.place.Top * scale;
        return Box{left, top, left + (item.need.sizedWidth ? item.need.size.Width : item.place.Width * scale),
                   top + (item.need.sizedHeight ? item.need.size.Height : item.place.Height * scale)};
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Box a = box(items[i]);
        if (a.right - a.left < items[i].need.size.Width || a.bottom - a.top < items[i].need.size.Height) return false;
        const TRect& place = items[i].place;
        if (place.Left + place.Width <= client.Width && place.Top + place.Height <= client.Height &&
            (a.right > client.Width * scale || a.bottom > client.Height * scale)) {
            return false;
        }
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Box b = box(items[j]);
            const bool apart = !Overlap(place, items[j].place);
            const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            if (apart && across > 1 && down > 1) return false;
        }
    }
    return true;
}

struct Case {
    const char* what;
    std::vector<LayoutItem> items;
    TSize client;
    double low, high;  // the factor lies within
};

TEST(LayoutScale, GrowsOnlyAsFarAsTheTextNeeds) {
    const Case cases[] = {
        {"everything fits: the stored layout",
         {Label({85, 14, 38, 14}, {47, 14}), Label({133, 22, 32, 14}, {40, 14}), Fixed({76, 117, 164, 36}, {116, 22})},
         {405, 180}, 1.0, 1.0},
        {"a caption reaching its neighbour on the right: that gap scaled (less the shared pixel)",
         {Label({85, 14, 38, 14}, {97, 14}), Label({133, 14, 32, 14}, {40, 14})}, {405, 180}, 2.0, 2.01},
        {"boxes sharing a pixel's strip at the corner, as the page's default font makes them: as stored",
         {Label({130, 0, 42, 14}, {53, 15}), Label({85, 14, 38, 14}, {48, 15})}, {405, 180}, 1.0, 1.0},
        {"boxes sharing more than that: scaled",
         {Label({130, 0, 42, 14}, {53, 16}), Label({85, 14, 38, 14}, {48, 16})}, {405, 180}, 1.04, 1.08},
        {"a caption reaching into the column of one above it: the vertical gap is enough",
         {Label({130, 0, 42, 14}, {52, 14}), Label({85, 14, 38, 14}, {60, 14})}, {405, 180}, 1.0, 1.0},
        {"a taller line: the gap below scaled",
         {Label({10, 10, 30, 14}, {30, 29}), Label({10, 30, 30, 14}, {30, 28})}, {100, 100}, 1.4, 1.41},
        {"a button's caption wider than the button",
         {Fixed({76, 117, 164, 36}, {246, 22})}, {405, 180}, 1.5, 1.51},
        {"a caption at the window's right edge: the window grows",
         {Label({343, 40, 30, 14}, {124, 14})}, {405, 180}, 2.0, 2.01},
        {"controls that overlap in the description may go on overlapping",
         {Label({10, 10, 50, 14}, {200, 14}), Label({20, 10, 50, 14}, {200, 14})}, {300, 100}, 1.0, 1.0},
        {"places of no size keep nothing apart",
         {Label({7, 8, 0, 0}, {20, 14}), Fixed({5, 6, 50, 0}, {0, 22}), Fixed({9, 60, 0, 0}, {8, 22})}, {0, 0}, 1.0, 1.0},
        {"no factor is enough: the largest",
         {Label({10, 10, 10, 10}, {1'000'000, 10}), Label({20, 10, 10, 10}, {10, 10})}, {100, 100},
         toolkit::kMaximumLayoutScale, toolkit::kMaximumLayoutScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double scale = LayoutScale(c.items, c.client);
        EXPECT_GE(scale, c.low);
        EXPECT_LE(scale, c.high);
        if (scale < toolkit::kMaximumLayoutScale) {
            EXPECT_TRUE(Holds(c.items, c.client, scale));
        }
    }
}

TEST(LayoutScale, AtFactorOneTheBoxesAreTheStoredPlacesWithTheirSizedEdges) {
    EXPECT_EQ(BoxAtScale(Fixed({76, 117, 164, 36}, {}), 1.0), (TRect{76, 117, 164, 36}));
    EXPECT_EQ(BoxAtScale(Label({85, 14, 38, 14}, {47, 15}), 1.0), (TRect{85, 14, 47, 15}));
    EXPECT_EQ(BoxAtScale({{31, 27, 41, 21}, {{0, 22}, false, true}}, 1.0), (TRect{31, 27, 41, 22}));
}

TEST(LayoutScale, BoxesThatTouchStillTouchAtAnyFactor) {
    const LayoutItem left = Fixed({0, 0, 33, 10}, {}), right = Fixed({33, 0, 33, 10}, {});
    for (const double scale : {1.0, 1.1, 1.25, 1.333, 1.5, 1.77, 2.0, 3.14}) {
        SCOPED_TRACE(scale);
        const TRect a = BoxAtScale(left, scale), b = BoxAtScale(right, scale);
        EXPECT_EQ(a.Left + a.Width, b.Left);
    }
}

// Random windows of labels, edits and buttons with random needs: at the
// factor found everything holds, and a little below it (where it is above
// 1) something does not, so that the window is no larger than it must be.
TEST(LayoutScale, IsTheSmallestFactorThatHoldsForRandomLayouts) {
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> coordinate(0, 300), extent(5, 60), grow(80, 260);
    int grown = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<LayoutItem> items;
        const int count = 2 + round % 9;
        for (int i = 0; i < count; ++i) {
            const TRect place{coordinate(random), coordinate(random) / 2, extent(random), extent(random) / 3 + 5};
            const TSize need{place.Width * grow(random) / 160, place.Height * grow(random) / 160};
            switch (i % 3) {
                case 0: items.push_back(Label(place, need)); break;
                case 1: items.push_back({place, {{0, need.Height}, false, true}}); break;
                default: items.push_back(Fixed(place, need)); break;
            }
        }
        const TSize client{400, 200};
        const double scale = LayoutScale(items, client);
        SCOPED_TRACE(round);
        ASSERT_GE(scale, 1.0);
        if (scale >= toolkit::kMaximumLayoutScale) continue;
        ASSERT_TRUE(Holds(items, client, scale));
        if (scale > 1.02) {
            ++grown;
            EXPECT_FALSE(HoldsWithoutRounding(items, client, scale * 0.98));
        }
    }
    EXPECT_GT(grown, 100);  // the table grew most windows, as it should
}

}  // namespace
