#include "toolkit/layout_scale.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace toolkit {

namespace {

int Scaled(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

// Whether two boxes share any area (touching edges do not).
bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// Whether two boxes share more than the edge that kLayoutEdgeShared allows.
bool OverlapBeyondEdge(const TRect& a, const TRect& b) {
    const int across = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
    const int down = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
    return across > kLayoutEdgeShared && down > kLayoutEdgeShared;
}

// A place of no area keeps nothing apart and holds nothing: the description
// gave it no size.
bool HasArea(const TRect& place) { return place.Width > 0 && place.Height > 0; }

// Whether the layout must keep the two apart: their places do.
bool KeptApart(const TRect& a, const TRect& b) { return HasArea(a) && HasArea(b) && !Overlap(a, b); }

// Whether a place lies within a client area; a client area of no size
// holds nothing.
bool Within(const TRect& box, TSize client) {
    return client.Width > 0 && client.Height > 0 && box.Left >= 0 && box.Top >= 0 && box.Left + box.Width <= client.Width && box.Top + box.Height <= client.Height;
}

// Whether everything holds at this factor.
bool FitsAt(std::span<const LayoutItem> items, TSize client, double scale) {
    const TSize scaledClient = SizeAtScale(client, scale);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LayoutItem& item = items[i];
        const TRect box = BoxAtScale(item, scale);
        if (HasArea(item.place) && (box.Width < item.need.size.Width || box.Height < item.need.size.Height)) {
            return false;
        }
        if (Within(item.place, client) && !Within(box, scaledClient)) return false;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (KeptApart(item.place, items[j].place) && OverlapBeyondEdge(box, BoxAtScale(items[j], scale))) {
                return false;
            }
        }
    }
    return true;
}

// The factor one extent needs where it grows from `start` and must end by
// `limit` (both stored), or may pass it by `shared` pixels: the largest
// where no factor helps.
double Needed(int extent, int start, int limit, int shared = 0) {
    const int room = limit - start;
    if (extent <= room + shared) return 1.0;
    return room > 0 ? static_cast<double>(extent - shared) / room : kMaximumLayoutScale;
}

// The factor that keeps two controls apart whose places are: whichever gap
// between them the description has is enough, so the smallest factor that
// keeps one of them (b to the right of a, to the left, below or above).
double PairNeeds(const LayoutItem& a, const LayoutItem& b) {
    // The factor that keeps `first` from reaching `second` along one axis,
    // or nothing where the places do not keep them apart along it.
    const auto along = [](const LayoutItem& first, const LayoutItem& second, bool horizontal) -> std::optional<double> {
        const int start = horizontal ? first.place.Left : first.place.Top;
        const int end = start + (horizontal ? first.place.Width : first.place.Height);
        const int limit = horizontal ? second.place.Left : second.place.Top;
        if (end > limit) return std::nullopt;
        const bool sized = horizontal ? first.need.sizedWidth : first.need.sizedHeight;
        // A box that is its place scaled keeps the gap at every factor.
        const int extent = horizontal ? first.need.size.Width : first.need.size.Height;
        return sized ? Needed(extent, start, limit, kLayoutEdgeShared) : 1.0;
    };
    double pair = kMaximumLayoutScale;
    for (const auto& gap : {along(a, b, true), along(b, a, true), along(a, b, false), along(b, a, false)}) {
        if (gap) pair = std::min(pair, *gap);
    }
    return pair;
}

// A first estimate, from each condition on its own; FitsAt then settles the
// rounding.
double Estimate(std::span<const LayoutItem> items, TSize client) {
    double scale = 1.0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LayoutItem& a = items[i];
        const ContentNeed& need = a.need;
        if (HasArea(a.place)) {
            if (!need.sizedWidth) scale = std::max(scale, Needed(need.size.Width, 0, a.place.Width));
            if (!need.sizedHeight) scale = std::max(scale, Needed(need.size.Height, 0, a.place.Height));
        }
        if (Within(a.place, client)) {
            if (need.sizedWidth) scale = std::max(scale, Needed(need.size.Width, a.place.Left, client.Width));
            if (need.sizedHeight) scale = std::max(scale, Needed(need.size.Height, a.place.Top, client.Height));
        }
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (!KeptApart(a.place, items[j].place)) continue;
            scale = std::max(scale, PairNeeds(a, items[j]));
        }
    }
    return std::min(scale, kMaximumLayoutScale);
}

}  // namespace

TSize SizeAtScale(TSize size, double scale) { return {Scaled(size.Width, scale), Scaled(size.Height, scale)}; }

TRect BoxAtScale(const LayoutItem& item, double scale) {
    const TRect& place = item.place;
    const int left = Scaled(place.Left, scale);
    const int top = Scaled(place.Top, scale);
    const int width = item.need.sizedWidth ? item.need.size.Width : Scaled(place.Left + place.Width, scale) - left;
    const int height = item.need.sizedHeight ? item.need.size.Height : Scaled(place.Top + place.Height, scale) - top;
    return {left, top, width, height};
}

double LayoutScale(std::span<const LayoutItem> items, TSize client) {
    double scale = Estimate(items, client);
    // At the estimate each condition holds exactly, and rounds the same on
    // both sides of it; a floating-point error at a half pixel could still
    // take a pixel from a gap: step up until everything holds, by less than
    // a pixel of the largest stored extent.
    int largest = std::max(client.Width, client.Height);
    for (const LayoutItem& item : items) {
        largest = std::max({largest, item.place.Left + item.place.Width, item.place.Top + item.place.Height});
    }
    const double step = 0.5 / std::max(largest, 1);
    while (scale < kMaximumLayoutScale && !FitsAt(items, client, scale)) scale += step;
    return std::min(scale, kMaximumLayoutScale);
}

}  // namespace toolkit
