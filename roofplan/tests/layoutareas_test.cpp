// The installable areas and obstacles of roof faces, the placement test of
// the layouts, and the plan's plates and collisions of chimneys and dormers.

#include "roofplan/fusezu.h"

#include "geometry/tests/support/polygonoracle.h"
#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace roofplan_layoutareas_test_file {

namespace {

using namespace RoofplanTest;

Tmdl_set_param Margins(double roof, double obstacle) {
    Tmdl_set_param params;
    params.y_haba_up = params.y_haba_LR = params.y_haba_down = roof;
    params.s_haba_up = params.s_haba_LR = params.s_haba_down = obstacle;
    return params;
}

TEST(LayoutAreas, MarginsZeroGiveThePlanePlate) {
    TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.5, 1.0, 2.0, TPoint2(3, 3));
    ASSERT_TRUE(face.BuildLayoutAreas(Margins(0.0, 0.0), {}, {}, {}));
    ASSERT_EQ(face.installable_areas.size(), 1u);
    const Tplate& area = face.installable_areas[0];
    ASSERT_EQ(area.GetPointCount(), face.plane_plate->GetPointCount());
    for (int32_t i = 0; i < area.GetPointCount(); ++i) {
        EXPECT_NEAR(area.GetViewPoint(i).x, face.plane_plate->GetViewPoint(i).x, 1e-9);
        EXPECT_NEAR(area.GetViewPoint(i).y, face.plane_plate->GetViewPoint(i).y, 1e-9);
    }
    EXPECT_TRUE(face.obstacles.empty());
    // Roof margins shrink the plane plate: the eaves by the bottom margin,
    // the ridge by the top one, the sides by the side one.
    Tmdl_set_param params = Margins(0.0, 0.0);
    params.y_haba_down = 0.5;
    params.y_haba_up = 0.25;
    params.y_haba_LR = 1.0;
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    ASSERT_EQ(face.installable_areas.size(), 1u);
    const Tplate& shrunk = face.installable_areas[0];
    const double depth = 6.0 / std::cos(0.5);
    EXPECT_NEAR(shrunk.GetMinX(), 1.0, 1e-9);
    EXPECT_NEAR(shrunk.GetMaxX(), 9.0, 1e-9);
    EXPECT_NEAR(shrunk.GetMinY(), 0.5, 1e-9);
    EXPECT_NEAR(shrunk.GetMaxY(), depth - 0.25, 1e-9);
    // A face without a plane plate has nothing to build.
    TYanemen empty;
    empty.installable_areas.push_back(shrunk);
    EXPECT_FALSE(empty.BuildLayoutAreas(params, {}, {}, {}));
    EXPECT_EQ(empty.installable_areas.size(), 1u);
}

TEST(LayoutAreas, ACounterClockwiseFaceShrinksToo) {
    Tplate outline = TurnedRectangleOutline(10.0, 6.0, 0.3, 0.0);
    outline.Reverse();
    TYanemen face;
    face.SetPlate(outline);
    ASSERT_TRUE(face.BuildLayoutAreas(Margins(1.0, 0.0), {}, {}, {}));
    ASSERT_EQ(face.installable_areas.size(), 1u);
    EXPECT_NEAR(face.installable_areas[0].GetMinX(), 1.0, 1e-9);
    EXPECT_NEAR(face.installable_areas[0].GetMaxX(), 9.0, 1e-9);
}

