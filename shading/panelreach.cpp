#include "shading/panelreach.h"

#include "geometry/plate.h"

#include <algorithm>
#include <cmath>

namespace Calc::Shadow {
namespace {

// The scan's box test: faces interact only where their boxes overlap by this.
constexpr double kBoxOverlap = 0.0004;
// The clipper's depth comparisons let a clip plate this far in front pass.
constexpr double kDepthSlack = 0.0004;
// A vertex this far off its face's plane makes the face not flat.
constexpr double kFlatness = 1e-6;
// View coordinates beyond this prove nothing (their rounding grows).
constexpr double kLargest = 1e6;

constexpr double kDepth = kDepthSlack + TPanelReach::kDepthMargin;

// The length of (x, y), cheaper than std::hypot. The proof's coordinates lie
// below kLargest, where its rounding is far below the margins; a slope so
// steep that its square overflows comes out infinite, which proves nothing,
// as it should.
double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Every vertex of b lies a gap beyond a line parallel to an edge of a.
bool ApartAlongAnEdgeOf(const Tplate& a, const Tplate& b) {
    const int na = a.GetPointCount();
    const int nb = b.GetPointCount();
    const TPoint3* va = a.GetViewPoints();
    const TPoint3* vb = b.GetViewPoints();
    for (int e = 0; e < na; ++e) {
        const TPoint3& s = va[e];
        const TPoint3& t = va[e + 1 < na ? e + 1 : 0];
        const double nx = s.y - t.y;
        const double ny = t.x - s.x;
        const double length = Length(nx, ny);
        if (!(length > 0.0)) {
            continue;
        }
        double aLow = 0.0;
        double aHigh = 0.0;
        for (int k = 0; k < na; ++k) {
            const double side = nx * (va[k].x - s.x) + ny * (va[k].y - s.y);
            aLow = std::min(aLow, side);
            aHigh = std::max(aHigh, side);
        }
        double bLow = nx * (vb[0].x - s.x) + ny * (vb[0].y - s.y);
        double bHigh = bLow;
        for (int k = 1; k < nb; ++k) {
            const double side = nx * (vb[k].x - s.x) + ny * (vb[k].y - s.y);
            bLow = std::min(bLow, side);
            bHigh = std::max(bHigh, side);
        }
        const double gap = TPanelReach::kGap * length;
        if (bLow - aHigh > gap || aLow - bHigh > gap) {
            return true;
        }
    }
    return false;
}

// (x, y) lies inside the convex outline, at least the gap from every edge.
bool InsideBy(const Tplate& q, double orientation, double x, double y) {
    const int n = q.GetPointCount();
    const TPoint3* v = q.GetViewPoints();
    for (int e = 0; e < n; ++e) {
        const TPoint3& s = v[e];
        const TPoint3& t = v[e + 1 < n ? e + 1 : 0];
        const double dx = t.x - s.x;
        const double dy = t.y - s.y;
        const double cross = (dx * (y - s.y) - dy * (x - s.x)) * orientation;
        if (!(cross > TPanelReach::kGap * Length(dx, dy))) {
            return false;
        }
    }
    return true;
}

} // namespace

void TPanelReach::Bound(const Tplate& plate, TFace& f) {
    f = TFace();
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    if (n < 3) {
        return;
    }
    f.box[0] = f.box[1] = v[0].x;
    f.box[2] = f.box[3] = v[0].y;
    f.zLow = f.zHigh = v[0].z;
    for (int k = 0; k < n; ++k) {
        const TPoint3& p = v[k];
        if (!(std::fabs(p.x) < kLargest && std::fabs(p.y) < kLargest &&
              std::fabs(p.z) < kLargest)) {
            return;
        }
        f.box[0] = std::min(f.box[0], p.x);
        f.box[1] = std::max(f.box[1], p.x);
        f.box[2] = std::min(f.box[2], p.y);
        f.box[3] = std::max(f.box[3], p.y);
        f.zLow = std::min(f.zLow, p.z);
        f.zHigh = std::max(f.zHigh, p.z);
    }
    f.usable = true;
}

void TPanelReach::Complete(const Tplate& plate, TFace& f) {
    f.complete = true;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    if (!f.usable) {
        return;
    }
    double area = 0.0;
    for (int k = 0; k < n; ++k) {
        const TPoint3& p = v[k];
        const TPoint3& q = v[k + 1 < n ? k + 1 : 0];
        area += p.x * q.y - q.x * p.y;
    }
    f.plane.Set(plate);
    if (!(area != 0.0) || !f.plane.Found()) {
        return;
    }
    f.orientation = area > 0.0 ? 1.0 : -1.0;
    const double z0 = f.plane.ZAt(0.0, 0.0);
    const double slope = Length(f.plane.ZAt(1.0, 0.0) - z0, f.plane.ZAt(0.0, 1.0) - z0);
    if (!(slope <= kSteepest)) {
        return;
    }
    f.planed = true;
    f.flat = true;
    for (int k = 0; k < n && f.flat; ++k) {
        f.flat = std::fabs(v[k].z - f.plane.ZAt(v[k].x, v[k].y)) <= kFlatness;
    }
    f.convex = true;
    for (int k = 0; k < n && f.convex; ++k) {
        const TPoint3& a = v[k];
        const TPoint3& b = v[(k + 1) % n];
        const TPoint3& c = v[(k + 2) % n];
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        f.convex = turn * f.orientation >= 0.0;
    }
}

bool TPanelReach::BoxesApart(const TFace& q, const TFace& p) {
    // Boxes that cannot come to overlap by the scan's margin.
    const double apart = kBoxOverlap - 2 * kDrift;
    return p.usable && q.usable &&
           (p.box[1] - q.box[0] < apart || q.box[1] - p.box[0] < apart ||
            p.box[3] - q.box[2] < apart || q.box[3] - p.box[2] < apart);
}

bool TPanelReach::OneObjectOrApart(const TFace& q, const Tplate& caster, const TFace& p,
                                   const Tplate& panel) {
    // The clipper leaves plates of one object alone.
    return caster.serial == panel.serial || BoxesApart(q, p);
}

const TPanelReach::TEdgeSide* TPanelReach::Sides(const Tplate& plate, TFace& f) {
    const int n = plate.GetPointCount();
    if (f.sides < 0) {
        f.sides = static_cast<int>(sidesUsed_);
        sidesUsed_ += static_cast<std::size_t>(n);
        if (sides_.size() < sidesUsed_) {
            sides_.resize(2 * sidesUsed_);
        }
        // As ApartAlongAnEdgeOf takes them, operation for operation.
        const TPoint3* va = plate.GetViewPoints();
        TEdgeSide* out = &sides_[static_cast<std::size_t>(f.sides)];
        for (int e = 0; e < n; ++e) {
            const TPoint3& s = va[e];
            const TPoint3& t = va[e + 1 < n ? e + 1 : 0];
            TEdgeSide& side = out[e];
            side.sx = s.x;
            side.sy = s.y;
            side.nx = s.y - t.y;
            side.ny = t.x - s.x;
            const double length = Length(side.nx, side.ny);
            side.usable = length > 0.0;
            if (!side.usable) {
                continue;
            }
            double aLow = 0.0;
            double aHigh = 0.0;
            for (int k = 0; k < n; ++k) {
                const double value = side.nx * (va[k].x - s.x) + side.ny * (va[k].y - s.y);
                aLow = std::min(aLow, value);
                aHigh = std::max(aHigh, value);
            }
            side.low = aLow;
            side.high = aHigh;
            side.gap = TPanelReach::kGap * length;
        }
    }
    return &sides_[static_cast<std::size_t>(f.sides)];
}

bool TPanelReach::ApartAlongSides(const TEdgeSide* sides, int count, const Tplate& b) {
    const int nb = b.GetPointCount();
    const TPoint3* vb = b.GetViewPoints();
    for (int e = 0; e < count; ++e) {
        const TEdgeSide& side = sides[e];
        if (!side.usable) {
            continue;
        }
        double bLow = side.nx * (vb[0].x - side.sx) + side.ny * (vb[0].y - side.sy);
        double bHigh = bLow;
        for (int k = 1; k < nb; ++k) {
            const double value = side.nx * (vb[k].x - side.sx) + side.ny * (vb[k].y - side.sy);
            bLow = std::min(bLow, value);
            bHigh = std::max(bHigh, value);
        }
        if (bLow - side.high > side.gap || side.low - bHigh > side.gap) {
            return true;
        }
    }
    return false;
}

bool TPanelReach::Pair(const TFace& q, const Tplate& caster, const TFace& p, const Tplate& panel) {
    if (!p.usable || !q.usable) {
        return false;
    }
    if (ApartAlongAnEdgeOf(panel, caster) || ApartAlongAnEdgeOf(caster, panel)) {
        return true;
    }
    return InFront(q, caster, p, panel);
}

bool TPanelReach::InFront(const TFace& q, const Tplate& caster, const TFace& p,
                          const Tplate& panel) {
    if (!p.flat || !q.planed) {
        return false;
    }
    // The clipper compares depths within the panel's box (its edges, the
    // centres of its pieces, a caster held in its box): over that box, by
    // edge or by plane, the panel's depth stays above the caster's.
    const double corners[4][2] = {{p.box[0] - kGap, p.box[2] - kGap},
                                  {p.box[0] - kGap, p.box[3] + kGap},
                                  {p.box[1] + kGap, p.box[2] - kGap},
                                  {p.box[1] + kGap, p.box[3] + kGap}};
    double panelLow = p.zLow;
    double casterHigh = q.zHigh;
    for (const auto& c : corners) {
        panelLow = std::min(panelLow, p.plane.ZAt(c[0], c[1]));
        casterHigh = std::max(casterHigh, q.plane.ZAt(c[0], c[1]));
    }
    if (panelLow - casterHigh > kDepth) {
        return true;
    }
    if (!q.flat || !q.convex) {
        return false;
    }
    // The band of the panel within the depth margin of the caster's plane
    // lies well inside the caster; the box centres, where the containment
    // tests compare, lie in front.
    const auto lead = [&](double x, double y) { return p.plane.ZAt(x, y) - q.plane.ZAt(x, y); };
    if (!(lead(0.5 * (p.box[0] + p.box[1]), 0.5 * (p.box[2] + p.box[3])) > kDepth)) {
        return false;
    }
    const bool casterInPanelBox = q.box[0] >= p.box[0] - kGap && q.box[1] <= p.box[1] + kGap &&
                                  q.box[2] >= p.box[2] - kGap && q.box[3] <= p.box[3] + kGap;
    if (casterInPanelBox &&
        !(lead(0.5 * (q.box[0] + q.box[1]), 0.5 * (q.box[2] + q.box[3])) > kDepth)) {
        return false;
    }
    const int n = panel.GetPointCount();
    const TPoint3* v = panel.GetViewPoints();
    for (int k = 0; k < n; ++k) {
        const TPoint3& a = v[k];
        const TPoint3& b = v[k + 1 < n ? k + 1 : 0];
        const double da = lead(a.x, a.y) - kDepth;
        const double db = lead(b.x, b.y) - kDepth;
        if (!(da > 0.0) && !InsideBy(caster, q.orientation, a.x, a.y)) {
            return false;
        }
        if ((da > 0.0) != (db > 0.0)) {
            // Where the edge leaves the band.
            const double t = da / (da - db);
            if (!std::isfinite(t) ||
                !InsideBy(caster, q.orientation, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y))) {
                return false;
            }
        }
    }
    return true;
}

