#include "geometry/clip.h"

#include "core/tolerance.h"
#include "geometry/clipfallback.h"
#include "geometry/platespan.h"
#include "geometry/predicates.h"
#include "geometry/viewplane.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <type_traits>
#include <utility>

namespace {

constexpr int32_t kInitialStorage = 1000;
constexpr double kBoxSlack = 0.0001;   // containment of the view boxes and spans
constexpr double kDepthSlack = 0.0004; // depth comparisons at crossings
// Edges whose boxes lie further apart than this in x or in y have no point
// within the fine tolerance of both: ClassifySegmentPair answers 0 for them.
constexpr double kEdgesApart = 1e-6;

int CyclicNext(int i, int first, int count) {
    return i < count - 1 ? i + 1 : first;
}

int CyclicPrev(int i, int first, int count) {
    return i > first ? i - 1 : count - 1;
}

template <class T> void EnsureStorage(std::vector<T>& v) {
    if (v.empty()) {
        v.resize(kInitialStorage);
    }
}

template <class T> [[gnu::noinline]] void Grow(std::vector<T>& v) {
    v.resize(std::max<std::size_t>(v.size() * 2, kInitialStorage));
}

// Doubles a vector once its count has reached its size.
template <class T> inline void GrowWhenFull(std::vector<T>& v, int32_t count) {
    if (static_cast<std::size_t>(count) >= v.size()) [[unlikely]] {
        Grow(v);
    }
}

// The plate change: with swapAllowed the two plates exchange their contents.
int ExchangePlates(TClipContext& context, Tplate& window, Tplate& clip, bool swapAllowed) {
    if (swapAllowed) {
        context.swapWork.CopyFrom(window);
        window.CopyFrom(clip);
        clip.CopyFrom(context.swapWork);
    }
    return kClipPlateChange;
}

TPoint2 XY(const TPoint3& p) {
    return {p.x, p.y};
}

// The window's plane as GetZAt finds it, taken again only when its view
// points differ in a bit from those it was last taken from: the shadow
// calculation clips one caster against many faces in a row. In full, taken
// every time.
const TViewPlane& WindowPlane(TClipContext& context, const Tplate& window) {
    const int32_t n = window.GetPointCount();
    const TPoint3* v = window.GetViewPoints();
    static_assert(std::is_trivially_copyable_v<TPoint3> && sizeof(TPoint3) == 3 * sizeof(double));
    const auto bytes = sizeof(TPoint3) * static_cast<std::size_t>(n);
    if (context.referenceMode || context.windowPlaneCount != n ||
        (n > 0 && std::memcmp(context.windowPlanePoints.data(), v, bytes) != 0)) {
        context.windowPlane.Set(window);
        if (context.windowPlanePoints.size() < static_cast<std::size_t>(n)) {
            context.windowPlanePoints.resize(static_cast<std::size_t>(n));
        }
        if (n > 0) {
            std::memcpy(context.windowPlanePoints.data(), v, bytes);
        }
        context.windowPlaneCount = n;
    }
    return context.windowPlane;
}

// Every vertex and every edge midpoint of `inner` lies inside or on the
// boundary of `outer`; the test stops at the first one outside.
bool VerticesAndMidpointsWithin(TClipContext& context, const Tplate& inner,
                                const Tplate& outer) {
    TPointInPlate& test = context.containment;
    test.Set(outer);
    const int n = inner.GetPointCount();
    for (int i = 0; i < n; ++i) {
        const TPoint3& a = inner.GetViewPoint(i);
        if (test.ContainsWithMargin(a.x, a.y) == -1) {
            return false;
        }
        const TPoint3& b = inner.GetViewPoint(inner.WrapIndex(i + 1));
        if (test.ContainsWithMargin((a.x + b.x) * 0.5, (a.y + b.y) * 0.5) == -1) {
            return false;
        }
    }
    return true;
}

// Where a point lies against a segment of known length: its position along
// the segment and its signed distance from the line, as the segment
// predicates compute them (predicates.cpp), which the segment tests below
// answer from. Every test asks for a distance within the fine tolerance, so
// the position is only computed for a point on the line.
struct TAlong {
    double t = 0.0;
    double length;
    bool onLine;