TEST(LayoutAreas, ChimneysAndDormersAreGrownAreasAreNot) {
    TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.5, 0.0, 0.0, TPoint2(0, 0), 1);
    const double c = std::cos(0.5);
    TEntotu chimney;
    chimney.Place(TPoint2(1, 1), TPoint2(2, 2), face, true, 0, 0.0);
    TDemado dormer;
    dormer.Place(TPoint2(4, 1), TPoint2(6, 3), face, true);
    TShogai area;
    std::vector<TPoint2> points = {{7, 1}, {7, 2}, {8, 2}, {8, 1}, {7, 1}};
    ASSERT_TRUE(area.Place(points, face, true));
    // Items on another face whose footprint does not reach this one, or not
    // placed, are no obstacles of this one.
    TEntotu elsewhere;
    elsewhere.Place(TPoint2(11, 1), TPoint2(12, 2), face, true, 0, 0.0);
    elsewhere.face_index = 0;
    TEntotu unplaced;
    unplaced.face_index = 1;
    TShogai otherArea;
    std::vector<TPoint2> beyond = {{11, 3}, {11, 4}, {12, 4}, {12, 3}, {11, 3}};
    ASSERT_TRUE(otherArea.Place(beyond, face, true));
    otherArea.face_index = 2;

    const std::vector<TEntotu*> chimneys = {&chimney, &elsewhere, &unplaced};
    const std::vector<TDemado*> dormers = {&dormer};
    const std::vector<TShogai*> areas = {&area, &otherArea};
    ASSERT_TRUE(face.BuildLayoutAreas(Margins(0.0, 0.3), chimneys, dormers, areas));
    ASSERT_EQ(face.obstacles.size(), 3u); // the chimney, then the dormer, then the area
    const Tplate& grown = face.obstacles[0];
    EXPECT_NEAR(grown.GetMinX(), 0.7, 1e-6);
    EXPECT_NEAR(grown.GetMaxX(), 2.3, 1e-6);
    EXPECT_NEAR(grown.GetMinY(), 1.0 / c - 0.3, 1e-6);
    EXPECT_NEAR(grown.GetMaxY(), 2.0 / c + 0.3, 1e-6);
    EXPECT_EQ(face.obstacles[1].GetPointCount(), 5); // the dormer's outline
    EXPECT_NEAR(face.obstacles[1].GetMinX(), 4.0 - 0.3, 1e-6);
    const Tplate& kept = face.obstacles[2];
    EXPECT_NEAR(kept.GetMinX(), 7.0, 1e-6);
    EXPECT_NEAR(kept.GetMaxX(), 8.0, 1e-6);
    EXPECT_NEAR(kept.GetMaxY(), 2.0 / c, 1e-6);

    // The placement test: obstacles first, then an installable area.
    const auto cell = [](double x1, double y1, double x2, double y2) {
        Tplate plate;
        plate.SetRect(x1, y1, x2, y2);
        plate.UpdateEdgeEquations();
        return plate;
    };
    EXPECT_TRUE(face.CanPlace(cell(2.5, 3.0, 3.5, 4.0)));
    EXPECT_FALSE(face.CanPlace(cell(2.1, 1.5, 3.0, 2.0)));  // inside the chimney's margin
    EXPECT_FALSE(face.CanPlace(cell(8.5, 1.0, 11.0, 2.0))); // beyond the face
    EXPECT_FALSE(face.CanPlace(cell(7.2, 1.2, 7.5, 1.5)));  // inside the no-install area
}

