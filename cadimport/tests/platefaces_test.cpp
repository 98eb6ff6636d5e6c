/*
 * Checks how a plate's outline is split into triangles and written as 3DFACE entities.
 * PlateFaceTriangles returns triples of indexes into the ring it is given, and WritePlateAs3DFaces
 * writes each triple as a face whose fourth corner repeats the third. For n corners there are n -
 * 2 triangles. An independent polygon library behind FacesOracle measures whether they stay inside
 * the ring and cover it, first for fixed shapes and then for random rings turned into space.
 */
#include "cadimport/dxfwriter.h"
#include "cadimport/platefaces.h"
#include "cadimport/tests/dxftestgroups.h"
#include "geometry/plate.h"
#include "geometry/tests/support/polygonoracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace cadimport_platefaces_test_file {

namespace {

using TestSupport::TOracleRing;
using TestSupport::TOracleShape;
using DxfTest::Groups;
using DxfTest::Settings;
using DxfTest::TGroups;
using Triangles = std::vector<std::array<int, 3>>;

// The oracle corrects the ring it is given, so outlines of either orientation can be passed and
// compared by area.
TOracleShape FacesOracle(const std::vector<TPoint2>& ring) {
    TOracleRing points;
    for (const TPoint2& p : ring) {
        points.push_back({p.x, p.y});
    }
    return TOracleShape::CorrectedPolygon(points);
}

std::vector<TPoint3> FacesFlat(const std::vector<TPoint2>& ring) {
    std::vector<TPoint3> out;
    for (const TPoint2& p : ring) {
        out.emplace_back(p.x, p.y, 0.0);
    }
    return out;
}

// Every triangle lies inside the ring (what sticks out has no area) and
// their areas add up to the ring's.
void ExpectTrianglesCoverTheRing(const std::vector<TPoint2>& ring, const Triangles& triangles) {
    // Splitting a ring of n corners without adding points takes n - 2 triangles. A failed
    // assertion in a helper leaves only the helper, and the calling test goes on.
    ASSERT_EQ(triangles.size(), ring.size() - 2);
    const TOracleShape polygon = FacesOracle(ring);
    const double area = polygon.Area();
    double sum = 0.0;
    for (const auto& t : triangles) {
        const TOracleShape triangle =
            FacesOracle({ring[static_cast<std::size_t>(t[0])], ring[static_cast<std::size_t>(t[1])],
                         ring[static_cast<std::size_t>(t[2])]});
        const TOracleShape outside = TestSupport::Difference(triangle, polygon);
        // The tolerance grows with the area but never falls below 1e-9, so rounding in small rings
        // does not fail the test.
        EXPECT_LT(outside.Area(), 1e-9 * std::max(1.0, area));
        sum += triangle.Area();
    }
    // Together with the check above, this also rules out overlaps: triangles that stay inside and
    // add up to the full area can neither overlap nor leave a gap.
    EXPECT_NEAR(sum, area, 1e-9 * std::max(1.0, area));
}

TEST(PlateFaces, SquareGivesTheTwoTrianglesOfTheWalk) {
    Tplate plate;
    plate.SetPointCount(4);
    // The plate is stored with y pointing the other way from the drawing, so the corner (1, 1) is
    // written as (1, -1), and the unit of 0.001 makes that (1000, -1000).
    plate.SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    plate.color = ColorRGB(255, 0, 0);
    const TGroups groups =
        Groups([&](HBINFILE f) { WritePlateAs3DFaces("Set_1", f, plate, Settings(0.001)); });
    // Two faces of 15 groups: type, layer and colour, then three coordinates for each of four
    // corners.
    ASSERT_EQ(groups.size(), 30u);
    // Corners ((0, 0), (1, 0), (1, -1), (1, -1)) and ((1, -1), (0, -1), (0, 0), (0, 0)).
    const double expected[2][4][2] = {{{0, 0}, {1, 0}, {1, -1}, {1, -1}},
                                      {{1, -1}, {0, -1}, {0, 0}, {0, 0}}};
    for (std::size_t f = 0; f < 2; ++f) {
        const std::size_t base = f * 15;
        EXPECT_EQ(groups[base].second, "3DFACE");
        EXPECT_EQ(groups[base + 1].second, "Set_1");
        EXPECT_EQ(groups[base + 2].second, "1");
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(groups[base + 3 + 3 * c].second, DxfRealText(expected[f][c][0] * 1000.0));
            // The texts are compared, so a y of zero must be written as 0.000000 without a minus
            // sign, although the writer turns y round.
            EXPECT_EQ(groups[base + 4 + 3 * c].second, DxfRealText(expected[f][c][1] * 1000.0));
            EXPECT_EQ(groups[base + 5 + 3 * c].second, "0.000000");
        }
    }
}

