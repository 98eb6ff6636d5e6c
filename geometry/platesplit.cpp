// Splitting a plate whose view polygon touches or crosses itself, folds back
// along a line or encloses another face into simpler plates.

#include "geometry/plate.h"

#include "core/line.h"
#include "core/tolerance.h"
#include "geometry/platesplit.h"
#include "geometry/platevertex.h"
#include "geometry/predicates.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The piece takes what identifies and colours the source; the link fields and
// the per-calculation flags stay as the piece had them.
void TakeAttributes(Tplate& piece, const Tplate& source) {
    piece.inShadow = source.inShadow;
    piece.kind = source.kind;
    piece.serial = source.serial;
    piece.objectKind = source.objectKind;
    piece.objectIndex = source.objectIndex;
    piece.plateIndex = source.plateIndex;
    piece.owner = source.owner;
    piece.color = source.color;
    piece.shadeColor = source.shadeColor;
}

// Appends vertices first .. first + n - 1 (cyclic) of the source, world and
// view points together.
void AppendRun(Tplate& piece, const Tplate& source, int first, int n) {
    for (int k = 0; k < n; ++k) {
        const int i = source.WrapIndex(first + k);
        AppendPlateVertex(piece, source.points[i], source.GetViewPoint(i));
    }
}

// Number of vertices from a to b inclusive, walking forwards (cyclic).
int RunLength(const Tplate& plate, int a, int b) {
    return plate.WrapIndex(b - a) + 1;
}

// The world point that lies under a view point on the edge a-b: the view
// transforms are affine, so the parameter along the edge carries over.
TPoint3 WorldPointOnEdge(const Tplate& plate, int a, int b, double x, double y) {
    const TPoint3& va = plate.GetViewPoint(a);
    const TPoint3& vb = plate.GetViewPoint(b);
    const double dx = vb.x - va.x;
    const double dy = vb.y - va.y;
    if (IsEqualFine(dx, 0.0) && IsEqualFine(dy, 0.0)) {
        return plate.points[a];
    }
    const double t = std::fabs(dx) > std::fabs(dy) ? (x - va.x) / dx : (y - va.y) / dy;
    return plate.points[a] + (plate.points[b] - plate.points[a]) * t;
}

// The cut point on an edge, with its depth and its world point.
void AppendCutPoint(Tplate& piece, const Tplate& source, int edge, double x, double y) {
    const int a = source.WrapIndex(edge);
    const int b = source.WrapIndex(edge + 1);
    const TPoint3 view(x, y, InterpolateEdgeZ(x, y, source.GetViewPoints(), a, b));
    AppendPlateVertex(piece, WorldPointOnEdge(source, a, b, x, y), view);
}

} // namespace

bool Tplate::SplitIntoPieces(std::vector<Tplate>& out, bool keepClockwise) {
    CalcEdgeEquations(true);
    const int n = count_;
    for (int i = 0; i < n - 2; ++i) {
        for (int j = i + 2; j < n && j < n + i - 1; ++j) {
            TPoint3 meet;
            if (!IntersectSegments3D(viewPoints_[i], viewPoints_[WrapIndex(i + 1)], viewPoints_[j],
                                     viewPoints_[WrapIndex(j + 1)], meet)) {
                continue;
            }
            Tplate pieceA;
            pieceA.AppendViewPoint(meet);
            for (int k = i + 1; k <= j; ++k) {
                pieceA.AppendViewPoint(viewPoints_[k]);
            }
            if (pieceA.GetPointCount() >= 3) {
                pieceA.SplitIntoPieces(out, keepClockwise);
            }
            Tplate pieceB;
            pieceB.AppendViewPoint(meet);
            for (int k = j + 1; k <= n + i; ++k) {
                pieceB.AppendViewPoint(viewPoints_[WrapIndex(k)]);
            }
            if (pieceB.GetPointCount() >= 3) {
                pieceB.SplitIntoPieces(out, keepClockwise);
            }
            return true;
        }
    }
    if (n <= 2) {
        return false;
    }
    if (IsClockwise(false) == keepClockwise) {
        out.push_back(*this);
    }
    return false;
}

