#include "shading/shadowcalc.h"

#include "core/tolerance.h"
#include "geometry/pointinplate.h"
#include "geometry/tests/support/polygonoracle.h"
#include "shading/tests/shading_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace shading_shadowcalc_test_file {

namespace {

using namespace shading_test;

// Sun towards +y (direction angle 0) at the altitude in degrees.
void PlaceSun(TShadowCalculator& calc, double altitudeDeg, double angleDeg = 0.0) {
    calc.SetAltitude(altitudeDeg * kDeg);
    calc.Azimuth = angleDeg * kDeg;
    calc.SiteAzimuth = 0.0;
}

TEST(ShadowCalculator, PoolServesFourHundredPlatesAndGrowsBeyond) {
    for (const auto& [plates, pool] : {std::pair{400, 2000}, std::pair{401, 4010}}) {
        std::vector<Tplate> faces;
        for (int k = 0; k < plates; ++k) {
            faces.push_back(Flat(0, k, 3.0 * k, 0.0, 3.0 * k + 1.0, 1.0, 0.0));
        }
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator calc;
        PlaceSun(calc, 60.0);
        EXPECT_EQ(calc.GetBuffer().GetCount(), 2000);
        calc.Calculate(list);
        EXPECT_EQ(calc.GetBuffer().GetCount(), pool) << plates;
        EXPECT_EQ(calc.GetLitPlates().size(), static_cast<std::size_t>(plates));
    }
}

TEST(ShadowCalculator, SunBelowTheHorizonOrItsProfileGivesNothing) {
    std::vector<Tplate> faces = {Flat(1, 0, 0, 0, 2, 2, 0.0),
                                 WallFacingPlusY(0, 1, 3.0, 0.0, 2.0, 0.0, 2.0)};
    std::vector<Tplate*> list = Pointers(faces);
    TShadowCalculator calc;
    PlaceSun(calc, 0.009);
    calc.Calculate(list);
    EXPECT_TRUE(calc.GetLitPlates().empty());
    EXPECT_TRUE(calc.GetPanelShadePlates().empty());
    EXPECT_TRUE(calc.GetRefTable().empty());
    EXPECT_TRUE(calc.GetRefListTable().empty());

    PlaceSun(calc, 0.011);
    calc.Calculate(list);
    EXPECT_FALSE(calc.GetLitPlates().empty());

    // A profile of 10 degrees all round hides a sun at 5 degrees.
    for (int az = 0; az < 360; az += 90) {
        calc.Horizon.Insert(Angle::TDegree(az), Angle::TDegree(10));
    }
    PlaceSun(calc, 5.0);
    calc.Calculate(list);
    EXPECT_TRUE(calc.GetLitPlates().empty());
    EXPECT_TRUE(calc.GetPanelShadePlates().empty());

    std::vector<Tplate*> none;
    PlaceSun(calc, 45.0);
    calc.Calculate(none);
    EXPECT_TRUE(calc.GetLitPlates().empty());
}

TEST(ShadowCalculator, WallBesideAFlatArrayCastsTheAnalyticShade) {
    // Sun at 45 degrees from +y: the 2 m wall at y = 3 shades y from 1 to 3.
    std::vector<Tplate> faces = {Flat(1, 0, 0, 0, 2, 2, 0.0),
                                 WallFacingPlusY(0, 1, 3.0, 0.0, 2.0, 0.0, 2.0)};
    std::vector<Tplate*> list = Pointers(faces);
    TShadowCalculator calc;
    PlaceSun(calc, 45.0);
    calc.Calculate(list);
    EXPECT_NEAR(AreaOf(calc.GetPanelShadePlates(), 0), 2.0, 1e-9);
    EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 0), 2.0, 1e-9);
    EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 1), 4.0, 1e-9);
    for (const Tplate* p : calc.GetPanelShadePlates()) {
        EXPECT_TRUE(p->inShadow);
        EXPECT_FALSE(p->backFacing);
        EXPECT_EQ(p->kind, Tplate::kKindModule);
        for (int v = 0; v < p->GetPointCount(); ++v) {
            EXPECT_NEAR(p->points[static_cast<std::size_t>(v)].z, 0.0, 1e-9);
        }
    }
    for (const Tplate* p : calc.GetLitPlates()) {
        EXPECT_FALSE(p->inShadow);
    }
}

