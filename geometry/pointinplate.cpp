#include "geometry/pointinplate.h"

#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platevertex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void TPointInPlate::Set(const Tplate& plate) {
    plate_ = &plate;
    count_ = plate.GetPointCount();
    if (count_ < 3) {
        edges_.clear();
        return;
    }
    minX_ = plate.GetMinX();
    maxX_ = plate.GetMaxX();
    minY_ = plate.GetMinY();
    maxY_ = plate.GetMaxY();
    edges_.resize(static_cast<std::size_t>(count_) * kStride);
    constexpr double widen = 2.0 * kBand;
    boxed_ = true;
    double* edge = edges_.data();
    for (int i = 0; i < count_; ++i, edge += kStride) {
        const TPoint3& a = plate.GetViewPoint(i);
        const TPoint3& b = plate.GetViewPoint(i + 1 < count_ ? i + 1 : 0);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double squared = dx * dx + dy * dy;
        // The length as Tplate::ContainsWithMargin takes it.
        const double length = std::sqrt(dx * dx + dy * dy);
        edge[0] = a.x;
        edge[1] = a.y;
        edge[2] = dx;
        edge[3] = dy;
        edge[4] = squared > 0.0 ? 1.0 / squared : 0.0;
        edge[5] = length;
        edge[6] = b.x;
        edge[7] = b.y;
        edge[8] = std::min(a.x, b.x) - widen;
        edge[9] = std::max(a.x, b.x) + widen;
        edge[10] = std::min(a.y, b.y) - widen;
        edge[11] = std::max(a.y, b.y) + widen;
        // Written so that NaN fails too.
        if (!(std::fabs(a.x) < kBoxLimit && std::fabs(a.y) < kBoxLimit)) {
            boxed_ = false;
        }
    }
}

namespace {

constexpr double kBand2 = TPointInPlate::kBand * TPointInPlate::kBand;

// The point (px, py from the edge's start) lies within the band of the edge:
// its distance to the segment.
inline bool InBand(const double* edge, double px, double py) {
    const double dx = edge[2];
    const double dy = edge[3];
    double t = (px * dx + py * dy) * edge[4];
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double qx = px - t * dx;
    const double qy = py - t * dy;
    return qx * qx + qy * qy < kBand2;
}

// The crossing of the edge by the ray from the point towards +x, counted with
// its direction. The ends are taken as they are (not as start plus
// direction, which may round past the point's y): at a vertex on the ray the
// two edges then agree on which side it lies.
inline int Crossing(const double* edge, double y, double px, double py) {
    const double ay = edge[1];
    const double by = edge[7];
    const double cross = edge[2] * py - edge[3] * px;
    if (ay <= y) {
        return by > y && cross > 0.0 ? 1 : 0;
    }
    return by <= y && cross < 0.0 ? -1 : 0;
}

// Below or above the widened box (see the header): every point of the edge
// is more than a band away in y, and its ends lie on one side of the ray.
inline bool OffInY(const double* edge, double y) {
    return y < edge[10] || y > edge[11];
}

// Beside the widened box the point is more than a band away in x.
inline bool OffInX(const double* edge, double x) {
    return x < edge[8] || x > edge[9];
}

} // namespace

bool TPointInPlate::Winding(double x, double y, int& winding, bool marginTests,
                            int& margin) const {
    // A point beyond kBoxLimit may lie far from every edge but its distance
    // then rounds coarsely: the boxes decide only for points within it too.
    if (boxed_ && std::fabs(x) < kBoxLimit && std::fabs(y) < kBoxLimit) {
        return EdgeWinding<true>(x, y, winding, marginTests, margin);
    }
    return EdgeWinding<false>(x, y, winding, marginTests, margin);
}

