#include "model/house.h"

#include "core/colorsetting.h"
#include "geometry/tests/support/polygonoracle.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/panelface.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace model_housegeometry_test_file {

namespace {

constexpr double kPi = std::numbers::pi;
using TestSupport::TOracleRing;
using TestSupport::TOracleShape;

THouse DefaultHouse(int32_t shape = HUS_KIRITUMA) {
    THouse house;
    house.SetDefaultShape();
    house.SetRoofShape(shape);
    return house;
}

const Tplate& PlateOf(const THouse& house, int i) {
    return house.Plates[static_cast<std::size_t>(i)];
}

// The largest distance of a face's points from the plane of its first three.
double NonPlanarity(const Tplate& plate) {
    const int n = plate.GetPointCount();
    if (n < 4) {
        return 0.0;
    }
    const TPoint3& a = plate.points[0];
    TPoint3 normal(0.0, 0.0, 0.0);
    // Newell's normal of the whole polygon.
    for (int i = 0; i < n; ++i) {
        const TPoint3& p = plate.points[static_cast<std::size_t>(i)];
        const TPoint3& q = plate.points[static_cast<std::size_t>((i + 1) % n)];
        normal.x += (p.y - q.y) * (p.z + q.z);
        normal.y += (p.z - q.z) * (p.x + q.x);
        normal.z += (p.x - q.x) * (p.y + q.y);
    }
    const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        const TPoint3& p = plate.points[static_cast<std::size_t>(i)];
        const double d =
            ((p.x - a.x) * normal.x + (p.y - a.y) * normal.y + (p.z - a.z) * normal.z) / length;
        worst = std::max(worst, std::fabs(d));
    }
    return worst;
}

// The top view of a plate (world x, world y) as an oracle polygon, on a grid
// of 1e-7 m: faces that share a vertex then share it exactly, which the
// oracle's union needs.
TOracleShape TopView(const Tplate& plate) {
    TOracleRing ring;
    auto snap = [](double v) { return std::round(v * 1e7) / 1e7; };
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint3& p = plate.points[static_cast<std::size_t>(i)];
        ring.push_back({snap(p.x), snap(p.y)});
    }
    return TOracleShape::CorrectedPolygon(ring);
}

// The height of the face plane over (x, y), from three of its points.
double FaceHeightAt(const Tplate& plate, double x, double y) {
    const TPoint3& a = plate.points[0];
    const TPoint3& b = plate.points[1];
    const TPoint3& c = plate.points[2];
    const double nx = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
    const double ny = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    const double nz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return a.z - (nx * (x - a.x) + ny * (y - a.y)) / nz;
}

} // namespace

TEST(HouseGeometry, DefaultGableHouse) {
    THouse house = DefaultHouse();
    EXPECT_EQ(house.MakePlates(3, nullptr), 6);
    EXPECT_EQ(house.WallCount, 4);
    EXPECT_EQ(house.RoofFaceCount, 2);
    EXPECT_NEAR(house.TopHeight, 8.25167, 1e-5);
    EXPECT_NEAR(house.EaveEdgeHeight, 5.65359, 1e-5);
    EXPECT_DOUBLE_EQ(house.TopHeight, std::tan(kPi / 6.0) * (4.5 - 0.6) + 6.0);
    const int points[] = {4, 5, 4, 5, 4, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(PlateOf(house, i).GetPointCount(), points[i]) << i;
        EXPECT_EQ(PlateOf(house, i).linkRole, i < 4 ? 1 : 0) << i;
        EXPECT_EQ(PlateOf(house, i).objectKind, 4);
        EXPECT_EQ(PlateOf(house, i).objectIndex, 3);
    }
    // The ridge runs along x at half the depth, over the outline from -0.6 to 11.4.
    const Tplate& face = PlateOf(house, 4);
    EXPECT_NEAR(face.points[0].x, -0.6, 1e-12);
    EXPECT_NEAR(face.points[1].x, 11.4, 1e-12);
    EXPECT_NEAR(-face.points[0].y, 3.9, 1e-12);
    EXPECT_NEAR(face.points[0].z, house.RidgeHeight, 1e-12);
    EXPECT_NEAR(face.points[2].z, house.EaveEdgeHeight, 1e-12);
}

