#include "geometry/pointinplate.h"

#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platevertex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool TPointInPlate::IsSetFrom(const Tplate& plate) const {
    const int n = plate.GetPointCount();
    if (&plate != plate_ || n != count_ || n < 3) {
        return false;
    }
    const double* edge = edges_.data();
    for (int i = 0; i < n; ++i, edge += kStride) {
        const TPoint3& a = plate.GetViewPoint(i);
        if (!SameBits(edge[0], a.x) || !SameBits(edge[1], a.y)) {
            return false;
        }
    }
    return true;
}

void TPointInPlate::Set(const Tplate& plate) {
    // Every value below follows from the plate's view x and y alone, which
    // the edges keep: the same plate as it was needs nothing taken again.
    if (IsSetFrom(plate)) {
        return;
    }
    plate_ = &plate;
    ++setting_;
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
    bool level = false;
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
        // Where a row crosses the edge, x = a.x + (y - a.y) dx / dy, and how
        // far in x a point must lie from there to be more than 2.5 bands
        // from the edge's line: within rounding of the crossing (far below
        // the 1e-6 added), the point is then clear of the band and on a side
        // that the cross product tells without doubt.
        edge[12] = dy != 0.0 ? dx / dy : 0.0;
        edge[13] = dy != 0.0 ? 2.5 * kBand * length / std::fabs(dy) + 1e-6 : 0.0;
        // Written so that NaN fails too.
        if (!(std::fabs(a.x) < kBoxLimit && std::fabs(a.y) < kBoxLimit)) {
            boxed_ = false;
        }
        // Below this a product with dy may lose digits to underflow.
        if (dy != 0.0 && std::fabs(dy) < 1e-100) {
            level = true;
        }
    }
    sided_ = boxed_ && !level;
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

namespace {

// What the crossing of an edge spanning the row counts for a point left of
// its widened box (a point right of it counts 0): as Crossing answers there.
inline int LeftCrossing(const double* edge, double y) {
    const double ay = edge[1];
    const double by = edge[7];
    if (ay <= y) {
        return by > y ? 1 : 0;
    }
    return by <= y ? -1 : 0;
}

// The first used value's index (-1: none), the used values' range, and
// whether each used value is a number (a NaN after the first leaves the
// range as it was).
inline int UsedRange(const double* values, const bool* used, int n, double& lo, double& hi,
                     bool& numbers) {
    int first = -1;
    numbers = true;
    for (int c = 0; c < n; ++c) {
        if (used[c]) {
            if (first < 0) {
                first = c;
                lo = hi = values[c];
            }
            lo = std::min(lo, values[c]);
            hi = std::max(hi, values[c]);
            numbers = numbers && !std::isnan(values[c]);
        }
    }
    return first;
}

} // namespace

void TPointInPlate::ContainsRow(double y, const double* xs, const bool* use, int n,
                                bool* inside) const {
    const double* all[kMaxRowEdges];
    // The edges kept: none for a plate of fewer than three points.
    const int kept = static_cast<int>(edges_.size() / kStride);
    const int edges = count_ <= kMaxRowEdges ? std::min(count_, kept) : 0;
    for (int k = 0; k < edges; ++k) {
        all[k] = edges_.data() + static_cast<std::size_t>(k) * kStride;
    }
    RowAnswers(y, xs, use, n, inside, all, edges, TColumns());
}

bool TPointInPlate::InFull(double x, double y, const double* const* row, int m) const {
    int winding = 0;
    for (int k = 0; k < m; ++k) {
        const double* edge = row[k];
        const double px = x - edge[0];
        const double py = y - edge[1];
        if (!OffInX(edge, x) && InBand(edge, px, py)) {
            // As Contains: the angle sum near an edge.
            return plate_->Contains(x, y);
        }
        winding += Crossing(edge, y, px, py);
    }
    return std::abs(winding) == 1;
}