TEST(ShadowCalculator, ArrayTurnedAwayLiesWholeInShadeAndStillCasts) {
    // The array faces down 1 m above a roof, the sun high above.
    std::vector<Tplate> faces = {FlatDown(1, 0, 0, 0, 1, 1, 1.0), Flat(0, 1, -2, -2, 3, 3, 0.0)};
    std::vector<Tplate*> list = Pointers(faces);
    TShadowCalculator calc;
    PlaceSun(calc, 90.0);
    calc.Calculate(list);
    ASSERT_EQ(calc.GetPanelShadePlates().size(), 1u);
    const Tplate& shade = *calc.GetPanelShadePlates()[0];
    EXPECT_TRUE(shade.backFacing);
    EXPECT_NEAR(shade.GetArea(), 1.0, 1e-12);
    EXPECT_EQ(CountOf(calc.GetLitPlates(), 0), 0);
    EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 1), 25.0 - 1.0, 1e-9);
}

TEST(ShadowCalculator, IntersectingFacesShadeEachOtherOnlyWithAnArray) {
    // A wall at y = 0.5, 2 m wide, cuts 0.1 m into a roof at height 1; under
    // a sun at 45 degrees from +y it would shade the roof from y = 0 to 0.6.
    for (const int wallKind : {0, 1}) {
        std::vector<Tplate> faces = {Flat(0, 0, 0, 0, 4, 4, 1.0),
                                     WallFacingPlusY(wallKind, 1, 0.5, 1.0, 3.0, 0.9, 3.0)};
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator calc;
        PlaceSun(calc, 45.0);
        calc.Calculate(list);
        EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 0), wallKind == 0 ? 16.0 : 16.0 - 1.2, 1e-9)
            << wallKind;
    }
}

TEST(ShadowCalculator, FaceMovedOffAnotherShadesItAtTheNextCalculation) {
    // The same calculator before and after the wall is lifted 0.2 m, clear of
    // the roof: it then shades the roof from y = 0 to 0.4.
    std::vector<Tplate> faces = {Flat(0, 0, 0, 0, 4, 4, 1.0),
                                 WallFacingPlusY(0, 1, 0.5, 1.0, 3.0, 0.9, 3.0)};
    std::vector<Tplate*> list = Pointers(faces);
    TShadowCalculator calc;
    PlaceSun(calc, 45.0);
    calc.Calculate(list);
    EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 0), 16.0, 1e-9);
    for (TPoint3& p : faces[1].points) {
        p.z += 0.2;
    }
    calc.Calculate(list);
    EXPECT_NEAR(AreaOf(calc.GetLitPlates(), 0), 16.0 - 0.8, 1e-9);
}

TEST(ShadowCalculator, BoxesOverlappingByLessThanTheToleranceDoNotInteract) {
    // The sun overhead: a roof at height 1 over an array whose x range meets
    // it by the overlap.
    for (const auto& [overlap, shaded] : {std::pair{0.0003, 0.0}, std::pair{0.01, 0.01}}) {
        std::vector<Tplate> faces = {Flat(0, 0, 0, 0, 1, 1, 1.0),
                                     Flat(1, 1, 1 - overlap, 0, 2, 1, 0.0)};
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator calc;
        PlaceSun(calc, 90.0);
        calc.Calculate(list);
        EXPECT_NEAR(AreaOf(calc.GetPanelShadePlates(), 1), shaded, 1e-9) << overlap;
    }
}

TEST(ShadowCalculator, LitSliversCountAsShade) {
    // A roof leaves a strip of 0.04 by 0.002 m (0.00008 m2) of the array lit.
    std::vector<Tplate> faces = {Flat(0, 0, -1, 0.002, 2, 2, 1.0),
                                 Flat(1, 1, 0, 0, 0.04, 1, 0.0)};
    std::vector<Tplate*> list = Pointers(faces);
    TShadowCalculator calc;
    PlaceSun(calc, 90.0);
    calc.Calculate(list);
    EXPECT_EQ(CountOf(calc.GetLitPlates(), 1), 0);
    EXPECT_NEAR(AreaOf(calc.GetPanelShadePlates(), 1), 0.04, 1e-9);
}

using TestSupport::TOraclePoint;
using TestSupport::TOracleShape;

