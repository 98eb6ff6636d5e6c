// Random simple polygon pairs, free and snapped to the 0.25 m grid that
// buildings, roofs and module rows sit on, clipped and compared with
// the polygon oracle's (Boost.Geometry's) intersection area.

#include "geometry/clip.h"
#include "geometry/pointinplate.h"
#include "geometry/tests/support/polygonoracle.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
#include <vector>

namespace geometry_clipproperty_test_file {

namespace {

using TestSupport::TOracleRing;
using TestSupport::TOracleShape;

using TRing = std::vector<TPoint2>;

TOracleShape OracleOf(const TRing& ring) {
    TOracleRing points;
    for (const TPoint2& p : ring) {
        points.push_back({p.x, p.y});
    }
    points.push_back({ring.front().x, ring.front().y});
    return TOracleShape::Polygon(points);
}

// A star-shaped ring around a centre: convex with one radius, concave with
// random radii; clockwise (decreasing angles). Snapped rings drop repeated
// points; a ring that snapping made invalid is not used.
bool RandomRing(std::mt19937& rng, bool concave, bool snapped, TRing& ring) {
    std::uniform_real_distribution<double> centre(-1.5, 1.5);
    std::uniform_real_distribution<double> radius(0.6, 3.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    std::uniform_int_distribution<int> count(3, concave ? 12 : 8);
    const double cx = centre(rng);
    const double cy = centre(rng);
    const double rx = radius(rng);
    const double ry = radius(rng);
    std::vector<double> angles(static_cast<std::size_t>(count(rng)));
    for (double& a : angles) {
        a = angle(rng);
    }
    std::sort(angles.begin(), angles.end(), std::greater<>());
    std::uniform_real_distribution<double> depth(0.25, 1.0);
    ring.clear();
    for (double a : angles) {
        const double s = concave ? depth(rng) : 1.0;
        TPoint2 p(cx + s * rx * std::cos(a), cy + s * ry * std::sin(a));
        if (snapped) {
            p = TPoint2(std::round(p.x * 4.0) / 4.0, std::round(p.y * 4.0) / 4.0);
        }
        if (ring.empty() || p.x != ring.back().x || p.y != ring.back().y) {
            ring.push_back(p);
        }
    }
    while (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y) {
        ring.pop_back();
    }
    if (ring.size() < 3) {
        return false;
    }
    const TOracleShape polygon = OracleOf(ring);
    return polygon.IsValid() && polygon.Area() > 0.05;
}

Tplate PlateOfRing(const TRing& ring, double z) {
    std::vector<TPoint3> pts;
    for (const TPoint2& p : ring) {
        pts.emplace_back(p.x, p.y, z);
    }
    return MakeWorldPlate(pts);
}

double RingArea(const Tplate& plate) {
    double sum = 0.0;
    const int n = plate.GetPointCount();
    for (int i = 0; i < n; ++i) {
        const TPoint3& p = plate.GetViewPoint(i);
        const TPoint3& q = plate.GetViewPoint((i + 1) % n);
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum) / 2.0;
}

double PiecesArea(Tplate* const* pieces, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        sum += RingArea(*pieces[k]);
    }
    return sum;
}

struct TPropertyTally {
    int pairs = 0;
    int overlapping = 0;
    int wrong = 0;      // a wrong answer that no fault announced
    int unresolved = 0; // a fault that the clipper left standing
    int resolved = 0;   // pairs the polygon library answered
};

void RunPairs(std::mt19937& rng, bool concave, bool snapped, int pairs, TPropertyTally& tally) {
    constexpr double tol = 2e-3;
    TClipContext context;
    TClipPieces pieces;
    TRing wr;
    TRing cr;
    while (tally.pairs < pairs) {
        if (!RandomRing(rng, concave, snapped, wr) || !RandomRing(rng, concave, snapped, cr)) {
            continue;
        }
        ++tally.pairs;
        Tplate window = PlateOfRing(wr, 1.0);
        Tplate clip = PlateOfRing(cr, 0.0);
        window.serial = 1;
        const TOracleShape wp = OracleOf(wr);
        const TOracleShape cp = OracleOf(cr);
        const TOracleShape common = TestSupport::Intersection(cp, wp);
        const double overlap = common.Area();
        const double face = cp.Area();
        const int r = ClipPlates(context, window, clip, pieces, false);
        if (context.GetFault() != TClipFault::None) {
            ++tally.unresolved;
            continue;
        }
        if (context.WasResolvedByLibrary()) {
            ++tally.resolved;
        }
        const double lit = PiecesArea(pieces.sun, pieces.sunCount);
        const double shade = PiecesArea(pieces.shadow, pieces.shadowCount);
        bool right = false;
        switch (r) {
        case kClipOverlap:
            ++tally.overlapping;
            right = std::fabs(shade - overlap) < tol && std::fabs(lit + shade - face) < tol;
            break;
        case kClipWindowInside:
            ++tally.overlapping;
            right = std::fabs(shade - overlap) < tol && std::fabs(overlap - wp.Area()) < tol;
            break;
        case kClipNoOverlap:
            right = overlap < tol;
            break;
        default:
            break;
        }
        if (!right) {
            ++tally.wrong;
            if (tally.wrong <= 3) {
                ADD_FAILURE() << "result " << r << " lit " << lit << " shade " << shade
                              << " face " << face << " overlap " << overlap << "\nwindow "
                              << wp.Wkt() << "\nclip " << cp.Wkt();
            }
        }
    }
}

TRing Ring(std::initializer_list<TPoint2> points) {
    return TRing(points);
}

TEST(ClipProperty, PairsTheTracingCannotDecideAreAnsweredByThePolygonLibrary) {
    // Found among grid-snapped pairs: runs of three collinear window vertices
    // on clip edges leave pieces that do not add up to the face.
    const TRing wr = Ring({{1.5, 0}, {1, 0}, {1, 0.5}, {0.5, 0.5}, {0, 0.5}, {0.5, 1}});
    const TRing cr = Ring({{1.5, 1},
                           {1.5, 0.5},
                           {1, 0.5},
                           {0.5, 0.5},
                           {0.5, 1},
                           {0, 1},
                           {0.5, 1.5},
                           {1, 2},
                           {1.5, 1.5},
                           {2, 1.5}});
    TClipContext context;
    TClipPieces pieces;
    Tplate window = PlateOfRing(wr, 1.0);
    Tplate clip = PlateOfRing(cr, 0.0);
    window.serial = 1;
    clip.serial = 2;
    clip.kind = 4;
    const TOracleShape common = TestSupport::Intersection(OracleOf(cr), OracleOf(wr));
    EXPECT_EQ(ClipPlates(context, window, clip, pieces, false), kClipOverlap);
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    EXPECT_TRUE(context.WasResolvedByLibrary());
    EXPECT_EQ(context.GetTraceFault(), TClipFault::AreaImbalance);
    const double shade = PiecesArea(pieces.shadow, pieces.shadowCount);
    const double lit = PiecesArea(pieces.sun, pieces.sunCount);
    EXPECT_NEAR(shade, common.Area(), 1e-9);
    EXPECT_NEAR(lit + shade, OracleOf(cr).Area(), 1e-9);
    for (int k = 0; k < pieces.sunCount; ++k) {
        EXPECT_EQ(pieces.sun[k]->serial, 2);
        EXPECT_EQ(pieces.sun[k]->kind, 4);
        EXPECT_TRUE(pieces.sun[k]->IsClockwise(false));
    }
    // With the clip plate in front the answer is a plate change, the plates
    // exchanged when allowed.
    Tplate high = PlateOfRing(cr, 2.0);
    Tplate low = PlateOfRing(wr, 1.0);
    low.serial = 1;
    high.serial = 2;
    EXPECT_EQ(ClipPlates(context, low, high, pieces, true), kClipPlateChange);
    EXPECT_EQ(context.GetFault(), TClipFault::None);
    EXPECT_EQ(low.serial, 2);
    EXPECT_EQ(high.serial, 1);
}

TEST(ClipProperty, AnOutlineTheLibraryRefusesLeavesTheFaultStanding) {
    // A window that crosses itself: its traced pieces do not add up, and the
    // library takes no self-crossing outline.
    const TRing wr = Ring({{0.5, 0.25}, {0.5, 0.5}, {-0.25, 3.25}, {0.25, 1.75}});
    const TRing cr = Ring({{-0.25, 0.5}, {2, 0.75}, {2.25, -0.25}});
    TClipContext context;
    TClipPieces pieces;
    Tplate window = PlateOfRing(wr, 1.0);
    Tplate clip = PlateOfRing(cr, 0.0);
    window.serial = 1;
    ClipPlates(context, window, clip, pieces, false);
    EXPECT_EQ(context.GetFault(), TClipFault::LibraryFailed);
    EXPECT_NE(context.GetTraceFault(), TClipFault::None);
    EXPECT_FALSE(context.WasResolvedByLibrary());
}

TEST(ClipProperty, RandomSimplePairsAgreeWithAPolygonLibrary) {
    std::mt19937 rng(20261217);
    struct TKind {
        bool concave;
        bool snapped;
        int pairs;
    };
    // The grid-snapped concave pairs are where edges run along each other.
    const TKind kinds[] = {
        {false, false, 20000}, {true, false, 20000}, {false, true, 20000}, {true, true, 40000}};
    int overlapping = 0;
    for (const TKind& kind : kinds) {
        TPropertyTally tally;
        RunPairs(rng, kind.concave, kind.snapped, kind.pairs, tally);
        SCOPED_TRACE(testing::Message() << "concave " << kind.concave << " snapped "
                                        << kind.snapped);
        EXPECT_EQ(tally.wrong, 0);
        EXPECT_EQ(tally.unresolved, 0);
        // The library answers only the few pairs that tracing cannot decide.
        EXPECT_LT(tally.resolved, tally.pairs / 100);
        RecordProperty(std::string(kind.concave ? "concave" : "convex") +
                           (kind.snapped ? "_snapped" : "_free") + "_resolved",
                       tally.resolved);
        overlapping += tally.overlapping;
    }
    EXPECT_GT(overlapping, 30000);
}

// A plate of the ring on the plane z = z0 + ax x + ay y.
Tplate TiltedPlateOfRing(const TRing& ring, double z0, double ax, double ay) {
    std::vector<TPoint3> pts;
    for (const TPoint2& p : ring) {
        pts.emplace_back(p.x, p.y, z0 + ax * p.x + ay * p.y);
    }
    return MakeWorldPlate(pts);
}

void ExpectSamePlate(const Tplate& a, const Tplate& b) {
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (int k = 0; k < a.GetPointCount(); ++k) {
        const TPoint3& p = a.GetViewPoint(k);
        const TPoint3& q = b.GetViewPoint(k);
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "vertex " << k;
        const TPoint3& u = a.points[static_cast<std::size_t>(k)];
        const TPoint3& w = b.points[static_cast<std::size_t>(k)];
        EXPECT_TRUE(u.x == w.x && u.y == w.y && u.z == w.z) << "world point " << k;
        EXPECT_EQ(a.edgeSlope[static_cast<std::size_t>(k)], b.edgeSlope[static_cast<std::size_t>(k)]);
        EXPECT_EQ(a.edgeIntercept[static_cast<std::size_t>(k)],
                  b.edgeIntercept[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(a.serial, b.serial);
    EXPECT_EQ(a.owner, b.owner);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.inShadow, b.inShadow);
    EXPECT_EQ(a.objectKind, b.objectKind);
    EXPECT_EQ(a.objectIndex, b.objectIndex);
    EXPECT_EQ(a.plateIndex, b.plateIndex);
    EXPECT_EQ(a.backFacing, b.backFacing);
    EXPECT_EQ(a.auxFlag, b.auxFlag);
    EXPECT_EQ(a.hostSerial, b.hostSerial);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.shadeColor, b.shadeColor);
    EXPECT_EQ(a.linkRole, b.linkRole);
    EXPECT_EQ(a.linkKey1, b.linkKey1);
    EXPECT_EQ(a.linkKey2, b.linkKey2);
}

// Leaves what a caller's earlier use would in the first output plates: world
// points and fields that the clip must overwrite or leave alone alike.
void SoilOutputPlates(TClipPieces& pieces) {
    for (int k = 0; k < 4; ++k) {
        for (Tplate* plate : {pieces.sun[k], pieces.shadow[k]}) {
            for (TPoint3& p : plate->points) {
                p = TPoint3(7.0, -3.0, 5.0);
            }
            plate->hostSerial = 41;
            plate->linkRole = Tplate::kLinkWall;
            plate->linkKey1 = 3;
            plate->linkKey2 = 4;
            plate->backFacing = true;
            plate->auxFlag = true;
        }
    }
}

// Clips the pair with the shortcuts and in reference mode, each on its own
// copies, and expects every output to be the same; the answer is counted.
void ExpectSameAsInFull(TClipContext& quick, TClipContext& full, TClipPieces& quickPieces,
                        TClipPieces& fullPieces, const Tplate& window, const Tplate& clip,
                        bool swap, int (&answers)[4]) {
    Tplate w1 = window;
    Tplate c1 = clip;
    Tplate w2 = window;
    Tplate c2 = clip;
    SoilOutputPlates(quickPieces);
    SoilOutputPlates(fullPieces);
    const int r1 = ClipPlates(quick, w1, c1, quickPieces, swap);
    const int r2 = ClipPlates(full, w2, c2, fullPieces, swap);
    ASSERT_EQ(r1, r2);
    ++answers[r1 - kClipWindowInside];
    EXPECT_EQ(quick.GetFault(), full.GetFault());
    EXPECT_EQ(quick.GetTraceFault(), full.GetTraceFault());
    EXPECT_EQ(quick.WasResolvedByLibrary(), full.WasResolvedByLibrary());
    EXPECT_EQ(quick.GetDroppedPieces(), full.GetDroppedPieces());
    EXPECT_EQ(quick.IsTruncated(), full.IsTruncated());
    ASSERT_EQ(quickPieces.sunCount, fullPieces.sunCount);
    ASSERT_EQ(quickPieces.shadowCount, fullPieces.shadowCount);
    const int pieces = r1 == kClipPlateChange ? 0 : quickPieces.sunCount;
    for (int k = 0; k < pieces; ++k) {
        ExpectSamePlate(*quickPieces.sun[k], *fullPieces.sun[k]);
    }
    const int shadows = r1 == kClipPlateChange ? 0 : quickPieces.shadowCount;
    for (int k = 0; k < shadows; ++k) {
        ExpectSamePlate(*quickPieces.shadow[k], *fullPieces.shadow[k]);
    }
    ExpectSamePlate(w1, w2);
    ExpectSamePlate(c1, c2);
}

// The crossings a clip finds are taken along the clip plate's edges: each lies
// in the plate's margin, where its containment test answers 0, whatever the
// rings, their scale (to module-sized and to field-sized) and their distance
// from the origin. The shadow calculation's check of a clip's output passes
// over them for this.
TEST(ClipProperty, CrossingsLieInTheClipPlatesMargin) {
    std::mt19937 rng(1217);
    TClipContext context;
    TClipPieces pieces;
    TPointInPlate test;
    TRing wr;
    TRing cr;
    int crossings = 0;
    for (int pair = 0; pair < 60000;) {
        const bool concave = pair % 2 == 0;
        const bool snapped = pair % 3 == 0;
        if (!RandomRing(rng, concave, snapped, wr) || !RandomRing(rng, concave, snapped, cr)) {
            continue;
        }
        ++pair;
        const double scale = pair % 5 == 0 ? 40.0 : (pair % 7 == 0 ? 0.02 : 1.0);
        const double shift = pair % 11 == 0 ? 2.0e4 : (pair % 13 == 0 ? -3.0e5 : 0.0);
        for (TRing* ring : {&wr, &cr}) {
            for (TPoint2& p : *ring) {
                p = TPoint2(p.x * scale + shift, p.y * scale - shift);
            }
        }
        Tplate window = PlateOfRing(wr, 1.0);
        Tplate clip = PlateOfRing(cr, 0.0);
        window.serial = 1;
        // With exchange allowed, as the shadow calculation clips a piece
        // (snapping the window), and without, as its test clip.
        const bool swap = pair % 2 == 1;
        const int r = ClipPlates(context, window, clip, pieces, swap);
        if (r == kClipPlateChange || context.GetFault() != TClipFault::None ||
            pieces.sunCount + pieces.shadowCount == 0) {
            continue;
        }
        test.Set(clip);
        for (int k = 0; k < context.crossingCount; ++k) {
            const TPoint3& p = context.crossings[static_cast<std::size_t>(k)].point;
            ASSERT_EQ(test.ContainsWithMargin(p.x, p.y), 0)
                << "pair " << pair << " crossing " << k << " at " << p.x << " " << p.y;
            ++crossings;
        }
    }
    EXPECT_GT(crossings, 50000);
}

// A traced answer's pieces keep or drop traced vertices and make none: each
// of their vertices has the x and y of a clip plate vertex, of a crossing,
// or of a window vertex that the trace passed (and each of those is a vertex
// of the window as it was clipped, snapped or not). The shadow calculation's
// check of a clip's output asks only about the vertices of the last kind.
TEST(ClipProperty, TracedPiecesAreMadeOfCornersCrossingsAndPassedWindowVertices) {
    std::mt19937 rng(3331);
    TClipContext context;
    TClipPieces pieces;
    TRing wr;
    TRing cr;
    int traced = 0;
    int fromWindow = 0;
    const auto isOneOf = [](const TPoint3& p, const auto& points, int count, auto xy) {
        for (int k = 0; k < count; ++k) {
            if (xy(points[static_cast<std::size_t>(k)]).x == p.x &&
                xy(points[static_cast<std::size_t>(k)]).y == p.y) {
                return true;
            }
        }
        return false;
    };
    for (int pair = 0; pair < 40000;) {
        const bool concave = pair % 2 == 0;
        const bool snapped = pair % 3 == 0;
        if (!RandomRing(rng, concave, snapped, wr) || !RandomRing(rng, concave, snapped, cr)) {
            continue;
        }
        ++pair;
        const double scale = pair % 5 == 0 ? 40.0 : (pair % 7 == 0 ? 0.02 : 1.0);
        for (TRing* ring : {&wr, &cr}) {
            for (TPoint2& p : *ring) {
                p = TPoint2(p.x * scale, p.y * scale);
            }
        }
        Tplate window = PlateOfRing(wr, 1.0);
        Tplate clip = PlateOfRing(cr, 0.0);
        window.serial = 1;
        const bool swap = pair % 2 == 1;
        const int r = ClipPlates(context, window, clip, pieces, swap);
        if (!context.traced || r == kClipPlateChange) {
            continue;
        }
        ++traced;
        const auto point = [](const TPoint3& q) { return q; };
        const auto crossingPoint = [](const Tkoten& q) { return q.point; };
        const auto passedPoint = [](const TPoint2& q) { return TPoint3(q.x, q.y, 0.0); };
        const TPoint3* windowVertices = window.GetViewPoints();
        for (int k = 0; k < context.tracedWindowCount; ++k) {
            const TPoint2& w = context.tracedWindowPoints[static_cast<std::size_t>(k)];
            ASSERT_TRUE(isOneOf(TPoint3(w.x, w.y, 0.0), windowVertices, window.GetPointCount(),
                                point))
                << "pair " << pair << " passed point " << k;
        }
        for (int k = 0; k < pieces.sunCount + pieces.shadowCount; ++k) {
            const Tplate& out =
                k < pieces.sunCount ? *pieces.sun[k] : *pieces.shadow[k - pieces.sunCount];
            for (int v = 0; v < out.GetPointCount(); ++v) {
                const TPoint3& p = out.GetViewPoint(v);
                const bool corner =
                    isOneOf(p, clip.GetViewPoints(), clip.GetPointCount(), point) ||
                    isOneOf(p, context.crossings, context.crossingCount, crossingPoint);
                const bool passed =
                    isOneOf(p, context.tracedWindowPoints, context.tracedWindowCount, passedPoint);
                ASSERT_TRUE(corner || passed) << "pair " << pair << " piece " << k << " vertex " << v;
                fromWindow += corner ? 0 : 1;
            }
        }
    }
    EXPECT_GT(traced, 10000);
    EXPECT_GT(fromWindow, 10000);
}

// One window clipped against several faces in a row, as the shadow
// calculation casts it, with its outline kept and its depth and tilt changed
// between some of the clips (the same view x and y, another plane): each
// clip answers as in full, with nothing kept from the window's last clip.
TEST(ClipProperty, AWindowClippedAgainAnswersAsInFull) {
    std::mt19937 rng(433);
    TClipContext quick;
    TClipContext full;
    full.SetReferenceMode(true);
    TClipPieces quickPieces;
    TClipPieces fullPieces;
    std::uniform_real_distribution<double> slope(-0.6, 0.6);
    std::uniform_real_distribution<double> depth(-1.5, 1.5);
    std::uniform_int_distribution<int> shape(0, 2);
    TRing wr;
    TRing cr;
    int answers[4] = {0, 0, 0, 0};
    int clips = 0;
    while (clips < 12000 && !HasFailure()) {
        if (!RandomRing(rng, shape(rng) != 0, true, wr)) {
            continue;
        }
        double z = depth(rng);
        double ax = slope(rng);
        double ay = slope(rng);
        for (int k = 0; k < 6 && !HasFailure(); ++k) {
            if (!RandomRing(rng, shape(rng) == 2, true, cr)) {
                continue;
            }
            if (k % 2 == 1) {
                // The same outline on another plane, in front or behind.
                z = -z + 0.1 * depth(rng);
                ax = slope(rng);
                ay = slope(rng);
            }
            Tplate window = TiltedPlateOfRing(wr, z, ax, ay);
            // One draw a statement: a call's arguments are in no set order.
            const double sx = slope(rng);
            Tplate clip = TiltedPlateOfRing(cr, 0.0, sx, slope(rng));
            window.serial = 1;
            clip.serial = 2;
            SCOPED_TRACE(testing::Message() << "clip " << clips);
            ExpectSameAsInFull(quick, full, quickPieces, fullPieces, window, clip, false, answers);
            ExpectSameAsInFull(quick, full, quickPieces, fullPieces, window, clip, true, answers);
            ++clips;
        }
    }
    // Overlaps, exchanges, no overlap and windows inside all came up.
    for (int count : answers) {
        EXPECT_GT(count, 100);
    }
}

// Outlines of many vertices (a site, a crown seen from the sun) against
// small and large ones: odd and even counts, more edges than one block of
// the crossing search's box tests takes, some rings far from the origin.
// Each clip answers as in full, where the edge boxes are tested one by one.
TEST(ClipProperty, OutlinesOfManyVerticesAnswerAsInFull) {
    std::mt19937 rng(571);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TClipContext quick;
    TClipContext full;
    full.SetReferenceMode(true);
    TClipPieces quickPieces;
    TClipPieces fullPieces;
    const auto ring = [&](int n, double cx, double cy, double r, double rough) {
        TRing out;
        for (int k = 0; k < n; ++k) {
            const double a = -2.0 * std::numbers::pi * (k + 0.5 * unit(rng)) / n;
            const double s = r * (1.0 - rough * unit(rng));
            out.emplace_back(cx + s * std::cos(a), cy + s * std::sin(a));
        }
        return out;
    };
    int answers[4] = {0, 0, 0, 0};
    for (int pair = 0; pair < 1500 && !HasFailure(); ++pair) {
        const double far = pair % 5 == 0 ? 3e4 : 0.0;
        const int nw = pair % 3 == 0 ? 3 + static_cast<int>(unit(rng) * 6)
                                     : 40 + static_cast<int>(unit(rng) * 120);
        const int nc = 3 + static_cast<int>(unit(rng) * 150);
        // One draw a statement: a call's arguments are in no set order.
        const double wx = far + unit(rng) * 4 - 2;
        const double wy = unit(rng) * 4 - 2;
        const TRing wr = ring(nw, wx, wy, 0.3 + unit(rng) * 4, pair % 2 == 0 ? 0.0 : 0.3);
        const double cx = far + unit(rng) * 4 - 2;
        const double cy = unit(rng) * 4 - 2;
        const TRing cr = ring(nc, cx, cy, 0.3 + unit(rng) * 4, pair % 4 < 2 ? 0.0 : 0.3);
        const double z = pair % 3 == 1 ? -1.0 : 1.0;
        const double windowSlopeX = 0.1 * unit(rng);
        Tplate window = TiltedPlateOfRing(wr, z, windowSlopeX, 0.1 * unit(rng));
        const double clipSlopeX = 0.1 * unit(rng);
        Tplate clip = TiltedPlateOfRing(cr, 0.0, clipSlopeX, 0.1 * unit(rng));
        window.serial = 1;
        clip.serial = 2;
        SCOPED_TRACE(testing::Message() << "pair " << pair << " edges " << nw << " " << nc);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, window, clip, false, answers);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, window, clip, true, answers);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, clip, window, false, answers);
    }
    // Overlaps, exchanges and no overlap came up often.
    EXPECT_GT(answers[kClipOverlap - kClipWindowInside], 300);
    EXPECT_GT(answers[kClipPlateChange - kClipWindowInside], 300);
    EXPECT_GT(answers[kClipNoOverlap - kClipWindowInside], 100);
}

