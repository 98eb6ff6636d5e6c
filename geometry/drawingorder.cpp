/*
 * Puts a set of faces into front-to-back order by position numbers, without moving the plates
 * themselves. SortPlatesForDrawing sets the attached faces aside, has SortByDepth order the rest
 * and then slots the attached faces in ahead of their base. SortByDepth starts from the mean
 * depths and moves single faces forward wherever IsBehind finds a pair in the wrong order.
 * IsBehind compares depths where two outlines cross and falls back on containment when no crossing
 * decides. View points and edge equations must be up to date before the sort, as nothing here
 * refreshes them.
 */
#include "geometry/drawingorder.h"

#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platespan.h"
#include "geometry/platevertex.h"
#include "geometry/predicates.h"

#include <utility>

namespace {

// Depths closer than this count as equal in the containment test, which then tries the next
// vertex: 1.0 against 1.005 decides nothing, 1.0 against 1.02 does.
constexpr double kContainedDepthSlack = 0.01;

double MeanZ(const Tplate* const* plates, const std::vector<int>& positions, int k) {
    return plates[positions[static_cast<std::size_t>(k)]]->GetMeanZ();
}

} // namespace

void QuickSortByMeanZ(const Tplate* const* plates, int first, int last,
                      std::vector<int>& positions) {
    // Recurse into the smaller part and loop on the larger, so that the depth
    // stays logarithmic whatever the input order.
    while (first < last) {
        const double pivot = MeanZ(plates, positions, first);
        int i = first;
        int j = last;
        while (i <= j) {
            // Both scans stop at a value equal to the pivot, so they stay inside first..last
            // without a bounds check. Means 1, 3, 2 have pivot 1: the first swap gives 2, 3, 1,
            // and the parts left are 0..1 and 2..2.
            while (MeanZ(plates, positions, i) > pivot) {
                ++i;
            }
            while (MeanZ(plates, positions, j) < pivot) {
                --j;
            }
            if (i <= j) {
                std::swap(positions[static_cast<std::size_t>(i)],
                          positions[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        }
        if (j - first < last - i) {
            QuickSortByMeanZ(plates, first, j, positions);
            first = i;
        } else {
            QuickSortByMeanZ(plates, i, last, positions);
            last = j;
        }
    }
}

bool IsBehindByContainment(const Tplate& a, const Tplate& b) {
    if (b.GetMinX() >= a.GetMinX() && b.GetMaxX() <= a.GetMaxX() && b.GetMinY() >= a.GetMinY() &&
        b.GetMaxY() <= a.GetMaxY()) {
        // b inside a.
        const double xm = (b.GetMinX() + b.GetMaxX()) * 0.5;
        double aLow, aHigh, bLow, bHigh;
        GetVerticalSpan(a, xm, aLow, aHigh);
        GetVerticalSpan(b, xm, bLow, bHigh);
        // A box inside a box does not yet mean an outline inside an outline: b may sit in the
        // notch of an L-shaped a. So a must also cover b's height at b's middle x.
        if (aLow > bLow || aHigh < bHigh) {
            return false;
        }
        for (int k = 0; k < b.GetPointCount(); ++k) {
            const TPoint3& v = b.GetViewPoint(k);
            const double za = a.GetZAt(v.x, v.y);
            if (za + kContainedDepthSlack < v.z) {
                return true;
            }
            if (v.z + kContainedDepthSlack < za) {
                return false;
            }
        }
        // No vertex was clearly nearer or farther, so the order given by the mean depth stands.
        return false;
    }
    if (!(b.GetMinX() <= a.GetMinX() && b.GetMaxX() >= a.GetMaxX() && b.GetMinY() <= a.GetMinY() &&
          b.GetMaxY() >= a.GetMaxY())) {
        return false;
    }
    // a inside b.
    const double xm = (a.GetMinX() + a.GetMaxX()) * 0.5;
    double aLow, aHigh, bLow, bHigh;
    GetVerticalSpan(a, xm, aLow, aHigh);
    GetVerticalSpan(b, xm, bLow, bHigh);
    if (bLow > aLow || bHigh < aHigh) {
        return false;
    }
    for (int k = 0; k < a.GetPointCount(); ++k) {
        const TPoint3& v = a.GetViewPoint(k);
        const double zb = b.GetZAt(v.x, v.y);
        // The roles are swapped against the first case: zb belongs to the outer face b, so a
        // larger zb means that b is in front.
        if (zb - kContainedDepthSlack > v.z) {
            return true;
        }
        if (v.z - kContainedDepthSlack > zb) {
            return false;
        }
    }
    return false;
}

bool IsBehind(const Tplate& a, const Tplate& b) {
    const TPoint3* av = a.GetViewPoints();
    const TPoint3* bv = b.GetViewPoints();
    for (int i = 0; i < a.GetPointCount(); ++i) {
        const TSegmentLine ea = EdgeEquation(a, i);
        const int i1 = a.WrapIndex(i + 1);
        for (int j = 0; j < b.GetPointCount(); ++j) {
            double x = 0.0;
            double y = 0.0;
            if (!IntersectSegmentsFine(x, y, ea, EdgeEquation(b, j))) {
                continue;
            }
            const double za = InterpolateEdgeZ(x, y, av, i, i1);
            const double zb = InterpolateEdgeZ(x, y, bv, j, b.WrapIndex(j + 1));
            // The first crossing with a clear depth difference settles the pair; crossings at
            // nearly equal depth, as on a shared edge, are passed over.
            if (za + kCoarseTolerance < zb) {
                return true;
            }
            if (za > zb + kCoarseTolerance) {
                return false;
            }
        }
    }
    return IsBehindByContainment(a, b);
}

void SortByDepth(const Tplate* const* plates, std::vector<int>& positions) {
    const int count = static_cast<int>(positions.size());
    if (count == 0) {
        return;
    }
    QuickSortByMeanZ(plates, 0, count - 1, positions);

    // Repair the order pairwise; the move counter ends the repair for faces
    // that hide each other in a cycle.
    int p = 0;
    int m = 0;
    for (;;) {
        bool moved = false;
        for (int i = p; i < count - 1 && !moved; ++i) {
            const Tplate& a = *plates[positions[static_cast<std::size_t>(i)]];
            for (int j = i + 1; j < count; ++j) {
                const Tplate& b = *plates[positions[static_cast<std::size_t>(j)]];
                if (a.GetMinZ() >= b.GetMaxZ() || !BoxesOverlap(a, b)) {
                    continue;
                }
                if (IsBehind(a, b)) {
                    const int entry = positions[static_cast<std::size_t>(j)];
                    // Since j is greater than i, the erase leaves index i valid, and b lands
                    // directly in front of a.
                    positions.erase(positions.begin() + j);
                    positions.insert(positions.begin() + i, entry);
                    // Faces before i were already tested against this same set of later faces, so
                    // the next pass can start at i.
                    p = i;
                    moved = true;
                    break;
                }
            }
        }
        const int old = m;
        ++m;
        // Too many passes without an end give up on place p and go on behind it. With four faces
        // and p at 0 that happens on the 22nd pass, when old is 21.
        if (old > 5 * (count - p)) {
            ++p;
            m = 0;
        }
        if (!moved) {
            break;
        }
    }
}

void SortPlatesForDrawing(const Tplate* const* plates, int n, std::vector<int>& out) {
    if (n <= 0) {
        return;
    }
    std::vector<int> attached;
    std::vector<int> others;
    for (int k = 0; k < n; ++k) {
        (plates[k]->linkRole == Tplate::kLinkAttached ? attached : others).push_back(k);
    }
    SortByDepth(plates, others);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (int p : others) {
        const Tplate& base = *plates[p];
        // Attached faces are listed only through a base face that is clockwise in the view and has
        // the same two keys; without one they do not enter the list.
        if (base.IsClockwise(true) && base.linkRole == Tplate::kLinkBaseFace &&
            base.linkKey2 >= 0) {
            for (int a : attached) {
                if (plates[a]->linkKey1 == base.linkKey1 && plates[a]->linkKey2 == base.linkKey2) {
                    out.push_back(a);
                }
            }
        }
        out.push_back(p);
    }
}
