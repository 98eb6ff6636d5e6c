#include "shading/panelreach.h"

#include "geometry/plate.h"
#include "shading/linkrules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// InsideBy from q's edge sides: an edge's normal (nx, ny) is its direction
// (dx, dy) turned, ny = dx and nx = -dy (a difference negated is the
// difference the other way, bit for bit), so the cross product takes the
// same terms and the gap the same length (squares of the same values,
// summed the other way round).
bool InsideBySides(const TPanelReach::TEdgeSide* sides, int n, double orientation, double x,
                   double y) {
    for (int e = 0; e < n; ++e) {
        const TPanelReach::TEdgeSide& side = sides[e];
        const double cross = (side.ny * (y - side.sy) + side.nx * (x - side.sx)) * orientation;
        if (!(cross > side.gap)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool TPanelReach::TInside::operator()(double x, double y) const {
    return sides ? InsideBySides(sides, caster.GetPointCount(), orientation, x, y)
                 : InsideBy(caster, orientation, x, y);
}

void TPanelReach::Bound(const Tplate& plate, TFace& f) {
    // Every caster's box is taken each step, most of them to find it apart
    // from the panels': the rest of the face is reset by Complete.
    f.usable = false;
    f.complete = false;
    f.sides = -1;
    f.steady = -1;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    if (n < 3) {
        return;
    }
    // Without a branch a vertex, x and y side by side where SSE2 is there
    // (min and max pick, as std::min and std::max do, and round nothing). A
    // face with a vertex out of range is not usable, and no proof reads the
    // box of a face that is not.
#if defined(__SSE2__)
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d largest = _mm_set1_pd(kLargest);
    __m128d low = _mm_set_pd(v[0].y, v[0].x);
    __m128d high = low;
    __m128d inRange = _mm_cmpeq_pd(largest, largest);
    for (int k = 0; k < n; ++k) {
        const __m128d p = _mm_set_pd(v[k].y, v[k].x);
        inRange = _mm_and_pd(inRange, _mm_cmplt_pd(_mm_and_pd(p, magnitude), largest));
        // p < low ? p : low, and p > high ? p : high.
        low = _mm_min_pd(p, low);
        high = _mm_max_pd(p, high);
    }
    _mm_storel_pd(&f.box[0], low);
    _mm_storel_pd(&f.box[1], high);
    _mm_storeh_pd(&f.box[2], low);
    _mm_storeh_pd(&f.box[3], high);
    f.usable = _mm_movemask_pd(inRange) == 3;
#else
    double lowX = v[0].x;
    double highX = lowX;
    double lowY = v[0].y;
    double highY = lowY;
    bool inRange = true;
    for (int k = 0; k < n; ++k) {
        const double x = v[k].x;
        const double y = v[k].y;
        inRange &= std::fabs(x) < kLargest;
        inRange &= std::fabs(y) < kLargest;
        lowX = std::min(lowX, x);
        highX = std::max(highX, x);
        lowY = std::min(lowY, y);
        highY = std::max(highY, y);
    }
    f.box[0] = lowX;
    f.box[1] = highX;
    f.box[2] = lowY;
    f.box[3] = highY;
    f.usable = inRange;
#endif
}

void TPanelReach::Complete(const Tplate& plate, TFace& f) {
    f.complete = true;
    f.found = false;
    f.even = false;
    f.planed = false;
    f.flat = false;
    f.convex = false;
    f.orientation = 1.0;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    if (!f.usable) {
        return;
    }
    // The depth range and the signed view area in one pass (the area is
    // not read when a depth is out of range).
    double zLow = v[0].z;
    double zHigh = zLow;
    double area = 0.0;
    for (int k = 0; k < n; ++k) {
        const TPoint3& p = v[k];
        const double z = p.z;
        if (!(std::fabs(z) < kLargest)) {
            f.usable = false;
            return;
        }
        zLow = std::min(zLow, z);
        zHigh = std::max(zHigh, z);
        const TPoint3& q = v[k + 1 < n ? k + 1 : 0];
        area += p.x * q.y - q.x * p.y;
    }
    f.zLow = zLow;
    f.zHigh = zHigh;
    f.plane.Set(plate);
    if (!(area != 0.0) || !f.plane.Found()) {
        return;
    }
    f.orientation = area > 0.0 ? 1.0 : -1.0;
    f.found = true;
    const double z0 = f.plane.ZAt(0.0, 0.0);
    f.gx = f.plane.ZAt(1.0, 0.0) - z0;
    f.gy = f.plane.ZAt(0.0, 1.0) - z0;
    f.slope = Length(f.gx, f.gy);
    f.planed = f.slope <= kSteepest;
    f.even = true;
    for (int k = 0; k < n && f.even; ++k) {
        f.even = std::fabs(v[k].z - f.plane.ZAt(v[k].x, v[k].y)) <= kFlatness;
    }
    f.flat = f.planed && f.even;
    f.convex = true;
    for (int k = 0; k < n && f.convex; ++k) {
        // The next two, without a division.
        const TPoint3& a = v[k];
        const TPoint3& b = v[k + 1 < n ? k + 1 : k + 1 - n];
        const TPoint3& c = v[k + 2 < n ? k + 2 : k + 2 - n];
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
    // The clipper leaves plates of one object alone, and the scan drops what
    // the link rules keep from shading.
    return caster.serial == panel.serial || BoxesApart(q, p) || !LinksLetShade(caster, panel);
}

namespace {

// The side values of edge `side` over the points: ApartAlongAnEdgeOf's
// nx (x - sx) + ny (y - sy), with the least and the most, from low and high.
void SideRange(const TPanelReach::TEdgeSide& side, const TPoint3* v, int from, int n, double& low,
               double& high) {
    for (int k = from; k < n; ++k) {
        const double value = side.nx * (v[k].x - side.sx) + side.ny * (v[k].y - side.sy);
        low = std::min(low, value);
        high = std::max(high, value);
    }
}

#if defined(__SSE2__)
// The same for two edges side by side, each lane operation for operation as
// SideRange takes it (min and max pick, as std::min and std::max do; no
// contraction into fused operations on the baseline).
struct TTwoSides {
    __m128d sx, sy, nx, ny;
    TTwoSides(const TPanelReach::TEdgeSide& a, const TPanelReach::TEdgeSide& b)
        : sx(_mm_set_pd(b.sx, a.sx)), sy(_mm_set_pd(b.sy, a.sy)), nx(_mm_set_pd(b.nx, a.nx)),
          ny(_mm_set_pd(b.ny, a.ny)) {}
    __m128d Value(const TPoint3& p) const {
        const __m128d dx = _mm_sub_pd(_mm_set1_pd(p.x), sx);
        const __m128d dy = _mm_sub_pd(_mm_set1_pd(p.y), sy);
        return _mm_add_pd(_mm_mul_pd(nx, dx), _mm_mul_pd(ny, dy));
    }
    void Range(const TPoint3* v, int from, int n, __m128d& low, __m128d& high) const {
        for (int k = from; k < n; ++k) {
            const __m128d value = Value(v[k]);
            low = _mm_min_pd(value, low);
            high = _mm_max_pd(value, high);
        }
    }
};

double Low(__m128d v) {
    return _mm_cvtsd_f64(v);
}

double High(__m128d v) {
    return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
}
#endif

// b's side values along the edge lie beyond a's own by the gap.
bool Beyond(const TPanelReach::TEdgeSide& side, double bLow, double bHigh) {
    return bLow - side.high > side.gap || side.low - bHigh > side.gap;
}

} // namespace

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
            side.gap = TPanelReach::kGap * length;
        }
        // Each edge's range over its own outline, from 0 (its start), two
        // edges at a time where SSE2 is there. An edge of no length keeps
        // a range no proof reads.
        int e = 0;
#if defined(__SSE2__)
        for (; e + 1 < n; e += 2) {
            __m128d low = _mm_setzero_pd();
            __m128d high = _mm_setzero_pd();
            TTwoSides(out[e], out[e + 1]).Range(va, 0, n, low, high);
            out[e].low = Low(low);
            out[e].high = Low(high);
            out[e + 1].low = High(low);
            out[e + 1].high = High(high);
        }
#endif
        for (; e < n; ++e) {
            double low = 0.0;
            double high = 0.0;
            SideRange(out[e], va, 0, n, low, high);
            out[e].low = low;
            out[e].high = high;
        }
    }
    return &sides_[static_cast<std::size_t>(f.sides)];
}

bool TPanelReach::ApartAlongSides(const TEdgeSide* sides, int count, const Tplate& b) {
    const int nb = b.GetPointCount();
    const TPoint3* vb = b.GetViewPoints();
    // Whichever usable edge keeps b apart, the answer is the same: two
    // edges at a time where SSE2 is there.
    int e = 0;
#if defined(__SSE2__)
    for (; e + 1 < count; e += 2) {
        const TEdgeSide& s0 = sides[e];
        const TEdgeSide& s1 = sides[e + 1];
        if (!s0.usable && !s1.usable) {
            continue;
        }
        const TTwoSides two(s0, s1);
        __m128d low = two.Value(vb[0]);
        __m128d high = low;
        two.Range(vb, 1, nb, low, high);
        if ((s0.usable && Beyond(s0, Low(low), Low(high))) ||
            (s1.usable && Beyond(s1, High(low), High(high)))) {
            return true;
        }
    }
#endif
    for (; e < count; ++e) {
        const TEdgeSide& side = sides[e];
        if (!side.usable) {
            continue;
        }
        double bLow = side.nx * (vb[0].x - side.sx) + side.ny * (vb[0].y - side.sy);
        double bHigh = bLow;
        SideRange(side, vb, 1, nb, bLow, bHigh);
        if (Beyond(side, bLow, bHigh)) {
            return true;
        }
    }
    return false;
}

bool TPanelReach::Pair(TFace& q, const Tplate& caster, TFace& p, const Tplate& panel) {
    if (!p.usable || !q.usable) {
        return false;
    }
    if (ApartAlongAnEdgeOf(panel, caster) || ApartAlongAnEdgeOf(caster, panel)) {
        return true;
    }
    return InFront(q, caster, p, panel, nullptr);
}

bool TPanelReach::InFront(TFace& q, const Tplate& caster, TFace& p, const Tplate& panel,
                          const TEdgeSide* casterSides) {
    const TInside inside{caster, casterSides, q.orientation};
    if (!p.planed || !q.planed) {
        return SteepInFront(q, caster, p, panel, inside);
    }
    if (!p.flat) {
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
        if (!(da > 0.0) && !inside(a.x, a.y)) {
            return false;
        }
        if ((da > 0.0) != (db > 0.0)) {
            // Where the edge leaves the band.
            const double t = da / (da - db);
            if (!std::isfinite(t) || !inside(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y))) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// How far a view vertex of a face as the scan holds it may lie from where
// the proof sees it: snapping, and the vertices dropped as the same point
// (0.0004 in x and y) or on a line (within rounding) when the scan copies
// the face, which leave its outline that near the proof's.
constexpr double kShift = TPanelReach::kDrift + 0.0006;
// How far a meeting of edges that the clipper finds may lie from each edge.
constexpr double kMeetingOff = 1e-8;
// The clipper's depth comparison at the centres of boxes.
constexpr double kCentreSlack = 0.0001;
// Bounds of the rounding of a plane height and of an edge's interpolated
// depth, in units of the coordinates' size (many times the rounding of the
// few operations each takes).
constexpr double kRounding = 1e-13;
constexpr double kFineRounding = 1e-15;
// A plane is taken through three vertices whose area is above this, and is
// not found when their view determinant lies below the fine tolerance.
constexpr double kLeastPlaneArea = 1.7e-7;
constexpr double kLeastMinor = 4e-9;

// The change in twice the area of a triangle spanned by two edges of lengths
// lu and lw from a corner, when each edge's far end moves by up to du and dw
// against the corner.
double AreaChange(double lu, double lw, double du, double dw) {
    return du * lw + lu * dw + du * dw;
}

// How far a plane height of the face may come out from the exact plane,
// for points within `scale` of the origin.
double PlaneRounding(double leastMinor, double scale, double reach) {
    const double minor = leastMinor - kRounding * scale * scale;
    if (!(minor > 0.0)) {
        return std::numeric_limits<double>::infinity();
    }
    return kRounding * (scale * scale * scale + reach * scale * scale) / minor +
           kFineRounding * reach;
}

} // namespace

bool TPanelReach::Steady(const Tplate& plate, TFace& f) {
    if (f.steady >= 0) {
        return f.steady == 1;
    }
    f.steady = 0;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    if (!f.usable || !f.complete || !f.found || !f.even || !std::isfinite(f.slope) ||
        n > kSteepMostPoints) {
        return false;
    }
    double scale = 1.0;
    double zMost = 0.0;
    for (int k = 0; k < n; ++k) {
        const TPoint3& a = v[k];
        const TPoint3& b = v[k + 1 < n ? k + 1 : 0];
        if (!(Length(b.x - a.x, b.y - a.y) >= kSteepLeastEdge)) {
            return false;
        }
        scale = std::max({scale, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
        zMost = std::max(zMost, std::fabs(a.z));
    }
    // Whichever three vertices the scan's copy takes its plane through,
    // drifted, their area stays above the least and their view determinant
    // well away from zero: the plane is found, and no nearer to edge-on.
    const double d = 2.0 * kShift;
    double leastMinor = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                const TPoint3 u = v[j] - v[i];
                const TPoint3 w = v[k] - v[i];
                const double nx = u.y * w.z - u.z * w.y;
                const double ny = u.z * w.x - u.x * w.z;
                const double nz = u.x * w.y - u.y * w.x;
                const double twiceArea = std::sqrt(nx * nx + ny * ny + nz * nz);
                const double spaceChange =
                    AreaChange(std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z),
                               std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z), d, d);
                if (!(twiceArea - spaceChange > 2.0 * kLeastPlaneArea)) {
                    return false;
                }
                leastMinor = std::min(
                    leastMinor, std::fabs(nz) - AreaChange(Length(u.x, u.y), Length(w.x, w.y), d, d));
            }
        }
    }
    if (!(leastMinor > kLeastMinor + kRounding * scale * scale)) {
        return false;
    }
    f.scale = scale;
    f.zMost = zMost;
    f.leastMinor = leastMinor;
    f.steady = 1;
    return true;
}

