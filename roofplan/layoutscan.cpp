/*
 * Tells whether a c x d cell fits at a given place and finds the first position along a row where
 * it does, with the rounding and phase sums of the layouts. FirstInRow hands a row either to a
 * walk that puts each position to Accepts, or to a search that first turns outlines into ranges of
 * the position number k. That search picks the plates by their boxes, keeps the ranges where an
 * area may hold the cell, takes out those where an obstacle surely meets it, and tests the rest
 * exactly. Its ranges may err only towards more testing. The scratch vectors and the one cached
 * cell are overwritten as it goes, so one object cannot run two searches at once.
 */
#include "roofplan/layoutscan.h"

#include "core/tolerance.h"
#include "roofplan/panelface.h"

#include <algorithm>
#include <cmath>

namespace {
namespace layoutscan_detail {

// A cell holding an obstacle vertex this far inside its edges certainly
// meets the obstacle: the vertex test of the overlap finds it.
constexpr double kInsideMargin = 1e-6;
// Beyond this many positions a row is not searched any further.
constexpr int64_t kMaxPositions = int64_t{1} << 40;
// Points this far from a plate's boundary get the answer of their winding
// from its containment test, which looks 0.0004 around the boundary only.
constexpr double kNearBoundary = 0.001;

// The first k in [first, last) at which pred, false and then true over the
// range, holds; last when it never does.
template <typename Pred> int64_t FirstWhere(int64_t first, int64_t last, Pred pred) {
    // Below first pred is known to fail, from last on it is known to hold or the range has ended;
    // the loop closes the gap between them. An empty range returns its own start.
    while (first < last) {
        const int64_t mid = first + (last - first) / 2;
        if (pred(mid)) {
            last = mid;
        } else {
            first = mid + 1;
        }
    }
    return first;
}

// Sorts the ranges and joins those that overlap or touch; empty ones go.
template <typename Range> void MergeRanges(std::vector<Range>& ranges) {
    // Empty ranges go before the joining, which would otherwise keep them as entries of their own.
    std::erase_if(ranges, [](const Range& r) { return r.first >= r.last; });
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // The ends are exclusive, so [2, 5) and [5, 8) leave no gap and become [2, 8). The write
        // position out never passes i, so no unread range is overwritten.
        if (out > 0 && ranges[i].first <= ranges[out - 1].last) {
            ranges[out - 1].last = std::max(ranges[out - 1].last, ranges[i].last);
        } else {
            ranges[out++] = ranges[i];
        }
    }
    ranges.resize(out);
}

// Spans sorted and joined where they overlap.
template <typename Span> void MergeSpans(std::vector<Span>& spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (out > 0 && spans[i].lo <= spans[out - 1].hi) {
            spans[out - 1].hi = std::max(spans[out - 1].hi, spans[i].hi);
        } else {
            spans[out++] = spans[i];
        }
    }
    spans.resize(out);
}

// out = a and b, both sorted and merged.
template <typename Span>
void IntersectSpans(const std::vector<Span>& a, const std::vector<Span>& b,
                    std::vector<Span>& out) {
    out.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const double lo = std::max(a[i].lo, b[j].lo);
        const double hi = std::min(a[i].hi, b[j].hi);
        // Spans are closed, so two that share only an end point still give a span of zero length.
        if (lo <= hi) {
            out.push_back({lo, hi});
        }
        // Only the span that ends first is done with; the other may still meet the next one.
        if (a[i].hi < b[j].hi) {
            ++i;
        } else {
            ++j;
        }
    }
}

// out = a without b, both sorted and merged.
template <typename Span>
void SubtractSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out) {
    out.clear();
    std::size_t j = 0;
    for (const Span& span : a) {
        // lo is the start of what is still uncovered in this span. For [0, 10] without [2, 3] and
        // [5, 12] it moves from 0 to 3 to 12, giving [0, 2] and [3, 5].
        double lo = span.lo;
        while (j < b.size() && b[j].hi < lo) {
            ++j;
        }
        // k runs ahead while j stays, because a span of b that reaches past this span may also cut
        // into the next one.
        std::size_t k = j;
        while (k < b.size() && b[k].lo <= span.hi) {
            if (b[k].lo > lo) {
                out.push_back({lo, b[k].lo});
            }
            lo = std::max(lo, b[k].hi);
            ++k;
        }
        if (lo < span.hi) {
            out.push_back({lo, span.hi});
        }
    }
}