    TAlong(const TPoint2& p, const TPoint2& s, const TPoint2& e, double l) : length(l) {
        const double ex = e.x - s.x;
        const double ey = e.y - s.y;
        const double d = (ex * (p.y - s.y) - ey * (p.x - s.x)) / length;
        onLine = IsEqualFine(d, 0.0);
        if (onLine) {
            t = (ex * (p.x - s.x) + ey * (p.y - s.y)) / length;
        }
    }
    bool InInterior() const { return onLine && IsStrictlyBetweenFine(t, 0.0, length); }
    bool AtStart() const { return onLine && IsEqualFine(t, 0.0); }
    bool AtEnd() const { return onLine && IsEqualFine(t, length); }
    bool On() const { return onLine && IsBetweenFine(t, 0.0, length); }
};

// IsOnSegment with the segment's length (its std::hypot) given. Inline, as
// every vertex meeting of edges takes four.
[[gnu::always_inline]] inline bool OnSegment(const TPoint2& p, const TPoint2& s, const TPoint2& e,
                                             double length) {
    return !IsEqualFine(length, 0.0) && TAlong(p, s, e, length).On();
}

// Type of a meeting of window edge i and clip edge j (code from
// ClassifySegmentPair): 1 the clip boundary leaves the window, 2 enters it, 3
// departs from a point of the window boundary inwards, 4 outwards, 5 arrives at
// such a point from inside, 6 from outside; 0 nothing that counts. Codes 5
// and 6 take the lengths of window edges i and i + 1 and of clip edge j. i1
// and i2 are the window vertices after i, j1 the clip vertex after j.
[[gnu::always_inline]] inline int CrossingType(int code, const TPoint3* w, int i, int i1, int i2,
                                               const TPoint3* c, int j, int j1, double wi,
                                               double wi1, double cj) {
    const TPoint2 w0 = XY(w[i]);
    const TPoint2 w1 = XY(w[i1]);
    const TPoint2 w2 = XY(w[i2]);
    const TPoint2 c0 = XY(c[j]);
    const TPoint2 c1 = XY(c[j1]);
    switch (code) {
    case 1: {
        const int o = GetOrientation(w0, w1, c0);
        return o == 1 ? 1 : (o == -1 ? 2 : 0);
    }
    case 2: {
        const int o = GetOrientation(w0, w1, c1);
        return o == 1 ? 3 : (o == -1 ? 4 : 0);
    }
    case 3: {
        const int o = GetOrientation(w0, w1, c0);
        return o == 1 ? 5 : (o == -1 ? 6 : 0);
    }
    case 4: {
        const int o1 = GetOrientation(w0, w1, c0);
        const int o2 = GetOrientation(w1, w2, c0);
        const int o3 = GetOrientation(w0, w1, w2);
        if (o1 == 1 && o2 == 1) {
            return 1;
        }
        if (o1 == 0) {
            return o2 == 1 ? 4 : (o2 == -1 ? 3 : 0);
        }
        if (o2 == 0) {
            if (o3 == 1) {
                return o1 == 1 ? 4 : 6;
            }
            if (o3 == -1) {
                return o1 == 1 ? 5 : 3;
            }
            return 0;
        }
        return o1 == -1 && o2 == -1 ? 2 : 0;
    }
    case 5: {
        if (OnSegment(c1, w0, w1, wi) || OnSegment(w0, c0, c1, cj) || OnSegment(c1, w1, w2, wi1) ||
            OnSegment(w2, c0, c1, cj)) {
            return 0;
        }
        const int o1 = GetOrientation(w0, w1, c1);
        const int o2 = GetOrientation(w1, w2, c1);
        const int o3 = GetOrientation(w0, w1, w2);
        const int o4 = GetOrientation(w1, w2, w0);
        if (o1 == 1 && o2 == 1) {
            return 3;
        }
        if (o1 == -1 && o2 == -1) {
            return 4;
        }
        if (o1 != 0 && o2 != 0) {
            return o3 == 1 ? 4 : 3;
        }
        if (o1 == 1 && o2 == 0) {
            return o3 == -1 ? 3 : 0;
        }
        if (o1 == -1 && o2 == 0) {
            return o3 == 1 ? 4 : 0;
        }
        // o1 == 0
        if (o4 == o2) {
            return 0;
        }
        return o2 == 1 ? 3 : (o2 == -1 ? 4 : 0);
    }
    case 6: {
        if (OnSegment(c0, w0, w1, wi) || OnSegment(w0, c0, c1, cj) || OnSegment(c0, w1, w2, wi1) ||
            OnSegment(w2, c0, c1, cj)) {
            return 0;
        }
        const int o1 = GetOrientation(w0, w1, c0);
        const int o2 = GetOrientation(w1, w2, c0);
        const int o3 = GetOrientation(w0, w1, w2);
        const int o4 = GetOrientation(w1, w2, w0);
        if (o1 == 0) {
            if (o4 == o2) {
                return 0;
            }
            return o2 == 1 ? 5 : (o2 == -1 ? 6 : 0);
        }
        if (o2 == 0) {
            if (o3 == o1) {
                return 0;
            }
            return o1 == 1 ? 5 : 6;
        }
        if (o1 == 1 && o2 == 1) {
            return 5;
        }
        if (o1 == -1 && o2 == -1) {
            return 6;
        }
        return o3 == 1 ? 6 : 5;
    }
    case 7: {
        const int o = GetOrientation(w1, w2, c1);
        return o == 1 ? 3 : (o == -1 ? 4 : 0);
    }
    case 8: {
        const int o = GetOrientation(w1, w2, c0);
        return o == 1 ? 5 : (o == -1 ? 6 : 0);
    }
    default:
        return 0;
    }
}

// The inside state of the clip vertices when no crossing is left to give it: 1
// when the clip outline lies outside the window, 0 inside, from the first
// vertex or edge midpoint that is not on the window's boundary.
int32_t OutsideStateWithoutCrossings(const Tplate& window, const Tplate& clip) {
    const int n = clip.GetPointCount();
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < n; ++j) {
            const TPoint3& a = clip.GetViewPoint(j);
            double x = a.x;
            double y = a.y;
            if (pass == 1) {
                const TPoint3& b = clip.GetViewPoint(clip.WrapIndex(j + 1));
                x = (a.x + b.x) * 0.5;
                y = (a.y + b.y) * 0.5;
            }
            const int r = window.ContainsWithMargin(x, y);
            if (r != 0) {
                return r == -1 ? 1 : 0;
            }
        }
    }
    return 0; // the clip outline runs along the window's boundary: covered
}

[[gnu::noinline]] void AddSplitPlates(TClipContext& context, std::size_t index) {
    while (context.splitWork.size() <= index) {
        context.splitWork.push_back(std::make_unique<Tplate>(Tplate::kDefaultCapacity));
    }
}

inline Tplate& SplitPlate(TClipContext& context, std::size_t index) {
    if (context.splitWork.size() <= index) [[unlikely]] {
        AddSplitPlates(context, index);
    }
    return *context.splitWork[index];
}

void AddClipPieceAt(TClipContext& context, Tplate& piece, Tplate* const* pieces, int& count,
                    std::size_t depth) {
    if (piece.RemoveSamePoints() == -1) {
        return;
    }
    if (piece.CalcEdgeEquations(true) == -1 || piece.GetPointCount() < 3) {
        return;
    }
    Tplate& first = SplitPlate(context, 2 * depth);
    Tplate& second = SplitPlate(context, 2 * depth + 1);
    if (piece.SplitAtOverlappingEdges(first, second) ||
        piece.SplitAtTouchingVertex(first, second)) {
        AddClipPieceAt(context, first, pieces, count, depth + 1);
        AddClipPieceAt(context, second, pieces, count, depth + 1);
        return;
    }
    if (context.storing && count < kMaxClipPieces) {
        if (pieces[count] != &piece) {
            pieces[count]->CopyFrom(piece);
        }
        ++count;
    } else {
        ++context.droppedPieces;
    }
}

// A traced piece starts as a new plate would: world points zero, no links.
void PreparePiece(Tplate& piece) {
    piece.SetPointCount(0);
    piece.backFacing = false;
    piece.auxFlag = false;
    piece.hostSerial = -1;
    piece.linkRole = Tplate::kLinkNone;
    piece.linkKey1 = -1;
    piece.linkKey2 = -1;
}

void TakeClipAttributes(Tplate& piece, const Tplate& clip) {
    piece.inShadow = clip.inShadow;
    piece.kind = clip.kind;
    piece.serial = clip.serial;
    piece.objectKind = clip.objectKind;
    piece.objectIndex = clip.objectIndex;
    piece.plateIndex = clip.plateIndex;
    piece.owner = clip.owner;
    piece.color = clip.color;
    piece.shadeColor = clip.shadeColor;
}


double RingArea2D(const Tplate& plate) {
    double sum = 0.0;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    for (int i = 0; i < n; ++i) {
        const TPoint3& p = v[i];
        const TPoint3& q = v[i + 1 < n ? i + 1 : 0];
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum) * 0.5;
}

double Perimeter2D(const Tplate& plate) {
    double sum = 0.0;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    for (int i = 0; i < n; ++i) {
        const TPoint3& q = v[i + 1 < n ? i + 1 : 0];
        sum += std::hypot(q.x - v[i].x, q.y - v[i].y);
    }
    return sum;
}

double PiecesArea2D(Tplate* const* pieces, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        sum += RingArea2D(*pieces[k]);
    }
    return sum;
}

// Perimeter2D from below without the square roots: each edge's larger
// extent, which its std::hypot never falls short of, summed in the same order.
double PerimeterBelow2D(const Tplate& plate) {
    double sum = 0.0;
    const int n = plate.GetPointCount();
    const TPoint3* v = plate.GetViewPoints();
    for (int i = 0; i < n; ++i) {
        const TPoint3& q = v[i + 1 < n ? i + 1 : 0];
        sum += std::max(std::fabs(q.x - v[i].x), std::fabs(q.y - v[i].y));
    }
    return sum;
}