double TPanelReach::Leverage(const Tplate& plate, double x, double y) {
    // The plane through three shifted vertices differs from the face's by a
    // linear function bounded at those vertices: at (x, y) by the sum of
    // the magnitudes of its barycentric coordinates.
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    // Twice the signed area of (a, b, c), and the most it changes when the
    // points move by up to da, db and dc.
    const auto area = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const auto change = [](double ax, double ay, double bx, double by, double cx, double cy,
                           double da, double db, double dc) {
        return AreaChange(Length(bx - ax, by - ay), Length(cx - ax, cy - ay), da + db, da + dc);
    };
    // Each vertex moves by up to the shift, the point (the centre of a
    // drifted box) by up to the shift in x and in y.
    const double d = kShift;
    const double dx = std::sqrt(2.0) * kShift;
    double most = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                const TPoint3& a = v[i];
                const TPoint3& b = v[j];
                const TPoint3& c = v[k];
                const double whole = std::fabs(area(a.x, a.y, b.x, b.y, c.x, c.y)) -
                                     change(a.x, a.y, b.x, b.y, c.x, c.y, d, d, d);
                if (!(whole > 0.0)) {
                    return std::numeric_limits<double>::infinity();
                }
                const double parts = std::fabs(area(x, y, b.x, b.y, c.x, c.y)) +
                                     change(x, y, b.x, b.y, c.x, c.y, dx, d, d) +
                                     std::fabs(area(x, y, c.x, c.y, a.x, a.y)) +
                                     change(x, y, c.x, c.y, a.x, a.y, dx, d, d) +
                                     std::fabs(area(x, y, a.x, a.y, b.x, b.y)) +
                                     change(x, y, a.x, a.y, b.x, b.y, dx, d, d);
                most = std::max(most, parts / whole);
            }
        }
    }
    return most;
}

