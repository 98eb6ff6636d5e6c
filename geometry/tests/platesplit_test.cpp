#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platesplit.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

namespace geometry_platesplit_test_file {

namespace {

void SetAttributes(Tplate& plate) {
    plate.kind = 4;
    plate.serial = 17;
    plate.objectKind = 6;
    plate.objectIndex = 3;
    plate.plateIndex = 2;
    plate.inShadow = true;
    plate.color = 0x123456;
    plate.shadeColor = 0x654321;
    plate.owner = reinterpret_cast<Tbuttai*>(&plate);
    plate.linkRole = 2;
    plate.linkKey1 = 8;
    plate.linkKey2 = 9;
    plate.hostSerial = 5;
    plate.backFacing = true;
}

// The attributes that pieces take from their source.
void ExpectSourceAttributes(const Tplate& piece, const Tplate& source) {
    EXPECT_EQ(piece.kind, source.kind);
    EXPECT_EQ(piece.serial, source.serial);
    EXPECT_EQ(piece.objectKind, source.objectKind);
    EXPECT_EQ(piece.objectIndex, source.objectIndex);
    EXPECT_EQ(piece.plateIndex, source.plateIndex);
    EXPECT_EQ(piece.inShadow, source.inShadow);
    EXPECT_EQ(piece.color, source.color);
    EXPECT_EQ(piece.shadeColor, source.shadeColor);
    EXPECT_EQ(piece.owner, source.owner);
    // The link fields and the per-calculation flags stay the piece's own.
    EXPECT_EQ(piece.linkRole, -1);
    EXPECT_EQ(piece.linkKey1, -1);
    EXPECT_EQ(piece.linkKey2, -1);
    EXPECT_EQ(piece.hostSerial, -1);
    EXPECT_FALSE(piece.backFacing);
}

} // namespace

TEST(PlateSplitIntoPieces, SimplePolygonIsCopiedWhenOrientationMatches) {
    // Clockwise L shape with a collinear extra point on its bottom edge.
    Tplate l = MakeViewPlate({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {1, 0}});
    SetAttributes(l);
    std::vector<Tplate> out;
    EXPECT_FALSE(l.SplitIntoPieces(out, true));
    ASSERT_EQ(out.size(), 1u);
    ExpectOutline(out[0], {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_EQ(out[0].linkKey1, 8); // a full copy
    EXPECT_EQ(out[0].hostSerial, 5);
    EXPECT_EQ(out[0].owner, l.owner);
    EXPECT_EQ(l.GetPointCount(), 6); // collinear points are removed from the plate itself

    std::vector<Tplate> none;
    EXPECT_FALSE(l.SplitIntoPieces(none, false));
    EXPECT_TRUE(none.empty());
}

TEST(PlateSplitIntoPieces, FigureEightGivesTheLobeOfTheRequestedOrientation) {
    // Two triangles meeting where the edges (0,0)-(2,2) and (2,0)-(0,2) cross.
    Tplate eight = MakeViewPlate({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    SetAttributes(eight);
    for (bool clockwise : {true, false}) {
        std::vector<Tplate> out;
        EXPECT_TRUE(eight.SplitIntoPieces(out, clockwise));
        ASSERT_EQ(out.size(), 1u);
        const Tplate& lobe = out[0];
        EXPECT_EQ(lobe.IsClockwise(false), clockwise);
        ASSERT_EQ(lobe.GetPointCount(), 3);
        EXPECT_NEAR(lobe.GetViewPoint(0).x, 1, 1e-12); // starts at the crossing
        EXPECT_NEAR(lobe.GetViewPoint(0).y, 1, 1e-12);
        EXPECT_NEAR(lobe.GetViewArea(), 1, 1e-12);
        // Pieces of a split are new plates with only their view points set.
        EXPECT_EQ(lobe.kind, 0);
        EXPECT_EQ(lobe.serial, 0);
        EXPECT_EQ(lobe.owner, nullptr);
        EXPECT_EQ(lobe.color, 0u);
        for (int i = 0; i < lobe.GetPointCount(); ++i) {
            EXPECT_EQ(lobe.points[i].x, 0);
            EXPECT_EQ(lobe.points[i].y, 0);
            EXPECT_EQ(lobe.points[i].z, 0);
        }
    }
}

TEST(PlateSplitIntoPieces, TouchingAtOnePointAndDepthFirstOrder) {
    // Two clockwise squares joined at the point (1, 1) in one outline.
    Tplate bow = MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}});
    std::vector<Tplate> out;
    EXPECT_TRUE(bow.SplitIntoPieces(out, true));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].GetViewArea(), 1, 1e-12);
    EXPECT_NEAR(out[1].GetViewArea(), 1, 1e-12);
    // Piece A (the loop after the meeting point) comes first.
    EXPECT_NEAR(out[0].GetMinX(), 1, 1e-12);
    EXPECT_NEAR(out[1].GetMaxX(), 1, 1e-12);
}