// Sun and shadow pieces of a traced answer make up the clip face, and the
// shadow is no larger than the window. Pieces drop vertices closer than the
// coarse tolerance, so slivers of that width along the outlines may go.
// The window's measures are taken once while it keeps the view x and y that
// the crossing search of this clip has just compared (equal coordinates give
// the very values), except in full.
bool AreasBalance(TClipContext& context, const Tplate& window, const Tplate& clip,
                  Tplate* const* sunPieces, Tplate* const* shadowPieces, int sunCount,
                  int shadowCount) {
    const bool inFull = context.referenceMode;
    const double shade = PiecesArea2D(shadowPieces, shadowCount);
    const double lit = PiecesArea2D(sunPieces, sunCount);
    const double gap = std::fabs(lit + shade - RingArea2D(clip));
    if (inFull || context.windowArea < 0.0) {
        context.windowArea = RingArea2D(window);
        context.windowPerimeterBelow = PerimeterBelow2D(window);
    }
    const double windowArea = context.windowArea;
    // Rounded sums and products never decrease with their operands, so the
    // slack from the perimeters' lower bounds is no larger than the slack
    // itself: what passes with it passes with the slack.
    const double least =
        1e-9 + 2.0 * kCoarseTolerance * (PerimeterBelow2D(clip) + context.windowPerimeterBelow);
    if (!inFull && gap <= least && shade <= windowArea + least) {
        return true;
    }
    const double slack =
        1e-9 + 2.0 * kCoarseTolerance * (Perimeter2D(clip) + Perimeter2D(window));
    return gap <= slack && shade <= windowArea + slack;
}

// The tracing could not decide the pair: the polygon library's overlap and
// remainder become the shadow and sun pieces, and the depth at a point inside
// the overlap tells which plate is in front. False leaves the answer as it was.
bool ResolveByLibrary(TClipContext& context, Tplate& window, Tplate& clip,
                      Tplate* const* sunPieces, Tplate* const* shadowPieces, int& sunCount,
                      int& shadowCount, bool swapAllowed, int& result) {
    std::vector<TClipRing> inside;
    std::vector<TClipRing> outside;
    TPoint2 probe;
    if (!ClipRingsByLibrary(window, clip, inside, outside, probe)) {
        return false;
    }
    sunCount = 0;
    shadowCount = 0;
    context.storing = true;
    context.droppedPieces = 0;
    context.truncated = false;
    if (inside.empty()) {
        result = kClipNoOverlap;
        return true;
    }
    if (clip.GetZAt(probe.x, probe.y) - kDepthSlack > window.GetZAt(probe.x, probe.y)) {
        result = ExchangePlates(context, window, clip, swapAllowed);
        return true;
    }
    const TViewPlane clipPlane(clip);
    const auto store = [&](const std::vector<TClipRing>& rings, Tplate& work,
                           Tplate* const* pieces, int& count) {
        for (const TClipRing& ring : rings) {
            if (count >= kMaxClipPieces) {
                context.truncated = true;
                return;
            }
            PreparePiece(work);
            work.Reserve(static_cast<int32_t>(ring.size()) + 10);
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const TPoint2& p = ring[k];
                work.SetViewPoint(static_cast<int32_t>(k),
                                  TPoint3(p.x, p.y, clipPlane.ZAt(p.x, p.y)));
            }
            work.SetPointCount(static_cast<int32_t>(ring.size()));
            TakeClipAttributes(work, clip);
            AddClipPiece(context, work, pieces, count);
        }
    };
    store(outside, context.sunWork, sunPieces, sunCount);
    store(inside, context.shadowWork, shadowPieces, shadowCount);
    if (shadowCount == 0) {
        // The overlap was only slivers that no piece keeps: no overlap.
        sunCount = 0;
        result = kClipNoOverlap;
        return true;
    }
    result = kClipOverlap;
    return true;
}

} // namespace

// ---- storage ----

TClipContext::TClipContext()
    : sunWork(Tplate::kDefaultCapacity), shadowWork(Tplate::kDefaultCapacity), swapWork(0),
      overlapA(0), overlapB(0) {}

TClipContext::~TClipContext() = default;

TClipPieces::TClipPieces() {
    plates_.reserve(2 * kMaxClipPieces);
    for (int k = 0; k < 2 * kMaxClipPieces; ++k) {
        plates_.emplace_back(Tplate::kDefaultCapacity);
    }
    for (int k = 0; k < kMaxClipPieces; ++k) {
        sun[k] = &plates_[static_cast<std::size_t>(k)];
        shadow[k] = &plates_[static_cast<std::size_t>(kMaxClipPieces + k)];
    }
}

// ---- the steps ----

namespace {

// The window vertex w moves onto the clip vertex c: within 0.0004 in x and
// in y, and not already equal in either. y is asked first, as vertices on
// one vertical line (the ends of vertical edges) share their view x.
inline bool SnapsTo(const TPoint3& w, const TPoint3& c) {
    return std::fabs(w.y - c.y) < kCoarseTolerance && std::fabs(w.x - c.x) < kCoarseTolerance &&
           w.x != c.x && w.y != c.y;
}

// SnapWindowVertices, telling whether a vertex moved.
bool SnapWindowVerticesMoving(Tplate& window, const Tplate& clip, bool& moved) {
    moved = false;
    for (int i = 0; i < window.GetPointCount(); ++i) {
        for (int j = 0; j < clip.GetPointCount(); ++j) {
            const TPoint3& w = window.GetViewPoint(i);
            const TPoint3& c = clip.GetViewPoint(j);
            if (SnapsTo(w, c)) {
                window.SetViewPoint(i, TPoint3(c.x, c.y, w.z));
                moved = true;
            }
        }
    }
    if (moved) {
        return window.CalcEdgeEquations(true) != -1;
    }
    return true;
}

} // namespace

bool SnapWindowVertices(Tplate& window, const Tplate& clip) {
    bool moved;
    return SnapWindowVerticesMoving(window, clip, moved);
}

