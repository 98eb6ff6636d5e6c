// The roof faces of a house's wings seen from above, against an independent
// polygon library: whatever the wing's size and tilts, its faces tile the
// wing's outline and the run of its ridge into the house, none crossing
// another.

#include "model/house.h"

#include "geometry/tests/support/polygonoracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace model_housechild_test_file {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
using TestSupport::TOracleRing;
using TestSupport::TOracleShape;

// A house of 12 x 9 m as a roof plan leaves it, before its wings are built.
THouse ParentHouse(int32_t shape, double endTilt) {
    THouse house;
    house.SetDefaultShape();
    house.SetRoofShape(shape);
    house.RoofTiltLeft = house.RoofTiltRight = endTilt;
    house.OutlineMin = TPoint2(0.0, 0.0);
    house.OutlineMax = TPoint2(12.0, 9.0);
    const double t = std::tan(house.RoofTilt);
    house.EaveEdgeHeight = house.EaveHeight - t * house.EaveWidth1;
    house.RidgeHeight = t * 4.5 + house.EaveEdgeHeight;
    return house;
}

// The top view of a plate on a grid of 1e-7 m, so that faces sharing a
// vertex share it exactly.
TOracleShape TopView(const Tplate& plate) {
    TOracleRing ring;
    const auto snap = [](double v) { return std::round(v * 1e7) / 1e7; };
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint3& p = plate.points[static_cast<std::size_t>(i)];
        ring.push_back({snap(p.x), snap(p.y)});
    }
    return TOracleShape::CorrectedPolygon(ring);
}

// The largest distance of a plate's points from the plane of its first
// three that span one.
double NonPlanarity(const Tplate& plate) {
    const int n = plate.GetPointCount();
    const TPoint3& a = plate.points[0];
    for (int i = 1; i + 1 < n; ++i) {
        const TPoint3& b = plate.points[static_cast<std::size_t>(i)];
        const TPoint3& c = plate.points[static_cast<std::size_t>(i + 1)];
        const double nx = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
        const double ny = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
        const double nz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (length < 1e-9) {
            continue;
        }
        double worst = 0.0;
        for (int k = 0; k < n; ++k) {
            const TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            worst = std::max(
                worst, std::fabs((p.x - a.x) * nx + (p.y - a.y) * ny + (p.z - a.z) * nz) / length);
        }
        return worst;
    }
    return 0.0;
}

struct TWingCover {
    double sum = 0.0;    // the faces' areas summed
    double united = 0.0; // the area of their union
    double want = 0.0;   // the outline and the ridge's run into the house
};

// The wing's own faces (its join face, the house's roof under its ridge's
// run, left out): every one a polygon, their areas against their union.
TWingCover CoverOf(const THus_child& wing) {
    TWingCover c;
    const int32_t shape = wing.GetRoofShape();
    const bool join = wing.HasJoinFace == 1.0 &&
                      (shape == HUS_KIRITUMA || shape == HUS_YOSEMUNE || shape == HUS_IRIMOYA);
    const int own = wing.RoofFaceCount - (join ? 1 : 0);
    TOracleShape covered;
    for (int k = 0; k < own; ++k) {
        const TOracleShape top = TopView(wing.Plates[static_cast<std::size_t>(wing.WallCount + k)]);
        c.sum += top.Area();
        covered = TestSupport::Union(covered, top);
    }
    c.united = covered.Area();
    const double run = join ? (wing.TopHeight - wing.EaveEdgeHeight) / std::tan(wing.JoinTilt) : 0.0;
    c.want = wing.RoofWidth * wing.RoofDepth + run * wing.RoofDepth / 2.0;
    return c;
}

// A wing of the given shape, size and tilts (degrees; its own eaves when
// hip is given) on the given side of the house.
THus_child Wing(THouse& house, int32_t side, int32_t shape, double width, double depth,
                double hip) {
    THus_child wing(&house);
    wing.Side = side;
    wing.Offset = side == 0 || side == 2 ? 2.0 : 4.0;
    wing.RoofWidth = width;
    wing.RoofDepth = depth;
    wing.SetRoofShape(shape);
    if (hip > 0.0) {
        wing.OwnEaves = true;
        wing.SetEaveWidth1(0.3);
        wing.SetEaveWidth2(0.3);
        wing.SetRoofTilt(house.RoofTilt);
        wing.SetRoofTiltLeft(house.RoofTilt);
        wing.SetRoofTiltRight(hip * kDegree);
    }
    wing.AttachTo(&house);
    wing.MakeRoofPlates(0, true, shape);
    return wing;
}

} // namespace