void TPointInPlate::SortRow(double y, const double* const* edges, int edgeCount,
                            TRowEdges& sorted) const {
    sorted.y = y;
    sorted.m = 0;
    if (count_ < 3 || minY_ > y || maxY_ < y) {
        sorted.way = TRowEdges::TWay::Outside;
        return;
    }
    if (!boxed_ || !(std::fabs(y) < kBoxLimit) || count_ > kMaxRowEdges) {
        sorted.way = TRowEdges::TWay::PointByPoint;
        return;
    }
    sorted.way = TRowEdges::TWay::ByEdges;
    // The edges off the row in y take no part for any of its points. Of the
    // others: what a crossing counts for a point left of the edge, and the
    // span of x about the edge in which a point is taken in full (its
    // widened box, narrowed about the crossing of an edge that spans the
    // row).
    const double** row = sorted.row;
    double* low = sorted.low;
    double* high = sorted.high;
    int* left = sorted.left;
    int m = 0;
    for (int e = 0; e < edgeCount; ++e) {
        const double* edge = edges[e];
        if (!OffInY(edge, y)) {
            row[m] = edge;
            low[m] = edge[8];
            high[m] = edge[9];
            left[m] = LeftCrossing(edge, y);
            if (left[m] != 0) {
                const double at = edge[0] + (y - edge[1]) * edge[12];
                low[m] = std::max(low[m], at - edge[13]);
                high[m] = std::min(high[m], at + edge[13]);
            }
            ++m;
        }
    }
    sorted.m = m;
}

void TPointInPlate::AnswerRow(const TRowEdges& sorted, const double* xs, const bool* use,
                                     int n, bool* inside, const TColumns& columns) const {
    const double y = sorted.y;
    if (sorted.way == TRowEdges::TWay::Outside) {
        std::fill_n(inside, n, false);
        return;
    }
    if (sorted.way == TRowEdges::TWay::PointByPoint) {
        for (int i = 0; i < n; ++i) {
            inside[i] = use[i] && Contains(xs[i], y);
        }
        return;
    }
    const double* const* row = sorted.row;
    const double* low = sorted.low;
    const double* high = sorted.high;
    const int* left = sorted.left;
    const int m = sorted.m;
    if (columns.held && sided_) {
        // Every point left of an edge's span, or right of it: each point's
        // loop below would add the same crossings and find none in full.
        int winding = 0;
        bool one = true;
        for (int k = 0; one && k < m; ++k) {
            if (columns.x1 < low[k]) {
                winding += left[k];
            } else {
                one = columns.x0 > high[k] && columns.x0 >= low[k];
            }
        }
        if (one) {
            if (std::abs(winding) == 1) {
                std::copy_n(use, n, inside);
            } else {
                std::fill_n(inside, n, false);
            }
            return;
        }
    }
    if (columns.held && columns.rising && sided_ && n <= kMaxRunPoints) {
        // Edge by edge, the run of columns left of its span takes its
        // crossing and the run within it is taken in full, as the loop
        // below does point by point. A column within a span gains kFull,
        // beyond any sum of crossings.
        constexpr int kFull = 1 << 16;
        static_assert(kMaxRowEdges < kFull / 2);
        int winding[kMaxRunPoints];
        for (int i = 0; i < n; ++i) {
            winding[i] = 0;
        }
        bool full = false;
        for (int k = 0; k < m; ++k) {
            int i = 0;
            for (; i < n && xs[i] < low[k]; ++i) {
                winding[i] += left[k];
            }
            for (; i < n && xs[i] <= high[k]; ++i) {
                winding[i] += kFull;
                full = true;
            }
        }
        // Without a branch on each (the answers follow no pattern), four at
        // a time where SSE2 is there: a winding of 1 or -1 and the point used.
        int i = 0;
#if defined(__SSE2__)
        const __m128i plus = _mm_set1_epi32(1);
        const __m128i minus = _mm_set1_epi32(-1);
        for (; i + 4 <= n; i += 4) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(winding + i));
            const __m128i once = _mm_or_si128(_mm_cmpeq_epi32(w, plus), _mm_cmpeq_epi32(w, minus));
            // Each lane's 0 or -1 down to a byte, and with the use flags.
            const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(once, once), _mm_setzero_si128());
            std::int32_t used = 0;
            std::memcpy(&used, use + i, 4);
            const std::int32_t answers = _mm_cvtsi128_si32(bytes) & used;
            std::memcpy(inside + i, &answers, 4);
        }
