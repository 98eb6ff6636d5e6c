// Containment of points and faces in a plate's view polygon, and the editing of
// its view outline: redundant vertices, merging along a common edge line and
// moving the edges inwards. Everything works on view x and y.

#include "geometry/plate.h"

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/platevertex.h"
#include "geometry/predicates.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// The angle sum of a point inside is one full turn, within this slack.
bool IsFullTurn(double sum) {
    return std::fabs(sum) > 6.28 && std::fabs(sum) < 6.29;
}

double Squared(double dx, double dy) {
    return dx * dx + dy * dy;
}

// The angle that an edge subtends at a point, from the squared distances t and
// f to its ends and its squared length w (law of cosines); NaN when it cannot
// be evaluated.
double SubtendedAngle(double t, double f, double w) {
    const double c = (t + f - w) / (2.0 * std::sqrt(t * f));
    if (c > 1.0) {
        return 0.0;
    }
    if (c < -1.0) {
        return pi;
    }
    return std::acos(c);
}

// The view boxes of the two plates overlap or touch.
bool BoxesMeet(const Tplate& a, const Tplate& b) {
    return !(a.GetMinX() > b.GetMaxX() || a.GetMaxX() < b.GetMinX() || a.GetMinY() > b.GetMaxY() ||
             a.GetMaxY() < b.GetMinY());
}

// Edges a0-a1 and b0-b1 with slopes sa, sb (0 for vertical) and intercepts ia,
// ib lie on one line.
bool OnOneLine(const TPoint3& a0, const TPoint3& a1, double sa, double ia, const TPoint3& b0,
               const TPoint3& b1, double sb, double ib) {
    if (IsEqualFine(sa, 0.0) && IsEqualFine(sb, 0.0)) {
        // Horizontal or vertical edges: decide from the coordinates.
        return (IsEqualCoarse(a0.x, a1.x) && IsEqualCoarse(a0.x, b0.x) &&
                IsEqualCoarse(b0.x, b1.x)) ||
               (IsEqualCoarse(a0.y, a1.y) && IsEqualCoarse(a0.y, b0.y) &&
                IsEqualCoarse(b0.y, b1.y));
    }
    return IsEqualFine(sa, sb) && IsEqualFine(ia, ib);
}

} // namespace

bool Tplate::Contains(double x, double y) const {
    // Without an area nothing is inside; the angle sum alone would take a point
    // on a two-point face for inside.
    if (count_ < 3 || GetMinX() > x || GetMaxX() < x || GetMinY() > y || GetMaxY() < y) {
        return false;
    }
    const TPoint2 p(x, y);
    double sum = 0.0;
    for (int i = 0; i < count_; ++i) {
        const TPoint3& a = viewPoints_[i];
        const TPoint3& b = viewPoints_[WrapIndex(i + 1)];
        const double t = Squared(a.x - x, a.y - y);
        const double f = Squared(b.x - x, b.y - y);
        if (IsEqualFine(std::sqrt(t), 0.0) || IsEqualFine(std::sqrt(f), 0.0)) {
            return false; // on a vertex
        }
        double angle = SubtendedAngle(t, f, Squared(b.x - a.x, b.y - a.y));
        if (!std::isfinite(angle)) {
            continue;
        }
        if (GetOrientation(p, a, b) < 0) {
            angle = -angle;
        }
        sum += angle;
    }
    return IsFullTurn(sum);
}