TEST(PlateSplitIntoPieces, TooFewPoints) {
    Tplate line = MakeViewPlate({{0, 0}, {1, 1}, {2, 2}});
    std::vector<Tplate> out;
    EXPECT_FALSE(line.SplitIntoPieces(out, true));
    EXPECT_TRUE(out.empty());
}

TEST(PlateRemoveSamePoints, Cases) {
    struct Case {
        const char* name;
        Tplate plate;
        int result;
        std::vector<XY> left;
    };
    Case cases[] = {
        {"three with a repeat", MakeViewPlate({{0, 0}, {0, 0.0003}, {1, 0}}), -1, {{0, 0}, {1, 0}}},
        {"four with a repeat",
         MakeViewPlate({{0, 0}, {0, 1}, {0.0001, 1}, {1, 0}}),
         1,
         {{0, 0}, {0, 1}, {1, 0}}},
        {"closing repeat",
         MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {0, 0}}),
         1,
         {{0, 1}, {1, 1}, {0, 0}}},
        {"spike",
         MakeViewPlate({{0, 0}, {0, 1}, {0, 3}, {0, 1}, {1, 1}, {1, 0}}),
         1,
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"clean", MakeViewPlate({{0, 0}, {0, 1}, {1, 0}}), 0, {{0, 0}, {0, 1}, {1, 0}}},
        {"two distinct", MakeViewPlate({{0, 0}, {1, 0}}), 0, {{0, 0}, {1, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.plate.RemoveSamePoints(), c.result);
        ExpectOutline(c.plate, c.left);
    }
}

TEST(PlateRemoveSamePoints, WorldPointsMoveWithViewPoints) {
    Tplate plate = MakeWorldPlate({{0, 0, 1}, {0, 0, 2}, {0, 1, 3}, {1, 1, 4}});
    EXPECT_EQ(plate.RemoveSamePoints(), 1); // z is ignored
    ASSERT_EQ(plate.GetPointCount(), 3);
    EXPECT_EQ(plate.points[1].z, 3);
    EXPECT_EQ(plate.points[2].z, 4);
}

// The rule as it reads: scan the vertices from the first, remove the first
// repeat (the next point on this one) or spike (the one after it back on
// this one) found, and scan again from the first until a scan finds none.
int RemoveSamePointsByFullScans(Tplate& plate) {
    bool removed = false;
    for (;;) {
        const int n = plate.GetPointCount();
        int found = -1;
        bool spike = false;
        for (int i = 0; i < n && found < 0; ++i) {
            const int next = (i + 1) % n;
            const int after = (i + 2) % n;
            const TPoint3& p = plate.GetViewPoint(i);
            const auto same = [&p](const TPoint3& q) {
                return std::fabs(q.x - p.x) < 0.0004 && std::fabs(q.y - p.y) < 0.0004;
            };
            if (next != i && same(plate.GetViewPoint(next))) {
                found = i;
            } else if (after != i && after != next && same(plate.GetViewPoint(after))) {
                found = i;
                spike = true;
            }
        }
        if (found < 0) {
            return removed ? 1 : 0;
        }
        const int next = (found + 1) % n;
        const int after = (found + 2) % n;
        std::vector<int> gone = {next};
        if (spike) {
            gone = {std::max(next, after), std::min(next, after)};
        }
        for (const int at : gone) {
            const int m = plate.GetPointCount();
            for (int k = at; k < m - 1; ++k) {
                plate.points[static_cast<std::size_t>(k)] = plate.points[static_cast<std::size_t>(k + 1)];
                plate.SetViewPoint(k, plate.GetViewPoint(k + 1));
            }
            plate.SetPointCount(m - 1);
        }
        removed = true;
        if (plate.GetPointCount() < 3) {
            return -1;
        }
    }
}