bool TPanelReach::CannotShade(const Tplate& caster, const Tplate& panel) {
    TFace q;
    TFace p;
    Bound(caster, q);
    Complete(caster, q);
    Bound(panel, p);
    Complete(panel, p);
    return OneObjectOrApart(q, caster, p, panel) || Pair(q, caster, p, panel);
}

bool TPanelReach::NoPanelShade(const std::vector<Tplate*>& panels,
                               const std::vector<Tplate*>& casters) {
    if (!MayTry(panels.size(), casters.size())) {
        return false;
    }
    // Every caster's box once; the rest of a caster only where a panel's
    // box comes near.
    if (faces_.size() < casters.size()) {
        faces_.resize(casters.size());
    }
    sidesUsed_ = 0;
    for (std::size_t k = 0; k < casters.size(); ++k) {
        Bound(*casters[k], faces_[k]);
    }
    for (const Tplate* panel : panels) {
        Bound(*panel, panelFace_);
        Complete(*panel, panelFace_);
        for (std::size_t k = 0; k < casters.size(); ++k) {
            const Tplate& caster = *casters[k];
            TFace& q = faces_[k];
            if (OneObjectOrApart(q, caster, panelFace_, *panel)) {
                continue;
            }
            if (!q.complete) {
                Complete(caster, q);
            }
            // Pair, with each face's edge sides taken once.
            if (!panelFace_.usable || !q.usable) {
                return false;
            }
            if (ApartAlongSides(Sides(*panel, panelFace_), panel->GetPointCount(), caster) ||
                ApartAlongSides(Sides(caster, q), caster.GetPointCount(), *panel)) {
                continue;
            }
            if (!InFront(q, caster, panelFace_, *panel)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Calc::Shadow
