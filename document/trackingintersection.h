#pragma once
// The coarse filter before the time-stepped collision check of tracking PV
// arrays: for each tracking array, the objects that its range of motion could
// reach, found with axis-aligned boxes in the plates' frame. It never reports
// a collision itself.

#include "core/point.h"

#include <vector>

class Tbuttai;

// An axis-aligned box; the corners are stored as given. The overlap test is
// strict: touching boxes and inverted boxes overlap nothing.
struct TCuboid {
    TPoint3 lower;
    TPoint3 upper;
    bool Overlaps(const TCuboid& other) const;
};

struct TTrackingIntersection {
    const Tbuttai* Panel = nullptr;
    std::vector<const Tbuttai*> Objects;
};

namespace TrackingIntersection {

// The box swept by the array's motion, over all of its plates (every module
// of an array built module by module); a box that overlaps nothing when the
// tracking type is 0 or the array has no plate vertices.
TCuboid SweptBox(const Tbuttai& panel);

// Appends one record per tracking array with candidates, in input order: the
// later tracking arrays whose boxes overlap, then the listed objects (fixed
// arrays included, tracking arrays not) whose bounding boxes overlap.
void CollectTrackingIntersections(const std::vector<Tbuttai*>& objects,
                                  const std::vector<const Tbuttai*>& trackingPanels,
                                  std::vector<TTrackingIntersection>& result);

} // namespace TrackingIntersection