// Random sloped faces (rectangles of their turned frame, turned on the plan)
// with roof margins, a chimney grown by the obstacle margins and a
// no-install polygon; random cells of the plane frame. The oracle builds the
// same areas from their closed forms and decides with Boost.Geometry: a cell
// may be placed when it lies in the installable area and meets no obstacle.
// Cells within a millimetre of deciding otherwise are left out: the kernel's
// tests allow 0.0004 at a boundary.
TEST(LayoutAreas, CanPlaceAgreesWithBoostGeometry) {
    using TestSupport::TOracleShape;
    const auto rectangle = [](double x1, double y1, double x2, double y2) {
        return TOracleShape::Polygon({{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}});
    };

    std::mt19937 random(84);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int decided = 0;
    int placeable = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const double width = 6.0 + unit(random) * 6.0;
        const double depth = 4.0 + unit(random) * 4.0;
        const double tilt = unit(random) * 1.0;
        const double azimuth = (unit(random) * 2.0 - 1.0) * 3.0;
        // One draw a statement: a call's arguments are in no set order.
        const double z0 = unit(random) * 3.0;
        const double shiftX = unit(random) * 10;
        const TPoint2 shift(shiftX, unit(random) * 10);
        TYanemen face = TurnedRectangleFace(width, depth, tilt, azimuth, z0, shift);
        const double c = std::cos(tilt);
        Tmdl_set_param params;
        params.y_haba_up = unit(random) * 0.5;
        params.y_haba_down = unit(random) * 0.5;
        params.y_haba_LR = unit(random) * 0.5;
        params.s_haba_up = unit(random) * 0.4;
        params.s_haba_down = unit(random) * 0.4;
        params.s_haba_LR = unit(random) * 0.4;

        // A chimney in the left half, a no-install triangle in the right half.
        const double ax = 0.5 + unit(random) * (width / 2 - 2.0);
        const double ay = 0.5 + unit(random) * (depth - 2.0);
        const double bx = ax + 0.3 + unit(random) * 1.0;
        const double by = ay + 0.3 + unit(random) * 1.0;
        TEntotu chimney;
        chimney.Place(TPoint2(ax, ay), TPoint2(bx, by), face, true, 0, 0.0);
        const double tx = width / 2 + 0.5 + unit(random) * (width / 2 - 2.0);
        const double ty = 0.5 + unit(random) * (depth - 2.0);
        std::vector<TPoint2> triangle = {
            {tx, ty}, {tx + 0.5 * unit(random), ty + 0.5 + unit(random)}, {tx + 1.2, ty}, {tx, ty}};
        TShogai area;
        ASSERT_TRUE(area.Place(triangle, face, true));
        ASSERT_TRUE(face.BuildLayoutAreas(params, {&chimney}, {}, {&area}));

        const TOracleShape installable =
            rectangle(params.y_haba_LR, params.y_haba_down, width - params.y_haba_LR,
                      depth / c - params.y_haba_up);
        std::vector<TOracleShape> obstacles = {
            rectangle(ax - params.s_haba_LR, ay / c - params.s_haba_down, bx + params.s_haba_LR,
                      by / c + params.s_haba_up)};
        TestSupport::TOracleRing noInstall;
        for (const TPoint2& p : triangle) {
            noInstall.push_back({p.x, p.y / c});
        }
        obstacles.push_back(TOracleShape::CorrectedPolygon(noInstall));

        for (int k = 0; k < 200; ++k) {
            const double x = -1.0 + unit(random) * (width + 2.0);
            const double y = -1.0 + unit(random) * (depth / c + 2.0);
            const double w = 0.1 + unit(random) * 2.0;
            const double h = 0.1 + unit(random) * 2.0;
            const TOracleShape cell = rectangle(x, y, x + w, y + h);
            // Decided only when the answer holds for the cell grown and shrunk
            // by a millimetre: the kernel allows 0.0004 at every boundary.
            const TOracleShape grown =
                rectangle(x - 0.001, y - 0.001, x + w + 0.001, y + h + 0.001);
            const TOracleShape shrunk =
                rectangle(x + 0.001, y + 0.001, x + w - 0.001, y + h - 0.001);
            const auto oracle = [&](const TOracleShape& c) {
                bool placeable = TestSupport::Within(c, installable);
                for (const TOracleShape& obstacle : obstacles) {
                    placeable = placeable && !TestSupport::Intersects(c, obstacle);
                }
                return placeable;
            };
            const bool expected = oracle(cell);
            if (oracle(grown) != expected || oracle(shrunk) != expected) {
                continue;
            }
            Tplate plate;
            plate.SetRect(x, y, x + w, y + h);
            plate.UpdateEdgeEquations();
            EXPECT_EQ(face.CanPlace(plate), expected) << trial << " " << k;
            ++decided;
            placeable += expected ? 1 : 0;
        }
    }
    EXPECT_GT(decided, 10000);
    EXPECT_GT(placeable, 1000);
}