bool WouldSnapWindowVertices(const Tplate& window, const Tplate& clip) {
    for (int i = 0; i < window.GetPointCount(); ++i) {
        const TPoint3& w = window.GetViewPoint(i);
        for (int j = 0; j < clip.GetPointCount(); ++j) {
            const TPoint3& c = clip.GetViewPoint(j);
            if (SnapsTo(w, c)) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// ClassifySegmentPair with the lengths l1 of p1->p2 and l2 of q1->q2 (their
// std::hypot) given, for a caller that meets every edge many times: inline
// in its loop over the edge pairs. kShortcuts answers two meetings of shared
// vertices without the arithmetic, as it would come out:
// - the edges start at one point and are not parallel: the meeting point
//   comes out as that point exactly (or not a number), at position zero on
//   the window edge, which is neither inside it nor its end: code 0;
// - edges on one line, the clip edge the window edge reversed (the edge that
//   two faces of a mesh or two modules of a row share): the differences from
//   the clip edge's start to the window edge's end are exact zeros, so the
//   position of that end on the clip edge is exactly zero, as is the position
//   of the clip edge's end, the window edge's start, on the window edge: the
//   clip edge starts where the window edge ends and ends on it, code 0. The
//   bound on the length keeps every product finite.
template <bool kShortcuts>
[[gnu::always_inline]] inline int ClassifySegments(const TPoint2& p1, const TPoint2& p2,
                                                   const TPoint2& q1, const TPoint2& q2, double l1,
                                                   double l2, TPoint2& meet) {
    if (IsEqualFine(l1, 0.0) || IsEqualFine(l2, 0.0)) {
        return 0;
    }
    const double d = (p2.x - p1.x) * (q2.y - q1.y) - (p2.y - p1.y) * (q2.x - q1.x);
    if (!IsEqualFine(d / (l1 * l2), 0.0)) {
        if (kShortcuts && p1.y == q1.y && p1.x == q1.x) {
            return 0;
        }
        const double h = (p2.x - p1.x) * (p1.y - q1.y) - (p2.y - p1.y) * (p1.x - q1.x);
        const TPoint2 x(q1.x + (h / d) * (q2.x - q1.x), q1.y + (h / d) * (q2.y - q1.y));
        meet = x;
        const TAlong onP(x, p1, p2, l1);
        const bool interior = onP.InInterior();
        // A meeting at p1 is reported by the previous window edge at its end.
        if (!interior && !onP.AtEnd()) {
            return 0;
        }
        const TAlong onQ(x, q1, q2, l2);
        if (onQ.InInterior()) {
            return interior ? 1 : 4;
        }
        if (onQ.AtStart()) {
            meet = q1;
            return interior ? 2 : 5;
        }
        if (onQ.AtEnd()) {
            meet = q2;
            return interior ? 3 : 6;
        }
        return 0;
    }

    // Parallel: only edges on one line meet.
    const double distance = ((q2.y - q1.y) * (p2.x - q1.x) - (q2.x - q1.x) * (p2.y - q1.y)) / l2;
    if (!IsEqualFine(distance, 0.0)) {
        return 0;
    }
    if (kShortcuts && p1.y == q2.y && p1.x == q2.x && p2.y == q1.y && p2.x == q1.x &&
        l1 < 1e150) {
        return 0;
    }
    const auto project = [](const TPoint2& p, const TPoint2& s, const TPoint2& e, double length) {
        const double ux = (e.x - s.x) / length;
        const double uy = (e.y - s.y) / length;
        const double t = (p.x - s.x) * ux + (p.y - s.y) * uy;
        return TPoint2(s.x + t * ux, s.y + t * uy);
    };
    const TPoint2 x = project(p2, q1, q2, l2);
    meet = x;
    const TAlong onQ(x, q1, q2, l2);
    // The clip edge's ends on the window edge, each taken only where the
    // answer turns on it.
    const auto q1OnP = [&] { return TAlong(project(q1, p1, p2, l1), p1, p2, l1).On(); };
    const auto q2OnP = [&] { return TAlong(project(q2, p1, p2, l1), p1, p2, l1).On(); };
    if (onQ.InInterior()) {
        if (q1OnP()) {
            return 7;
        }
        if (q2OnP()) {
            return 8;
        }
        // The clip edge covers the whole window edge. The meeting at the
        // window edge's start is its predecessor's (code 4); the one at its
        // end is a departure when both run the same way (as 7) and an arrival
        // when they run against each other (as 8). Without it, boundaries on
        // a common grid line lose one half of the pair and do not balance.
        const double along = (p2.x - p1.x) * (q2.x - q1.x) + (p2.y - p1.y) * (q2.y - q1.y);
        return along > 0.0 ? 7 : 8;
    }
    if (onQ.AtStart() && !q2OnP()) {
        meet = q1;
        return 5;
    }
    if (onQ.AtEnd() && !q1OnP()) {
        meet = q2;
        return 6;
    }
    return 0;
}

} // namespace

int ClassifySegmentPair(const TPoint2& p1, const TPoint2& p2, const TPoint2& q1, const TPoint2& q2,
                        TPoint2& meet) {
    return ClassifySegments<false>(p1, p2, q1, q2, std::hypot(p2.x - p1.x, p2.y - p1.y),
                                   std::hypot(q2.x - q1.x, q2.y - q1.y), meet);
}

int ClassifyEdgePair(const Tplate& window, int i, int i1, const Tplate& clip, int j, int j1,
                     TPoint2& meet) {
    return ClassifySegmentPair(
        XY(window.GetViewPoint(window.WrapIndex(i))), XY(window.GetViewPoint(window.WrapIndex(i1))),
        XY(clip.GetViewPoint(clip.WrapIndex(j))), XY(clip.GetViewPoint(clip.WrapIndex(j1))), meet);
}

namespace {

// FindCrossings for view boxes known to overlap; kShortcuts: the window's
// lengths kept from call to call and ClassifySegments' shortcuts.
template <bool kShortcuts>
int FindCrossingsOfBoxes(TClipContext& context, Tplate& window, Tplate& clip, bool swapAllowed) {
    context.unbalanced = false;
    EnsureStorage(context.crossings);
    context.crossingCount = 0;
    int counts[7] = {0, 0, 0, 0, 0, 0, 0};
    const int nw = window.GetPointCount();
    const int nc = clip.GetPointCount();
    const TPoint3* wv = std::as_const(window).GetViewPoints();
    const TPoint3* cv = std::as_const(clip).GetViewPoints();
    // The box of every clip edge (x low, y low, x high, y high) and its
    // length; the lengths of both plates' edges are taken when first asked
    // (-1 until then), the window's kept from the last call when it is the
    // same.
    constexpr std::size_t kBox = 5;
    if (context.edgeBoxes.size() < kBox * static_cast<std::size_t>(nc)) {
        context.edgeBoxes.resize(kBox * static_cast<std::size_t>(nc));
    }
    if (context.nearEdges.size() < static_cast<std::size_t>(nc)) {
        context.nearEdges.resize(static_cast<std::size_t>(nc));
    }
    // Equal coordinates give equal differences (signed zeros apart, which
    // std::hypot does not see), hence the very lengths.
    bool sameWindow = kShortcuts && context.windowXYCount == nw;
    for (int k = 0; sameWindow && k < nw; ++k) {
        sameWindow = context.windowXY[2 * static_cast<std::size_t>(k)] == wv[k].x &&
                     context.windowXY[2 * static_cast<std::size_t>(k) + 1] == wv[k].y;
    }
    if (!sameWindow) {
        if (context.windowLengths.size() < static_cast<std::size_t>(nw)) {
            context.windowLengths.resize(static_cast<std::size_t>(nw));
            context.windowXY.resize(2 * static_cast<std::size_t>(nw));
        }
        for (int k = 0; k < nw; ++k) {
            context.windowXY[2 * static_cast<std::size_t>(k)] = wv[k].x;
            context.windowXY[2 * static_cast<std::size_t>(k) + 1] = wv[k].y;
        }
        std::fill_n(context.windowLengths.begin(), nw, -1.0);
        context.windowArea = -1.0;
        context.windowPerimeterBelow = -1.0;
        context.windowXYCount = nw;
    }
    double* boxes = context.edgeBoxes.data();
    int32_t* nearEdges = context.nearEdges.data();
    double* windowLengths = context.windowLengths.data();
    const auto windowLength = [&](int e) {
        double& l = windowLengths[e];
        if (!(l >= 0.0)) {
            const TPoint3& a = wv[e];
            const TPoint3& b = wv[e + 1 < nw ? e + 1 : 0];
            l = std::hypot(b.x - a.x, b.y - a.y);
        }
        return l;
    };
    const auto clipLength = [&](int e) {
        double& l = boxes[kBox * static_cast<std::size_t>(e) + 4];
        if (!(l >= 0.0)) {
            const TPoint3& a = cv[e];
            const TPoint3& b = cv[e + 1 < nc ? e + 1 : 0];
            l = std::hypot(b.x - a.x, b.y - a.y);
        }
        return l;
    };
    for (int j = 0; j < nc; ++j) {
        const TPoint3& a = cv[j];
        const TPoint3& b = cv[j + 1 < nc ? j + 1 : 0];
        double* box = boxes + kBox * static_cast<std::size_t>(j);
        box[0] = std::min(a.x, b.x);
        box[1] = std::min(a.y, b.y);
        box[2] = std::max(a.x, b.x);
        box[3] = std::max(a.y, b.y);
        box[4] = -1.0;
    }
    for (int i = 0; i < nw; ++i) {
        const int i1 = i + 1 < nw ? i + 1 : 0;
        const TPoint2 w0 = XY(wv[i]);
        const TPoint2 w1 = XY(wv[i1]);
        const double wx0 = std::min(w0.x, w1.x);
        const double wx1 = std::max(w0.x, w1.x);
        const double wy0 = std::min(w0.y, w1.y);
        const double wy1 = std::max(w0.y, w1.y);
        // The clip edges whose boxes come near, in their order, first: a
        // tight loop without a branch on an answer that follows no pattern,
        // its bounds kept in registers.
        int nearCount = 0;
#if defined(__SSE2__)
        // x and y side by side: the same differences and comparisons.
        const __m128d low = _mm_set_pd(wy0, wx0);
        const __m128d high = _mm_set_pd(wy1, wx1);
        const __m128d slack = _mm_set1_pd(kEdgesApart);
        for (int j = 0; j < nc; ++j) {
            const double* box = boxes + kBox * static_cast<std::size_t>(j);
            const __m128d beyondHigh = _mm_cmpgt_pd(_mm_sub_pd(low, _mm_loadu_pd(box + 2)), slack);
            const __m128d belowLow = _mm_cmpgt_pd(_mm_sub_pd(_mm_loadu_pd(box), high), slack);
            nearEdges[nearCount] = j;
            nearCount += _mm_movemask_pd(_mm_or_pd(beyondHigh, belowLow)) == 0 ? 1 : 0;
        }
#else
        for (int j = 0; j < nc; ++j) {
            const double* box = boxes + kBox * static_cast<std::size_t>(j);
            const bool apart = (wx0 - box[2] > kEdgesApart) | (box[0] - wx1 > kEdgesApart) |
                               (wy0 - box[3] > kEdgesApart) | (box[1] - wy1 > kEdgesApart);
            nearEdges[nearCount] = j;
            nearCount += apart ? 0 : 1;
        }
#endif
        for (int t = 0; t < nearCount; ++t) {
            const int j = nearEdges[t];
            const int j1 = j + 1 < nc ? j + 1 : 0;
            TPoint2 meet;
            const int code = ClassifySegments<kShortcuts>(w0, w1, XY(cv[j]), XY(cv[j1]),
                                                          windowLength(i), clipLength(j), meet);
            if (code == 0) {
                continue;
            }
            const bool vertexMeeting = code == 5 || code == 6;
            const int i2 = i1 + 1 < nw ? i1 + 1 : 0;
            const int type = CrossingType(code, wv, i, i1, i2, cv, j, j1, windowLength(i),
                                          vertexMeeting ? windowLength(i1) : 0.0,
                                          clipLength(j));
            if (type == 0) {
                continue;
            }
            ++counts[type];
            const double zClip = InterpolateEdgeZ(meet.x, meet.y, cv, j, j1);
            const bool stored = type == 1 || type == 2 || type == 3 || type == 5;
            if (stored) {
                Tkoten& k = context.crossings[static_cast<std::size_t>(context.crossingCount)];
                k.point = TPoint3(meet.x, meet.y, zClip);
                k.i = i;
                k.j = j;
            }
            const double zWindow = InterpolateEdgeZ(meet.x, meet.y, wv, i, i1);
            if (zWindow + kDepthSlack < zClip) {
                return ExchangePlates(context, window, clip, swapAllowed);
            }
            if (stored) {
                Tkoten& k = context.crossings[static_cast<std::size_t>(context.crossingCount)];
                k.hoko = (type == 1 || type == 5) ? 1 : 0;
                k.valid = (type == 1 || type == 2) ? 1 : 0;
                ++context.crossingCount;
                GrowWhenFull(context.crossings, context.crossingCount);
            }
        }
    }
    // An outside arrival followed by an inside departure is an entry; an inside
    // arrival followed by an outside departure an exit.
    if (counts[6] > 0 && counts[3] > 0) {
        counts[2] += std::min(counts[6], counts[3]);
    }
    if (counts[5] > 0 && counts[4] > 0) {
        counts[1] += std::min(counts[5], counts[4]);
    }
    if (counts[2] > 0 && counts[2] == counts[1]) {
        for (int32_t k = 0; k < context.crossingCount; ++k) {
            context.crossings[static_cast<std::size_t>(k)].valid = 1;
        }
        return 1;
    }
    context.unbalanced = counts[1] != counts[2];
    return 0;
}

int FindCrossingsOfOverlappingBoxes(TClipContext& context, Tplate& window, Tplate& clip,
                                    bool swapAllowed) {
    return context.referenceMode ? FindCrossingsOfBoxes<false>(context, window, clip, swapAllowed)
                                 : FindCrossingsOfBoxes<true>(context, window, clip, swapAllowed);
}

} // namespace

int FindCrossings(TClipContext& context, Tplate& window, Tplate& clip, bool swapAllowed) {
    context.unbalanced = false;
    if (!BoxesOverlap(window, clip)) {
        return 0;
    }
    return FindCrossingsOfOverlappingBoxes(context, window, clip, swapAllowed);
}

namespace {

// The view box tests after which the clip, with no edges crossing, looks for
// one plate inside the other.
bool WindowBoxMayHoldClip(const Tplate& window, const Tplate& clip) {
    return window.GetMinX() <= clip.GetMinX() + kBoxSlack &&
           window.GetMaxX() >= clip.GetMaxX() - kBoxSlack &&
           window.GetMinY() <= clip.GetMinY() + kBoxSlack &&
           window.GetMaxY() >= clip.GetMaxY() - kBoxSlack;
}

bool ClipBoxMayHoldWindow(const Tplate& window, const Tplate& clip) {
    return window.GetMinX() >= clip.GetMinX() - kBoxSlack &&
           window.GetMaxX() <= clip.GetMaxX() + kBoxSlack &&
           window.GetMinY() >= clip.GetMinY() - kBoxSlack &&
           window.GetMaxY() <= clip.GetMaxY() + kBoxSlack;
}

} // namespace

int ClipWithoutCrossing(TClipContext& context, Tplate& window, Tplate& clip,
                        Tplate* const* sunPieces, Tplate* const* shadowPieces, int& sunCount,
                        int& shadowCount, bool swapAllowed) {
    sunCount = 0;
    shadowCount = 0;
    if (WindowBoxMayHoldClip(window, clip)) {
        // The window may contain the clip plate.
        const double xm = (clip.GetMinX() + clip.GetMaxX()) * 0.5;
        const double ym = (clip.GetMinY() + clip.GetMaxY()) * 0.5;
        window.CalcEdgeEquations(false);
        clip.CalcEdgeEquations(false);
        double wLow, wHigh, cLow, cHigh;
        GetVerticalSpan(window, xm, wLow, wHigh);
        GetVerticalSpan(clip, xm, cLow, cHigh);
        if (cLow + kBoxSlack >= wLow && cHigh - kBoxSlack <= wHigh &&
            VerticesAndMidpointsWithin(context, clip, window)) {
            const double zW = WindowPlane(context, window).ZAt(xm, ym);
            const double zC = clip.GetZAt(xm, ym);
            if (zC - kBoxSlack > zW) {
                return ExchangePlates(context, window, clip, swapAllowed);
            }
            shadowPieces[0]->CopyFrom(clip);
            shadowCount = 1;
            return kClipOverlap;
        }
        // Boxes of the same size fit both ways: the window may still lie
        // inside the clip plate.
    }
    if (ClipBoxMayHoldWindow(window, clip)) {
        // The clip plate may contain the window.
        const double xm = (window.GetMinX() + window.GetMaxX()) * 0.5;
        double wLow, wHigh, cLow, cHigh;
        GetVerticalSpan(window, xm, wLow, wHigh);
        GetVerticalSpan(clip, xm, cLow, cHigh);
        if (!(wLow + kBoxSlack >= cLow && wHigh - kBoxSlack <= cHigh &&
              VerticesAndMidpointsWithin(context, window, clip))) {
            return kClipNoOverlap;
        }
        const double ym = (window.GetMinY() + window.GetMaxY()) * 0.5;
        const double zW = WindowPlane(context, window).ZAt(xm, ym);
        const double zC = clip.GetZAt(xm, ym);
        if (zC - kBoxSlack > zW) {
            return ExchangePlates(context, window, clip, swapAllowed);
        }
        if (swapAllowed) {
            // Two halves for the caller to clip again; when no cut is found the
            // shadow is returned as without exchange rather than lost.
            if (!clip.SplitByScanLines(*sunPieces[0], *sunPieces[1], window.GetMinX(),
                                       window.GetMaxX())) {
                sunCount = 2;
                return kClipWindowInside;
            }
            context.fault = TClipFault::SplitFailed;
        }
        Tplate& piece = *shadowPieces[0];
        piece.CopyFrom(window);
        TPoint3* v = piece.EditViewPoints();
        const TViewPlane clipPlane(clip);
        for (int k = 0; k < piece.GetPointCount(); ++k) {
            v[k].z = clipPlane.ZAt(v[k].x, v[k].y);
        }
        piece.serial = clip.serial;
        shadowCount = 1;
        return kClipWindowInside;
    }
    return kClipNoOverlap;
}

void SortCrossingsAlongEdge(const TClipContext& context, int32_t* positions, int n, double x,
                            double y) {
    // Few crossings per edge: a bubble sort keeps equal distances in order.
    const auto distance = [&](int32_t p) {
        const TPoint3& q = context.crossings[static_cast<std::size_t>(p)].point;
        return (q.x - x) * (q.x - x) + (q.y - y) * (q.y - y);
    };
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int k = 0; k + 1 < n; ++k) {
            if (distance(positions[k]) > distance(positions[k + 1])) {
                std::swap(positions[k], positions[k + 1]);
                exchanged = true;
            }
        }
    }
}