int Tplate::ContainsWithMargin(double x, double y) const {
    if (GetMinX() - kCoarseTolerance > x || x > GetMaxX() + kCoarseTolerance ||
        GetMinY() - kCoarseTolerance > y || y > GetMaxY() + kCoarseTolerance) {
        return -1;
    }
    const TPoint2 p(x, y);
    double sum = 0.0;
    for (int i = 0; i < count_; ++i) {
        const TPoint3& a = viewPoints_[i];
        const TPoint3& b = viewPoints_[WrapIndex(i + 1)];
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double length = std::sqrt(Squared(ex, ey));
        if (!IsEqualFine(length, 0.0)) {
            const double along = (ex * (x - a.x) + ey * (y - a.y)) / length;
            if (IsStrictlyBetweenFine(along, 0.0, length)) {
                const double d = (ex * (y - a.y) - ey * (x - a.x)) / length;
                if (IsEqualCoarse(d, 0.0)) {
                    return 0; // within the band along the edge
                }
            }
        }
        const double t = Squared(a.x - x, a.y - y);
        const double f = Squared(b.x - x, b.y - y);
        if (IsEqualCoarse(std::sqrt(t), 0.0) || IsEqualCoarse(std::sqrt(f), 0.0)) {
            return 0; // on a vertex
        }
        double angle = SubtendedAngle(t, f, Squared(ex, ey));
        if (!std::isfinite(angle)) {
            continue;
        }
        const int side = GetOrientation(p, a, b);
        if (IsEqualFine(angle, pi) && side == 0) {
            return 0; // on the edge
        }
        if (side < 0) {
            angle = -angle;
        }
        sum += angle;
    }
    return IsFullTurn(sum) ? 1 : -1;
}

int Tplate::ContainsWithMargin(const TPoint2& p) const {
    return ContainsWithMargin(p.x, p.y);
}

bool Tplate::IsInside(const Tplate& other) const {
    if (!BoxesMeet(*this, other)) {
        return false;
    }
    for (int i = 0; i < other.count_; ++i) {
        if (ContainsWithMargin(other.viewPoints_[i]) == -1) {
            return false;
        }
    }
    return !EdgesCross(other);
}

bool Tplate::Overlaps(const Tplate& other) const {
    if (!BoxesMeet(*this, other)) {
        return false;
    }
    for (int i = 0; i < other.count_; ++i) {
        if (ContainsWithMargin(other.viewPoints_[i]) >= 0) {
            return true;
        }
    }
    return EdgesCross(other);
}

bool Tplate::EdgesCross(const Tplate& other) const {
    if (!BoxesMeet(*this, other)) {
        return false;
    }
    // No heap: the layouts run this test some hundred thousand times a click.
    // The other plate's edges (a cell: four) are kept on the stack when they
    // fit, else made again for every edge of this plate.
    constexpr int kKeptEdges = 16;
    TLine2 kept[kKeptEdges];
    const bool keep = other.count_ <= kKeptEdges;
    if (keep) {
        for (int j = 0; j < other.count_; ++j) {
            kept[j] = ViewEdgeLine(other, j);
        }
    }
    TPoint2 meet;
    for (int i = 0; i < count_; ++i) {
        const TLine2 a = ViewEdgeLine(*this, i);
        for (int j = 0; j < other.count_; ++j) {
            if (a.IntersectSegment(keep ? kept[j] : ViewEdgeLine(other, j), meet)) {
                return true;
            }
        }
    }
    return false;
}

int Tplate::RemoveRedundantPoints() {
    UpdateEdgeEquations();
    bool removed = false;
    for (int i = 0; i < count_; ++i) {
        const int j = WrapIndex(i + 1);
        const int k = WrapIndex(i + 2);
        const TPoint3& pi_ = viewPoints_[i];
        const TPoint3& pj = viewPoints_[j];
        const TPoint3& pk = viewPoints_[k];
        bool collinear;
        if (IsEqualFine(edgeSlope[i], 0.0) && IsEqualFine(edgeSlope[j], 0.0)) {
            // Horizontal or vertical edges: decide from the coordinates.
            collinear = (IsEqualCoarse(pi_.x, pj.x) && IsEqualCoarse(pj.x, pk.x)) ||
                        (IsEqualCoarse(pi_.y, pj.y) && IsEqualCoarse(pj.y, pk.y));
        } else {
            // The edges share vertex j, so equal slopes are enough.
            collinear = IsEqualFine(edgeSlope[i], edgeSlope[j]);
        }
        if (!collinear) {
            continue;
        }
        RemovePlateVertex(*this, j);
        UpdateEdgeEquations();
        removed = true;
        if (count_ < 3) {
            SetPointCount(0);
            return -1;
        }
        i = -1; // start again from the first vertex
    }
    if (removed) {
        UpdateEdgeEquations();
    }
    return removed ? 1 : 0;
}