// The edge where a plan's faces meet.
enum class TFaceEdge { Ridge, Valley, Hip };

// A plan with one roof of two faces, as a house hands them in (four about a
// hip).
class PlanObstacles : public ::testing::Test {
protected:
    PlanObstacles() { Build(TFaceEdge::Ridge); }
    // The plan anew, its two faces meeting at y 6. Over a ridge the south
    // face rises from y 0 to the ridge and the north face falls from there
    // to y 12; in a valley both fall to their eaves at y 6. The hip roof
    // covers (0, 0)-(24, 16), every face of the same pitch: the south face
    // (0) runs up to the ridge from (8, 8) to (16, 8), the west end (1) is
    // the triangle (0, 0), (0, 16), (8, 8), then the north face (2) and the
    // east end (3).
    void Build(TFaceEdge edge) {
        plan_ = TFusezu();
        auto roof = std::make_unique<TYane>();
        const double length = edge == TFaceEdge::Hip ? 24.0 : 10.0;
        const double width = edge == TFaceEdge::Hip ? 16.0 : 12.0;
        std::vector<TPoint2> outline = {
            {0, 0}, {0, width}, {length, width}, {length, 0}, {0, 0}};
        roof->SetOutline(outline);
        plan_.AddItem(std::move(roof));
        const Tplate ridge[2] = {
            TurnedRectangleOutline(10, 6, 0.5, 0.0),
            TurnedRectangleOutline(10, 6, 0.5, std::numbers::pi, 0.0, TPoint2(10, 12))};
        const Tplate trough[2] = {
            TurnedRectangleOutline(10, 6, 0.5, std::numbers::pi, 0.0, TPoint2(10, 6)),
            TurnedRectangleOutline(10, 6, 0.5, 0.0, 0.0, TPoint2(0, 6))};
        const double pi = std::numbers::pi;
        const Tplate hip[4] = {
            TurnedOutline({{0, 0}, {8, 8}, {16, 8}, {24, 0}}, 0.5, 0.0),
            TurnedOutline({{0, 0}, {8, 8}, {16, 0}}, 0.5, pi / 2, 0.0, TPoint2(0, 16)),
            TurnedOutline({{0, 0}, {8, 8}, {16, 8}, {24, 0}}, 0.5, pi, 0.0, TPoint2(24, 16)),
            TurnedOutline({{0, 0}, {8, 8}, {16, 0}}, 0.5, -pi / 2, 0.0, TPoint2(24, 0))};
        switch (edge) {
        case TFaceEdge::Ridge: plan_.SetRoofFaces(0, ridge, 2); break;
        case TFaceEdge::Valley: plan_.SetRoofFaces(0, trough, 2); break;
        case TFaceEdge::Hip: plan_.SetRoofFaces(0, hip, 4); break;
        }
    }
    TYanemen& Face(int i) { return *plan_.GetYane(0)->GetYanemen(i); }
    TEntotu* AddChimney(TPoint2 a, TPoint2 b, int face = 0) {
        auto chimney = std::make_unique<TEntotu>();
        chimney->Place(a, b, Face(face), faceView_, 0, 0.0);
        TEntotu* added = chimney.get();
        plan_.AddItem(std::move(chimney));
        return added;
    }
    TDemado* AddDormer(TPoint2 a, TPoint2 b, int face = 0) {
        auto dormer = std::make_unique<TDemado>();
        dormer->Place(a, b, Face(face), faceView_);
        TDemado* added = dormer.get();
        plan_.AddItem(std::move(dormer));
        return added;
    }

    TFusezu plan_;
    // The items' corners are given in their face's view (else on the plan).
    bool faceView_ = true;
};