namespace {

// One vertex list: a vertex entry per vertex, each followed by the valid
// crossings on the edge it starts, in their order along the edge.
void BuildList(TClipContext& context, const Tplate& plate, bool ofWindow, std::vector<Tlist>& list,
               int32_t& count, std::vector<int32_t>& entryOf) {
    count = 0;
    auto append = [&](int32_t index, int32_t isCrossing) {
        Tlist& e = list[static_cast<std::size_t>(count)];
        e.index = index;
        e.isCrossing = isCrossing;
        e.hoko = 0;
        e.visited = 0;
        ++count;
        GrowWhenFull(list, count);
    };
    // Room for every crossing on one edge, taken once for the list.
    if (context.edgeCrossings.size() < static_cast<std::size_t>(context.crossingCount)) {
        context.edgeCrossings.resize(static_cast<std::size_t>(context.crossingCount));
    }
    int32_t* onEdge = context.edgeCrossings.data();
    const Tkoten* records = context.crossings.data();
    for (int v = 0; v < plate.GetPointCount(); ++v) {
        append(v, 0);
        int m = 0;
        for (int32_t k = 0; k < context.crossingCount; ++k) {
            const Tkoten& rec = records[k];
            if (rec.valid == 1 && (ofWindow ? rec.i : rec.j) == v) {
                onEdge[m++] = k;
            }
        }
        if (m >= 2) {
            const TPoint3& start = plate.GetViewPoint(v);
            SortCrossingsAlongEdge(context, onEdge, m, start.x, start.y);
        }
        for (int n = 0; n < m; ++n) {
            const int32_t k = onEdge[n];
            entryOf[static_cast<std::size_t>(k)] = count;
            append(k, 1);
        }
    }
}

} // namespace