// A random convex polygon about the centre: the hull of random points.
TOracleShape RandomConvex(std::mt19937& random, double cx, double cy, double size) {
    std::uniform_real_distribution<double> d(-size, size);
    std::vector<TOraclePoint> points;
    for (int k = 0; k < 6; ++k) {
        // y is drawn first, as the cases of this test always were.
        const double y = cy + d(random);
        points.push_back({cx + d(random), y});
    }
    return TestSupport::ConvexHull(points);
}

// The polygon at height z, facing up (the hull runs clockwise).
Tplate FaceOf(const TOracleShape& polygon, int kind, int serial, double z) {
    const TestSupport::TOracleRing ring = polygon.OuterRings().front();
    Tplate p;
    p.SetPointCount(static_cast<int32_t>(ring.size()) - 1);
    for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
        const TOraclePoint& q = ring[ring.size() - 2 - k];
        p.SetPoint(static_cast<int32_t>(k), {q.x, q.y, z});
    }
    p.kind = kind;
    p.objectKind = kind;
    p.serial = serial;
    return p;
}

// The calculator holds view coordinates within kCoarseTolerance in x and in
// y for one point: a vertex of a piece that near its neighbour goes, and with
// it the triangle it spans with its neighbours; a shadow vertex that near a
// vertex of the face it falls on is moved onto that vertex. The sun's view
// keeps the lengths of a level face across the sun's rays and shortens those
// along them by the sine of the altitude, so two points of a level face that
// the view holds for one lie within this of each other.
double SamePointReach(double altitudeDeg) {
    return std::sqrt(2.0) * kCoarseTolerance / std::sin(altitudeDeg * kDeg);
}

double Distance(const TOraclePoint& a, const TOraclePoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The area that the same-point rule may take from the pieces of the shape or
// add to them: the triangles of the vertices within reach of a neighbour.
double PieceSlack(const TOracleShape& pieces, double reach) {
    double slack = 0.0;
    for (const TestSupport::TOracleRing& ring : pieces.OuterRings()) {
        const std::size_t n = ring.size() - 1; // closed: the last repeats the first
        for (std::size_t k = 0; k < n; ++k) {
            const TOraclePoint& a = ring[(k + n - 1) % n];
            const TOraclePoint& b = ring[k];
            const TOraclePoint& c = ring[(k + 1) % n];
            if (Distance(a, b) < reach || Distance(b, c) < reach) {
                slack += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
            }
        }
    }
    return slack;
}

// The same for the shadow's vertices within reach of the face's, moved onto
// them: a vertex moved by d changes the area by at most d times half the
// distance of its neighbours.
double SnapSlack(const TOracleShape& shadow, const TOracleShape& face, double reach) {
    const TestSupport::TOracleRing s = shadow.OuterRings().front();
    const TestSupport::TOracleRing corners = face.OuterRings().front();
    const std::size_t n = s.size() - 1;
    double slack = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        for (const TOraclePoint& v : corners) {
            const double d = Distance(s[k], v);
            if (d < reach) {
                slack += d * Distance(s[(k + n - 1) % n], s[(k + 1) % n]) / 2;
            }
        }
    }
    return slack;
}