bool Tplate::HasNoSamePoints() const {
    if (count_ < 3) {
        return false;
    }
    // One scan without the cyclic index arithmetic, asking what the first
    // scan of RemoveSamePoints asks.
    const int n = count_;
    const TPoint3* v = viewPoints_.data();
    const auto meets = [v](int i, int next, int after) {
        return IsSamePointXY(v[next], v[i]) || IsSamePointXY(v[after], v[i]);
    };
    bool any = false;
    for (int i = 0; i + 2 < n && !any; ++i) {
        any = meets(i, i + 1, i + 2);
    }
    return !any && !meets(n - 2, n - 1, 0) && !meets(n - 1, 0, 1);
}

int Tplate::RemoveSamePoints() {
    // Most plates have nothing to remove.
    if (HasNoSamePoints()) {
        return 0;
    }
    bool removed = false;
    // Each scan after a removal starts again from the first vertex, but the
    // triples (i, i + 1, i + 2) that end before the vertex i found are those
    // of the last scan, which found nothing there: the next scan starts at
    // i - 1, unless the removal wrapped round to the start and moved them.
    int from = 0;
    for (;;) {
        bool removedInScan = false;
        for (int i = from; i < count_; ++i) {
            const int next = WrapIndex(i + 1);
            const int after = WrapIndex(i + 2);
            if (next != i && IsSamePointXY(viewPoints_[next], viewPoints_[i])) {
                RemovePlateVertex(*this, next);
                removedInScan = true;
                from = next > i ? std::max(0, i - 1) : 0;
            } else if (after != i && after != next &&
                       IsSamePointXY(viewPoints_[after], viewPoints_[i])) {
                // A spike out and back: both of its points go.
                RemovePlateVertex(*this, std::max(next, after));
                RemovePlateVertex(*this, std::min(next, after));
                removedInScan = true;
                from = next > i && after > i ? std::max(0, i - 1) : 0;
            }
            if (removedInScan) {
                break;
            }
        }
        if (!removedInScan) {
            break;
        }
        removed = true;
        boundsDirty_ = true;
        if (count_ < 3) {
            return -1;
        }
    }
    return removed ? 1 : 0;
}