bool TPanelReach::SteepInFront(TFace& q, const Tplate& caster, TFace& p, const Tplate& panel,
                               const TInside& inside) {
    if (!q.convex || !Steady(panel, p) || !Steady(caster, q)) {
        return false;
    }
    const double scale = std::max(p.scale, q.scale);
    const double pReach = p.zMost + 4.0 * p.slope * scale;
    const double qReach = q.zMost + 4.0 * q.slope * scale;
    const double pRound = PlaneRounding(p.leastMinor, scale, pReach);
    const double qRound = PlaneRounding(q.leastMinor, scale, qReach);
    if (!std::isfinite(pRound) || !std::isfinite(qRound)) {
        return false;
    }
    // Slopes from plane heights at unit distance, with their rounding.
    const double sp = p.slope * (1.0 + 1e-12) + 4.0 * pRound;
    const double sq = q.slope * (1.0 + 1e-12) + 4.0 * qRound;
    const double sLead = Length(p.gx - q.gx, p.gy - q.gy) * (1.0 + 1e-12) + 4.0 * (pRound + qRound);
    // How far a vertex lies off its exact plane, and an interpolated depth.
    const double pOff = kFlatness + pRound;
    const double qOff = kFlatness + qRound;
    const double interpolation =
        kFineRounding * (pReach + qReach + 3.0 * scale * (sp + sq + 2.0));
    // The lead of the panel as the proof computes it lies this near the
    // exact one.
    const double leadRound = pRound + qRound;
    // A crossing the clipper finds lies on the two drifted outlines, where
    // each interpolates its plane's depth at a point of its own undrifted
    // outline a shift away: the panel's at a point of its outline no nearer
    // the caster's than the gap, where it leads by more than the threshold,
    // and the caster's at most two shifts from it.
    const double apart = 2.0 * (kShift + 2.0 * kMeetingOff);
    const double threshold = kDepthSlack + std::min(sq, sp + sLead) * apart + sLead * kShift +
                             pOff + qOff + interpolation;
    const auto lead = [&](double x, double y) { return p.plane.ZAt(x, y) - q.plane.ZAt(x, y); };
    const int n = panel.GetPointCount();
    const TPoint3* v = panel.GetViewPoints();
    for (int k = 0; k < n; ++k) {
        const TPoint3& a = v[k];
        const TPoint3& b = v[k + 1 < n ? k + 1 : 0];
        const double da = lead(a.x, a.y) - threshold;
        const double db = lead(b.x, b.y) - threshold;
        // Within the threshold, for all the proof can tell.
        const bool aIn = !(da > leadRound);
        const bool bIn = !(db > leadRound);
        if (aIn && !inside(a.x, a.y)) {
            return false;
        }
        if (aIn != bIn) {
            // The point farthest into the edge where the exact lead may
            // still lie within the threshold.
            const double t = aIn ? std::min(1.0, (leadRound - da) / (db - da))
                                 : std::max(0.0, (da - leadRound) / (da - db));
            if (!std::isfinite(t) || !inside(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y))) {
                return false;
            }
        }
    }
    // Without crossings the clipper compares the planes at the centre of the
    // panel's box, or of the caster's within it, each box drifted: there the
    // lead exceeds the planes' drift by more than its slack.
    const auto centreLeads = [&](double x, double y) {
        const double pLever = Leverage(panel, x, y);
        const double qLever = Leverage(caster, x, y);
        const double bound = kCentreSlack + leadRound + sLead * 2.0 * kShift +
                             pLever * (sp * kShift + pOff) + qLever * (sq * kShift + qOff) +
                             pRound + qRound + interpolation;
        return lead(x, y) > bound;
    };
    if (!centreLeads(0.5 * (p.box[0] + p.box[1]), 0.5 * (p.box[2] + p.box[3]))) {
        return false;
    }
    const bool casterInPanelBox = q.box[0] >= p.box[0] - kGap && q.box[1] <= p.box[1] + kGap &&
                                  q.box[2] >= p.box[2] - kGap && q.box[3] <= p.box[3] + kGap;
    return !casterInPanelBox ||
           centreLeads(0.5 * (q.box[0] + q.box[1]), 0.5 * (q.box[2] + q.box[3]));
}