template <bool Boxed>
bool TPointInPlate::EdgeWinding(double x, double y, int& winding, bool marginTests,
                                int& margin) const {
    winding = 0;
    margin = 1;
    bool clear = true;
    const double* const last = edges_.data() + edges_.size();
    for (const double* edge = edges_.data(); edge != last; edge += kStride) {
        if (Boxed && OffInY(edge, y)) {
            continue;
        }
        const double ax = edge[0];
        const double ay = edge[1];
        const double px = x - ax;
        const double py = y - ay;
        if ((!Boxed || !OffInX(edge, x)) && InBand(edge, px, py)) {
            if (!marginTests) {
                return false;
            }
            clear = false;
            // The margin band of Tplate::ContainsWithMargin, in its own
            // arithmetic: a point there is on the boundary whatever the
            // other edges say.
            const double dx = edge[2];
            const double dy = edge[3];
            const double length = edge[5];
            if (!IsEqualFine(length, 0.0)) {
                const double along = (dx * (x - ax) + dy * (y - ay)) / length;
                if (IsStrictlyBetweenFine(along, 0.0, length)) {
                    const double d = (dx * (y - ay) - dy * (x - ax)) / length;
                    if (IsEqualCoarse(d, 0.0)) {
                        margin = 0;
                        return false;
                    }
                }
            }
            const double bx = edge[6];
            const double by = edge[7];
            const double start = (ax - x) * (ax - x) + (ay - y) * (ay - y);
            const double end = (bx - x) * (bx - x) + (by - y) * (by - y);
            if (HasCoarseZeroRoot(start) || HasCoarseZeroRoot(end)) {
                margin = 0;
                return false;
            }
        }
        winding += Crossing(edge, y, px, py);
    }
    return clear;
}

bool TPointInPlate::Contains(double x, double y) const {
    if (count_ < 3 || minX_ > x || maxX_ < x || minY_ > y || maxY_ < y) {
        return false;
    }
    int winding = 0;
    int margin = 1;
    if (!Winding(x, y, winding, false, margin)) {
        return plate_->Contains(x, y);
    }
    // The angle sum of a point clear of the edges is 2 pi times the winding.
    return std::abs(winding) == 1;
}

int TPointInPlate::ContainsWithMargin(double x, double y) const {
    if (count_ < 3) {
        return plate_ ? plate_->ContainsWithMargin(x, y) : -1;
    }
    if (minX_ - kCoarseTolerance > x || x > maxX_ + kCoarseTolerance ||
        minY_ - kCoarseTolerance > y || y > maxY_ + kCoarseTolerance) {
        return -1;
    }
    int winding = 0;
    int margin = 1;
    if (!Winding(x, y, winding, true, margin)) {
        return margin == 0 ? 0 : plate_->ContainsWithMargin(x, y);
    }
    return std::abs(winding) == 1 ? 1 : -1;
}

void TPointInPlate::ContainsRow(double y, const double* xs, const bool* use, int n,
                                bool* inside) const {
    for (int i = 0; i < n; ++i) {
        inside[i] = false;
    }
    if (count_ < 3 || minY_ > y || maxY_ < y) {
        return;
    }
    if (!boxed_ || !(std::fabs(y) < kBoxLimit) || count_ > kMaxRowEdges) {
        for (int i = 0; i < n; ++i) {
            inside[i] = use[i] && Contains(xs[i], y);
        }
        return;
    }
    // The edges off the row in y take no part for any of its points.
    const double* row[kMaxRowEdges];
    int m = 0;
    const double* const last = edges_.data() + edges_.size();
    for (const double* edge = edges_.data(); edge != last; edge += kStride) {
        if (!OffInY(edge, y)) {
            row[m++] = edge;
        }
    }
    for (int i = 0; i < n; ++i) {
        const double x = xs[i];
        if (!use[i] || minX_ > x || maxX_ < x) {
            continue;
        }
        if (!(std::fabs(x) < kBoxLimit)) {
            inside[i] = Contains(x, y);
            continue;
        }
        int winding = 0;
        bool clear = true;
        for (int k = 0; k < m; ++k) {
            const double* edge = row[k];
            const double px = x - edge[0];
            const double py = y - edge[1];
            if (!OffInX(edge, x) && InBand(edge, px, py)) {
                clear = false;
                break;
            }
            winding += Crossing(edge, y, px, py);
        }
        // As Contains: the angle sum near an edge, else the winding.
        inside[i] = clear ? std::abs(winding) == 1 : plate_->Contains(x, y);
    }
}