bool Tplate::SplitAtOverlappingEdges(Tplate& first, Tplate& second) const {
    const int n = count_;
    const double* slopes = edgeSlope.data();
    const double* intercepts = edgeIntercept.data();
    for (int k = 0; k <= n - 2; ++k) {
        const double slopeK = slopes[k];
        const bool flatK = IsEqualFine(slopeK, 0.0);
        const TPoint3& a0 = viewPoints_[k];
        const TPoint3& a1 = viewPoints_[k + 1];
        const double interceptK = intercepts[k];
        for (int j = k + 1; j <= n - 1; ++j) {
            if (!flatK) {
                // No flat pair: on to the next edge on the line of edge k, in
                // a loop of the first test alone.
                while (j <= n - 1 && !(IsEqualFine(slopeK, slopes[j]) &&
                                       IsEqualFine(interceptK, intercepts[j]))) {
                    ++j;
                }
                if (j > n - 1) {
                    break;
                }
            }
            // Most pairs part on their slopes, before any point is read.
            const bool flatPair = flatK && IsEqualFine(slopes[j], 0.0);
            if (!flatPair && !(IsEqualFine(slopeK, slopes[j]) &&
                               IsEqualFine(intercepts[k], intercepts[j]))) {
                continue;
            }
            const TPoint3& b0 = viewPoints_[j];
            const TPoint3& b1 = viewPoints_[j + 1 < n ? j + 1 : 0];
            if (flatPair && !((IsEqualCoarse(a0.x, a1.x) && IsEqualCoarse(a0.x, b0.x) &&
                               IsEqualCoarse(b0.x, b1.x)) ||
                              (IsEqualCoarse(a0.y, a1.y) && IsEqualCoarse(a0.y, b0.y) &&
                               IsEqualCoarse(b0.y, b1.y)))) {
                continue;
            }
            const double aMinX = std::min(a0.x, a1.x);
            const double aMaxX = std::max(a0.x, a1.x);
            const double aMinY = std::min(a0.y, a1.y);
            const double aMaxY = std::max(a0.y, a1.y);
            const double bMinX = std::min(b0.x, b1.x);
            const double bMaxX = std::max(b0.x, b1.x);
            const double bMinY = std::min(b0.y, b1.y);
            const double bMaxY = std::max(b0.y, b1.y);
            const bool xOverlap = !(aMinX >= bMaxX || bMinX >= aMaxX);
            const bool yOverlap = !(aMinY >= bMaxY || bMinY >= aMaxY);
            bool taken;
            if (flatK) {
                const bool sameX = a0.x == a1.x && a0.x == b0.x && a0.x == b1.x;
                const bool sameY = a0.y == a1.y && a0.y == b0.y && a0.y == b1.y;
                taken = (sameX && yOverlap) || (sameY && xOverlap);
            } else {
                taken = xOverlap && yOverlap;
            }
            if (!taken) {
                continue;
            }
            Tplate& pieceA = first;
            Tplate& pieceB = second;
            pieceA.SetPointCount(0);
            AppendPlateVertex(pieceA, points[k], viewPoints_[k]);
            AppendRun(pieceA, *this, j + 1, n + k - j - 1);
            pieceB.SetPointCount(0);
            AppendPlateVertex(pieceB, points[j], viewPoints_[j]);
            AppendRun(pieceB, *this, k + 1, j - k - 1);
            for (Tplate* piece : {&pieceA, &pieceB}) {
                TakeAttributes(*piece, *this);
                piece->RemoveSamePoints();
                piece->CalcEdgeEquations(true);
                piece->EditViewPoints(); // bounds out of date
            }
            return true;
        }
    }
    return false;
}

bool Tplate::SplitAtTouchingVertex(Tplate& first, Tplate& second) const {
    const int n = count_;
    if (n < 5) {
        return false;
    }
    const TPoint3* v = viewPoints_.data();
    for (int i = 0; i < n; ++i) {
        const TPoint3& e0 = v[i];
        const TPoint3& e1 = v[i + 1 < n ? i + 1 : 0];
        const double slope = edgeSlope[i];
        const double intercept = edgeIntercept[i];
        // On the edge's line first: nearly every vertex is not, while about
        // half of them lie within its x range.
        const auto touches = [&](const TPoint3& p) {
            return IsEqualFine(p.y, slope * p.x + intercept) &&
                   IsStrictlyBetweenFine(p.x, e0.x, e1.x);
        };
        // The vertices i + 3 to i + n - 2 in that order: those before the end
        // of the list, then those past it from its start (no cyclic index).
        const int last = i + n - 2;
        int a = -1;
        for (int k = i + 3; k <= std::min(last, n - 1); ++k) {
            if (touches(v[k])) {
                a = k;
                break;
            }
        }
        for (int k = std::max(i + 3, n) - n; a < 0 && k <= last - n; ++k) {
            if (touches(v[k])) {
                a = k;
            }
        }
        if (a < 0) {
            continue;
        }
        first.SetPointCount(0);
        AppendRun(first, *this, a, RunLength(*this, a, i));
        second.SetPointCount(0);
        AppendRun(second, *this, i + 1, RunLength(*this, i + 1, a));
        for (Tplate* piece : {&first, &second}) {
            TakeAttributes(*piece, *this);
            piece->EditViewPoints(); // bounds out of date
        }
        return true;
    }
    return false;
}