TEST(PlateFaces, TooFewPointsOrNoUnitWriteNothing) {
    Tplate two;
    two.SetPointCount(2);
    two.SetPoints({{0, 0, 0}, {1, 0, 0}});
    Tplate triangle;
    triangle.SetPointCount(3);
    triangle.SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(DxfTest::Written([&](HBINFILE f) {
                  WritePlateAs3DFaces("0", f, two, Settings());
                  WritePlateAs3DFaces("0", f, triangle, Settings(0.0));
              }),
              "");
    EXPECT_TRUE(PlateFaceTriangles({}).empty());
    // The same triangle is written once the unit is positive, which shows that the empty result
    // above came from the unit and not from the plate.
    EXPECT_EQ(Groups([&](HBINFILE f) { WritePlateAs3DFaces("0", f, triangle, Settings()); }).size(),
              15u);
}

// The walk steps round the ring taking two edges at a time. On a pentagon (0, 1, 2) and (2, 3, 4)
// cut off the corners 1 and 3, and the walk goes on past the end with the remaining corners as (4,
// 0, 2). The order is pinned because it decides the order of the faces in the file.
TEST(PlateFaces, ConvexRingsKeepTheOrderOfTheWalk) {
    const std::vector<TPoint2> pentagon = {{0, 0}, {2, 0}, {3, 1}, {1.5, 3}, {-1, 1}};
    EXPECT_EQ(PlateFaceTriangles(FacesFlat(pentagon)),
              (Triangles{{0, 1, 2}, {2, 3, 4}, {4, 0, 2}}));
    // The triples are positions in the ring, not points, so the reversed pentagon gives the same
    // numbers. The orientation must not matter.
    std::vector<TPoint2> reversed(pentagon.rbegin(), pentagon.rend());
    EXPECT_EQ(PlateFaceTriangles(FacesFlat(reversed)),
              (Triangles{{0, 1, 2}, {2, 3, 4}, {4, 0, 2}}));
}

TEST(PlateFaces, LShapedPlateGivesFourTrianglesInsideIt) {
    // The walk's second candidate (2, 3, 4) would span the notch at (1, 1).
    const std::vector<TPoint2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Triangles triangles = PlateFaceTriangles(FacesFlat(l));
    ExpectTrianglesCoverTheRing(l, triangles);
    for (const auto& t : triangles) {
        // These are the points (2, 1), (1, 1) and (1, 2). Their triangle fills part of the notch
        // and lies outside the plate.
        EXPECT_NE(t, (std::array<int, 3>{2, 3, 4}));
    }

    // Through the writer, in the stored frame (y negated): the written faces
    // add up to the plate's area of 3 square metres.
    Tplate plate;
    plate.SetPointCount(6);
    plate.SetPoints({{0, 0, 1}, {2, 0, 1}, {2, -1, 1}, {1, -1, 1}, {1, -2, 1}, {0, -2, 1}});
    const TGroups groups =
        Groups([&](HBINFILE f) { WritePlateAs3DFaces("L", f, plate, Settings(1.0)); });
    ASSERT_EQ(groups.size(), 4u * 15u);
    double sum = 0.0;
    for (std::size_t f = 0; f < 4; ++f) {
        // Skips the type, layer and colour of face f, so that value(0) to value(11) are its twelve
        // coordinates.
        auto value = [&](std::size_t i) { return std::stod(groups[f * 15 + 3 + i].second); };
        const double ax = value(0), ay = value(1), bx = value(3), by = value(4), cx = value(6),
                     cy = value(7);
        EXPECT_EQ(value(2), 1.0);
        EXPECT_EQ(groups[f * 15 + 12].second, groups[f * 15 + 9].second); // fourth = third
        // Half the cross product of two edges gives the area. Two dimensions are enough because
        // the plate is level at z = 1.
        sum += 0.5 * std::fabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
    }
    EXPECT_NEAR(sum, 3.0, 1e-12);
}