// Rings full of repeats and spikes, on a grid finer and coarser than the
// tolerance so that points fall within it, just beyond it and on it, at
// the start, the end and across the wrap: the removal leaves the very
// points, in the same order, that full scans from the first vertex leave.
TEST(PlateRemoveSamePoints, RemovesWhatFullScansRemove) {
    std::mt19937 rng(4099);
    std::uniform_int_distribution<int> count(3, 14);
    std::uniform_int_distribution<int> cell(-3, 3);
    std::uniform_int_distribution<int> kind(0, 5);
    const double steps[] = {0.0001, 0.0003, 0.0004, 0.0005, 0.25};
    int removals = 0;
    int collapsed = 0;
    for (int ring = 0; ring < 40000; ++ring) {
        const double step = steps[ring % std::size(steps)];
        std::vector<TPoint3> pts;
        const int n = count(rng);
        for (int k = 0; k < n; ++k) {
            const int c = kind(rng);
            if (!pts.empty() && c == 0) {
                pts.push_back(pts.back()); // a repeat
            } else if (pts.size() >= 2 && c == 1) {
                pts.push_back(pts[pts.size() - 2]); // back out of a spike
            } else {
                const double x = cell(rng) * step; // drawn before y, in a statement of its own
                pts.emplace_back(x, cell(rng) * step, k);
            }
        }
        Tplate plate = MakeWorldPlate(pts);
        Tplate expected = plate;
        const int r = plate.RemoveSamePoints();
        ASSERT_EQ(r, RemoveSamePointsByFullScans(expected)) << "ring " << ring;
        if (r == -1) {
            ++collapsed;
            continue;
        }
        removals += r;
        ASSERT_EQ(plate.GetPointCount(), expected.GetPointCount()) << "ring " << ring;
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            const TPoint3& a = plate.GetViewPoint(k);
            const TPoint3& b = expected.GetViewPoint(k);
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "ring " << ring << " vertex " << k;
            ASSERT_EQ(plate.points[static_cast<std::size_t>(k)].z,
                      expected.points[static_cast<std::size_t>(k)].z);
        }
    }
    EXPECT_GT(removals, 10000);
    EXPECT_GT(collapsed, 1000);
}

TEST(PlateSplitAtOverlappingEdges, FoldedOutline) {
    // A rectangle with a slit: the edges (2,2)-(2,0.5) and (2,1)-(2,2) run
    // along each other for part of their length.
    Tplate slit = MakeViewPlate(
        {{0, 0}, {0, 2}, {2, 2}, {2, 0.5}, {3, 0.5}, {3, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 0}});
    SetAttributes(slit);
    Tplate first(3), second(3);
    ASSERT_TRUE(slit.SplitAtOverlappingEdges(first, second));
    EXPECT_EQ(slit.GetPointCount(), 10); // the source is not changed
    // The outer piece loses its doubled corner and the point on its top edge.
    ExpectOutline(first, {{4, 2}, {4, 0}, {0, 0}, {0, 2}});
    ExpectOutline(second, {{2, 1}, {2, 0.5}, {3, 0.5}, {3, 1}});
    ExpectSourceAttributes(first, slit);
    ExpectSourceAttributes(second, slit);
}

TEST(PlateSplitAtOverlappingEdges, EdgesThatOnlyTouchEndToEnd) {
    // Edges 1 and 2 continue each other on y = 1 and meet at one point; edge 6
    // lies on the same line apart from both.
    Tplate plate = MakeViewPlate(
        {{0, 0}, {0, 1}, {1, 1}, {1.5, 1}, {1.5, 0.5}, {2, 0.5}, {2, 1}, {3, 1}, {3, 0}});
    Tplate first, second;
    EXPECT_FALSE(plate.SplitAtOverlappingEdges(first, second));
    EXPECT_EQ(first.GetPointCount(), 0);
}

