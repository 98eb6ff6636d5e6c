#pragma once
// Where a legend stands clear of what its graph draws: the one placement of
// every graph's legend (the model-view graphs' legend items and the I-V
// page's legend). A legend that covers nothing stays where it was put; else
// it takes the first corner of the plot area where it covers nothing, else
// the nearest free place inside the plot area or in the room above it that
// the drawing gives legends, else the corner that covers least of the bars
// and lines (and no label or other legend) when that is less than its own
// place covers. The whole footprint counts: the box with its frame margin,
// and its shadow to the right and below.

#include "core/rect.h"

#include <functional>
#include <limits>
#include <vector>

struct TLegendField {
    // The plot area, in the units of the boxes.
    TRect area;
    // The top of the room above the plot area given legends in this drawing;
    // the area's own top when there is none.
    int roomTop = std::numeric_limits<int>::max();
    // Where free places are looked for, on a grid of the step.
    TRect reach;
    int step = 5;
    // What the footprint would cover.
    std::function<bool(const TRect& footprint)> overlapsLegend;
    std::function<bool(const TRect& footprint)> coversLabels;
    std::function<double(const TRect& footprint)> seriesCovered;
};

// The box with its frame margin on every side and its shadow right and below.
TRect LegendFootprint(const TRect& box, int margin, int shadow);

// Whether a footprint and a box share any area (their right and bottom edges
// left out), as the placement's coversLabels and overlapsLegend ask.
bool FootprintMeets(const TRect& footprint, const TRect& box);

// The area of a footprint that the shapes cover, each shape's part counted,
// as the placement's seriesCovered asks.
double FootprintCovered(const TRect& footprint, const std::vector<TRect>& shapes);

// The place of a legend's box `own` by the rule above.
TRect PlaceLegendClear(const TLegendField& field, const TRect& own, int margin, int shadow);