// These rings have no proper triangulation: all corners on one line, edges that cross, and
// repeated points. Only the count n - 2 is required, which also shows that the search for a next
// corner ends when no candidate fits.
TEST(PlateFaces, DegenerateRingsStillEnd) {
    const Triangles line = PlateFaceTriangles(FacesFlat({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(line.size(), 3u);
    const Triangles bowTie = PlateFaceTriangles(FacesFlat({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    EXPECT_EQ(bowTie.size(), 2u);
    const Triangles repeated =
        PlateFaceTriangles(FacesFlat({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(repeated.size(), 4u);
}

// Random star-shaped rings, convex or not, either orientation, tilted into
// space: the triangles lie inside and cover the ring, as the oracle measures
// in the ring's own plane; in space their areas add up to the same.
TEST(PlateFaces, PropertyTrianglesOfRandomRingsCoverThemExactly) {
    // The fixed seed gives the same sequence on every run, so a failing trial can be repeated by
    // its number.
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> count(3, 24);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = count(rng);
        std::vector<double> angles(static_cast<std::size_t>(n));
        for (double& a : angles) {
            a = unit(rng) * 2.0 * std::numbers::pi;
        }
        // Going round the origin in order of angle keeps the edges from crossing while the radius
        // varies freely, which makes both convex and notched rings.
        std::sort(angles.begin(), angles.end());
        std::vector<TPoint2> ring;
        for (double a : angles) {
            // Radii from 0.2 to 4.2 keep every corner away from the origin.
            const double r = 0.2 + unit(rng) * 4.0;
            ring.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        if (trial % 2 == 1) {
            std::reverse(ring.begin(), ring.end());
        }
        // Star-shaped about the origin only when no gap between neighbours
        // reaches a half turn; otherwise the ring may cross itself.
        bool star = true;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // The last corner is followed by the first, one full turn further on. With angles 1, 3
            // and 5 the last gap is 1 + 6.283 - 5 = 2.283.
            const double gap = i + 1 < angles.size()
                                   ? angles[i + 1] - angles[i]
                                   : angles[0] + 2.0 * std::numbers::pi - angles[i];
            star = star && gap < std::numbers::pi * 0.98;
        }
        // Skipped trials are not replaced, so fewer than 400 rings may be checked.
        if (!star || !FacesOracle(ring).IsValid()) {
            continue;
        }
        // Tilt about a random axis and shift.
        // x, y and z drawn in turn (a call's arguments are in no set order).
        const double ux = unit(rng) - 0.5;
        const double uy = unit(rng) - 0.5;
        const double uz = unit(rng) - 0.5;
        TPoint3 axis(ux, uy, uz);
        const double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        // A very short vector has no reliable direction once it is divided by its length.
        if (len < 1e-3) {
            continue;
        }
        axis = TPoint3(axis.x / len, axis.y / len, axis.z / len);
        const double tilt = unit(rng) * std::numbers::pi;
        std::vector<TPoint3> space;
        for (const TPoint2& p : ring) {
            TPoint3 q(p.x, p.y, 0.0);
            q.RotateAboutAxis(tilt, axis);
            // The shift moves the plane off the origin, so the split cannot count on a ring that
            // passes near it.
            space.emplace_back(q.x + 10.0, q.y - 5.0, q.z + 2.0);
        }
        const Triangles triangles = PlateFaceTriangles(space);
        SCOPED_TRACE(trial);
        // The triangles come from the tilted ring, but their indexes fit the flat one as well,
        // because the corners kept their order. The oracle can therefore measure in two
        // dimensions.
        ExpectTrianglesCoverTheRing(ring, triangles);
        double sum = 0.0;
        for (const auto& t : triangles) {
            const TPoint3& a = space[static_cast<std::size_t>(t[0])];
            const TPoint3& b = space[static_cast<std::size_t>(t[1])];
            const TPoint3& c = space[static_cast<std::size_t>(t[2])];
            // From here to the end of the loop body these names mean an edge of the triangle and
            // hide the axis components drawn above.
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            // Half the length of the cross product is the area in space. Turning and shifting do
            // not change it, so the sum must match the area of the flat ring.
            sum += 0.5 * std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) +
                                   std::pow(ux * vy - uy * vx, 2));
        }
        EXPECT_NEAR(sum, FacesOracle(ring).Area(), 1e-9 * std::max(1.0, sum));
    }
}

} // namespace

} // namespace cadimport_platefaces_test_file