TEST_F(PlanObstacles, ViewsClonesAndRefitting) {
    AddChimney(TPoint2(1, 1), TPoint2(2, 2));
    AddDormer(TPoint2(4, 1), TPoint2(6, 3), 1);
    auto area = std::make_unique<TShogai>();
    std::vector<TPoint2> points = {{7, 1}, {7, 2}, {8, 2}, {7, 1}};
    ASSERT_TRUE(area->Place(points, Face(0), true));
    plan_.AddItem(std::move(area));
    EXPECT_EQ(plan_.GetEntotuCount(), 1);
    EXPECT_EQ(plan_.GetDemadoCount(), 1);
    EXPECT_EQ(plan_.GetShogaiCount(), 1);
    EXPECT_EQ(plan_.GetDemado(1), nullptr);
    EXPECT_EQ(plan_.GetShogai(0)->face_index, 0);

    // A copy holds copies of every kind.
    const TFusezu copy(plan_);
    ASSERT_EQ(copy.items.size(), 4u);
    EXPECT_NE(copy.GetEntotu(0), plan_.GetEntotu(0));
    EXPECT_EQ(copy.GetDemado(0)->CornerB.x, 6.0);
    EXPECT_EQ(copy.GetShogai(0)->Area.GetPointCount(), 3);

    // Refitting follows a changed face.
    plan_.SetRoofFaces(0,
                       std::vector<Tplate>{TurnedRectangleOutline(10, 6, 0.3, 0.0),
                                           TurnedRectangleOutline(10, 6, 0.3, std::numbers::pi, 0.0,
                                                                  TPoint2(10, 12))}
                           .data(),
                       2);
    plan_.RefitItemsToRoof();
    EXPECT_NEAR(plan_.GetEntotu(0)->FaceSlope, 0.3, 1e-9);
    EXPECT_NEAR(plan_.GetDemado(0)->FaceSlope, 0.3, 1e-9);
    EXPECT_NEAR(plan_.GetShogai(0)->FaceSlope, 0.3, 1e-9);

    // The plan builds every face's areas; a face of another plan builds none.
    plan_.BuildLayoutAreas();
    EXPECT_EQ(Face(0).obstacles.size(), 2u);
    EXPECT_EQ(Face(1).obstacles.size(), 1u);
    EXPECT_FALSE(Face(0).installable_areas.empty());
    TYanemen stranger = Face(1);
    stranger.obstacles.clear();
    plan_.BuildFaceLayoutAreas(&stranger);
    EXPECT_TRUE(stranger.obstacles.empty());
    Face(1).obstacles.clear();
    plan_.BuildFaceLayoutAreas(&Face(1));
    EXPECT_EQ(Face(1).obstacles.size(), 1u);
}