void BuildClipLists(TClipContext& context, const Tplate& window, const Tplate& clip) {
    // A touch from the inside leaves two records at one point: they cancel.
    for (int32_t a = 0; a < context.crossingCount; ++a) {
        Tkoten& ra = context.crossings[static_cast<std::size_t>(a)];
        if (ra.valid != 1) {
            continue;
        }
        for (int32_t b = a + 1; b < context.crossingCount; ++b) {
            Tkoten& rb = context.crossings[static_cast<std::size_t>(b)];
            if (rb.valid == 1 && IsEqualFine(ra.point.x, rb.point.x) &&
                IsEqualFine(ra.point.y, rb.point.y)) {
                ra.valid = 0;
                rb.valid = 0;
                break;
            }
        }
    }

    EnsureStorage(context.windowList);
    EnsureStorage(context.clipList);
    // Only the entries of the crossings in the pool are read: the vectors keep
    // their size, and those entries start at -1.
    const auto records = static_cast<std::size_t>(context.crossingCount);
    if (context.windowEntryOf.size() < records) {
        context.windowEntryOf.resize(records);
    }
    if (context.clipEntryOf.size() < records) {
        context.clipEntryOf.resize(records);
    }
    std::fill_n(context.windowEntryOf.begin(), records, -1);
    std::fill_n(context.clipEntryOf.begin(), records, -1);
    BuildList(context, window, true, context.windowList, context.windowCount,
              context.windowEntryOf);
    BuildList(context, clip, false, context.clipList, context.clipCount, context.clipEntryOf);

    // Inside state of the clip entries: vertex entries take the state that the
    // last crossing before them leads into; those before the first crossing the
    // opposite of the state the first crossing leads into.
    int32_t h = -1;
    for (int32_t n = 0; n < context.clipCount; ++n) {
        const Tlist& e = context.clipList[static_cast<std::size_t>(n)];
        if (e.isCrossing == 1) {
            h = 1 - context.crossings[static_cast<std::size_t>(e.index)].hoko;
            break;
        }
    }
    if (h == -1) {
        h = OutsideStateWithoutCrossings(window, clip);
    }
    for (int32_t n = 0; n < context.clipCount; ++n) {
        Tlist& e = context.clipList[static_cast<std::size_t>(n)];
        if (e.isCrossing == 1) {
            h = context.crossings[static_cast<std::size_t>(e.index)].hoko;
        }
        e.hoko = h;
        e.visited = 0;
    }
}