#endif
        for (; i < n; ++i) {
            const int w = winding[i];
            inside[i] = use[i] & ((w == 1) | (w == -1));
        }
        for (int i = 0; full && i < n; ++i) {
            if (use[i] && winding[i] > kFull / 2) {
                inside[i] = InFull(xs[i], y, row, m);
            }
        }
        return;
    }
    std::fill_n(inside, n, false);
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
        bool beside = sided_;
        for (int k = 0; beside && k < m; ++k) {
            if (x < low[k]) {
                winding += left[k];
            } else if (x <= high[k]) {
                beside = false;
            }
        }
        inside[i] = beside ? std::abs(winding) == 1 : InFull(x, y, row, m);
    }
}

void TPointInPlate::RowAnswers(double y, const double* xs, const bool* use, int n, bool* inside,
                               const double* const* edges, int edgeCount,
                               const TColumns& columns) const {
    TRowEdges sorted;
    SortRow(y, edges, edgeCount, sorted);
    AnswerRow(sorted, xs, use, n, inside, columns);
}

void TPointInPlate::TGridRows::Reset(const double* ys, const bool* useY, int ny) {
    ys_ = ys;
    useY_ = useY;
    ny_ = ny;
    y0_ = 0.0;
    y1_ = 0.0;
    firstY_ = UsedRange(ys, useY, ny, y0_, y1_, numbersY_);
    sortedFor_ = nullptr;
}

TPointInPlate::TGridAnswer TPointInPlate::ContainsGrid(const double* xs, const bool* useX, int nx,
                                                       const double* ys, const bool* useY, int ny,
                                                       bool* inside) const {
    if (count_ < 3) {
        return TGridAnswer::None;
    }
    // The block of the points asked about.
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    bool numbersX = true;
    bool numbersY = true;
    const int firstX = UsedRange(xs, useX, nx, x0, x1, numbersX);
    const int firstY = UsedRange(ys, useY, ny, y0, y1, numbersY);
    return GridAnswers(xs, useX, nx, firstX, x0, x1, ys, useY, ny, firstY, y0, y1,
                       numbersX && numbersY, nullptr, inside);
}

TPointInPlate::TGridAnswer TPointInPlate::ContainsGrid(const double* xs, const bool* useX, int nx,
                                                       TGridRows& rows, bool* inside) const {
    if (rows.ny_ > TGridRows::kMaxRows) {
        return ContainsGrid(xs, useX, nx, rows.ys_, rows.useY_, rows.ny_, inside);
    }
    if (count_ < 3) {
        return TGridAnswer::None;
    }
    double x0 = 0.0;
    double x1 = 0.0;
    bool numbersX = true;
    const int firstX = UsedRange(xs, useX, nx, x0, x1, numbersX);
    return GridAnswers(xs, useX, nx, firstX, x0, x1, rows.ys_, rows.useY_, rows.ny_, rows.firstY_,
                       rows.y0_, rows.y1_, numbersX && rows.numbersY_, &rows, inside);
}

int TPointInPlate::GridRowEdges(double y0, double y1, const double** rowEdges) const {
    int count = 0;
    if (count_ <= kMaxRowEdges) {
        const double* const last = edges_.data() + edges_.size();
        for (const double* edge = edges_.data(); edge != last; edge += kStride) {
            if (!(y1 < edge[10] || y0 > edge[11])) {
                rowEdges[count++] = edge;
            }
        }
    }
    return count;
}

