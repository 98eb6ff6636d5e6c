/*
 * Decides whether two objects collide, from cheap tests to costly ones. Identity and kind are
 * settled first, then the bounding boxes, and only overlapping boxes lead to the plate pairs.
 */
#include "model/buttai.h"

#include "model/cadtype.h"

// The collision test of two objects: bounding boxes first, then plate pairs.

namespace {

constexpr double kBoxTolerance = 0.0004;

bool BoxesOverlap(const std::pair<TPoint3, TPoint3>& a, const std::pair<TPoint3, TPoint3>& b,
                  double tolerance) {
    auto axis = [&](double aMin, double aMax, double bMin, double bMax) {
        // With the tolerance, boxes 0.0003 apart on an axis still overlap there (1.0 + 0.0004 >
        // 1.0003); without it, boxes that merely touch are apart.
        if (tolerance > 0.0) {
            return aMax + tolerance > bMin && bMax + tolerance > aMin;
        }
        return aMin < bMax && aMax > bMin;
    };
    return axis(a.first.x, a.second.x, b.first.x, b.second.x) &&
           axis(a.first.y, a.second.y, b.first.y, b.second.y) &&
           axis(a.first.z, a.second.z, b.first.z, b.second.z);
}

} // namespace

bool Tbuttai::Intersects(const Tbuttai& a, const Tbuttai& b) {
    // Compares addresses, so a copy standing in the same place is still tested.
    if (&a == &b) {
        return false;
    }
    if (!TCadType(a.GetCadType()).CanCollide() || !TCadType(b.GetCadType()).CanCollide()) {
        return false;
    }
    const bool loose = a.GetCadType() == CAD_PANEL || a.GetCadType() == CAD_FREE ||
                       b.GetCadType() == CAD_PANEL || b.GetCadType() == CAD_FREE;
    if (!BoxesOverlap(a.GetBoundingBox(), b.GetBoundingBox(), loose ? kBoxTolerance : 0.0)) {
        return false;
    }
    // The first intersecting pair ends the search; an object with no plates collides with nothing.
    for (int i = 0; i < a.PlateCount; ++i) {
        for (int k = 0; k < b.PlateCount; ++k) {
            if (a.Plates[static_cast<std::size_t>(i)].Intersects(
                    b.Plates[static_cast<std::size_t>(k)]) != 0) {
                return true;
            }
        }
    }
    return false;
}