void AddClipPiece(TClipContext& context, Tplate& piece, Tplate* const* pieces, int& count) {
    AddClipPieceAt(context, piece, pieces, count, 0);
}

namespace {

// A window vertex inside the clip plate is passed by a sun and a shadow
// trace: each x and y is kept once.
void RecordPassedWindowPoint(TClipContext& context, const TPoint2& p) {
    const TPoint2* kept = context.tracedWindowPoints.data();
    for (int32_t k = 0; k < context.tracedWindowCount; ++k) {
        if (kept[k].x == p.x && kept[k].y == p.y) {
            return;
        }
    }
    GrowWhenFull(context.tracedWindowPoints, context.tracedWindowCount);
    context.tracedWindowPoints[static_cast<std::size_t>(context.tracedWindowCount++)] = p;
}

} // namespace

int TraceClipPieces(TClipContext& context, Tplate& window, Tplate& clip, Tplate* const* sunPieces,
                    Tplate* const* shadowPieces, int& sunCount, int& shadowCount,
                    bool swapAllowed) {
    // A sound trace passes every entry of each list at most once.
    const int stepLimit = context.clipCount + context.windowCount + 1;
    const TPoint3* wv = std::as_const(window).GetViewPoints();
    const TPoint3* cv = std::as_const(clip).GetViewPoints();
    // The clip plate stays as it is while its pieces are traced.
    const TViewPlane clipPlane(clip);
    const auto fail = [&](TClipFault fault) {
        context.fault = fault;
        sunCount = 0;
        shadowCount = 0;
        return kClipNoOverlap;
    };
    context.tracedWindowCount = 0;

    for (int32_t n = 0; n < context.clipCount; ++n) {
        const Tlist& entry = context.clipList[static_cast<std::size_t>(n)];
        if (entry.visited == 1) {
            continue;
        }
        const int32_t start = n;
        const int32_t s = entry.isCrossing == 1 ? 1 - entry.hoko : entry.hoko;
        const bool sunTrace = s == 1;
        int& count = sunTrace ? sunCount : shadowCount;
        Tplate* const* pieces = sunTrace ? sunPieces : shadowPieces;
        // A piece that will have room is traced in its place in the array
        // rather than copied there from a working plate: the fields the
        // trace sets are all that the copy would carry, with the world points
        // zero as a working plate's always are.
        const bool inPlace = !context.referenceMode && context.storing && count < kMaxClipPieces;
        Tplate& work =
            inPlace ? *pieces[count] : (sunTrace ? context.sunWork : context.shadowWork);
        PreparePiece(work);
        TPoint3* out = work.EditViewPoints();
        bool onClip = true;
        int32_t l = n;
        int k = 0;
        for (int step = 0;; ++step) {
            if (step > stepLimit) {
                return fail(TClipFault::StepLimit);
            }
            TPoint2 p;
            int32_t c = l;
            if (onClip) {
                Tlist& e = context.clipList[static_cast<std::size_t>(l)];
                e.visited = 1;
                if (e.isCrossing == 1) {
                    p = XY(context.crossings[static_cast<std::size_t>(e.index)].point);
                    c = context.windowEntryOf[static_cast<std::size_t>(e.index)];
                    onClip = false;
                } else {
                    p = XY(cv[e.index]);
                }
            } else {
                const Tlist& e = context.windowList[static_cast<std::size_t>(l)];
                if (e.isCrossing == 1) {
                    p = XY(context.crossings[static_cast<std::size_t>(e.index)].point);
                    c = context.clipEntryOf[static_cast<std::size_t>(e.index)];
                    onClip = true;
                } else {
                    p = XY(wv[e.index]);
                    RecordPassedWindowPoint(context, p);
                }
            }
            if (c < 0) {
                return fail(TClipFault::MissingPartner);
            }
            out[k] = TPoint3(p.x, p.y, clipPlane.ZAt(p.x, p.y));
            int32_t next;
            if (onClip) {
                next = CyclicNext(c, 0, context.clipCount);
            } else if (sunTrace) {
                next = CyclicPrev(c, 0, context.windowCount);
            } else {
                next = CyclicNext(c, 0, context.windowCount);
            }
            ++k;
            if (k >= work.GetCapacity()) {
                work.Reserve(k + 10);
                out = work.EditViewPoints();
            }
            if (onClip && next == start) {
                break;
            }
            l = next;
        }
        work.SetPointCount(k);
        if (inPlace) {
            std::fill_n(work.points.begin(), k, TPoint3(0.0, 0.0, 0.0));
        }
        TakeClipAttributes(work, clip);
        AddClipPiece(context, work, pieces, count);
        if (count >= kMaxClipPieces) {
            // A full array ends the tracing: what is stored stays the answer.
            count = kMaxClipPieces;
            context.storing = false;
            context.truncated = true;
            break;
        }
    }

    if (shadowCount == 0) {
        return kClipOverlap;
    }
    const Tplate& first = *shadowPieces[0];
    const double cx = (first.GetMinX() + first.GetMaxX()) * 0.5;
    const double cy = (first.GetMinY() + first.GetMaxY()) * 0.5;
    if (first.GetZAt(cx, cy) - kDepthSlack > WindowPlane(context, window).ZAt(cx, cy)) {
        return ExchangePlates(context, window, clip, swapAllowed);
    }
    return kClipOverlap;
}