// Short wings whose hip end runs past the ridge's start (beyond the join
// face's run into the house): the hip end is made steeper until it meets
// the ridge's start (a hip-and-gable wing's gable the valley's middle), so
// no face crosses another; wings that fit keep their tilts.
TEST(WingGeometry, AHipEndThatCannotFitTheWingMeetsTheRidgeAndNeverCrosses) {
    struct TCase {
        const char* name;
        int32_t parentShape;
        double parentEnds; // degrees
        int32_t side;
        int32_t shape;
        double width, depth;
        double hip; // degrees, 0 for the house's
        bool fits;
    };
    const TCase cases[] = {
        {"flat hip on a gable house's side", HUS_KIRITUMA, 30, 1, HUS_YOSEMUNE, 3.0, 4.0, 10, false},
        {"hip on a steep hip end", HUS_YOSEMUNE, 60, 0, HUS_YOSEMUNE, 1.0, 5.0, 0, false},
        {"hip on a steep hip end, left", HUS_YOSEMUNE, 60, 2, HUS_YOSEMUNE, 1.0, 5.0, 0, false},
        {"hip-and-gable, flat hip", HUS_KIRITUMA, 30, 3, HUS_IRIMOYA, 1.5, 6.0, 8, false},
        {"hip on a gable end", HUS_KIRITUMA, 30, 0, HUS_YOSEMUNE, 1.0, 5.0, 10, false},
        {"the house's tilts", HUS_KIRITUMA, 30, 1, HUS_YOSEMUNE, 1.0, 4.0, 0, true},
        {"a long wing", HUS_KIRITUMA, 30, 1, HUS_YOSEMUNE, 9.0, 4.0, 10, true},
        {"gable", HUS_YOSEMUNE, 60, 0, HUS_KIRITUMA, 1.0, 5.0, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        THouse house = ParentHouse(c.parentShape, c.parentEnds * kDegree);
        const THus_child wing = Wing(house, c.side, c.shape, c.width, c.depth, c.hip);
        ASSERT_GT(wing.RoofFaceCount, 0);
        const TWingCover cover = CoverOf(wing);
        EXPECT_NEAR(cover.united, cover.want, 1e-6 * cover.want);
        EXPECT_NEAR(cover.sum, cover.want, 1e-6 * cover.want) << "faces overlap";
        // The hip's own slope where it fits: the rise over its run.
        if (c.fits && c.shape == HUS_YOSEMUNE) {
            const Tplate& hip = wing.Plates[static_cast<std::size_t>(wing.WallCount + 2)];
            const TPoint3& apex = hip.points[0];
            const TPoint3& foot = hip.points[1];
            const TPoint3& other = hip.points[2];
            const double mx = (foot.x + other.x) / 2.0 - apex.x;
            const double my = (foot.y + other.y) / 2.0 - apex.y;
            EXPECT_NEAR(std::atan2(apex.z - foot.z, std::hypot(mx, my)), wing.RoofTiltRight, 1e-9);
        }
    }
}

TEST(WingGeometry, PropertyWingFacesNeverOverlapWhateverTheSizeAndTilts) {
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> size(0.5, 10.0);
    std::uniform_real_distribution<double> depth(1.0, 8.0);
    std::uniform_real_distribution<double> tilt(3.0, 75.0);
    const int32_t parents[] = {HUS_KIRITUMA, HUS_YOSEMUNE, HUS_IRIMOYA};
    const int32_t shapes[] = {HUS_KIRITUMA, HUS_YOSEMUNE, HUS_IRIMOYA};
    int crossedBefore = 0;
    for (int n = 0; n < 400; ++n) {
        const int32_t parentShape = parents[random() % 3];
        THouse house = ParentHouse(parentShape, tilt(random) * kDegree);
        house.RoofTilt = tilt(random) * kDegree;
        const int32_t side = static_cast<int32_t>(random() % 4);
        const int32_t shape = shapes[random() % 3];
        const double hip = tilt(random);
        const THus_child wing = Wing(house, side, shape, size(random), depth(random), hip);
        const std::string what = "case " + std::to_string(n) + " parent " +
                                 std::to_string(parentShape) + " side " + std::to_string(side) +
                                 " shape " + std::to_string(shape);
        ASSERT_GT(wing.RoofFaceCount, 0) << what;
        for (int k = 0; k < wing.RoofFaceCount; ++k) {
            const Tplate& face = wing.Plates[static_cast<std::size_t>(wing.WallCount + k)];
            EXPECT_GE(face.GetPointCount(), 3) << what;
            EXPECT_LT(NonPlanarity(face), 1e-9) << what << " face " << k;
        }
        const TWingCover cover = CoverOf(wing);
        EXPECT_NEAR(cover.united, cover.want, 1e-6 * cover.want) << what;
        EXPECT_NEAR(cover.sum, cover.want, 1e-6 * cover.want) << what << ": faces overlap";
        // How many of the cases have a hip run longer than the wing allows.
        const double rise = wing.TopHeight - wing.EaveEdgeHeight;
        const double run = rise / std::tan(wing.RoofTiltRight);
        const double join = wing.HasJoinFace == 1.0 ? rise / std::tan(wing.JoinTilt) : 0.0;
        crossedBefore += (shape == HUS_YOSEMUNE && run > wing.RoofWidth + join) ||
                                 (shape == HUS_IRIMOYA && run > 2.0 * wing.RoofWidth + join)
                             ? 1
                             : 0;
    }
    EXPECT_GT(crossedBefore, 20) << "the cases reach wings too short for their hip ends";
}

} // namespace model_housechild_test_file
