#include "shading/viewsapart.h"

#include "geometry/plate.h"

#include <cmath>

namespace Calc::Shadow {

namespace {

// The clipper tries the containment cases within 0.0001 of box containment.
constexpr double kBoxNear = 0.001;

// The box of a lies within the box of b widened by kBoxNear.
bool BoxNearlyWithin(const double* a, const double* b) {
    return a[0] >= b[0] - kBoxNear && a[1] <= b[1] + kBoxNear && a[2] >= b[2] - kBoxNear &&
           a[3] <= b[3] + kBoxNear;
}

} // namespace

void TViewOutlines::Start(int count) {
    ready_.assign(static_cast<std::size_t>(count), 0);
    faces_.resize(static_cast<std::size_t>(count));
    used_ = 0;
}

void TViewOutlines::Check(int face, const Tplate& plate) {
    const auto at = static_cast<std::size_t>(face);
    if (!ready_[at]) {
        return;
    }
    const TFace& f = faces_[at];
    const int n = plate.GetPointCount();
    if (!f.usable || f.count != n) {
        ready_[at] = 0;
        return;
    }
    const TPoint3* v = plate.GetViewPoints();
    const double* xy = &points_[2 * static_cast<std::size_t>(f.first)];
    for (int k = 0; k < n; ++k) {
        if (!(v[k].x == xy[2 * k] && v[k].y == xy[2 * k + 1])) {
            ready_[at] = 0;
            return;
        }
    }
}

const TViewOutlines::TFace& TViewOutlines::Take(int face, const Tplate& plate) {
    TFace& f = faces_[static_cast<std::size_t>(face)];
    if (ready_[static_cast<std::size_t>(face)]) {
        return f;
    }
    ready_[static_cast<std::size_t>(face)] = 1;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    f.usable = false;
    if (n <= 0) {
        return f;
    }
    // A changed face takes new room: the old stays unused until the next start.
    f.first = used_;
    f.count = n;
    used_ += n;
    if (axes_.size() < static_cast<std::size_t>(used_)) {
        axes_.resize(2 * static_cast<std::size_t>(used_));
        points_.resize(4 * static_cast<std::size_t>(used_));
    }
    double* xy = &points_[2 * static_cast<std::size_t>(f.first)];
    for (int k = 0; k < n; ++k) {
        const double x = v[k].x;
        const double y = v[k].y;
        if (!(std::fabs(x) <= kLargest && std::fabs(y) <= kLargest)) {
            return f; // also not a number
        }
        xy[2 * k] = x;
        xy[2 * k + 1] = y;
    }
    // The plate's own view box, kept with its points.
    f.box[0] = plate.GetMinX();
    f.box[1] = plate.GetMaxX();
    f.box[2] = plate.GetMinY();
    f.box[3] = plate.GetMaxY();
    f.usable = true;
    TAxis* axes = &axes_[static_cast<std::size_t>(f.first)];
    for (int e = 0; e < n; ++e) {
        const double px = xy[2 * e];
        const double py = xy[2 * e + 1];
        const int e1 = e + 1 < n ? e + 1 : 0;
        TAxis& axis = axes[e];
        // The edge's normal, not made a unit: the gap is scaled by a bound of
        // its length (|nx| + |ny|, no less than the length, so the gap asked
        // for is, if anything, wider).
        axis.nx = xy[2 * e1 + 1] - py;
        axis.ny = px - xy[2 * e1];
        axis.c = axis.nx * px + axis.ny * py;
        axis.gap = kGap * (std::fabs(axis.nx) + std::fabs(axis.ny));
        double low = 0.0;
        double high = 0.0;
        for (int k = 0; k < n; ++k) {
            const double s = axis.nx * xy[2 * k] + axis.ny * xy[2 * k + 1] - axis.c;
            low = s < low ? s : low;
            high = s > high ? s : high;
        }
        if (axis.gap > 0.0) {
            axis.below = low - axis.gap;
            axis.above = high + axis.gap;
        } else {
            // No direction: a range beyond every value separates nothing.
            axis.below = -INFINITY;
            axis.above = INFINITY;
        }
    }
    return f;
}

bool TViewOutlines::Separates(const TFace& a, const TFace& b) const {
    const double* bp = &points_[2 * static_cast<std::size_t>(b.first)];
    for (int e = 0; e < a.count; ++e) {
        const TAxis& axis = axes_[static_cast<std::size_t>(a.first + e)];
        const double above = axis.above;
        const double below = axis.below;
        const double s0 = axis.nx * bp[0] + axis.ny * bp[1] - axis.c;
        if (s0 > above) {
            int k = 1;
            while (k < b.count && axis.nx * bp[2 * k] + axis.ny * bp[2 * k + 1] - axis.c > above) {
                ++k;
            }
            if (k == b.count) {
                return true;
            }
        } else if (s0 < below) {
            int k = 1;
            while (k < b.count && axis.nx * bp[2 * k] + axis.ny * bp[2 * k + 1] - axis.c < below) {
                ++k;
            }
            if (k == b.count) {
                return true;
            }
        }
    }
    return false;
}

bool TViewOutlines::Apart(int i, const Tplate& a, int j, const Tplate& b) {
    const TFace& fa = Take(i, a);
    const TFace& fb = Take(j, b);
    if (!fa.usable || !fb.usable || BoxNearlyWithin(fa.box, fb.box) ||
        BoxNearlyWithin(fb.box, fa.box)) {
        return false;
    }
    return Separates(fa, fb) || Separates(fb, fa);
}

} // namespace Calc::Shadow