// Items of every kind placed on the south face reach over the edge where it
// meets the next face, a ridge, a valley and a hip line: each face judges
// them by the part of their footprint on it. Random cells of each face's
// plane frame near that edge, taken to the plan by the faces' closed forms;
// the oracle decides on the plan with Boost.Geometry: a cell may be placed
// when it lies on its face and meets no item's footprint (the footprint seen
// from above, cut by the face's outline: the plane frame is the plan stood up
// along the slope). The chimney, the structure and the no-install area are
// the polygons they were placed as; the dormer is its outline on the plan
// (the roof it covers, the valley behind it with it). Cells within a
// millimetre of deciding otherwise are left out.
TEST_F(PlanObstacles, ItemsReachingOverARidgeAValleyOrAHipAreJudgedOnBothFaces) {
    using TestSupport::TOracleShape;
    using TestSupport::TOraclePoint;
    const auto rectangle = [](double x1, double y1, double x2, double y2) {
        return TOracleShape::Polygon({{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}});
    };
    const double c = std::cos(0.5);
    // A face tried: its outline on the plan, a plane-frame point on the plan
    // (up the slope by the cosine from the eaves, along them from the face's
    // left end seen from below it), and where its cells' first corners are
    // drawn: origin + u along + v across, u and v from 0 to 1.
    struct TTriedFace {
        TestSupport::TOracleRing onPlan;
        std::function<TOraclePoint(double, double)> toPlan;
        TPoint2 origin, along, across;
    };
    struct TCase {
        const char* name;
        TFaceEdge edge;
        TPoint2 chimney[2];   // on the plan
        TPoint2 structure[2]; // in the south face's view
        TPoint2 structureOnPlan[2];
        std::optional<std::array<TPoint2, 2>> dormer; // on the plan
        std::vector<TPoint2> area;                    // on the plan, closed
        std::vector<TTriedFace> faces;
    };
    // Cells by the ridge at the top of both faces, by the valley at their
    // eaves, by the hip in a band along it on both faces.
    const TCase cases[] = {
        {"ridge",
         TFaceEdge::Ridge,
         {{1, 5.4}, {2, 6.7}},
         {{2.6, 5.0}, {3.6, 6.3}},
         {{2.6, 5.0}, {3.6, 6.3}},
         // The dormer's roof reaches up its face over the ridge.
         std::array<TPoint2, 2>{TPoint2(4.5, 4.6), TPoint2(6.5, 5.8)},
         {{7.2, 5.5}, {7.2, 6.9}, {8.6, 6.9}, {8.6, 5.5}, {7.2, 5.5}},
         {{{{0, 0}, {0, 6}, {10, 6}, {10, 0}, {0, 0}},
           [c](double x, double y) { return TOraclePoint{x, y * c}; },
           {-0.5, 6.0 / c - 2.5}, {10.5, 0}, {0, 2.5}},
          {{{0, 6}, {0, 12}, {10, 12}, {10, 6}, {0, 6}},
           [c](double x, double y) { return TOraclePoint{10.0 - x, 12.0 - y * c}; },
           {-0.5, 6.0 / c - 2.5}, {10.5, 0}, {0, 2.5}}}},
        {"valley",
         TFaceEdge::Valley,
         {{1, 5.4}, {2, 6.7}},
         // A structure's corners are always those of its face's view: the
         // valley's south face is the plan turned half round about its origin.
         {{-2.6, -5.0}, {-3.6, -6.3}},
         {{2.6, 5.0}, {3.6, 6.3}},
         // A dormer's outline ends at its face's eaves: none reaches into a
         // valley.
         std::nullopt,
         {{7.2, 5.5}, {7.2, 6.9}, {8.6, 6.9}, {8.6, 5.5}, {7.2, 5.5}},
         {{{{0, 0}, {0, 6}, {10, 6}, {10, 0}, {0, 0}},
           [c](double x, double y) { return TOraclePoint{10.0 - x, 6.0 - y * c}; },
           {-0.5, -1.0}, {10.5, 0}, {0, 2.5}},
          {{{0, 6}, {0, 12}, {10, 12}, {10, 6}, {0, 6}},
           [c](double x, double y) { return TOraclePoint{x, 6.0 + y * c}; },
           {-0.5, -1.0}, {10.5, 0}, {0, 2.5}}}},
        {"hip",
         TFaceEdge::Hip,
         {{0.4, 0.3}, {1.6, 1.8}},
         {{2.3, 2.0}, {3.5, 3.5}},
         {{2.3, 2.0}, {3.5, 3.5}},
         std::array<TPoint2, 2>{TPoint2(5.8, 5.0), TPoint2(7.2, 6.6)},
         {{4.0, 3.6}, {4.0, 5.2}, {5.4, 5.2}, {5.4, 3.6}, {4.0, 3.6}},
         // The hip runs up the south face from (0, 0) to (8, 8 / c) of its
         // plane frame, and up the west end from (16, 0) to (8, 8 / c).
         {{{{0, 0}, {8, 8}, {16, 8}, {24, 0}, {0, 0}},
           [c](double x, double y) { return TOraclePoint{x, y * c}; },
           {-1.6, -0.6}, {8.0, 8.0 / c}, {2.4, 0}},
          {{{0, 0}, {0, 16}, {8, 8}, {0, 0}},
           [c](double x, double y) { return TOraclePoint{y * c, 16.0 - x}; },
           {14.4, -0.6}, {-8.0, 8.0 / c}, {2.4, 0}}}},
    };
    const auto polygon = [](const std::vector<TPoint2>& points) {
        TestSupport::TOracleRing ring;
        for (const TPoint2& p : points) {
            ring.push_back({p.x, p.y});
        }
        return TOracleShape::CorrectedPolygon(ring);
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        Build(tc.edge);
        // Corners on the plan.
        faceView_ = false;
        AddChimney(tc.chimney[0], tc.chimney[1]);
        auto structure = std::make_unique<TEntotu>();
        structure->Place(tc.structure[0], tc.structure[1], Face(0), true, 1, 0.0);
        plan_.AddItem(std::move(structure));
        const TDemado* dormer = tc.dormer ? AddDormer((*tc.dormer)[0], (*tc.dormer)[1]) : nullptr;
        auto area = std::make_unique<TShogai>();
        std::vector<TPoint2> points = tc.area;
        ASSERT_TRUE(area->Place(points, Face(0), faceView_));
        plan_.AddItem(std::move(area));
        plan_.mdl_set_param = Margins(0.0, 0.0);
        plan_.BuildLayoutAreas();

        std::vector<TOracleShape> items = {
            rectangle(tc.chimney[0].x, tc.chimney[0].y, tc.chimney[1].x, tc.chimney[1].y),
            rectangle(tc.structureOnPlan[0].x, tc.structureOnPlan[0].y, tc.structureOnPlan[1].x,
                      tc.structureOnPlan[1].y),
            polygon(tc.area)};
        if (dormer) {
            TestSupport::TOracleRing outline;
            for (int k = 0; k < dormer->OutlinePlanPlate->GetPointCount(); ++k) {
                outline.push_back({dormer->OutlinePlanPlate->GetViewPoint(k).x,
                                   dormer->OutlinePlanPlate->GetViewPoint(k).y});
            }
            outline.push_back(outline.front());
            items.push_back(TOracleShape::CorrectedPolygon(outline));
        }
        for (const TOracleShape& item : items) {
            ASSERT_GT(TestSupport::Intersection(
                          item, TOracleShape::CorrectedPolygon(tc.faces[1].onPlan))
                          .Area(),
                      0.01)
                << "every item reaches over the edge";
        }

        std::mt19937 random(212);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        int decided = 0;
        int refused = 0;
        for (int f = 0; f < 2; ++f) {
            const TYanemen& face = Face(f);
            const TTriedFace& tried = tc.faces[static_cast<std::size_t>(f)];
            const TOracleShape onPlan = TOracleShape::CorrectedPolygon(tried.onPlan);
            const auto cellOnPlan = [&](double x1, double y1, double x2, double y2) {
                return TOracleShape::CorrectedPolygon(
                    {tried.toPlan(x1, y1), tried.toPlan(x1, y2), tried.toPlan(x2, y2),
                     tried.toPlan(x2, y1), tried.toPlan(x1, y1)});
            };
            const auto oracle = [&](const TOracleShape& cell) {
                bool placeable = TestSupport::Within(cell, onPlan);
                for (const TOracleShape& item : items) {
                    placeable = placeable && !TestSupport::Intersects(cell, item);
                }
                return placeable;
            };
            for (int k = 0; k < 3000; ++k) {
                const double u = unit(random);
                const double v = unit(random);
                const double x = tried.origin.x + u * tried.along.x + v * tried.across.x;
                const double y = tried.origin.y + u * tried.along.y + v * tried.across.y;
                const double w = 0.2 + unit(random) * 1.2;
                const double h = 0.2 + unit(random) * 1.2;
                const bool expected = oracle(cellOnPlan(x, y, x + w, y + h));
                if (oracle(cellOnPlan(x - 0.001, y - 0.001, x + w + 0.001, y + h + 0.001)) !=
                        expected ||
                    oracle(cellOnPlan(x + 0.001, y + 0.001, x + w - 0.001, y + h - 0.001)) !=
                        expected) {
                    continue;
                }
                Tplate plate;
                plate.SetRect(x, y, x + w, y + h);
                plate.UpdateEdgeEquations();
                EXPECT_EQ(face.CanPlace(plate), expected) << "face " << f << " cell " << k;
                ++decided;
                refused += expected ? 0 : 1;
            }
        }
        EXPECT_GT(decided, 4000);
        EXPECT_GT(refused, 1000);
    }
}