TEST(ClipProperty, TheShortcutsAnswerAsTheFullChecks) {
    std::mt19937 rng(917);
    TClipContext quick;
    TClipContext full;
    full.SetReferenceMode(true);
    TClipPieces quickPieces;
    TClipPieces fullPieces;
    // Offsets of the window on and about every tolerance the clip compares
    // with, so that vertices snap, edges meet within the fine tolerance or
    // just miss it, and boxes touch.
    const double offsets[] = {0.0,    1e-9,    -1e-9, 4e-9,  -4e-9,  1e-6,    -1e-6, 1e-4,  -1e-4,
                              3.9e-4, -3.9e-4, 4e-4,  -4e-4, 4.1e-4, -4.1e-4, 0.25,  -0.25, 0.5};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(offsets) - 1);
    std::uniform_real_distribution<double> slope(-0.3, 0.3);
    std::uniform_int_distribution<int> depth(0, 2);
    std::uniform_int_distribution<int> shape(0, 3);
    std::uniform_int_distribution<int> cells(1, 4);
    TRing wr;
    TRing cr;
    int pairs = 0;
    int answers[4] = {0, 0, 0, 0};
    while (pairs < 20000) {
        const int kind = shape(rng);
        if (kind == 3) {
            // Rectangles of a grid, as module rows lie: sharing edges and
            // corners or lying apart.
            const double w = 0.5 * cells(rng);
            const double h = 0.5 * cells(rng);
            const double x0 = 0.25 * cells(rng);
            const double y0 = 0.25 * cells(rng);
            const double x1 = x0 + 0.25 * cells(rng);
            const double y1 = y0 + 0.25 * cells(rng);
            wr = Ring({{0, 0}, {0, h}, {w, h}, {w, 0}});
            cr = Ring({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
        } else if (!RandomRing(rng, kind != 0, kind != 0, wr) ||
                   !RandomRing(rng, kind == 2, true, cr)) {
            continue;
        }
        ++pairs;
        const double dx = offsets[pick(rng)];
        const double dy = offsets[pick(rng)];
        for (TPoint2& p : wr) {
            p = TPoint2(p.x + dx, p.y + dy);
        }
        // The window in front, behind, or on the clip's own plane.
        const int front = depth(rng);
        const double z = front == 0 ? 1.0 : (front == 1 ? -1.0 : 0.0);
        const double ax = slope(rng);
        const double ay = slope(rng);
        Tplate window = TiltedPlateOfRing(wr, z, z == 0.0 ? ax : slope(rng), ay);
        Tplate clip = TiltedPlateOfRing(cr, 0.0, ax, ay);
        window.serial = 1;
        clip.serial = 2;
        SCOPED_TRACE(testing::Message() << "pair " << pairs);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, window, clip, false, answers);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, window, clip, true, answers);
        if (HasFailure()) {
            break;
        }
    }
    // Every kind of answer came up often.
    for (int count : answers) {
        EXPECT_GT(count, 100);
    }

    // Faces that share an edge, as the facets of a mesh and the modules of a
    // row do: fans of a polyhedron's facets, cells of a jittered grid, and
    // triangles and quads on either side of an edge (or folded over it) with
    // their other vertices at every distance from its line, at every scale
    // and far from the origin.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> signed1(-1.0, 1.0);
    const auto logUniform = [&](double low, double high) {
        return low * std::pow(high / low, unit(rng));
    };
    int shared[4] = {0, 0, 0, 0};
    for (int n = 0; n < 6000 && !HasFailure(); ++n) {
        std::vector<TPoint3> wp;
        std::vector<TPoint3> cp;
        const int kind = n % 3;
        if (kind == 0) {
            // Neighbouring facets of a fan around a peak, clockwise.
            const int m = 3 + static_cast<int>(unit(rng) * 6.0);
            const double px = signed1(rng);
            const double py = signed1(rng);
            const TPoint3 peak(px, py, 2.0 * signed1(rng));
            std::vector<TPoint3> ring;
            for (int k = 0; k < m; ++k) {
                const double angle = -2.0 * std::numbers::pi * (k + 0.45 * signed1(rng)) / m;
                const double r = logUniform(0.05, 3.0);
                ring.emplace_back(peak.x + r * std::cos(angle), peak.y + r * std::sin(angle),
                                  signed1(rng));
            }
            const int k = static_cast<int>(unit(rng) * m) % m;
            wp = {peak, ring[static_cast<std::size_t>(k)],
                  ring[static_cast<std::size_t>((k + 1) % m)]};
            cp = {peak, ring[static_cast<std::size_t>((k + 1) % m)],
                  ring[static_cast<std::size_t>((k + 2) % m)]};
        } else if (kind == 1) {
            // Neighbouring cells of a jittered grid on one tilted plane.
            const double jitter = unit(rng) < 0.5 ? 0.0 : 0.3;
            const double size = logUniform(0.02, 150.0);
            const double ax = slope(rng);
            const double ay = slope(rng);
            TPoint3 g[3][3];
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 3; ++y) {
                    const double px = size * (x + jitter * signed1(rng));
                    const double py = size * (y + jitter * signed1(rng));
                    g[x][y] = TPoint3(px, py, ax * px + ay * py);
                }
            }
            const bool up = unit(rng) < 0.5;
            wp = {g[0][0], g[0][1], g[1][1], g[1][0]};
            cp = up ? std::vector<TPoint3>{g[0][1], g[0][2], g[1][2], g[1][1]}
                    : std::vector<TPoint3>{g[1][0], g[1][1], g[2][1], g[2][0]};
        } else {
            // An edge a->b of the window, b->a of the clip, the other
            // vertices right of it for the window and left for the clip (or
            // now and then on the wrong side), at distances about the margins.
            const double scale = logUniform(0.01, 300.0);
            const double far = unit(rng) < 0.2 ? 2e4 * signed1(rng) : 0.0;
            const double angle = 2.0 * std::numbers::pi * unit(rng);
            const double length = scale * logUniform(0.01, 1.0);
            const double ax = far + scale * signed1(rng);
            const TPoint2 a(ax, scale * signed1(rng));
            const double ex = length * std::cos(angle);
            const double ey = length * std::sin(angle);
            const TPoint2 b(a.x + ex, a.y + ey);
            const double zx = slope(rng);
            const double zy = slope(rng);
            const double kw = slope(rng);
            const double kc = slope(rng);
            // Plane heights through a and b: the side term vanishes there.
            const auto at = [&](double x, double y, double k) {
                const double side = ex * (y - a.y) - ey * (x - a.x);
                return TPoint3(x, y, zx * x + zy * y + k * side);
            };
            const auto beside = [&](double sideSign, double k) {
                const double along = length * 1.4 * signed1(rng);
                const double gap = logUniform(1e-11, 1.5);
                const double away = sideSign * scale * gap * (unit(rng) < 0.05 ? -1.0 : 1.0);
                const double ux = ex / length;
                const double uy = ey / length;
                return at(a.x + along * ux + away * uy, a.y + along * uy - away * ux, k);
            };
            const TPoint3 a3 = at(a.x, a.y, kw);
            const TPoint3 b3 = at(b.x, b.y, kw);
            wp = {a3, b3, beside(1.0, kw)};
            cp = {b3, a3, beside(-1.0, kc)};
            if (unit(rng) < 0.4) {
                wp.push_back(beside(1.0, kw));
            }
            if (unit(rng) < 0.4) {
                cp.insert(cp.begin() + 2, beside(-1.0, kc));
            }
            // The clip's copies of a and b on its own plane are the same.
            cp[0] = b3;
            cp[1] = a3;
        }
        Tplate first = MakeWorldPlate(wp);
        Tplate second = MakeWorldPlate(cp);
        first.serial = 1;
        second.serial = 2;
        SCOPED_TRACE(testing::Message() << "shared edge pair " << n);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, first, second, false, shared);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, second, first, false, shared);
        ExpectSameAsInFull(quick, full, quickPieces, fullPieces, first, second, true, shared);
    }
    EXPECT_GT(shared[kClipNoOverlap - kClipWindowInside], 3000);
    EXPECT_GT(shared[kClipOverlap - kClipWindowInside], 100);
}

} // namespace

}  // namespace geometry_clipproperty_test_file
