/*
 * Splits an axis-parallel outline into one main rectangle and the wings on its sides.
 * SplitIntoRectangles turns the view points into directed edges, and BuildOrthoChords stretches
 * each edge into a chord, using ChordStop at reflex corners. The largest rectangle that four
 * chords enclose becomes the main one; each of its sides is then paired with flank chords, chosen
 * by IsFlank, and a far chord to form wings. Directions run 0 east, 1 south, 2 west, 3 north, so
 * in a clockwise outline a convex corner adds one. Chords keep a fixed sense, west to east and
 * north to south, and the bound tests rely on it.
 */
#include "geometry/orthodecomp.h"

#include "core/tolerance.h"
#include "geometry/plate.h"

#include <algorithm>
#include <vector>

namespace {

// ChordStop returns one of these two when it finds no stop: the first if it was looking for the
// smallest coordinate, the second if for the largest.
constexpr double kNoStopAbove = 99999.0;
constexpr double kNoStopBelow = -999999.0;

int Cyclic(int k, int n) {
    // The remainder of a negative number is negative in C++, so it is lifted by n: -1 with n = 6
    // gives 5, the last edge.
    const int r = k % n;
    return r < 0 ? r + n : r;
}

// The point on the chord line of an edge of direction d: (stop, c) for a
// horizontal edge, (c, stop) for a vertical one.
TPoint3 ChordPoint(int d, double c, double stop) {
    return d % 2 == 0 ? TPoint3(stop, c, 0.0) : TPoint3(c, stop, 0.0);
}

// Where the chord of edge k ends beyond its end (forward) or its start.
double ChordStop(const TAxisEdge* e, int n, int k, bool forward) {
    // Example: in the L (0,0), (0,4), (2,4), (2,2), (6,2), (6,0) the edge from (2,2) to (6,2) has
    // a reflex corner at its start. The northward edge at x = 0 spans y = 2, so the search
    // backward returns 0.
    const TAxisEdge& edge = e[k];
    const int d = edge.direction;
    // c is the line the edge lies on, a and b are its start and end along that line. An even
    // direction selects y and an odd one x, so (d + 1) % 4 gives the running coordinate.
    const double c = edge.GetCoordinate(d, true);
    const double a = edge.GetCoordinate((d + 1) % 4, true);
    const double b = edge.GetCoordinate((d + 1) % 4, false);
    // With the inside on the right of each edge, a chord going east leaves the outline through a
    // southward wall, and one going back west through a northward wall. Walls of the opposite
    // direction are no stops.
    const int across = forward ? (d + 1) % 4 : (d + 3) % 4;
    const int along = forward ? d : (d + 2) % 4;
    // The nearest stop ahead is the smallest for edges running towards +x and
    // +y, the largest otherwise; behind it is the other way round.
    const bool smallest = forward ? (d == 0 || d == 3) : (d == 1 || d == 2);
    double stop = smallest ? kNoStopAbove : kNoStopBelow;
    bool found = false;
    // The offsets leave out the edge itself and two neighbours on either side. With six edges only
    // the opposite one is tried, with fewer than six none.
    for (int off = 3; off <= n - 3; ++off) {
        const TAxisEdge& other = e[Cyclic(k + off, n)];
        const TAxisEdge& successor = e[Cyclic(k + off + 1, n)];
        double candidate;
        if (other.direction == across && IsStrictlyBetweenCoarse(c, other.GetCoordinate(d, true),
                                                                 other.GetCoordinate(d, false))) {
            candidate = other.GetCoordinate(across, true);
        } else if (other.direction == along && IsEqualCoarse(other.GetCoordinate(d, forward), c) &&
                   successor.direction == across) {
            // Here the wall begins exactly on the chord's line, where the strict test above does
            // not see it. The edge that lies on the same line and turns into the wall gives the
            // stop instead.
            candidate = successor.GetCoordinate(across, true);
        } else {
            continue;
        }
        // A stop must lie past the edge's own end. For an edge from x = 2 to x = 6 searched
        // backward, 0 is accepted and 3 is not.
        const bool beyond = forward ? IsStrictlyBetweenCoarse(b, a, candidate)
                                    : IsStrictlyBetweenCoarse(a, b, candidate);
        if (!beyond) {
            continue;
        }
        // The first candidate is taken whatever its value, so the start value of stop never
        // competes with a real coordinate.
        if (!found || (smallest ? candidate < stop : candidate > stop)) {
            stop = candidate;
            found = true;
        }
    }
    return stop;
}

// The two horizontal and the two vertical chords reach across the rectangle.
bool BoundRectangle(const TAxisEdge& h1, const TAxisEdge& h2, const TAxisEdge& v1,
                    const TAxisEdge& v2, double xmin, double xmax, double ymin, double ymax) {
    // Starts are the west and north ends of the chords, so the larger start and the smaller end in
    // x limit what both horizontals cover, and in y the reverse. The tolerance lets chords that
    // end just on the rectangle's border count as reaching it.
    return std::max(h1.start.x, h2.start.x) - kCoarseTolerance < xmin &&
           std::min(h1.end.x, h2.end.x) + kCoarseTolerance > xmax &&
           std::min(v1.start.y, v2.start.y) + kCoarseTolerance > ymax &&
           std::max(v1.end.y, v2.end.y) - kCoarseTolerance < ymin;
}

struct TRectExtent {
    double xmin;
    double xmax;
    double ymin;
    double ymax;
};

// The side of the main rectangle on which a wing stands.
enum TSide { kBottom, kRight, kLeft, kTop };

// The flank test of chord k for a side.
bool IsFlank(TSide side, const TAxisEdge& chord, const TAxisEdge& edge, const TAxisEdge& s) {
    const double e = kCoarseTolerance;
    switch (side) {
    case kBottom:
    case kTop: {
        const double ys = s.start.y;
        const double x = chord.start.x;
        // The chord has to reach the side's line from the wing's direction or run beyond it,
        // otherwise it cannot bound anything there.
        if (side == kBottom ? !(chord.end.y < ys + e) : !(chord.start.y > ys - e)) {
            return false;
        }
        // Between the two corners of the side a flank needs an outline corner on the side's line,
        // for that is where a wing leaves the main rectangle. A chord that merely passes through,
        // extended from elsewhere, is refused.
        if (IsStrictlyBetweenCoarse(x, s.start.x, s.end.x) &&
            (IsEqualCoarse(edge.start.y, ys) || IsEqualCoarse(edge.end.y, ys))) {
            return true;
        }
        if (IsEqualCoarse(x, s.start.x)) {
            return true;
        }
        if (!IsEqualCoarse(x, s.end.x)) {
            return false;
        }
        // At the end corner the edge itself must have a point on the side's line or on the main
        // rectangle's part of it; an edge lying wholly out in the wing direction does not count.
        return side == kBottom ? (edge.start.y > ys - e || edge.end.y > ys - e)
                               : (edge.start.y < ys + e || edge.end.y < ys + e);
    }
    case kRight:
    case kLeft: {
        const double xs = s.start.x;
        const double y = chord.start.y;
        if (side == kRight ? !(chord.end.x > xs - e) : !(chord.start.x < xs + e)) {
            return false;
        }
        // The same rules as for bottom and top, with x and y exchanged: the side now runs from its
        // upper to its lower corner.
        if (IsStrictlyBetweenCoarse(y, s.start.y, s.end.y) &&
            (IsEqualCoarse(edge.start.x, xs) || IsEqualCoarse(edge.end.x, xs))) {
            return true;
        }
        if (IsEqualCoarse(y, s.start.y)) {
            return true;
        }
        if (!IsEqualCoarse(y, s.end.y)) {
            return false;
        }
        return side == kRight ? (edge.start.x < xs + e || edge.end.x < xs + e)
                              : (edge.start.x > xs - e || edge.end.x > xs - e);
    }
    }
    return false;
}

void SetRectPoints(Tplate& plate, const TPoint2 (&p)[4]) {
    // SetViewPoint does not grow the arrays, so the plate must already have room for four points.
    // Both uses meet this: the main rectangle needs four chords and hence at least four outline
    // points, and a wing is a copy of the main plate. Only the view outline changes, with z at 0;
    // the array points is left alone.
    for (int k = 0; k < 4; ++k) {
        plate.SetViewPoint(k, TPoint3(p[k].x, p[k].y, 0.0));
    }
    plate.SetPointCount(4);
    plate.CalcEdgeEquations(false);
}

} // namespace

