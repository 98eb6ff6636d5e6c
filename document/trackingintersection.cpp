/*
 * Encloses the motion of each tracking array in a box and pairs the arrays with whatever those
 * boxes overlap. SweptBox picks the box by tracking type, measuring either the present plates or
 * copies of the array at tilt 0 and 90. CollectTrackingIntersections computes these boxes once and
 * compares them with each other, then with the bounding boxes of the remaining objects. The
 * records hold borrowed pointers, so the objects have to outlive them.
 */
#include "document/trackingintersection.h"

#include "geometry/plate.h"
#include "model/cadtype.h"
#include "model/panel.h"

#include <algorithm>
#include <limits>

bool TCuboid::Overlaps(const TCuboid& o) const {
    return lower.x < o.upper.x && upper.x > o.lower.x && lower.y < o.upper.y &&
           upper.y > o.lower.y && lower.z < o.upper.z && upper.z > o.lower.z;
}

namespace TrackingIntersection {

namespace {

// Starting values for the height scans. With no vertex to replace them the lower z ends above the
// upper one, and such a box overlaps nothing.
constexpr double kLowStart = -100000.0;
constexpr double kHighStart = 100000.0;
constexpr double kBig = std::numeric_limits<double>::max();

template <class F> void ForEachVertex(const Tbuttai& object, F f) {
    // The smaller of the stated count and the vector's size is used, here and for the points, so
    // neither can lead past the end of the data.
    const int count = std::min<int>(object.PlateCount, static_cast<int>(object.Plates.size()));
    for (int i = 0; i < count; ++i) {
        const Tplate& plate = object.Plates[static_cast<std::size_t>(i)];
        const int n = std::min<int>(plate.GetPointCount(), static_cast<int>(plate.points.size()));
        for (int k = 0; k < n; ++k) {
            f(plate.points[static_cast<std::size_t>(k)]);
        }
    }
}

// A copy of the array at the tilt with its plates rebuilt.
Tpanel Tilted(const Tpanel& panel, double tilt) {
    // Works on a copy, so the array in the document keeps its tilt and its plates.
    Tpanel copy(panel);
    copy.SetTilt(tilt);
    copy.MakePlates(0, nullptr);
    return copy;
}

double TopOfUpright(const Tpanel& panel) {
    double zmax = kLowStart;
    ForEachVertex(Tilted(panel, 90.0), [&](const TPoint3& v) { zmax = std::max(zmax, v.z); });
    return zmax;
}

// Inverted in z: an overlap would need a box that begins below -100000 and ends above 100000.
const TCuboid kNone{{0, 0, kHighStart}, {0, 0, kLowStart}};

} // namespace

TCuboid SweptBox(const Tbuttai& object) {
    if (object.GetCadType() != CAD_PANEL) {
        return kNone;
    }
    const auto& panel = static_cast<const Tpanel&>(object);
    const TPoint3 c{panel.Position.x, panel.Position.y, 0.0};
    switch (panel.TrackingType) {
    // Turns in plan around its position at a fixed tilt, so the present plates give the heights
    // and the farthest vertex the radius. A vertex 3 and 4 away gives r = 5 and a square with
    // sides of 10.
    case PANEL_TUIBI_HOI: {
        double r = 0.0;
        double zmax = kLowStart;
        double zmin = kHighStart;
        ForEachVertex(panel, [&](const TPoint3& v) {
            r = std::max(r, v.Distance2D(c.x, c.y));
            zmax = std::max(zmax, v.z);
            zmin = std::min(zmin, v.z);
        });
        return {{c.x - r, c.y - r, zmin}, {c.x + r, c.y + r, zmax}};
    }
    // Lying flat gives the widest reach and standing upright the greatest height. The bottom
    // mirrors the top: a top of 2.5 gives -2.5 to 2.5.
    case PANEL_TUIBI_BOTH: {
        double r = 0.0;
        ForEachVertex(Tilted(panel, 0.0),
                      [&](const TPoint3& v) { r = std::max(r, v.Distance2D(c.x, c.y)); });
        const double zmax = TopOfUpright(panel);
        return {{c.x - r, c.y - r, -zmax}, {c.x + r, c.y + r, zmax}};
    }
    // Only the tilt changes, so the outline of the flat array serves in place of a full circle.
    case PANEL_TUIBI_KSYA: {
        double xmin = kBig, ymin = kBig, xmax = -kBig, ymax = -kBig;
        ForEachVertex(Tilted(panel, 0.0), [&](const TPoint3& v) {
            xmin = std::min(xmin, v.x);
            ymin = std::min(ymin, v.y);
            xmax = std::max(xmax, v.x);
            ymax = std::max(ymax, v.y);
        });
        const double zmax = TopOfUpright(panel);
        return {{xmin, ymin, -zmax}, {xmax, ymax, zmax}};
    }
    default:
        return kNone;
    }
}

void CollectTrackingIntersections(const std::vector<Tbuttai*>& objects,
                                  const std::vector<const Tbuttai*>& trackingPanels,
                                  std::vector<TTrackingIntersection>& result) {
    std::vector<TCuboid> boxes;
    boxes.reserve(trackingPanels.size());
    for (const Tbuttai* p : trackingPanels) {
        boxes.push_back(SweptBox(*p));
    }
    for (std::size_t l = 0; l < boxes.size(); ++l) {
        TTrackingIntersection record;
        record.Panel = trackingPanels[l];
        // A pair is recorded once, under the earlier array: if A, B and C overlap one another, A
        // lists B and C, B lists C, and C lists none of them.
        for (std::size_t j = l + 1; j < boxes.size(); ++j) {
            if (boxes[l].Overlaps(boxes[j])) {
                record.Objects.push_back(trackingPanels[j]);
            }
        }
        for (const Tbuttai* o : objects) {
            // Tracking arrays were compared above by their swept boxes; the bounding box would
            // cover just their present pose.
            if (o->GetCadType() == CAD_PANEL &&
                static_cast<const Tpanel*>(o)->TrackingType != PANEL_TUIBI_NASI) {
                continue;
            }
            const auto [lo, hi] = o->GetBoundingBox();
            if (boxes[l].Overlaps(TCuboid{lo, hi})) {
                record.Objects.push_back(o);
            }
        }
        if (!record.Objects.empty()) {
            result.push_back(std::move(record));
        }
    }
}

} // namespace TrackingIntersection