TEST(HouseGeometry, PyramidShedAndHipAndGable) {
    THouse pyramid = DefaultHouse(HUS_HOGYO);
    pyramid.MakePlates(0, nullptr);
    ASSERT_EQ(pyramid.RoofFaceCount, 4);
    for (int k = 0; k < 4; ++k) {
        const Tplate& face = PlateOf(pyramid, pyramid.WallCount + k);
        ASSERT_EQ(face.GetPointCount(), 3);
        EXPECT_NEAR(face.points[0].x, 5.4, 1e-12) << "the outline centre";
        EXPECT_NEAR(face.points[0].z, std::tan(kPi / 6.0) * 9.0 / 2.0 + pyramid.EaveEdgeHeight,
                    1e-12);
    }

    THouse shed = DefaultHouse(HUS_KATANAGARE);
    shed.MakePlates(0, nullptr);
    EXPECT_EQ(shed.WallCount, 4);
    ASSERT_EQ(shed.RoofFaceCount, 1);
    const Tplate& slope = PlateOf(shed, 4);
    // From the high-y eaves edge (model y 8.4) down to the low-y one (-0.6).
    EXPECT_NEAR(-slope.points[0].y, 8.4, 1e-12);
    EXPECT_NEAR(slope.points[0].z, shed.RidgeHeight, 1e-12);
    EXPECT_NEAR(-slope.points[2].y, -0.6, 1e-12);
    EXPECT_NEAR(slope.points[2].z, shed.EaveEdgeHeight, 1e-12);
    EXPECT_GT(shed.RidgeHeight, shed.EaveEdgeHeight);

    THouse irimoya = DefaultHouse(HUS_IRIMOYA);
    EXPECT_EQ(irimoya.MakePlates(0, nullptr), 10);
    EXPECT_EQ(irimoya.WallCount, 6);
    const int points[] = {4, 4, 4, 4, 3, 3, 6, 6, 4, 4};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(PlateOf(irimoya, i).GetPointCount(), points[i]) << i;
    }
}

TEST(HouseGeometry, TiltsAreGuardedBeforeBuilding) {
    THouse house = DefaultHouse(HUS_YOSEMUNE);
    house.RoofTilt = 0.0001; // as read from a file
    house.RoofTiltLeft = 4.0;
    house.RoofTiltRight = -2.0;
    house.MakePlates(0, nullptr);
    EXPECT_DOUBLE_EQ(house.RoofTilt, 0.0004);
    EXPECT_DOUBLE_EQ(house.RoofTiltLeft, 1.5703963267948966);
    EXPECT_DOUBLE_EQ(house.RoofTiltRight, 0.0004);
    // A vertical end keeps the hip inset positive.
    const Tplate& face = PlateOf(house, house.WallCount);
    EXPECT_GE(face.points[0].x, -0.6);
}

TEST(HouseGeometry, ThinOutlines) {
    THouse shallow = DefaultHouse();
    shallow.RoofDepth = 0.3; // narrower than its two overhangs of 0.6
    shallow.MakePlates(0, nullptr);
    EXPECT_EQ(shallow.WallCount, 0);
    EXPECT_EQ(shallow.RoofFaceCount, 2);
    EXPECT_EQ(shallow.PlateCount, 2);

    THouse line = DefaultHouse();
    line.RoofWidth = 0.0003;
    EXPECT_EQ(line.MakePlates(0, nullptr), 0);
    EXPECT_EQ(line.PlateCount, 0);

    THouse unknown = DefaultHouse(7);
    unknown.MakePlates(0, nullptr);
    EXPECT_EQ(unknown.GetRoofShape(), HUS_KIRITUMA);
}