void BuildOrthoChords(const TAxisEdge* edges, TAxisEdge* horizontal, TAxisEdge* vertical, int n) {
    for (int k = 0; k < n; ++k) {
        horizontal[k].Clear();
        vertical[k].Clear();
        const TAxisEdge& edge = edges[k];
        const int d = edge.direction;
        if (d < 0) {
            continue;
        }
        // At a convex corner the chord ends with the edge, at any other it is extended. In the L
        // (0,0), (0,4), (2,4), (2,2), (6,2), (6,0) the southward edge at x = 2 starts convex at y
        // = 4 and is extended from y = 2 down to 0.
        const double c = edge.GetCoordinate(d, true);
        // Convex corners (clockwise outline): the next edge turns to (d + 1),
        // the previous one comes from (d + 3).
        const double forward = edges[Cyclic(k + 1, n)].direction == (d + 1) % 4
                                   ? edge.GetCoordinate((d + 1) % 4, false)
                                   : ChordStop(edges, n, k, true);
        const double backward = edges[Cyclic(k - 1, n)].direction == (d + 3) % 4
                                    ? edge.GetCoordinate((d + 1) % 4, true)
                                    : ChordStop(edges, n, k, false);
        const TPoint3 front = ChordPoint(d, c, forward);
        const TPoint3 back = ChordPoint(d, c, backward);
        // Forward is the chord's end for edges going east or south but its start for those going
        // west or north; the swap keeps the fixed sense of the chords.
        switch (d) {
        case 0: // east end forward
            horizontal[k].start = back;
            horizontal[k].end = front;
            horizontal[k].direction = d;
            break;
        case 2: // west end forward
            horizontal[k].start = front;
            horizontal[k].end = back;
            horizontal[k].direction = d;
            break;
        case 1: // south end forward
            vertical[k].start = back;
            vertical[k].end = front;
            vertical[k].direction = d;
            break;
        default: // north end forward
            vertical[k].start = front;
            vertical[k].end = back;
            vertical[k].direction = d;
            break;
        }
    }
    for (int k = 0; k < n; ++k) {
        horizontal[k].UpdateLength();
        vertical[k].UpdateLength();
    }
}