// out = a and b for sorted, merged ranges.
template <typename Range>
void IntersectRanges(const std::vector<Range>& a, const std::vector<Range>& b,
                     std::vector<Range>& out) {
    out.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const int64_t first = std::max(a[i].first, b[j].first);
        const int64_t last = std::min(a[i].last, b[j].last);
        if (first < last) {
            out.push_back({first, last});
        }
        if (a[i].last < b[j].last) {
            ++i;
        } else {
            ++j;
        }
    }
}

// A value of k as a clamped position number.
int64_t ClampedIndex(double k, int64_t end) {
    // Converting a double outside the range of int64_t is undefined, so the limits come first; the
    // negated comparison also catches a NaN. The values -2 and end + 2 lie far enough out that a
    // span wholly off the scan stays off it after the widening by the callers.
    if (!(k > -2.0)) {
        return -2;
    }
    if (!(k < static_cast<double>(end) + 2.0)) {
        return end + 2;
    }
    return static_cast<int64_t>(k);
}

} // namespace layoutscan_detail
} // namespace

double LayoutCentimetres(double v, bool down) {
    // The tolerance is scaled by 100 because n counts centimetres. 0.123 gives 12.3, so 0.12 down
    // and 0.13 up; down means towards minus infinity, so -0.123 gives -0.13.
    const double n = v * 100.0;
    const double whole = std::nearbyint(n);
    if (std::fabs(n - whole) <= kLayoutEps * 100.0) {
        return whole * 0.01;
    }
    return (down ? std::floor(n) : std::ceil(n)) * 0.01;
}

double LayoutPhase(double v, double base, double h) {
    // The 0.001 is a fraction of the step: a value less than a thousandth of h below a grid line
    // counts as on it. With base 0 and h 0.3, 0.8 gives 0.2, but 0.8999999 gives about -0.0000001
    // and not nearly 0.3. h must not be zero.
    return v - h * std::floor((v - base) / h + 0.001);
}

// The areas and obstacles are held by reference, so both vectors must outlive this object; the box
// of bounds is copied.
TLayoutScan::TLayoutScan(const Tplate& bounds, const std::vector<Tplate>& areas,
                         const std::vector<Tplate>& obstacles, TLayoutSearch search)
    : minX(bounds.GetMinX()), maxX(bounds.GetMaxX()), minY(bounds.GetMinY()),
      maxY(bounds.GetMaxY()), areas_(areas), obstacles_(obstacles), search_(search), cell_(4) {}

void TLayoutScan::SetCell(double x, double y, double c, double d) {
    // One position is often tested against several plates, and the exact comparison saves building
    // the same cell again. cellSet_ covers the first call, when the zeros stored at the start
    // could pass for a real cell.
    if (cellSet_ && x == cellX_ && y == cellY_ && c == cellC_ && d == cellD_) {
        return;
    }
    cell_.SetRect(x, y, x + c, y + d);
    cellSet_ = true;
    cellX_ = x;
    cellY_ = y;
    cellC_ = c;
    cellD_ = d;
}

// The comparisons are strict, so boxes that only touch still go on to the exact test.
bool TLayoutScan::ObstacleMeets(const Tplate& obstacle, double x, double y, double c, double d) {
    // The overlap tests start with the boxes; the cell's box is its corners'.
    if (obstacle.GetMinX() > x + c || obstacle.GetMaxX() < x || obstacle.GetMinY() > y + d ||
        obstacle.GetMaxY() < y) {
        return false;
    }
    SetCell(x, y, c, d);
    return obstacle.Meets(cell_);
}

bool TLayoutScan::Accepts(double x, double y, double c, double d) {
    if (search_ == TLayoutSearch::Reference) {
        SetCell(x, y, c, d);
        TPanelFace face;
        face.installable = &areas_;
        face.obstacles = &obstacles_;
        return face.CanPlace(cell_);
    }
    // One obstacle is enough to refuse the cell, whatever the areas say.
    for (const Tplate& obstacle : obstacles_) {
        if (ObstacleMeets(obstacle, x, y, c, d)) {
            return false;
        }
    }
    const double x2 = x + c;
    const double y2 = y + d;
    // A single area must hold the whole cell; two adjoining areas do not add up to one.
    for (const Tplate& area : areas_) {
        // The containment test finds a corner outside the area's box.
        if (area.GetMinX() - kCoarseTolerance > x || x2 > area.GetMaxX() + kCoarseTolerance ||
            area.GetMinY() - kCoarseTolerance > y || y2 > area.GetMaxY() + kCoarseTolerance) {
            continue;
        }
        SetCell(x, y, c, d);
        if (area.IsInside(cell_)) {
            return true;
        }
    }
    return false;
}