TEST(HouseGeometry, PlacementAndColours) {
    THouse house = DefaultHouse();
    house.X = 10.0;
    house.Y = -20.0; // model y 20
    house.Z = 1.0;
    house.SetDirection(90.0);
    TColorSetting scheme;
    house.MakePlates(0, &scheme);
    // The body corner stays and the house turns about it as a building does:
    // the ridge end at (-0.6, 3.9) from the corner goes to (-3.9, -0.6).
    const Tplate& face = PlateOf(house, 4);
    EXPECT_NEAR(face.points[0].x, 10.0 - 3.9, 1e-9);
    EXPECT_NEAR(-face.points[0].y, 20.0 - 0.6, 1e-9);
    EXPECT_NEAR(face.points[0].z, 1.0 + house.RidgeHeight, 1e-12);
    EXPECT_EQ(face.color, scheme.HouseRoof);
    EXPECT_EQ(PlateOf(house, 0).color, scheme.HouseWall);
    house.IsOwnColor = true;
    house.ColorMain = 0x010203;
    house.MakePlates(0, &scheme);
    EXPECT_EQ(PlateOf(house, 0).color, 0x010203u);

    // The roof face under a point of the top view; -1 off the roof.
    THouse plain = DefaultHouse();
    plain.MakePlates(0, nullptr);
    EXPECT_EQ(plain.FindRoofFaceAt(5.0, 1.0), 4);
    EXPECT_EQ(plain.FindRoofFaceAt(5.0, 7.0), 5);
    EXPECT_EQ(plain.FindRoofFaceAt(50.0, 1.0), -1);
    EXPECT_EQ(plain.FindRoofPlateAt(5.0, 7.0), &plain.Plates[5]);
}

TEST(HouseGeometry, LShapedPlanGivesOneSubRoof) {
    THouse house = DefaultHouse();
    house.Name = "home";
    house.Id = 8;
    house.IsPlanMode = true;
    // Closed, as the editor hands it in.
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 4}, {16, 4}, {16, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    ASSERT_TRUE(roof->SetOutline(outline));
    house.Plan.AddItem(std::move(roof));
    ASSERT_TRUE(house.MakeFromRoofPlan());
    ASSERT_EQ(house.SubRoofs.size(), 1u);
    EXPECT_EQ(house.SubRoofs[0].Name, "home_0_1");
    EXPECT_EQ(house.SubRoofs[0].Parent, &house);
    EXPECT_GT(house.RoofFaceCount, 0);
    EXPECT_EQ(house.Plan.GetYane(0)->GetYanemenCount(), house.RoofFaceCount);

    house.MakePlates(2, nullptr);
    ASSERT_GT(house.RoofFaceCount, 0);
    for (int k = 0; k < house.RoofFaceCount; ++k) {
        const Tplate& face = PlateOf(house, house.WallCount + k);
        EXPECT_EQ(face.linkKey1, 8) << "the house id";
        EXPECT_EQ(face.linkKey2, k) << "the face index";
        EXPECT_EQ(face.linkRole, 0);
    }

    THouse empty = DefaultHouse();
    empty.IsPlanMode = true;
    EXPECT_FALSE(empty.MakeFromRoofPlan());
    EXPECT_EQ(empty.MakePlates(0, nullptr), 0);
}