TEST(PlateSplitAtTouchingVertex, VertexOnAnEdge) {
    // Vertex 3 (2, 0) touches the bottom edge from (0,0) to (4,0) from above.
    Tplate plate = MakeViewPlate({{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}});
    plate.UpdateEdgeEquations();
    SetAttributes(plate);
    Tplate first, second;
    ASSERT_TRUE(plate.SplitAtTouchingVertex(first, second));
    ExpectOutline(first, {{2, 0}, {0, 2}, {0, 0}});
    ExpectOutline(second, {{4, 0}, {4, 2}, {2, 0}});
    ExpectSourceAttributes(first, plate);

    Tplate four = MakeViewPlate({{0, 0}, {4, 0}, {2, 0}, {0, 2}});
    EXPECT_FALSE(four.SplitAtTouchingVertex(first, second));
    Tplate square = MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {2, 0.5}, {1, 0}});
    EXPECT_FALSE(square.SplitAtTouchingVertex(first, second));
}

// Rings with a vertex brought onto another edge (or a hair off it) at every
// position, before and after the end of the list: the split is at the first
// edge and the first vertex, counted along from the edge, that a plain scan
// of every edge and vertex in that order finds.
TEST(PlateSplitAtTouchingVertex, SplitsWhereTheFirstTouchIs) {
    std::mt19937 rng(4111);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double offsets[] = {0.0, 1e-9, -1e-9, 3e-9, 5e-9, 1e-3};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(offsets) - 1);
    int splits = 0;
    int wrapped = 0;
    for (int trial = 0; trial < 6000 && !HasFailure(); ++trial) {
        const int n = 5 + static_cast<int>(unit(rng) * 9);
        std::vector<TPoint3> pts;
        for (int k = 0; k < n; ++k) {
            const double a = -2.0 * std::acos(-1.0) * (k + 0.7 * unit(rng)) / n;
            const double r = 1.0 + unit(rng);
            pts.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
        }
        // Vertex t onto the edge e (not next to it), at a point within it.
        const int e = static_cast<int>(unit(rng) * n);
        const int t = (e + 3 + static_cast<int>(unit(rng) * (n - 4))) % n;
        const TPoint3& a = pts[static_cast<std::size_t>(e)];
        const TPoint3& b = pts[static_cast<std::size_t>((e + 1) % n)];
        const double u = 0.2 + 0.6 * unit(rng);
        pts[static_cast<std::size_t>(t)] =
            TPoint3(a.x + u * (b.x - a.x), a.y + u * (b.y - a.y) + offsets[pick(rng)], 0.0);
        Tplate plate = MakeWorldPlate(pts);
        plate.UpdateEdgeEquations();
        int hitEdge = -1;
        int hitVertex = -1;
        for (int i = 0; i < n && hitEdge < 0; ++i) {
            const TPoint3& e0 = plate.GetViewPoint(i);
            const TPoint3& e1 = plate.GetViewPoint((i + 1) % n);
            for (int offset = 3; offset <= n - 2; ++offset) {
                const TPoint3& p = plate.GetViewPoint((i + offset) % n);
                if (IsStrictlyBetweenFine(p.x, e0.x, e1.x) &&
                    IsEqualFine(p.y, plate.edgeSlope[static_cast<std::size_t>(i)] * p.x +
                                         plate.edgeIntercept[static_cast<std::size_t>(i)])) {
                    hitEdge = i;
                    hitVertex = (i + offset) % n;
                    break;
                }
            }
        }
        Tplate first;
        Tplate second;
        ASSERT_EQ(plate.SplitAtTouchingVertex(first, second), hitEdge >= 0) << "trial " << trial;
        if (hitEdge < 0) {
            continue;
        }
        ++splits;
        wrapped += hitVertex < hitEdge ? 1 : 0;
        ASSERT_EQ(first.GetPointCount(), (hitEdge - hitVertex + n) % n + 1) << "trial " << trial;
        ASSERT_EQ(second.GetPointCount(), (hitVertex - hitEdge - 1 + n) % n + 1);
        EXPECT_EQ(first.GetViewPoint(0).x, plate.GetViewPoint(hitVertex).x);
        EXPECT_EQ(first.GetViewPoint(0).y, plate.GetViewPoint(hitVertex).y);
        EXPECT_EQ(second.GetViewPoint(0).x, plate.GetViewPoint((hitEdge + 1) % n).x);
        EXPECT_EQ(second.GetViewPoint(0).y, plate.GetViewPoint((hitEdge + 1) % n).y);
    }
    EXPECT_GT(splits, 1000);
    EXPECT_GT(wrapped, 300);
}