bool TPanelReach::CannotShade(const Tplate& caster, const Tplate& panel) {
    // In the order of the step's proof: boxes apart prove a pair whatever
    // the depths.
    TFace q;
    TFace p;
    Bound(caster, q);
    Bound(panel, p);
    Complete(panel, p);
    if (OneObjectOrApart(q, caster, p, panel)) {
        return true;
    }
    Complete(caster, q);
    return Pair(q, caster, p, panel);
}

bool TPanelReach::TouchesAnEdge(const Tplate& panel, const Tplate& caster) {
    const int n = caster.GetPointCount();
    if (n < 2) {
        return false;
    }
    const double reach = kGap * kGap;
    for (int k = 0; k < panel.GetPointCount(); ++k) {
        const TPoint3& v = panel.points[static_cast<std::size_t>(k)];
        for (int e = 0; e < n; ++e) {
            const TPoint3& s = caster.points[static_cast<std::size_t>(e)];
            const TPoint3& t = caster.points[static_cast<std::size_t>(e + 1 < n ? e + 1 : 0)];
            const TPoint3 d = t - s;
            const TPoint3 w = v - s;
            const double length = d.x * d.x + d.y * d.y + d.z * d.z;
            const double along = length > 0.0
                                     ? std::clamp((w.x * d.x + w.y * d.y + w.z * d.z) / length,
                                                  0.0, 1.0)
                                     : 0.0;
            const TPoint3 off = w - d * along;
            if (off.x * off.x + off.y * off.y + off.z * off.z < reach) {
                return true;
            }
        }
    }
    return false;
}