TEST(HouseGeometry, AWingOnASlopedSideIsMergedIntoTheHouseFace) {
    THouse house = DefaultHouse();
    house.IsPlanMode = true;
    house.Plan.roof_shape = HUS_YOSEMUNE;
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {8, 0},
                                    {8, -3}, {4, -3}, {4, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    ASSERT_TRUE(roof->SetOutline(outline));
    house.Plan.AddItem(std::move(roof));
    ASSERT_TRUE(house.MakeFromRoofPlan());
    ASSERT_EQ(house.SubRoofs.size(), 1u);
    const THus_child& wing = house.SubRoofs[0];
    EXPECT_EQ(wing.Side, 1);
    EXPECT_DOUBLE_EQ(wing.HasJoinFace, 1.0);
    // Four body faces and the wing's two gable faces; its join face became
    // the notch of the body face it lies on.
    EXPECT_EQ(house.RoofFaceCount, 6);
    int notched = 0;
    for (const Tplate& face : house.RoofFaceCache) {
        EXPECT_LT(NonPlanarity(face), 1e-9);
        notched += face.GetPointCount() == 7 ? 1 : 0;
    }
    EXPECT_EQ(notched, 1);
}

// A hip house turned gable loses its two end faces: the roof array and the
// chimney placed on one of them have no 3D plates on any rebuild, and the
// array on a face both shapes have keeps its plates where they are.
TEST(HouseGeometry, ArraysAndChimneysOfAVanishedFaceLeaveNoPlates) {
    THouse house = DefaultHouse();
    house.Id = 4;
    house.IsPlanMode = true;
    house.Plan.roof_shape = HUS_YOSEMUNE;
    house.X = 20.0;
    house.Y = -7.0;
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    ASSERT_TRUE(roof->SetOutline(outline));
    house.Plan.AddItem(std::move(roof));
    ASSERT_TRUE(house.MakeFromRoofPlan());
    TYane& plan = *house.Plan.GetYane(0);
    ASSERT_EQ(plan.GetYanemenCount(), 4);
    // The last face is an end of the hip roof, which the gable roof lacks.
    const int end = 3;
    for (const int face : {0, end}) {
        TF_Panel array(0);
        array.mdl_xw = 1.0;
        array.mdl_yw = 1.0;
        const TPanelFace& on = plan.GetYanemen(face)->GetPanelFace();
        array.Place(TPoint2(0.5, 0.5), 0, 0, on, true, 0, -1);
        array.SetModule(-1, 0, 0, false);
        house.Plan.AddItemCopy(array);
    }
    TEntotu chimney;
    chimney.Place(TPoint2(0.5, 0.2), TPoint2(1.0, 0.6), *plan.GetYanemen(end), true, 0, 0.0);
    ASSERT_EQ(chimney.face_index, end);
    house.Plan.AddItemCopy(chimney);
    const TColorSetting colours;
    house.MakePlates(0, &colours);
    int32_t count = 0;
    int32_t face = -1;
    std::vector<const Tplate*> plates;
    ASSERT_TRUE(house.GetRoofModuleArray(1, count, plates, face));
    ASSERT_FALSE(plates.empty());
    ASSERT_GT(house.ChimneyPlateCount, 0);

    house.SetRoofShape(HUS_KIRITUMA);
    house.NeedsRebuild = true;
    std::vector<std::vector<TPoint3>> kept;
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        house.MakePlates(0, &colours);
        ASSERT_EQ(house.Plan.GetYane(0)->GetYanemenCount(), 2) << rebuild;
        ASSERT_TRUE(house.GetRoofModuleArray(1, count, plates, face));
        EXPECT_TRUE(plates.empty()) << rebuild;
        EXPECT_EQ(house.ChimneyPlateCount, 0) << rebuild;
        EXPECT_EQ(house.PlateCount, house.WallCount + house.RoofFaceCount) << rebuild;
        ASSERT_TRUE(house.GetRoofModuleArray(0, count, plates, face));
        ASSERT_FALSE(plates.empty()) << rebuild;
        std::vector<std::vector<TPoint3>> points;
        for (const Tplate* plate : plates) {
            points.push_back(plate->points);
        }
        if (rebuild == 0) {
            kept = points;
        } else {
            EXPECT_EQ(points, kept) << rebuild;
        }
    }
}