bool Tplate::MergeWith(const Tplate& other) {
    if (&other == this) {
        const Tplate copy(other);
        return MergeWith(copy);
    }
    for (int i = 0; i < count_; ++i) {
        const TPoint3& a0 = viewPoints_[i];
        const TPoint3& a1 = viewPoints_[WrapIndex(i + 1)];
        for (int j = 0; j < other.count_; ++j) {
            const TPoint3& b0 = other.viewPoints_[j];
            const TPoint3& b1 = other.viewPoints_[other.WrapIndex(j + 1)];
            if (!OnOneLine(a0, a1, edgeSlope[i], edgeIntercept[i], b0, b1, other.edgeSlope[j],
                           other.edgeIntercept[j])) {
                continue;
            }
            // Compare the two edges along the line: on y for a vertical edge, else on x.
            const bool vertical = IsEqualFine(edgeSlope[i], 0.0) && IsEqualCoarse(a0.x, a1.x);
            const double w = vertical ? a0.y : a0.x;
            const double u = vertical ? a1.y : a1.x;
            const double v = vertical ? b0.y : b0.x;
            const double s = vertical ? b1.y : b1.x;
            const bool reversed = IsEqualCoarse(w, s) && IsEqualCoarse(u, v);
            const bool overlapping =
                IsStrictlyBetweenCoarse(v, w, u) || IsStrictlyBetweenCoarse(s, w, u) ||
                IsStrictlyBetweenCoarse(w, v, s) || IsStrictlyBetweenCoarse(u, v, s);
            if (!reversed && !overlapping) {
                continue;
            }
            // Insert the other outline after vertex i, from its vertex j + 1 round
            // to vertex j.
            const int n = count_;
            const int m = other.count_;
            if (capacity_ < n + m) {
                Reserve(n + m + 2);
            }
            for (int k = n - 1; k > i; --k) {
                viewPoints_[k + m] = viewPoints_[k];
            }
            for (int k = 0; k < m; ++k) {
                viewPoints_[i + 1 + k] = other.viewPoints_[other.WrapIndex(j + 1 + k)];
            }
            SetPointCount(n + m);
            UpdateEdgeEquations();
            RemoveSamePoints();
            RemoveRedundantPoints();
            return true;
        }
    }
    return false;
}

bool Tplate::OffsetEdges(double topDistance, double bottomDistance, double sideDistance) {
    UpdateEdgeEquations();
    const double minY = GetMinY();
    const double maxY = GetMaxY();
    std::vector<TLine2> lines(count_);
    for (int i = 0; i < count_; ++i) {
        const TPoint3& a = viewPoints_[i];
        const TPoint3& b = viewPoints_[WrapIndex(i + 1)];
        const bool vertical = IsEqualFine(edgeSlope[i], 0.0) && IsEqualCoarse(a.x, b.x);
        const double steepness = vertical ? 9999.0 : std::fabs(edgeSlope[i]);
        // Flat edges at the bottom are eaves, flat edges at the top ridges.
        double distance = sideDistance;
        if ((IsEqualCoarse(a.y, minY) || IsEqualCoarse(b.y, minY)) && steepness < 1.0) {
            distance = bottomDistance;
        } else if ((IsEqualCoarse(a.y, maxY) || IsEqualCoarse(b.y, maxY)) && steepness < 1.0) {
            distance = topDistance;
        }
        lines[i].Set(a.x, a.y, b.x, b.y, false);
        lines[i].Offset(distance);
        lines[i].CalcEquation();
    }
    for (int j = 0; j < count_; ++j) {
        TPoint2 meet;
        lines[j].Intersect(lines[WrapIndex(j - 1)], meet);
        viewPoints_[j].x = meet.x;
        viewPoints_[j].y = meet.y;
    }
    boundsDirty_ = true;
    UpdateEdgeEquations();
    return true;
}