bool Tplate::SplitByScanLines(Tplate& first, Tplate& second, double xLow, double xHigh) const {
    // Kept per thread: the shading steps split pieces at every step.
    thread_local std::vector<double> values;
    thread_local std::vector<int> edges;
    values.clear();
    edges.clear();
    values.reserve(count_);
    edges.reserve(count_);

    // Cuts along the crossings of one trial line, pairwise in their order along it.
    const auto tryCuts = [&](bool vertical, double at) {
        const int m = static_cast<int>(values.size());
        if (m < 2 || m % 2 != 0) {
            return false;
        }
        SortCrossings(values.data(), edges.data(), m);
        for (int k = 0; k + 1 < m; k += 2) {
            const double p1x = vertical ? at : values[k];
            const double p1y = vertical ? values[k] : at;
            const double p2x = vertical ? at : values[k + 1];
            const double p2y = vertical ? values[k + 1] : at;
            if (!CutAlongSegment(edges[k], edges[k + 1], p1x, p1y, p2x, p2y, first, second,
                                 false)) {
                return true;
            }
        }
        return false;
    };
    const double factors[9] = {0.0, 1.0, 2.0, 3.0, 4.0, -1.0, -2.0, -3.0, -4.0};

    const double cx = (xLow + xHigh) / 2.0;
    const double ex = (xHigh - xLow) * 0.1;
    for (double f : factors) {
        const double x = cx + f * ex;
        values.clear();
        edges.clear();
        for (int i = 0; i < count_; ++i) {
            double y;
            if (CrossesVerticalLineInside(y, x, EdgeEquation(*this, i))) {
                values.push_back(y);
                edges.push_back(i);
            }
        }
        if (tryCuts(true, x)) {
            return false;
        }
    }

    const double cy = (GetMinY() + GetMaxY()) / 2.0;
    const double ey = (GetMaxY() - GetMinY()) * 0.05;
    for (double f : factors) {
        const double y = cy + f * ey;
        values.clear();
        edges.clear();
        for (int i = 0; i < count_; ++i) {
            double x;
            if (CrossesHorizontalLine(x, y, EdgeEquation(*this, i))) {
                values.push_back(x);
                edges.push_back(i);
            }
        }
        if (tryCuts(false, y)) {
            return false;
        }
    }
    // No acceptable cut: hand back no pieces rather than rejected or old ones.
    first.SetPointCount(0);
    second.SetPointCount(0);
    return true;
}

bool Tplate::CutAlongSegment(int edge1, int edge2, double p1x, double p1y, double p2x, double p2y,
                             Tplate& first, Tplate& second, bool cleanUp) const {
    const int n = count_;
    const int between = WrapIndex(edge2 - edge1); // vertices edge1 + 1 .. edge2

    first.SetPointCount(0);
    AppendCutPoint(first, *this, edge1, p1x, p1y);
    AppendRun(first, *this, edge1 + 1, between);
    AppendCutPoint(first, *this, edge2, p2x, p2y);

    second.SetPointCount(0);
    AppendCutPoint(second, *this, edge2, p2x, p2y);
    AppendRun(second, *this, edge2 + 1, n - between);
    AppendCutPoint(second, *this, edge1, p1x, p1y);

    for (Tplate* piece : {&first, &second}) {
        TakeAttributes(*piece, *this);
        if (cleanUp) {
            piece->RemoveSamePoints();
            piece->CalcEdgeEquations(true);
        } else {
            piece->CalcEdgeEquations(false);
        }
        piece->EditViewPoints(); // bounds out of date
    }
    const int c1 = first.GetPointCount();
    const int c2 = second.GetPointCount();
    return (c1 > 25 || c2 > 25) && (c1 >= n - 1 || c2 >= n - 1);
}

void SortCrossings(double* values, int* edges, int n) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int k = 0; k + 1 < n; ++k) {
            if (values[k] > values[k + 1]) {
                std::swap(values[k], values[k + 1]);
                std::swap(edges[k], edges[k + 1]);
                exchanged = true;
            }
        }
    }
}