// A point inside a face's outline on the plan: the mean of its vertices, else
// the centre of a fan triangle inside it.
TPoint2 PointInFace(const TYanemen& face) {
    const Tplate& outline = *face.outline;
    const int n = outline.GetPointCount();
    TPoint2 mean(0, 0);
    for (int k = 0; k < n; ++k) {
        mean.x += outline.GetViewPoint(k).x / n;
        mean.y += outline.GetViewPoint(k).y / n;
    }
    for (int k = 1; k + 1 < n && outline.ContainsWithMargin(mean) <= 0; ++k) {
        const TPoint3& a = outline.GetViewPoint(0);
        const TPoint3& b = outline.GetViewPoint(k);
        const TPoint3& c = outline.GetViewPoint(k + 1);
        mean = TPoint2((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0);
    }
    return mean;
}

bool SameDirection(double a, double b) {
    return std::fabs(std::remainder(a - b, 2.0 * kPi)) < 1e-6;
}

// A house with a wing changes its roof shape: the faces are made anew and
// numbered as the new shape numbers them (the wing's faces after the body's),
// and every array stays on the face that now lies under it on the plan and
// looks the same way (its slope may differ); an array under no such face
// (a piece of a slope that the new shape turns another way) is past the last
// face. New tilts keep every array where it was.
TEST(HouseGeometry, ArraysFollowTheirFaceWhenTheRoofShapeChanges) {
    struct TCase {
        int32_t from;
        int32_t to;
        double tilt; // radians, the main and the end slopes
    };
    const TCase cases[] = {{HUS_KIRITUMA, HUS_YOSEMUNE, kPi / 6},
                           {HUS_YOSEMUNE, HUS_KIRITUMA, kPi / 6},
                           {HUS_KIRITUMA, HUS_KATANAGARE, kPi / 6},
                           {HUS_YOSEMUNE, HUS_IRIMOYA, kPi / 6},
                           {HUS_IRIMOYA, HUS_HOGYO, kPi / 6},
                           {HUS_YOSEMUNE, HUS_YOSEMUNE, 0.4},
                           {HUS_IRIMOYA, HUS_IRIMOYA, 0.7}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.tilt);
        THouse house = DefaultHouse();
        house.IsPlanMode = true;
        house.Plan.roof_shape = c.from;
        std::vector<TPoint2> outline = {{0, 0}, {0, 12}, {6, 12}, {6, 6}, {15, 6}, {15, 0}, {0, 0}};
        auto roof = std::make_unique<TYane>();
        ASSERT_TRUE(roof->SetOutline(outline));
        house.Plan.AddItem(std::move(roof));
        ASSERT_TRUE(house.MakeFromRoofPlan());
        ASSERT_FALSE(house.SubRoofs.empty());
        const TYane& before = *house.Plan.GetYane(0);
        // One array on each face, its corner at a point inside the face.
        std::vector<TPoint2> at;
        std::vector<double> facing;
        for (int face = 0; face < before.GetYanemenCount(); ++face) {
            const TYanemen& on = *before.GetYanemen(face);
            at.push_back(PointInFace(on));
            facing.push_back(on.azimuth);
            TF_Panel array(face);
            array.mdl_xw = 0.2;
            array.mdl_yw = 0.2;
            array.Place(on.PlanToTurned(at.back()), 0, 0, on.GetPanelFace(), true, 0, -1);
            house.Plan.AddItemCopy(array);
        }
        house.SetRoofShape(c.to);
        house.SetRoofTilt(c.tilt);
        house.SetRoofTiltLeft(c.tilt);
        house.SetRoofTiltRight(c.tilt);
        house.RebuildFromParameters();
        const TYane& after = *house.Plan.GetYane(0);
        int moved = 0;
        int gone = 0;
        for (const TF_Panel* array : house.Plan.GetPanelList()) {
            const auto k = static_cast<std::size_t>(array->array_no);
            int there = -1;
            for (int face = 0; face < after.GetYanemenCount(); ++face) {
                const TYanemen& on = *after.GetYanemen(face);
                if (SameDirection(on.azimuth, facing[k]) &&
                    on.outline->ContainsWithMargin(at[k]) > 0) {
                    there = face;
                }
            }
            if (there < 0) {
                EXPECT_GE(array->face_index, after.GetYanemenCount()) << "array " << k;
                ++gone;
            } else {
                EXPECT_EQ(array->face_index, there) << "array " << k;
                moved += there != array->array_no ? 1 : 0;
            }
        }
        if (c.from == c.to) {
            EXPECT_EQ(moved + gone, 0);
        } else {
            EXPECT_GT(moved + gone, 0) << "the case renumbers no face";
        }
    }
}