// The oracle's answer takes the calculator's two rules on small areas: a lit
// piece whose view area is below the sliver area counts as shade (the view
// area of a level face is its area times the sine of the altitude), and the
// same-point rule moves at most its slack. Trial 25 leaves a lit sliver of
// 3.7e-5 m2 under a sun at 89.8 degrees; in trial 114 the shadow's edge
// crosses the array's 4e-5 m from a corner, which goes from the shade piece
// with 2.0e-5 m2 (slack 3.7e-5); trial 36 has two vertices of the overlap
// 0.0008 m apart under a low sun (slack 6.7e-4), which the view keeps apart.
TEST(ShadowCalculator, ShadeOfARoofOnAnArrayMatchesThePolygonOracle) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int slivers = 0;
    int samePoints = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const TOracleShape array = RandomConvex(random, 0.0, 0.0, 2.0);
        // Drawn one by one: the order of a call's arguments is the compiler's.
        const double dx = unit(random) * 2 - 1;
        const double dy = unit(random) * 2 - 1;
        const TOracleShape roof = RandomConvex(random, dx, dy, 1.5);
        const double height = 0.5 + unit(random) * 2;
        const double altitude = 20 + unit(random) * 70;
        const double angle = unit(random) * 360;
        // The roof's shadow on the ground.
        const double reach = height / std::tan(altitude * kDeg);
        const TOracleShape shadow = TestSupport::Translated(
            roof, -reach * std::sin(angle * kDeg), -reach * std::cos(angle * kDeg));
        const TOracleShape overlap = TestSupport::Intersection(array, shadow);
        const TOracleShape rest = TestSupport::Difference(array, shadow);
        double expected = overlap.Area();
        for (const TestSupport::TOracleRing& ring : rest.OuterRings()) {
            const double area = TOracleShape::Polygon(ring).Area();
            if (area * std::sin(altitude * kDeg) < TShadowCalculator::kSliverArea) {
                expected += area;
                ++slivers;
            }
        }
        const double samePoint = SamePointReach(altitude);
        const double slack = PieceSlack(overlap, samePoint) + PieceSlack(rest, samePoint) +
                             SnapSlack(shadow, array, samePoint);
        samePoints += slack > 0.0 ? 1 : 0;
        std::vector<Tplate> faces = {FaceOf(array, 1, 0, 0.0), FaceOf(roof, 0, 1, height)};
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator calc;
        PlaceSun(calc, altitude, angle);
        calc.Calculate(list);
        const double shaded = AreaOf(calc.GetPanelShadePlates(), 0);
        EXPECT_NEAR(shaded, expected, 1e-6 + slack) << trial;
        EXPECT_NEAR(shaded + AreaOf(calc.GetLitPlates(), 0), array.Area(), 1e-6 + slack)
            << trial;
    }
    // The trials hold a case of each rule.
    EXPECT_EQ(slivers, 1);
    EXPECT_EQ(samePoints, 2);
}

// Every piece alike: the same faces, in the same order, with the same points.
void ExpectSamePieces(const std::vector<Tplate*>& a, const std::vector<Tplate*>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k]->serial, b[k]->serial);
        ASSERT_EQ(a[k]->GetPointCount(), b[k]->GetPointCount());
        EXPECT_EQ(a[k]->backFacing, b[k]->backFacing);
        for (int v = 0; v < a[k]->GetPointCount(); ++v) {
            const auto i = static_cast<std::size_t>(v);
            EXPECT_EQ(a[k]->points[i].x, b[k]->points[i].x);
            EXPECT_EQ(a[k]->points[i].y, b[k]->points[i].y);
            EXPECT_EQ(a[k]->points[i].z, b[k]->points[i].z);
        }
    }
}

// The check of a clip's output leaves out the vertices that are vertices of
// the piece: the margin test answers 0 for every one, whatever the outline
// (thin, spiked, with repeated or collinear vertices, far from the origin).
TEST(ShadowCalculator, MarginTestPutsEveryVertexOfAPieceInItsMargin) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TPointInPlate test;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 3 + static_cast<int>(unit(random) * 10);
        const double scale = trial % 5 == 0 ? 1e-3 : (trial % 7 == 0 ? 2e5 : 3.0);
        const double cx = (unit(random) - 0.5) * (trial % 11 == 0 ? 1.8e6 : 100.0);
        const double cy = (unit(random) - 0.5) * 100.0;
        const double thin = trial % 3 == 0 ? 1e-4 : 1.0;
        Tplate plate;
        plate.SetPointCount(n);
        for (int v = 0; v < n; ++v) {
            // A star around the centre, clockwise; now and then a vertex
            // repeated, a spike or a vertex on its neighbours' line.
            const double angle = -2.0 * std::numbers::pi * (v + unit(random) * 0.8) / n;
            const double r = scale * (0.2 + unit(random));
            TPoint3 p(cx + r * std::cos(angle), cy + thin * r * std::sin(angle), 0.0);
            const double kind = unit(random);
            if (v > 0 && kind < 0.1) {
                p = plate.GetViewPoint(v - 1);
            } else if (v > 1 && kind < 0.15) {
                const TPoint3& a = plate.GetViewPoint(v - 2);
                const TPoint3& b = plate.GetViewPoint(v - 1);
                p = TPoint3(2 * b.x - a.x, 2 * b.y - a.y, 0.0);
            } else if (kind < 0.2) {
                p = TPoint3(cx + scale * 50.0 * (unit(random) - 0.5), p.y, 0.0);
            }
            plate.SetViewPoint(v, p);
        }
        plate.CalcEdgeEquations(false);
        test.Set(plate);
        for (int v = 0; v < n; ++v) {
            const TPoint3& p = plate.GetViewPoint(v);
            ASSERT_EQ(test.ContainsWithMargin(p.x, p.y), 0) << trial << " " << v;
            ASSERT_EQ(plate.ContainsWithMargin(p.x, p.y), 0) << trial << " " << v;
        }
    }
}