int64_t TLayoutScan::FirstInRow(double x0, double step, double lo, double hi, double y, double c,
                                double d) {
    return search_ == TLayoutSearch::Reference ? FirstInRowReference(x0, step, lo, hi, y, c, d)
                                               : FirstInRowFast(x0, step, lo, hi, y, c, d);
}

int64_t TLayoutScan::FirstInRowReference(double x0, double step, double lo, double hi, double y,
                                         double c, double d) {
    for (int64_t k = 0; k < layoutscan_detail::kMaxPositions; ++k) {
        const double x = LayoutPosition(x0, k, step);
        // The walk ends at the first position out of bounds, so a start outside [lo, hi] gives -1
        // even if later positions would come inside.
        if (!(lo <= x && x <= hi)) {
            return -1;
        }
        if (Accepts(x, y, c, d)) {
            return k;
        }
    }
    return -1;
}

void TLayoutScan::SelectForBand(double y, double d) {
    const double y2 = y + d;
    bandAreas_.clear();
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const Tplate& area = areas_[i];
        // An area has to span the whole band to hold the cell, while an obstacle below need only
        // reach into it. The comparison is the one in Accepts, so both leave out the same areas.
        if (!(area.GetMinY() - kCoarseTolerance > y || y2 > area.GetMaxY() + kCoarseTolerance)) {
            bandAreas_.push_back(static_cast<int32_t>(i));
        }
    }
    bandObstacles_.clear();
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        const Tplate& obstacle = obstacles_[i];
        if (!(obstacle.GetMinY() > y2 || obstacle.GetMaxY() < y)) {
            bandObstacles_.push_back(static_cast<int32_t>(i));
        }
    }
}

// The results stay in inside_ and near_ only until the next call. For a square from 0 to 4 and the
// line y = 1, inside_ is [0, 4] and near_ is [-0.001, 0.001] and [3.999, 4.001].
void TLayoutScan::InsideAndNear(const Tplate& plate, double y) {
    using namespace layoutscan_detail;
    // Where the winding number is +-1 along the line (half-open crossings),
    // and where a point lies within kNearBoundary of an edge (a superset: the
    // edge clipped to the slab around the line, widened).
    crossings_.clear();
    near_.clear();
    inside_.clear();
    const int32_t n = plate.GetPointCount();
    const double r = kNearBoundary;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& a = plate.GetViewPoint(i);
        const TPoint3& b = plate.GetViewPoint(plate.WrapIndex(i + 1));
        // An end point exactly on the line counts as below it, so an outline passing through a
        // vertex there crosses once, not twice. Level edges never get here, which keeps the
        // division from a zero.
        if ((a.y > y) != (b.y > y)) {
            const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            crossings_.emplace_back(x, b.y > a.y ? 1 : -1);
        }
        const double dy = b.y - a.y;
        double t0 = 0.0;
        double t1 = 1.0;
        // t0 and t1 bound the part of the edge, as fractions from a to b, that lies within r of
        // the line in height. The min and max serve edges running down as well as up.
        if (dy != 0.0) {
            const double u0 = (y - r - a.y) / dy;
            const double u1 = (y + r - a.y) / dy;
            t0 = std::max(0.0, std::min(u0, u1));
            t1 = std::min(1.0, std::max(u0, u1));
            // The edge passes wholly above or below the slab.
            if (t0 > t1) {
                continue;
            }
        } else if (std::fabs(a.y - y) > r) {
            continue;
        }
        const double xa = a.x + t0 * (b.x - a.x);
        const double xb = a.x + t1 * (b.x - a.x);
        near_.push_back({std::min(xa, xb) - r, std::max(xa, xb) + r});
    }
    MergeSpans(near_);
    std::sort(crossings_.begin(), crossings_.end());
    int winding = 0;
    // Each crossing changes the winding for the stretch up to the next one, so the last crossing
    // only closes a stretch. Parts wound twice are not counted as inside.
    for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
        winding += crossings_[i].second;
        if (winding == 1 || winding == -1) {
            inside_.push_back({crossings_[i].first, crossings_[i + 1].first});
        }
    }
    MergeSpans(inside_);
}

void TLayoutScan::MaybeInside(const Tplate& plate, double y, std::vector<TSpan>& out) {
    using namespace layoutscan_detail;
    // For the square above this gives [-0.001, 4.001]. It must never be too small, or positions
    // that fit would be lost; too large only costs tests. out must not be inside_ or near_, which
    // are refilled first.
    InsideAndNear(plate, y);
    out = inside_;
    out.insert(out.end(), near_.begin(), near_.end());
    MergeSpans(out);
}