// Over random sizes, tilts and shapes: every face is planar, the walls reach
// up to the roof and never through it (the gable and shed walls meet it), and
// the top view of the faces covers the outline box exactly.
TEST(HouseGeometry, PropertyFacesArePlanarAndCoverTheOutline) {
    std::mt19937 random(8802);
    std::uniform_real_distribution<double> size(2.0, 20.0);
    std::uniform_real_distribution<double> overhang(0.0, 0.9);
    std::uniform_real_distribution<double> tilt(0.05, 1.2);
    for (int n = 0; n < 300; ++n) {
        THouse house;
        house.SetDefaultShape();
        const int32_t shape = static_cast<int32_t>(random() % 5);
        house.SetRoofShape(shape);
        const double depth = size(random);
        // Hip insets stay within the length: ends at least as steep as the
        // main faces, the length at least the depth.
        house.RoofDepth = depth;
        house.RoofWidth = depth + size(random);
        house.EaveWidth1 = overhang(random);
        house.EaveWidth2 = overhang(random);
        house.EaveHeight = 3.0 + size(random) / 4.0;
        house.RoofTilt = tilt(random);
        house.RoofTiltLeft = house.RoofTilt + (1.5 - house.RoofTilt) * (random() % 100) / 100.0;
        house.RoofTiltRight = house.RoofTilt + (1.5 - house.RoofTilt) * (random() % 100) / 100.0;
        house.X = size(random) - 10.0;
        house.Y = size(random) - 10.0;
        house.MakePlates(0, nullptr);
        const std::string what = "case " + std::to_string(n) + " shape " + std::to_string(shape);

        TOracleShape covered;
        for (int k = 0; k < house.RoofFaceCount; ++k) {
            const Tplate& face = PlateOf(house, house.WallCount + k);
            EXPECT_LT(NonPlanarity(face), 1e-9) << what;
            covered = TestSupport::Union(covered, TopView(face));
        }
        // The box in the internal frame: x from X - e2, y from Y - (D - e1).
        const double x1 = house.X - house.EaveWidth2;
        const double x2 = x1 + house.RoofWidth;
        const double yTop = house.Y + house.EaveWidth1;
        const double yBottom = yTop - house.RoofDepth;
        const TOracleShape box =
            TOracleShape::CorrectedPolygon({{x1, yBottom}, {x1, yTop}, {x2, yTop}, {x2, yBottom}});
        const double boxArea = box.Area();
        EXPECT_NEAR(covered.Area(), boxArea, 1e-6 * boxArea) << what;
        const TOracleShape inside = TestSupport::Intersection(covered, box);
        EXPECT_NEAR(inside.Area(), boxArea, 1e-6 * boxArea) << what;

        for (int w = 0; w < house.WallCount; ++w) {
            const Tplate& wall = PlateOf(house, w);
            for (int i = 0; i < wall.GetPointCount(); ++i) {
                const TPoint3& p = wall.points[static_cast<std::size_t>(i)];
                if (p.z <= 1e-12 || wall.GetPointCount() == 3) {
                    continue; // the foot of a wall; the gable triangles stand in the roof
                }
                double roof = -1e9;
                for (int k = 0; k < house.RoofFaceCount; ++k) {
                    const Tplate& face = PlateOf(house, house.WallCount + k);
                    if (TestSupport::CoveredBy({p.x, p.y}, TopView(face))) {
                        roof = std::max(roof, FaceHeightAt(face, p.x, p.y));
                    }
                }
                EXPECT_GE(roof, p.z - 1e-9) << what << " wall " << w;
                if (shape == HUS_KIRITUMA || shape == HUS_KATANAGARE) {
                    EXPECT_NEAR(roof, p.z, 1e-9) << what << " wall " << w;
                }
            }
        }
    }
}

} // namespace model_housegeometry_test_file