bool TPanelReach::NearPairCannotShade(const Tplate& panel, std::size_t k, const Tplate& caster) {
    TFace& q = faces_[k];
    if (!q.complete) {
        Complete(caster, q);
    }
    // Pair, with each face's edge sides taken once.
    if (!panelFace_.usable || !q.usable) {
        return false;
    }
    if (ApartAlongSides(Sides(panel, panelFace_), panel.GetPointCount(), caster) ||
        ApartAlongSides(Sides(caster, q), caster.GetPointCount(), panel)) {
        return true;
    }
    // The caster's sides were taken just above.
    return InFront(q, caster, panelFace_, panel, &sides_[static_cast<std::size_t>(q.sides)]);
}

bool TPanelReach::NoPanelShade(const std::vector<Tplate*>& panels,
                               const std::vector<Tplate*>& casters) {
    failedWhereTheyTouch_ = false;
    if (!MayTry(panels.size(), casters.size())) {
        return false;
    }
    if (panels.empty()) {
        return true;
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
    const auto fails = [&](std::size_t p, std::size_t k) {
        failedPanel_ = p;
        failedCaster_ = k;
        failedWhereTheyTouch_ = TouchesAnEdge(*panels[p], *casters[k]);
        return false;
    };
    // The pair that failed the last proof, when it failed, first: a failure
    // that holds from step to step (the shade of a dormer through a
    // morning) is found at once. The answer is every pair's, in any order.
    if (failedPanel_ < panels.size() && failedCaster_ < casters.size()) {
        Bound(*panels[failedPanel_], panelFace_);
        Complete(*panels[failedPanel_], panelFace_);
        const Tplate& panel = *panels[failedPanel_];
        const Tplate& caster = *casters[failedCaster_];
        if (!OneObjectOrApart(faces_[failedCaster_], caster, panelFace_, panel) &&
            !NearPairCannotShade(panel, failedCaster_, caster)) {
            return fails(failedPanel_, failedCaster_);
        }
    }
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const Tplate& panel = *panels[p];
        Bound(panel, panelFace_);
        Complete(panel, panelFace_);
        for (std::size_t k = 0; k < casters.size(); ++k) {
            const Tplate& caster = *casters[k];
            if (!OneObjectOrApart(faces_[k], caster, panelFace_, panel) &&
                !NearPairCannotShade(panel, k, caster)) {
                return fails(p, k);
            }
        }
    }
    failedPanel_ = static_cast<std::size_t>(-1);
    return true;
}

} // namespace Calc::Shadow