TPointInPlate::TGridAnswer TPointInPlate::GridAnswers(const double* xs, const bool* useX, int nx,
                                                      int firstX, double x0, double x1,
                                                      const double* ys, const bool* useY, int ny,
                                                      int firstY, double y0, double y1,
                                                      bool numbers, TGridRows* rows,
                                                      bool* inside) const {
    if (firstX < 0 || firstY < 0 || minX_ > x1 || maxX_ < x0 || minY_ > y1 || maxY_ < y0) {
        return TGridAnswer::None;
    }
    // Written so that NaN takes the rows: a value that is not a number lies
    // in no block (nor inside, as the angle sum has it).
    bool block = numbers && sided_ && std::fabs(x0) < kBoxLimit && std::fabs(x1) < kBoxLimit &&
                 std::fabs(y0) < kBoxLimit && std::fabs(y1) < kBoxLimit;
    const double* const last = edges_.data() + edges_.size();
    for (const double* edge = edges_.data(); block && edge != last; edge += kStride) {
        if (x1 < edge[8] || x0 > edge[9] || y1 < edge[10] || y0 > edge[11]) {
            continue;
        }
        // In the box but wholly on one side of the edge's line, more than
        // three bands from it (rounding moves these values by far less): as
        // clear of the edge as a block beside its box.
        const double ax = edge[0];
        const double ay = edge[1];
        const double dx = edge[2];
        const double dy = edge[3];
        const double gap = 3.0 * kBand * edge[5];
        const double c00 = dx * (y0 - ay) - dy * (x0 - ax);
        const double c01 = dx * (y1 - ay) - dy * (x0 - ax);
        const double c10 = dx * (y0 - ay) - dy * (x1 - ax);
        const double c11 = dx * (y1 - ay) - dy * (x1 - ax);
        block = (c00 > gap && c01 > gap && c10 > gap && c11 > gap) ||
                (c00 < -gap && c01 < -gap && c10 < -gap && c11 < -gap);
    }
    if (block) {
        // No widened box meets the block: every point of it has the winding
        // of any other, and none lies within a band of an edge.
        return Contains(xs[firstX], ys[firstY]) ? TGridAnswer::All : TGridAnswer::None;
    }
    // Whether the used columns let a row take one answer (NaN fails).
    TColumns columns;
    columns.held = minX_ <= x0 && x1 <= maxX_ && std::fabs(x0) < kBoxLimit &&
                   std::fabs(x1) < kBoxLimit;
    columns.x0 = x0;
    columns.x1 = x1;
    // Every used x within [x0, x1] (only NaN can fail), every x at least the
    // one before.
    bool held = true;
    bool rising = true;
    for (int c = 0; c < nx; ++c) {
        held &= !useX[c] || (xs[c] >= x0 && xs[c] <= x1);
        rising &= c == 0 || xs[c] >= xs[c - 1];
    }
    columns.held = columns.held && held;
    columns.rising = columns.held && rising;
    // The edges that may meet a row of the grid, each row's own among them
    // sorted out once for all the grids of shared rows.
    const double* rowEdges[kMaxRowEdges];
    if (rows && (rows->sortedFor_ != this || rows->setting_ != setting_)) {
        const int rowEdgeCount = GridRowEdges(y0, y1, rowEdges);
        for (int k = 0; k < ny; ++k) {
            if (useY[k]) {
                SortRow(ys[k], rowEdges, rowEdgeCount, rows->rows_[k]);
            }
        }
        rows->sortedFor_ = this;
        rows->setting_ = setting_;
    }
    const int rowEdgeCount = rows ? 0 : GridRowEdges(y0, y1, rowEdges);
    for (int k = 0; k < ny; ++k) {
        if (!useY[k]) {
            for (int c = 0; c < nx; ++c) {
                inside[c + nx * k] = false;
            }
        } else if (rows) {
            AnswerRow(rows->rows_[k], xs, useX, nx, inside + nx * k, columns);
        } else {
            RowAnswers(ys[k], xs, useX, nx, inside + nx * k, rowEdges, rowEdgeCount, columns);
        }
    }
    return TGridAnswer::Points;
}