TEST_F(PlanObstacles, ThreeDPlatesOfTheFirstRoof) {
    AddChimney(TPoint2(1, 1), TPoint2(2, 2));
    AddChimney(TPoint2(4, 1), TPoint2(5, 2), 1);
    TEntotu* offRoof = AddChimney(TPoint2(7, 1), TPoint2(8, 2));
    offRoof->face_index = 5;
    AddDormer(TPoint2(4, 3), TPoint2(6, 5));
    EXPECT_EQ(plan_.MakeChimneyPlates(9), 10);
    EXPECT_EQ(plan_.GetEntotu(1)->SolidPlates[0]->objectIndex, 9);
    EXPECT_EQ(plan_.MakeDormerPlates(9), 5);
    TFusezu empty;
    EXPECT_EQ(empty.MakeChimneyPlates(0), 0);
    EXPECT_EQ(empty.MakeDormerPlates(0), 0);
}

TEST_F(PlanObstacles, Collisions) {
    EXPECT_FALSE(plan_.AnyChimneysCollide());
    EXPECT_FALSE(plan_.AnyObstaclesCollide());
    TEntotu* first = AddChimney(TPoint2(1, 1), TPoint2(2, 2));
    EXPECT_FALSE(plan_.AnyChimneysCollide());
    EXPECT_FALSE(plan_.ChimneyCollides(first));
    TEntotu* second = AddChimney(TPoint2(4, 1), TPoint2(5, 2));
    EXPECT_FALSE(plan_.AnyChimneysCollide());
    // Distinct owner indices: the chimneys by position, the dormers after them.
    TDemado* dormer = AddDormer(TPoint2(6, 1), TPoint2(8, 3));
    EXPECT_FALSE(plan_.AnyObstaclesCollide());
    EXPECT_EQ(first->SolidPlates[0]->objectIndex, 0);
    EXPECT_EQ(second->SolidPlates[0]->objectIndex, 1);
    EXPECT_EQ(dormer->SolidPlates[0]->objectIndex, 2);

    TEntotu* overlapping = AddChimney(TPoint2(1.5, 1.5), TPoint2(2.5, 2.5));
    EXPECT_TRUE(plan_.AnyChimneysCollide());
    EXPECT_TRUE(plan_.ChimneyCollides(first));
    EXPECT_TRUE(plan_.ChimneyCollides(overlapping));
    EXPECT_FALSE(plan_.ChimneyCollides(second));
    EXPECT_FALSE(plan_.DormerCollides(dormer));

    // A chimney in the dormer's body.
    plan_.DeleteItem(overlapping);
    EXPECT_FALSE(plan_.AnyObstaclesCollide());
    TEntotu* inDormer = AddChimney(TPoint2(6.5, 1.5), TPoint2(7.5, 2.5));
    EXPECT_TRUE(plan_.AnyObstaclesCollide());
    EXPECT_TRUE(plan_.DormerCollides(dormer));
    EXPECT_TRUE(plan_.ChimneyCollides(inDormer));
    EXPECT_FALSE(plan_.AnyChimneysCollide());

    // Two dormers into each other.
    plan_.DeleteItem(inDormer);
    TDemado* other = AddDormer(TPoint2(7, 2), TPoint2(9, 4));
    EXPECT_TRUE(plan_.AnyObstaclesCollide());
    EXPECT_TRUE(plan_.DormerCollides(other));
    EXPECT_FALSE(plan_.ChimneyCollides(first));
}

} // namespace

}  // namespace roofplan_layoutareas_test_file