// Random flat faces over the extent at heights up to 3 (every third an
// array's, now and then one of kind 5), every fourth with a wall beside it.
// tiltedArrays: every other array face rises towards +y, with a small face
// just above its low end, which comes later in depth order and still shades
// it. sharedSerials: now and then, in place of a flat face, one of the serial
// of the last flat array face, lying below everything (its group then holds
// both).
std::vector<Tplate> RandomScene(std::mt19937& random, int count, double extent,
                                bool tiltedArrays = false, bool sharedSerials = false) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Tplate> faces;
    int serial = 0;
    int arraySerial = -1;
    for (int k = 0; k < count; ++k) {
        const double x = unit(random) * extent;
        const double y = unit(random) * extent;
        const double z = unit(random) * 3;
        const double w = 0.3 + unit(random) * 2;
        const int kind = k % 3 == 0 ? 1 : (k % 7 == 0 ? 5 : 0);
        if (sharedSerials && kind != 1 && arraySerial >= 0 && k % 5 == 0) {
            faces.push_back(Flat(kind, arraySerial, x, y, x + w, y + w * 0.7, -0.5));
            continue;
        }
        if (tiltedArrays && kind == 1 && k % 2 == 0) {
            const double rise = 1.0 + unit(random) * 4;
            faces.push_back(Face(1, serial++,
                                 {{x, y, z}, {x + w, y, z}, {x + w, y + 2 * w, z + rise},
                                  {x, y + 2 * w, z + rise}}));
            faces.push_back(Flat(0, serial++, x + 0.1 * w, y + 0.05 * w, x + 0.6 * w,
                                 y + 0.3 * w, z + 0.25 * rise));
            continue;
        }
        if (kind == 1) {
            arraySerial = serial;
        }
        faces.push_back(Flat(kind, serial++, x, y, x + w, y + w * 0.7, z));
        if (k % 4 == 0) {
            faces.push_back(WallFacingPlusY(0, serial++, y, x, x + w, 0.0, z + 1));
        }
    }
    return faces;
}

// The face with its first point twice, as a roof-plan face may come: every
// copy of it has a point removed.
Tplate WithFirstPointTwice(const Tplate& face) {
    Tplate twice = face;
    twice.SetPointCount(face.GetPointCount() + 1);
    twice.points[0] = face.points[0];
    for (int k = 0; k < face.GetPointCount(); ++k) {
        twice.points[static_cast<std::size_t>(k) + 1] = face.points[static_cast<std::size_t>(k)];
    }
    return twice;
}

// The face with a point half way along its first edge: every copy of it
// loses that point with its edge equations.
Tplate WithMidpointOnFirstEdge(const Tplate& face) {
    Tplate split = face;
    split.SetPointCount(face.GetPointCount() + 1);
    split.points[0] = face.points[0];
    split.points[1] = (face.points[0] + face.points[1]) * 0.5;
    for (int k = 1; k < face.GetPointCount(); ++k) {
        split.points[static_cast<std::size_t>(k) + 1] = face.points[static_cast<std::size_t>(k)];
    }
    return split;
}