TEST(PlateSplitByScanLines, SquareCutAcrossTheMiddle) {
    Tplate square = MakeWorldPlate({{0, 0, 0}, {0, 4, 4}, {4, 4, 4}, {4, 0, 0}});
    SetAttributes(square);
    Tplate first, second;
    EXPECT_FALSE(square.SplitByScanLines(first, second, 1, 2));
    ExpectOutline(first, {{1.5, 0}, {0, 0}, {0, 4}, {1.5, 4}});
    ExpectOutline(second, {{1.5, 4}, {4, 4}, {4, 0}, {1.5, 0}});
    ExpectSourceAttributes(first, square);
    // The cut points get their depth and world points on the edges they cut.
    EXPECT_NEAR(first.GetViewPoint(3).z, 4, 1e-12);
    EXPECT_NEAR(first.points[0].x, 1.5, 1e-12);
    EXPECT_NEAR(first.points[3].y, 4, 1e-12);
    EXPECT_NEAR(first.points[3].z, 4, 1e-12);
    EXPECT_NEAR(first.GetViewArea() + second.GetViewArea(), square.GetViewArea(), 1e-12);
}

TEST(PlateSplitByScanLines, FallsBackToHorizontalLines) {
    // The x range lies beside the plate, so no vertical trial line crosses it.
    Tplate square = MakeViewPlate({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    Tplate first, second;
    EXPECT_FALSE(square.SplitByScanLines(first, second, 10, 12));
    EXPECT_NEAR(first.GetMaxY() - first.GetMinY(), 1, 1e-12);
    EXPECT_NEAR(second.GetMaxY() - second.GetMinY(), 1, 1e-12);
}

TEST(PlateSplitByScanLines, NoCutHandsBackNoPieces) {
    // A flat face: no vertical line meets it, every horizontal one runs along it.
    Tplate segment = MakeViewPlate({{0, 0}, {1, 0}, {2, 0}});
    Tplate first = MakeViewPlate({{5, 5}, {6, 5}, {6, 6}});
    Tplate second = MakeViewPlate({{5, 5}, {6, 5}, {6, 6}});
    EXPECT_TRUE(segment.SplitByScanLines(first, second, 10, 12));
    EXPECT_EQ(first.GetPointCount(), 0);
    EXPECT_EQ(second.GetPointCount(), 0);
}

TEST(PlateCutAlongSegment, RejectsAPieceThatKeepsAlmostEverything) {
    // A regular 30-gon.
    constexpr int n = 30;
    std::vector<TPoint3> pts;
    for (int i = 0; i < n; ++i) {
        const double a = -2 * 3.141592653589793 * i / n;
        pts.emplace_back(10 * std::cos(a), 10 * std::sin(a), 0);
    }
    Tplate plate = MakeWorldPlate(pts);
    const auto midpoint = [&](int edge) {
        const TPoint3& a = pts[edge];
        const TPoint3& b = pts[(edge + 1) % n];
        return TPoint2((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    Tplate first, second;
    // Across the corner at vertex 0: the second piece keeps 29 of the 30 points.
    const TPoint2 p1 = midpoint(n - 1), p2 = midpoint(0);
    EXPECT_TRUE(plate.CutAlongSegment(n - 1, 0, p1.x, p1.y, p2.x, p2.y, first, second, false));
    EXPECT_EQ(first.GetPointCount(), 3); // the pieces are built in either case
    EXPECT_EQ(second.GetPointCount(), 31);
    // Through the middle.
    const TPoint2 q1 = midpoint(0), q2 = midpoint(15);
    EXPECT_FALSE(plate.CutAlongSegment(0, 15, q1.x, q1.y, q2.x, q2.y, first, second, true));
    EXPECT_EQ(first.GetPointCount(), 17);
    EXPECT_EQ(second.GetPointCount(), 17);
}

TEST(SortCrossings, SortsValuesAndEdgesTogether) {
    double values[] = {3, 1, 2, 1};
    int edges[] = {30, 10, 20, 11};
    SortCrossings(values, edges, 4);
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{1, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(edges, edges + 4), (std::vector<int>{10, 11, 20, 30}));
}

}  // namespace geometry_platesplit_test_file