void TLayoutScan::SurelyInside(const Tplate& plate, double y, std::vector<TSpan>& out) {
    using namespace layoutscan_detail;
    // The opposite bound, [0.001, 3.999] for the same square: too large would skip positions that
    // fit, too small only costs tests.
    InsideAndNear(plate, y);
    SubtractSpans(inside_, near_, out);
}

int64_t TLayoutScan::FirstInRowFast(double x0, double step, double lo, double hi, double y,
                                    double c, double d) {
    using namespace layoutscan_detail;
    // The same formula as in the plain walk, so both searches see identical x values down to the
    // last bit.
    const auto at = [&](int64_t k) { return LayoutPosition(x0, k, step); };
    const auto inScan = [&](int64_t k) {
        const double x = at(k);
        return lo <= x && x <= hi;
    };
    // With a step of zero the positions would never leave the bounds, and the divisions by step
    // below would fail.
    if (!(step != 0.0) || !inScan(0)) {
        return -1;
    }
    SelectForBand(y, d);
    if (bandAreas_.empty()) {
        return -1;
    }
    // The positions run monotonically, so the scan ends at the first position
    // outside [lo, hi]: found by doubling, then halving.
    int64_t end = 1;
    while (end < kMaxPositions && inScan(end)) {
        end *= 2;
    }
    // The last doubling leaves end / 2 inside the bounds and end outside or at the limit. With
    // positions 0 to 9 inside, end grows to 16 and the halving between 8 and 16 gives 10, the
    // exclusive end of the scan.
    end = std::min(FirstWhere(end / 2, end, [&](int64_t k) { return !inScan(k); }), kMaxPositions);
    const bool rising = step > 0.0;
    const double y2 = y + d;

    // The positions k at which x(k) + shift lies in a span: widened by one
    // position each way (wide) or narrowed by one (narrow) against rounding.
    const auto toRanges = [&](const std::vector<TSpan>& spans, double shift, bool wide,
                              std::vector<TRange>& out) {
        out.clear();
        for (const TSpan& span : spans) {
            // Solves x0 + k step + shift = span end for k. A negative step swaps the two results,
            // hence the min and max below.
            const double ka = (span.lo - shift - x0) / step;
            const double kb = (span.hi - shift - x0) / step;
            int64_t first = 0;
            int64_t last = 0;
            // With x0 and shift 0, step 0.01 and the span [0.105, 0.205], the ends fall at k =
            // 10.5 and 20.5: wide gives 9 to 22, narrow 12 to 19, both inclusive, where exactly 11
            // to 20 lie inside.
            if (wide) {
                first = ClampedIndex(std::floor(std::min(ka, kb)), end) - 1;
                last = ClampedIndex(std::ceil(std::max(ka, kb)), end) + 2;
            } else {
                first = ClampedIndex(std::ceil(std::min(ka, kb)), end) + 1;
                last = ClampedIndex(std::floor(std::max(ka, kb)), end);
            }
            first = std::max<int64_t>(first, 0);
            last = std::min(last, end);
            if (first < last) {
                out.push_back({first, last});
            }
        }
        MergeRanges(out);
    };

    // Per area the positions whose four corners may all be inside it: in its
    // box for the containment test, and on both lines of the band not
    // certainly outside.
    areaRanges_.clear();
    areaFirst_.clear();
    allowed_.clear();
    for (const int32_t index : bandAreas_) {
        const Tplate& area = areas_[static_cast<std::size_t>(index)];
        const double low = area.GetMinX() - kCoarseTolerance;
        const double high = area.GetMaxX() + kCoarseTolerance;
        const auto lowOk = [&](int64_t k) { return !(low > at(k)); };
        const auto highOk = [&](int64_t k) { return !(at(k) + c > high); };
        TRange box{0, 0};
        // On a rising scan the left bound is met from some k on and the right bound up to some k;
        // on a falling one they change places. FirstWhere needs this order, as it takes only tests
        // that turn from false to true.
        if (rising) {
            box.first = FirstWhere(0, end, lowOk);
            box.last = FirstWhere(box.first, end, [&](int64_t k) { return !highOk(k); });
        } else {
            box.first = FirstWhere(0, end, highOk);
            box.last = FirstWhere(box.first, end, [&](int64_t k) { return !lowOk(k); });
        }
        // Noted before the area can be skipped, so that areaFirst_ stays in step with bandAreas_
        // even for an area without ranges.
        areaFirst_.push_back(areaRanges_.size());
        if (box.first >= box.last) {
            continue;
        }
        MaybeInside(area, y, lower_);
        MaybeInside(area, y2, upper_);
        // both_ holds the x at which the lower and the upper point may both be inside. Shift 0
        // applies it to the left pair of corners and shift c to the right pair; a position needs
        // both.
        IntersectSpans(lower_, upper_, both_);
        toRanges(both_, 0.0, true, ranges_);
        toRanges(both_, c, true, moreRanges_);
        // blocked_ is only borrowed here and is cleared before it collects the obstacles.
        IntersectRanges(ranges_, moreRanges_, blocked_);
        for (const TRange& r : blocked_) {
            const TRange clipped{std::max(r.first, box.first), std::min(r.last, box.last)};
            if (clipped.first < clipped.last) {
                areaRanges_.push_back(clipped);
                allowed_.push_back(clipped);
            }
        }
    }
    // A closing entry, so that the ranges of area a always run from areaFirst_[a] to areaFirst_[a
    // + 1].
    areaFirst_.push_back(areaRanges_.size());
    MergeRanges(allowed_);
    if (allowed_.empty()) {
        return -1;
    }

    // The positions at which the cell certainly meets an obstacle: it holds
    // an obstacle vertex well inside, or one of its corners lies well inside
    // the obstacle.
    blocked_.clear();
    for (const int32_t index : bandObstacles_) {
        const Tplate& obstacle = obstacles_[static_cast<std::size_t>(index)];
        for (int32_t i = 0; i < obstacle.GetPointCount(); ++i) {
            const TPoint3& v = obstacle.GetViewPoint(i);
            if (!(y + kInsideMargin < v.y && v.y < y2 - kInsideMargin)) {
                continue;
            }
            const auto leftOf = [&](int64_t k) { return at(k) + kInsideMargin < v.x; };
            const auto rightOf = [&](int64_t k) { return (at(k) + c) - kInsideMargin > v.x; };
            TRange r{0, 0};
            // With x0 = 0, step 0.01, c = 1 and a vertex at x = 2.005, the right edge has passed
            // it from k = 101 and the left edge passes it at k = 201, so 101 to 200 are blocked.
            if (rising) {
                r.first = FirstWhere(0, end, rightOf);
                r.last = FirstWhere(r.first, end, [&](int64_t k) { return !leftOf(k); });
            } else {
                r.first = FirstWhere(0, end, leftOf);
                r.last = FirstWhere(r.first, end, [&](int64_t k) { return !rightOf(k); });
            }
            blocked_.push_back(r);
        }
        // Two lines and two shifts make the four corners; any one of them well inside the obstacle
        // blocks the position.
        for (const double line : {y, y2}) {
            SurelyInside(obstacle, line, both_);
            for (const double shift : {0.0, c}) {
                toRanges(both_, shift, false, ranges_);
                blocked_.insert(blocked_.end(), ranges_.begin(), ranges_.end());
            }
        }
    }
    MergeRanges(blocked_);

    // Both lists are sorted and k only grows, so b never has to go back.
    std::size_t b = 0;
    for (const TRange& range : allowed_) {
        int64_t k = range.first;
        while (k < range.last) {
            while (b < blocked_.size() && blocked_[b].last <= k) {
                ++b;
            }
            if (b < blocked_.size() && blocked_[b].first <= k) {
                // The jump may land beyond this allowed range, which then ends the loop.
                k = blocked_[b].last;
                continue;
            }
            // Up to stop no position is blocked, so the loop below need not look at blocked_
            // again.
            const int64_t stop =
                b < blocked_.size() ? std::min(range.last, blocked_[b].first) : range.last;
            for (; k < stop; ++k) {
                const double x = at(k);
                bool met = false;
                // Not being blocked does not mean free: a long bar right across the cell has no
                // vertex in it and holds none of its corners, and only the exact test finds it.
                for (const int32_t index : bandObstacles_) {
                    if (ObstacleMeets(obstacles_[static_cast<std::size_t>(index)], x, y, c, d)) {
                        met = true;
                        break;
                    }
                }
                if (met) {
                    continue;
                }
                // allowed_ was merged over all areas and no longer tells which area a position
                // came from, so each area's own ranges are looked up before its costlier exact
                // test.
                for (std::size_t a = 0; a < bandAreas_.size(); ++a) {
                    bool maybe = false;
                    for (std::size_t i = areaFirst_[a]; i < areaFirst_[a + 1]; ++i) {
                        if (areaRanges_[i].first <= k && k < areaRanges_[i].last) {
                            maybe = true;
                            break;
                        }
                    }
                    if (!maybe) {
                        continue;
                    }
                    SetCell(x, y, c, d);
                    if (areas_[static_cast<std::size_t>(bandAreas_[a])].IsInside(cell_)) {
                        // The ranges are visited in rising order of k, so the first cell accepted
                        // is the answer.
                        return k;
                    }
                }
            }
        }
    }
    return -1;
}