TEST(ShadowCalculator, CandidateGridGivesWhatAllPairsGive) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The later trials have few faces, whose candidates come from all pairs.
    // Every third body face has a point twice and every third one a point
    // on an edge, so that the answers kept for copies that lose points are
    // compared too.
    for (int trial = 0; trial < 18; ++trial) {
        std::vector<Tplate> faces = RandomScene(random, trial < 12 ? 60 : 14, 20.0);
        for (std::size_t k = 0; k < faces.size(); ++k) {
            if (faces[k].kind == 0 && k % 3 == 0) {
                faces[k] = WithFirstPointTwice(faces[k]);
            } else if (faces[k].kind == 0 && k % 3 == 1) {
                faces[k] = WithMidpointOnFirstEdge(faces[k]);
            }
        }
        std::vector<Tplate*> list = Pointers(faces);
        // One calculator through several suns keeps its intersection answers;
        // each is compared with a full scan of its own.
        TShadowCalculator grid;
        for (int step = 0; step < 3; ++step) {
            std::vector<Tplate> copy = faces;
            std::vector<Tplate*> copyList = Pointers(copy);
            TShadowCalculator pairs;
            pairs.SetReferenceScan(true);
            const double altitude = 10 + unit(random) * 70;
            const double angle = unit(random) * 360;
            PlaceSun(grid, altitude, angle);
            PlaceSun(pairs, altitude, angle);
            grid.Calculate(list);
            pairs.Calculate(copyList);
            ExpectSamePieces(grid.GetLitPlates(), pairs.GetLitPlates());
            ExpectSamePieces(grid.GetPanelShadePlates(), pairs.GetPanelShadePlates());
        }
        // A moved face is not answered from the kept intersections.
        for (Tplate& f : faces) {
            if (f.kind == 0) {
                for (TPoint3& p : f.points) {
                    p.z += 0.5;
                }
            }
        }
        std::vector<Tplate> copy = faces;
        std::vector<Tplate*> copyList = Pointers(copy);
        TShadowCalculator pairs;
        pairs.SetReferenceScan(true);
        PlaceSun(grid, 40.0, 30.0);
        PlaceSun(pairs, 40.0, 30.0);
        grid.Calculate(list);
        pairs.Calculate(copyList);
        ExpectSamePieces(grid.GetLitPlates(), pairs.GetLitPlates());
        ExpectSamePieces(grid.GetPanelShadePlates(), pairs.GetPanelShadePlates());
    }
}

// Pitched-roof houses with flush arrays (modules attached to their roof
// faces, some laid to the eave), a chimney, a dormer, a wing's face over the
// array and a tree, the sun all round the sky: the scan that leaves out the
// pairs the link rules drop in both orders (an array's module and its own
// roof face, two modules) gives every lit piece and every panel shade piece
// of the full scan, which tests them; so does a yield step's panel shade,
// whose no-shade proof leaves the scan out of some steps and, on a day
// (every four steps) where it failed on a module touching a face, is not
// tried on the day's other steps. The arrays are shaded in many of the
// steps.
TEST(ShadowCalculator, RoofScenesGiveWhatTheFullScanGivesWithTheLinkedPairsLeftOut) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int shadedSteps = 0;
    int steps = 0;
    int leftOut = 0;
    int givenUp = 0;
    for (int trial = 0; trial < 16; ++trial) {
        std::vector<Tplate> faces = RoofScene(random);
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator scan;
        TShadowCalculator panel;
        panel.PanelShadeOnly = true;
        for (int step = 0; step < 12; ++step) {
            const double altitude = 3.0 + unit(random) * 80;
            const double angle = unit(random) * 360;
            std::vector<Tplate> copy = faces;
            std::vector<Tplate*> copyList = Pointers(copy);
            TShadowCalculator full;
            full.SetReferenceScan(true);
            PlaceSun(full, altitude, angle);
            PlaceSun(scan, altitude, angle);
            full.Calculate(copyList);
            scan.Calculate(list);
            ExpectSamePieces(scan.GetLitPlates(), full.GetLitPlates());
            ExpectSamePieces(scan.GetPanelShadePlates(), full.GetPanelShadePlates());
            std::vector<Tplate> other = faces;
            std::vector<Tplate*> otherList = Pointers(other);
            PlaceSun(panel, altitude, angle);
            panel.SetDay(steps / 4);
            panel.Calculate(otherList);
            ExpectSamePieces(panel.GetPanelShadePlates(), full.GetPanelShadePlates());
            ++steps;
            for (const Tplate* p : full.GetPanelShadePlates()) {
                if (!p->backFacing) {
                    ++shadedSteps;
                    break;
                }
            }
        }
        leftOut += panel.GetScansLeftOut();
        givenUp += panel.GetProofsGivenUp();
    }
    EXPECT_GT(shadedSteps, steps / 5);
    EXPECT_LT(shadedSteps, steps);
    EXPECT_GT(leftOut, steps / 8);
    EXPECT_GT(givenUp, steps / 20);
}

// One sun for a full calculation of the plates in list and a panel-shade-only
// one of a copy of faces (their source): both give the same panel shade.
void CalculateBoth(TShadowCalculator& full, TShadowCalculator& panel, std::vector<Tplate>& faces,
                   std::vector<Tplate*>& list, double altitude, double angle) {
    PlaceSun(full, altitude, angle);
    PlaceSun(panel, altitude, angle);
    std::vector<Tplate> copy = faces;
    std::vector<Tplate*> copyList = Pointers(copy);
    full.Calculate(list);
    panel.Calculate(copyList);
    ExpectSamePieces(panel.GetPanelShadePlates(), full.GetPanelShadePlates());
}