namespace {

// Faces of a mesh, and modules of a row, that share an edge and lie on either
// side of it. Without exchange the clip answers them no overlap, and this
// tells so without the crossing search. The conditions are those under which
// the search, step by step, comes out so:
// - the window runs a->b where the clip runs b->a (equal view points), every
//   other window vertex lies right of a->b (the window's inner side), every
//   other clip vertex left of it, each at least kSharedEdgeRatio of the pair's
//   extent D away, and |ab| is no shorter: no other vertex comes near the
//   line, so every edge pair but those at a and b lies clearly apart (a code
//   needs a point within the fine tolerance of both edges), and every edge at
//   a or b leaves the line at an angle whose sine is at least about the ratio;
// - at a and at b the edges meet where the view points are equal: the window
//   edge into a and the clip edge out of a meet with h exactly zero, the
//   meeting exactly a, code 5; the clip's vertex after a lying left of a->b
//   and the window's own turns at a (those of the triangle of a, b and its
//   vertex before a) make it type 4, an outward departure, whatever the turn
//   from the window edge to the clip edge; the window edge a->b and the clip
//   edge into b both end at b (code 6), of type 6 for the same reason; the window
//   edge into a and b->a end at a, but b lies on the window's next edge: type
//   0; the rest start at a shared point, or the clip edge ends where the
//   window edge starts (h equals d exactly): code 0. With the extent bounded
//   and the sines bounded below, the meeting points' rounding stays far below
//   the fine tolerance, and the orientations' far below the margins;
// - the depths at a and b agree within rounding, far within the depth slack
//   (coordinates bounded), so no exchange; one type 4 and one type 6 neither
//   balance nor unbalance: no crossing;
// - without crossings the clip tries containment only for boxes within each
//   other: such pairs are left to it.
constexpr double kSharedEdgeRatio = 0.05;
constexpr double kSharedEdgeLeastExtent = 0.1;
constexpr double kSharedEdgeMostExtent = 100.0;
constexpr double kSharedEdgeMostCoordinate = 1e4;

// y first, as vertices on one vertical line share their view x.
bool SameViewPoint(const TPoint3& p, const TPoint3& q) {
    return p.y == q.y && p.x == q.x && p.z == q.z;
}

bool ApartAcrossSharedEdge(const Tplate& window, const Tplate& clip) {
    const int nw = window.GetPointCount();
    const int nc = clip.GetPointCount();
    if (nw < 3 || nc < 3) {
        return false;
    }
    // Left to ClipWithoutCrossing's containment cases.
    if (WindowBoxMayHoldClip(window, clip) || ClipBoxMayHoldWindow(window, clip)) {
        return false;
    }
    const TPoint3* wv = window.GetViewPoints();
    const TPoint3* cv = clip.GetViewPoints();
    int i = -1;
    int j = -1;
    for (int p = 0; p < nw && i < 0; ++p) {
        const TPoint3& a = wv[p];
        const TPoint3& b = wv[p + 1 < nw ? p + 1 : 0];
        for (int q = 0; q < nc; ++q) {
            if (SameViewPoint(cv[q], b) && SameViewPoint(cv[q + 1 < nc ? q + 1 : 0], a)) {
                i = p;
                j = q;
                break;
            }
        }
    }
    if (i < 0) {
        return false;
    }
    const double width =
        std::max(window.GetMaxX(), clip.GetMaxX()) - std::min(window.GetMinX(), clip.GetMinX());
    const double height =
        std::max(window.GetMaxY(), clip.GetMaxY()) - std::min(window.GetMinY(), clip.GetMinY());
    const double extent = std::max(width, height);
    if (!(extent >= kSharedEdgeLeastExtent && extent <= kSharedEdgeMostExtent)) {
        return false;
    }
    const auto bounded = [](const TPoint3& p) {
        return std::fabs(p.x) <= kSharedEdgeMostCoordinate &&
               std::fabs(p.y) <= kSharedEdgeMostCoordinate &&
               std::fabs(p.z) <= kSharedEdgeMostCoordinate;
    };
    const TPoint3& a = wv[i];
    const TPoint3& b = wv[i + 1 < nw ? i + 1 : 0];
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double length = std::hypot(ex, ey);
    if (!(length >= kSharedEdgeRatio * extent)) {
        return false;
    }
    const double least = kSharedEdgeRatio * extent * length;
    const int i1 = i + 1 < nw ? i + 1 : 0;
    for (int k = 0; k < nw; ++k) {
        const TPoint3& v = wv[k];
        if (!bounded(v)) {
            return false;
        }
        if (k != i && k != i1 && !(ex * (v.y - a.y) - ey * (v.x - a.x) <= -least)) {
            return false;
        }
    }
    const int j1 = j + 1 < nc ? j + 1 : 0;
    for (int k = 0; k < nc; ++k) {
        const TPoint3& v = cv[k];
        if (!bounded(v)) {
            return false;
        }
        if (k != j && k != j1 && !(ex * (v.y - a.y) - ey * (v.x - a.x) >= least)) {
            return false;
        }
    }
    return true;
}

} // namespace

int ClipPlates(TClipContext& context, Tplate& window, Tplate& clip, Tplate* const* sunPieces,
               Tplate* const* shadowPieces, int& sunCount, int& shadowCount, bool swapAllowed) {
    context.fault = TClipFault::None;
    context.traceFault = TClipFault::None;
    context.resolvedByLibrary = false;
    context.truncated = false;
    context.droppedPieces = 0;
    context.storing = true;
    context.unbalanced = false;
    context.traced = false;
    context.tracedWindowCount = 0;
    // A rejected pair reports no pieces rather than whatever the counts held.
    sunCount = 0;
    shadowCount = 0;
    if (window.serial == clip.serial) {
        return kClipNoOverlap;
    }
    if (!BoxesOverlap(window, clip)) {
        return kClipNoOverlap;
    }
    EnsureStorage(context.crossings);
    EnsureStorage(context.windowList);
    EnsureStorage(context.clipList);
    if (!swapAllowed && !context.referenceMode && ApartAcrossSharedEdge(window, clip)) {
        context.crossingCount = 0;
        return kClipNoOverlap;
    }

    bool moved = false;
    if (swapAllowed && !SnapWindowVerticesMoving(window, clip, moved)) {
        context.fault = TClipFault::WindowCollapsed;
        return kClipNoOverlap;
    }
    int result;
    // The boxes overlap unless snapping has moved the window.
    const int r = moved || context.referenceMode
                      ? FindCrossings(context, window, clip, swapAllowed)
                        : FindCrossingsOfOverlappingBoxes(context, window, clip, swapAllowed);
    if (r == -1) {
        result = kClipPlateChange;
    } else if (r == 0) {
        result = ClipWithoutCrossing(context, window, clip, sunPieces, shadowPieces, sunCount,
                                     shadowCount, swapAllowed);
        if (result == kClipNoOverlap && context.unbalanced) {
            context.fault = TClipFault::UnbalancedCrossings;
        }
    } else {
        BuildClipLists(context, window, clip);
        result = TraceClipPieces(context, window, clip, sunPieces, shadowPieces, sunCount,
                                 shadowCount, swapAllowed);
        if (result == kClipOverlap && context.fault == TClipFault::None && !context.truncated &&
            !AreasBalance(context, window, clip, sunPieces, shadowPieces, sunCount,
                          shadowCount)) {
            context.fault = TClipFault::AreaImbalance;
        }
        context.traced = context.fault == TClipFault::None;
    }
    if (context.fault == TClipFault::UnbalancedCrossings ||
        context.fault == TClipFault::MissingPartner || context.fault == TClipFault::StepLimit ||
        context.fault == TClipFault::AreaImbalance) {
        context.traced = false;
        if (ResolveByLibrary(context, window, clip, sunPieces, shadowPieces, sunCount,
                             shadowCount, swapAllowed, result)) {
            context.traceFault = context.fault;
            context.fault = TClipFault::None;
            context.resolvedByLibrary = true;
        } else {
            context.traceFault = context.fault;
            context.fault = TClipFault::LibraryFailed;
        }
    }
    for (int k = 0; k < shadowCount; ++k) {
        shadowPieces[k]->owner = clip.owner;
    }
    return result;
}

int TestClipPlates(TClipContext& context, Tplate& window, Tplate& clip) {
    if (!context.testOutput) {
        context.testOutput = std::make_unique<TClipPieces>();
    }
    return ClipPlates(context, window, clip, *context.testOutput, false);
}