namespace model_housegeometry_test_file {
namespace {

// The roof faces of a house of the given outline (overhangs included), seen
// from above: their areas summed and their union, against the outline's box.
struct TRoofCover {
    double sum = 0.0;
    double united = 0.0;
    double box = 0.0;
    bool inside = true;
};

TRoofCover CoverOf(const THouse& house) {
    TRoofCover c;
    TOracleShape covered;
    const double x1 = house.X - house.EaveWidth2;
    const double x2 = x1 + house.RoofWidth;
    const double yTop = house.Y + house.EaveWidth1;
    const double yBottom = yTop - house.RoofDepth;
    for (int k = 0; k < house.RoofFaceCount; ++k) {
        const Tplate& face = PlateOf(house, house.WallCount + k);
        const TOracleShape top = TopView(face);
        c.sum += top.Area();
        covered = TestSupport::Union(covered, top);
        for (int i = 0; i < face.GetPointCount(); ++i) {
            const TPoint3& p = face.points[static_cast<std::size_t>(i)];
            c.inside = c.inside && p.x >= x1 - 1e-9 && p.x <= x2 + 1e-9 &&
                       p.y >= yBottom - 1e-9 && p.y <= yTop + 1e-9 &&
                       p.z <= house.RidgeHeight + 1e-9;
        }
    }
    c.united = covered.Area();
    c.box = (x2 - x1) * (yTop - yBottom);
    return c;
}

} // namespace

TEST(HouseGeometry, EndFacesThatCannotFitTheLengthMeetAndNeverCross) {
    // The roof of 6.825 x 9.1 m deeper than wide, and the same turned.
    struct TCase {
        int32_t shape;
        double width, depth;
        bool fits;
    };
    const TCase cases[] = {
        {HUS_YOSEMUNE, 6.825, 9.1, false}, {HUS_YOSEMUNE, 9.1, 6.825, true},
        {HUS_IRIMOYA, 6.825, 9.1, true},   {HUS_IRIMOYA, 4.0, 9.1, false},
        {HUS_IRIMOYA, 9.1, 6.825, true},   {HUS_KIRITUMA, 6.825, 9.1, true},
        {HUS_HOGYO, 6.825, 9.1, true},     {HUS_KATANAGARE, 6.825, 9.1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(c.shape) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.depth));
        THouse house = DefaultHouse(c.shape);
        house.RoofWidth = c.width;
        house.RoofDepth = c.depth;
        house.EaveWidth1 = house.EaveWidth2 = 0.455;
        EXPECT_EQ(house.EndFacesFitTheOutline(), c.fits);
        house.MakePlates(0, nullptr);
        const TRoofCover cover = CoverOf(house);
        EXPECT_NEAR(cover.united, cover.box, 1e-6 * cover.box);
        EXPECT_NEAR(cover.sum, cover.box, 1e-6 * cover.box) << "faces overlap";
        EXPECT_TRUE(cover.inside);
    }
}

TEST(HouseGeometry, PropertyFacesNeverOverlapWhateverTheOutlineAndTilts) {
    std::mt19937 random(5521);
    std::uniform_real_distribution<double> size(2.0, 20.0);
    std::uniform_real_distribution<double> tilt(0.05, 1.4);
    int bounded = 0;
    for (int n = 0; n < 300; ++n) {
        THouse house;
        house.SetDefaultShape();
        const int32_t shape = static_cast<int32_t>(random() % 5);
        house.SetRoofShape(shape);
        house.RoofWidth = size(random);
        house.RoofDepth = size(random);
        house.EaveWidth1 = house.EaveWidth2 = 0.3;
        house.RoofTilt = tilt(random);
        house.RoofTiltLeft = tilt(random);
        house.RoofTiltRight = tilt(random);
        bounded += house.EndFacesFitTheOutline() ? 0 : 1;
        house.MakePlates(0, nullptr);
        const std::string what = "case " + std::to_string(n) + " shape " + std::to_string(shape);
        for (int k = 0; k < house.RoofFaceCount; ++k) {
            EXPECT_LT(NonPlanarity(PlateOf(house, house.WallCount + k)), 1e-9) << what;
        }
        const TRoofCover cover = CoverOf(house);
        EXPECT_NEAR(cover.united, cover.box, 1e-6 * cover.box) << what;
        EXPECT_NEAR(cover.sum, cover.box, 1e-6 * cover.box) << what << ": faces overlap";
        EXPECT_TRUE(cover.inside) << what;
    }
    EXPECT_GT(bounded, 20) << "the cases reach outlines too short for their end faces";
}

} // namespace model_housegeometry_test_file