// A yield step reads only the panel shade list: ending the scan after the
// last face whose group holds an array face changes none of it, whether array
// faces are shaded by faces that come later in depth order or share their
// group with faces beyond every array face.
TEST(ShadowCalculator, PanelShadeOnlyGivesTheFullPanelShade) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 24; ++trial) {
        std::vector<Tplate> faces =
            RandomScene(random, trial % 3 == 0 ? 14 : 60, 16.0, true, trial % 2 == 1);
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator full;
        TShadowCalculator panel;
        panel.PanelShadeOnly = true;
        for (int step = 0; step < 3; ++step) {
            const double altitude = 8 + unit(random) * 75;
            const double angle = unit(random) * 360;
            CalculateBoth(full, panel, faces, list, altitude, angle);
            EXPECT_TRUE(panel.GetLitPlates().empty());
        }
    }
}

// A box from (x0, y0) to (x1, y1), height h: its four walls and top, each of
// its own serial from the given one on.
void AddBox(std::vector<Tplate>& faces, int& serial, double x0, double y0, double x1, double y1,
            double h) {
    faces.push_back(Flat(0, serial++, x0, y0, x1, y1, h));
    faces.push_back(WallFacingPlusY(0, serial++, y1, x0, x1, 0.0, h));
    faces.push_back(Face(0, serial++, {{x1, y0, 0.0}, {x1, y0, h}, {x0, y0, h}, {x0, y0, 0.0}}));
    faces.push_back(Face(0, serial++, {{x1, y0, 0.0}, {x1, y1, 0.0}, {x1, y1, h}, {x1, y0, h}}));
    faces.push_back(Face(0, serial++, {{x0, y1, 0.0}, {x0, y0, 0.0}, {x0, y0, h}, {x0, y1, h}}));
}

// A yield step leaves the clipping out only where it would shade no array:
// flat-roofed houses with tilted arrays standing on the roof (their lower
// edges on it), a tower and a second house nearby, the sun all round the sky.
TEST(ShadowCalculator, PanelShadeOnlyLeavesOutOnlyScansThatShadeNoArray) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int shadedSteps = 0;
    int steps = 0;
    TShadowCalculator panel;
    panel.PanelShadeOnly = true;
    for (int trial = 0; trial < 12; ++trial) {
        std::vector<Tplate> faces;
        int serial = 0;
        AddBox(faces, serial, 0.0, 0.0, 14.0, 10.0, 6.0);
        for (int a = 0; a < 2; ++a) {
            const double x = 1.0 + a * 6.5;
            const double y = 2.0 + unit(random) * 2;
            const double rise = 1.0 + unit(random);
            faces.push_back(Face(1, serial++,
                                 {{x, y, 6.0}, {x + 5.0, y, 6.0}, {x + 5.0, y + 4.5, 6.0 + rise},
                                  {x, y + 4.5, 6.0 + rise}}));
        }
        const double angle = unit(random) * 2 * std::numbers::pi;
        const double distance = 14.0 + unit(random) * 14;
        const double tx = 7.0 + distance * std::cos(angle);
        const double ty = 5.0 + distance * std::sin(angle);
        AddBox(faces, serial, tx, ty, tx + 3.0, ty + 3.0, 8.0 + unit(random) * 16);
        AddBox(faces, serial, -12.0, 2.0, -4.0, 9.0, 4.0 + unit(random) * 6);
        std::vector<Tplate*> list = Pointers(faces);
        TShadowCalculator full;
        for (int step = 0; step < 40; ++step) {
            const double altitude = 1.0 + unit(random) * 80;
            const double azimuth = unit(random) * 360;
            CalculateBoth(full, panel, faces, list, altitude, azimuth);
            ++steps;
            for (const Tplate* p : full.GetPanelShadePlates()) {
                if (!p->backFacing) {
                    ++shadedSteps;
                    break;
                }
            }
        }
    }
    // Most steps are left out, and shaded ones are among the others.
    EXPECT_GT(panel.GetScansLeftOut(), steps / 2);
    EXPECT_GT(shadedSteps, 10);
    EXPECT_LE(panel.GetScansLeftOut(), steps - shadedSteps);
}

} // namespace

}  // namespace shading_shadowcalc_test_file
