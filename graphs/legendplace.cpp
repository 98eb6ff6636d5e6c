/*
 * Picks a legend's position by testing its whole footprint, margin and shadow included, against
 * what the graph has drawn. PlaceLegendClear tries the own place, the corners, a grid of places
 * and last the least covered corner, and returns at the first stage that succeeds. It learns what
 * a footprint would hit only through the field's three callbacks, so all three must be set before
 * the call. FootprintMeets and FootprintCovered supply the geometry for such callbacks, and no
 * state is kept between calls.
 */
#include "graphs/legendplace.h"

#include <algorithm>
#include <optional>

TRect LegendFootprint(const TRect& box, int margin, int shadow) {
    return TRect(box.left - margin, box.top - margin, box.right + margin + shadow,
                 box.bottom + margin + shadow);
}

bool FootprintMeets(const TRect& footprint, const TRect& box) {
    // The comparisons are strict, so a footprint ending at x = 50 does not meet a box starting at
    // 50.
    return footprint.left < box.right && box.left < footprint.right && footprint.top < box.bottom &&
           box.top < footprint.bottom;
}

double FootprintCovered(const TRect& footprint, const std::vector<TRect>& shapes) {
    double covered = 0.0;
    for (const TRect& shape : shapes) {
        const int w = std::min(shape.right, footprint.right) - std::max(shape.left, footprint.left);
        const int h = std::min(shape.bottom, footprint.bottom) - std::max(shape.top, footprint.top);
        // Both sides must be positive: a shape apart in both directions gives two negative sides,
        // whose product would count as covered.
        if (w > 0 && h > 0) {
            // The cast comes before the product, which then cannot overflow int. Where two shapes
            // overlap, the shared part counts twice.
            covered += static_cast<double>(w) * h;
        }
    }
    return covered;
}

TRect PlaceLegendClear(const TLegendField& field, const TRect& own, int margin, int shadow) {
    const auto footprint = [&](const TRect& box) { return LegendFootprint(box, margin, shadow); };
    const auto clear = [&](const TRect& box) {
        const TRect f = footprint(box);
        return !field.overlapsLegend(f) && !(field.seriesCovered(f) > 0.0) &&
               !field.coversLabels(f);
    };
    if (clear(own)) {
        return own;
    }
    const TRect& area = field.area;
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const auto at = [&](int x, int y) { return TRect(x, y, x + width, y + height); };
    // The whole frame inside the plot area, or in the room above it that the
    // drawing gave legends (within the area's columns).
    const int roomTop = std::min(field.roomTop, area.top);
    const auto fits = [&](const TRect& box) {
        const TRect f = footprint(box);
        const bool across = f.left > area.left && f.right < area.right;
        const bool inside = f.top > area.top && f.bottom < area.bottom;
        // A frame straddling the area's top edge is neither inside nor in the room, so it is
        // refused.
        const bool inRoom = f.top >= roomTop && f.bottom < area.top;
        return across && (inside || inRoom);
    };
    // The corners keep the frame and its shadow two units inside the area.
    constexpr int kGap = 2;
    const int leftX = area.left + kGap + margin;
    // With area.right 100, margin 3, shadow 4 and width 20 this gives 71, and the footprint then
    // ends at 98.
    const int rightX = area.right - kGap - margin - shadow - width;
    const int topY = area.top + kGap + margin;
    const int bottomY = area.bottom - kGap - margin - shadow - height;
    // The order is the preference: top right, top left, bottom right, bottom left.
    const TRect corners[] = {at(rightX, topY), at(leftX, topY), at(rightX, bottomY),
                             at(leftX, bottomY)};
    for (const TRect& corner : corners) {
        if (fits(corner) && clear(corner)) {
            return corner;
        }
    }
    // The nearest free place on a grid over the reach.
    const int step = std::max(1, field.step);
    std::optional<TRect> found;
    double nearest = std::numeric_limits<double>::infinity();
    for (int y = field.reach.top; y + height <= field.reach.bottom; y += step) {
        for (int x = field.reach.left; x + width <= field.reach.right; x += step) {
            const double dx = x - own.left;
            const double dy = y - own.top;
            const double distance = dx * dx + dy * dy;
            // The cheap distance test runs first and spares the callbacks. Being strict, it keeps
            // the first of equally near places, the upper one and then the left one.
            if (distance < nearest && fits(at(x, y)) && clear(at(x, y))) {
                nearest = distance;
                found = at(x, y);
            }
        }
    }
    if (found) {
        return *found;
    }
    // No place is free: the corner that covers least of the bars and lines
    // and no label or legend, when it covers less than the own place.
    TRect best = own;
    // An own place on another legend starts at infinity, so a permitted corner with finite cover
    // beats it.
    double least = field.overlapsLegend(footprint(own)) ? std::numeric_limits<double>::infinity()
                                                        : field.seriesCovered(footprint(own));
    for (const TRect& corner : corners) {
        const TRect f = footprint(corner);
        if (!fits(corner) || field.overlapsLegend(f) || field.coversLabels(f)) {
            continue;
        }
        const double covered = field.seriesCovered(f);
        if (covered < least) {
            least = covered;
            best = corner;
        }
    }
    return best;
}