// On success the plate itself becomes the main rectangle and out receives the wings, none for a
// plain rectangle. The L (0,0), (0,4), (2,4), (2,2), (6,2), (6,0) gives the main rectangle (0,0)
// to (6,2), as its area 12 beats the 8 of the upright bar, and one top wing from (0,2) to (2,4).
bool Tplate::SplitIntoRectangles(std::vector<Tplate>& out) {
    const int n = count_;
    std::vector<TAxisEdge> edges(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        edges[static_cast<std::size_t>(k)].Set(
            viewPoints_[static_cast<std::size_t>(k)],
            viewPoints_[static_cast<std::size_t>(WrapIndex(k + 1))]);
        // A single slanted edge rules out the whole outline, before anything has been changed.
        if (edges[static_cast<std::size_t>(k)].direction == -1) {
            return false;
        }
    }
    std::vector<TAxisEdge> h(static_cast<std::size_t>(n));
    std::vector<TAxisEdge> v(static_cast<std::size_t>(n));
    BuildOrthoChords(edges.data(), h.data(), v.data(), n);

    // The main rectangle: the largest one bound by two horizontal and two
    // vertical chords; on equal area the wider, then the higher.
    bool haveBest = false;
    TRectExtent best{};
    double bestArea = 0.0;
    for (int a = 0; a < n; ++a) {
        // Each edge fills a chord in just one of the two lists; the length test passes over the
        // empty record in the other.
        if (!(h[a].length > 0.0)) {
            continue;
        }
        for (int b = a + 1; b < n; ++b) {
            if (!(h[b].length > 0.0)) {
                continue;
            }
            for (int p = 0; p < n; ++p) {
                if (!(v[p].length > 0.0)) {
                    continue;
                }
                for (int q = p + 1; q < n; ++q) {
                    if (!(v[q].length > 0.0)) {
                        continue;
                    }
                    // A vertical chord has one x and a horizontal one one y, so the start points
                    // alone give the extent, in whichever order the pair comes.
                    const TRectExtent r{
                        std::min(v[p].start.x, v[q].start.x), std::max(v[p].start.x, v[q].start.x),
                        std::min(h[a].start.y, h[b].start.y), std::max(h[a].start.y, h[b].start.y)};
                    if (!BoundRectangle(h[a], h[b], v[p], v[q], r.xmin, r.xmax, r.ymin, r.ymax)) {
                        continue;
                    }
                    const double area = (r.xmax - r.xmin) * (r.ymax - r.ymin);
                    // Two chords on the same line, as from two edges at equal height, enclose no
                    // area.
                    if (!(area > 0.0)) {
                        continue;
                    }
                    bool take = !haveBest;
                    if (haveBest) {
                        const double width = r.xmax - r.xmin;
                        const double bestWidth = best.xmax - best.xmin;
                        // Areas are compared with a tolerance first, so that rounding noise does
                        // not decide between equal rectangles and the width and height rules get
                        // their turn.
                        if (!IsEqualCoarse(area, bestArea)) {
                            take = area > bestArea;
                        } else if (!IsEqualCoarse(width, bestWidth)) {
                            take = width > bestWidth;
                        } else {
                            take = r.ymax > best.ymax;
                        }
                    }
                    if (take) {
                        best = r;
                        bestArea = area;
                        haveBest = true;
                    }
                }
            }
        }
    }
    // Without a rectangle of positive area (a degenerate or counter-clockwise
    // outline) there is nothing to split.
    if (!haveBest) {
        return false;
    }

    // All work is done on a copy, because a later return of false must leave this plate as it was.
    Tplate main(*this);
    const TPoint2 mainPoints[4] = {{best.xmin, best.ymax},
                                   {best.xmax, best.ymax},
                                   {best.xmax, best.ymin},
                                   {best.xmin, best.ymin}};
    SetRectPoints(main, mainPoints);

    // The wings, side by side: bottom, right, left, top.
    struct TSideSpec {
        TSide side;
        TAxisEdge s;
    };
    // Each side is stored in the sense of the chords, west to east or north to south, so that
    // BoundRectangle can take it in place of a chord.
    TSideSpec sides[4];
    sides[0].side = kBottom;
    sides[0].s.Set({best.xmin, best.ymin, 0.0}, {best.xmax, best.ymin, 0.0});
    sides[1].side = kRight;
    sides[1].s.Set({best.xmax, best.ymax, 0.0}, {best.xmax, best.ymin, 0.0});
    sides[2].side = kLeft;
    sides[2].s.Set({best.xmin, best.ymax, 0.0}, {best.xmin, best.ymin, 0.0});
    sides[3].side = kTop;
    sides[3].s.Set({best.xmin, best.ymax, 0.0}, {best.xmax, best.ymax, 0.0});

    std::vector<Tplate> wings;
    std::vector<std::pair<double, double>> extents;
    extents.reserve(static_cast<std::size_t>(n));
    for (const TSideSpec& spec : sides) {
        const TSide side = spec.side;
        const TAxisEdge& s = spec.s;
        const bool horizontalSide = side == kBottom || side == kTop;
        // A wing below or above is flanked by vertical chords and closed by a horizontal one; for
        // the right and left wings it is the other way round.
        const std::vector<TAxisEdge>& flanks = horizontalSide ? v : h;
        const std::vector<TAxisEdge>& fars = horizontalSide ? h : v;
        extents.clear();
        for (int f = 0; f < n; ++f) {
            if (!(flanks[f].length > 0.0) || !IsFlank(side, flanks[f], edges[f], s)) {
                continue;
            }
            // Starting at f + 1 visits every pair of flanks once; their order does not matter,
            // since the extent is taken by minimum and maximum.
            for (int g = f + 1; g < n; ++g) {
                if (!(flanks[g].length > 0.0) || !IsFlank(side, flanks[g], edges[g], s)) {
                    continue;
                }
                double pairArea = 0.0;
                TRectExtent wing{};
                // Among the far chords that close this pair, the one giving the largest area wins,
                // so the wing reaches out as far as its flanks and the far chord allow.
                for (int j = 0; j < n; ++j) {
                    const TAxisEdge& far = fars[j];
                    if (!(far.length > 0.0)) {
                        continue;
                    }
                    TRectExtent r{};
                    bool valid;
                    switch (side) {
                    case kBottom:
                    case kTop: {
                        const double ys = s.start.y;
                        const double yj = far.start.y;
                        // The far chord must not lie on the main rectangle's part of the side's
                        // line. One on the line itself passes but yields area 0 and is never
                        // chosen.
                        if (side == kBottom ? !(yj < ys + kCoarseTolerance)
                                            : !(yj > ys - kCoarseTolerance)) {
                            continue;
                        }
                        r.xmin = std::min(flanks[f].start.x, flanks[g].start.x);
                        r.xmax = std::max(flanks[f].start.x, flanks[g].start.x);
                        r.ymin = side == kBottom ? yj : ys;
                        r.ymax = side == kBottom ? ys : yj;
                        valid = BoundRectangle(s, far, flanks[f], flanks[g], r.xmin, r.xmax, r.ymin,
                                               r.ymax);
                        break;
                    }
                    default: {
                        const double xs = s.start.x;
                        const double xj = far.start.x;
                        if (side == kRight ? !(xj > xs - kCoarseTolerance)
                                           : !(xj < xs + kCoarseTolerance)) {
                            continue;
                        }
                        r.ymin = std::min(flanks[f].start.y, flanks[g].start.y);
                        r.ymax = std::max(flanks[f].start.y, flanks[g].start.y);
                        r.xmin = side == kRight ? xs : xj;
                        r.xmax = side == kRight ? xj : xs;
                        valid = BoundRectangle(flanks[f], flanks[g], s, far, r.xmin, r.xmax, r.ymin,
                                               r.ymax);
                        break;
                    }
                    }
                    if (!valid) {
                        continue;
                    }
                    const double area = (r.xmax - r.xmin) * (r.ymax - r.ymin);
                    if (area > pairArea) {
                        pairArea = area;
                        wing = r;
                    }
                }
                if (!(pairArea > 0.0)) {
                    continue;
                }
                // The stretch of the side that the wing covers. On the right and left sides it is
                // noted from top to bottom, which does no harm as it is compared only within one
                // side.
                const double lo = horizontalSide ? wing.xmin : wing.ymax;
                const double hi = horizontalSide ? wing.xmax : wing.ymin;
                // Edges on a common line have chords of equal position, so several flank pairs can
                // describe the same stretch. Only the first wing found for it is kept.
                const bool known =
                    std::any_of(extents.begin(), extents.end(), [&](const auto& known) {
                        return IsEqualCoarse(known.first, lo) && IsEqualCoarse(known.second, hi);
                    });
                if (known) {
                    continue;
                }
                // The list of one side has room for one wing per outline point.
                if (static_cast<int>(extents.size()) >= n) {
                    return false;
                }
                extents.emplace_back(lo, hi);
                // Clockwise, the closing edge lying on the main rectangle's side.
                TPoint2 p[4];
                switch (side) {
                case kBottom:
                    p[0] = {wing.xmax, wing.ymax};
                    p[1] = {wing.xmax, wing.ymin};
                    p[2] = {wing.xmin, wing.ymin};
                    p[3] = {wing.xmin, wing.ymax};
                    break;
                case kRight:
                    p[0] = {wing.xmin, wing.ymax};
                    p[1] = {wing.xmax, wing.ymax};
                    p[2] = {wing.xmax, wing.ymin};
                    p[3] = {wing.xmin, wing.ymin};
                    break;
                case kLeft:
                    p[0] = {wing.xmax, wing.ymin};
                    p[1] = {wing.xmin, wing.ymin};
                    p[2] = {wing.xmin, wing.ymax};
                    p[3] = {wing.xmax, wing.ymax};
                    break;
                case kTop:
                    p[0] = {wing.xmin, wing.ymin};
                    p[1] = {wing.xmin, wing.ymax};
                    p[2] = {wing.xmax, wing.ymax};
                    p[3] = {wing.xmax, wing.ymin};
                    break;
                }
                // The copy brings along kind, colours, link fields and the other attributes of the
                // original plate; only its outline is then replaced.
                wings.push_back(main);
                SetRectPoints(wings.back(), p);
            }
        }
    }

    *this = main;
    // Reached only when everything has succeeded: whatever out held before is replaced, while each
    // return of false above leaves it untouched.
    out = std::move(wings);
    return true;
}
