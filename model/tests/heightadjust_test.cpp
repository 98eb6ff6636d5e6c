/*
 * Checks the height that brings an object's top up to a skyline profile seen from an eye point,
 * and the run that applies it to selected objects. The height is tan(elevation) times distance
 * plus eye height, with the elevation looked up in the object's direction. The first tests call
 * the calculators directly; the later ones put objects into a container with an undo history,
 * execute the run and look at heights, message boxes and undo steps.
 */
#include "model/heightadjust.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Skyline;

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

// Takes azimuth and elevation pairs in degrees. Lookups interpolate between neighbouring points,
// so a peak needs a point on either side to keep it narrow.
THorizon Profile(std::initializer_list<std::pair<double, double>> points) {
    THorizon h;
    for (const auto& [azimuth, elevation] : points) {
        h.Insert(Angle::TDegree(azimuth), Angle::TDegree(elevation));
    }
    return h;
}

} // namespace

TEST(HeightTarget, ExceptionsCarryTheirTexts) {
    EXPECT_STREQ(TExceptionTooNear().what(), "Too Near");
    EXPECT_STREQ(TExceptionRightAngle().what(), "Right Angle");
    EXPECT_STREQ(TExceptionZeroAltitude().what(), "Zero Altitude");
    EXPECT_STREQ(TExceptionUnderHeight().what(), "Under Height(");
}

TEST(HeightTarget, BuildingTakesTheLowestVertexResult) {
    // 10 degrees everywhere, 30 degrees towards the east.
    const THorizon h = Profile({{0, 10}, {80, 10}, {90, 30}, {100, 10}});
    const TPoint3 eye(0.0, 0.0, 1.5);
    TCalcBuilding target({{0.0, 20.0}, {20.0, 0.0}}, Angle::TRadian(0.0));
    // The north vertex gives tan(10) * 20 + 1.5 = 5.03, the east one tan(30) * 20 + 1.5 = 13.05;
    // the smaller wins.
    EXPECT_NEAR(target.Calc(eye, h), std::tan(10 * kDeg) * 20.0 + 1.5, 1e-9);

    // A vertex 0.005 m from the eye fails the whole building.
    TCalcBuilding tooNear({{50.0, 0.0}, {0.005, 0.0}}, Angle::TRadian(0.0));
    EXPECT_THROW(tooNear.Calc(eye, h), TExceptionTooNear);
    // A vertex in a direction of 90 degrees elevation.
    TCalcBuilding rightAngle({{0.0, 5.0}}, Angle::TRadian(0.0));
    EXPECT_THROW(rightAngle.Calc(eye, Profile({{0, 90}})), TExceptionRightAngle);
    // An empty profile at eye height 0.
    EXPECT_THROW(target.Calc(TPoint3(0, 0, 0), THorizon()), TExceptionZeroAltitude);
    // No vertices.
    TCalcBuilding none({}, Angle::TRadian(0.0));
    // The minimum over no vertices keeps its starting value, so an empty outline does not throw.
    EXPECT_EQ(none.Calc(eye, h), std::numeric_limits<double>::max());
}

TEST(HeightTarget, SiteAzimuthTurnsTheLookup) {
    const THorizon h = Profile({{0, 0}, {80, 0}, {90, 30}, {100, 0}});
    // Due north of the eye; with the plan turned by 90 degrees it is looked up
    // towards the east.
    TCalcBuilding target({{0.0, 10.0}}, Angle::TRadian(90 * kDeg));
    // Direction 0 plus 90 finds the 30 degree peak: 0.577 * 10 + 1 = 6.77. Without the turn the
    // lookup would give 0 degrees and a height of 1.
    EXPECT_NEAR(target.Calc(TPoint3(0, 0, 1), h), std::tan(30 * kDeg) * 10.0 + 1.0, 1e-9);
}

TEST(HeightTarget, TreeTakesTheHighestElevationOverItsCrown) {
    const THorizon h = Profile({{0, 5}, {10, 5}, {14, 20}, {18, 5}, {180, 5}});
    const TPoint3 eye(0.0, 0.0, 0.0);
    // A crown 10 m north with radius 3 spans about +-17.5 degrees.
    TCalcTree tree(TPoint3(0.0, 10.0, 0.0), 3.0, Angle::TRadian(0.0));
    // asin(3 / 10) is 17.5 degrees, so the sample at 14 degrees counts although the centre itself
    // sees 5 degrees. The distance stays that of the centre, 10 m.
    EXPECT_NEAR(tree.Calc(eye, h), std::tan(h.GetElevation(14 * kDeg)) * 10.0, 1e-6);
    // Radius 0: only the centre's direction.
    TCalcTree thin(TPoint3(0.0, 10.0, 0.0), 0.0, Angle::TRadian(0.0));
    EXPECT_NEAR(thin.Calc(eye, h), std::tan(5 * kDeg) * 10.0, 1e-9);
    // The eye inside the crown circle.
    TCalcTree inside(TPoint3(0.0, 1.0, 0.0), 3.0, Angle::TRadian(0.0));
    EXPECT_THROW(inside.Calc(eye, h), TExceptionTooNear);
}

TEST(HeightTarget, SectorAcrossNorthIsSplit) {
    // 365 degrees is reduced to 5, which leaves from greater than to; that order is what selects
    // the reverse range.
    auto range = CalcTree::MakeAngleRange(355 * kDeg, 365 * kDeg);
    EXPECT_NE(dynamic_cast<CalcTree::TRangeReverse*>(range.get()), nullptr);
    EXPECT_NEAR(range->from, 355 * kDeg, 1e-12);
    EXPECT_NEAR(range->to, 5 * kDeg, 1e-12);
    EXPECT_NE(dynamic_cast<CalcTree::TRangeOrder*>(CalcTree::MakeAngleRange(1, 2).get()), nullptr);
    // The highest sample of both halves counts.
    const THorizon north = Profile({{0, 4}, {3, 6}, {180, 2}, {357, 9}});
    // The half 355 to 360 holds the 9 at 357 degrees, the half 0 to 5 the 6 at 3 degrees; the
    // point at 180 is in neither.
    EXPECT_NEAR(range->GetMaxElevation(north), 9 * kDeg, 1e-6);
    const THorizon east = Profile({{0, 4}, {3, 12}, {180, 2}, {357, 9}});
    EXPECT_NEAR(range->GetMaxElevation(east), 12 * kDeg, 1e-6);
}

// ---- the height-adjustment run ----

#include "core/tests/recordingsink.h"
#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/skyline.h"
#include "model/tower.h"

namespace model_heightadjust_test_file {

namespace {

// A container with a history, and a skyline at the origin that sees 45
// degrees all round: a building's top must lie as high as its nearest corner
// is far.
class AdjustHeightRun : public ::testing::Test {
protected:
    AdjustHeightRun() {
        objects.SetExecutor(
            Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComExecutor>(new Dvk::Command::TComExecutor()));
        skyline.SetPosition(TPoint3(0, 0, 0));
        // Equal samples make the interpolation between them 45 degrees too, in whichever direction
        // a corner lies.
        for (double azimuth = 0; azimuth < 360; azimuth += 10) {
            skyline.Horizon.Insert(Angle::TDegree(azimuth), Angle::TDegree(45));
        }
    }
    // Height 3.0 is the mark of an untouched building: the tests compare against it after failures
    // and after undo.
    Tbuild* AddBuilding(const char* name, const TPoint3& at, bool selected = true) {
        auto* b = new Tbuild;
        b->SetDefaultShape();
        b->SetHeight(3.0);
        b->SetPosition(at);
        b->Name = name;
        b->Selected = selected;
        objects.Add(b);
        return b;
    }
    // The index follows the order in which objects were added and must name a Tbuild; for another
    // type the cast gives null.
    double HeightOf(int index) const {
        return dynamic_cast<const Tbuild*>(objects.At(index))->Height;
    }

    TButtaiManager objects;
    TSkyline skyline;
};

} // namespace

TEST_F(AdjustHeightRun, FailuresAreReportedByKindAndOneUndoRestoresTheRest) {
    TRecordingSink sink;
    AddBuilding("Far", {20, 20, 0});
    AddBuilding("Touching", {0, 0, 0}); // a corner on the skyline's point
    AddBuilding("Other", {-30, -30, 0});
    // Counted after the buildings are in, so that the difference shows the run's own steps.
    const std::size_t steps = objects.GetExecutor()->GetUndoCount();
    FrameCadMain::TAdjustHeight run(&objects, Angle::TDegree(0));
    run.Execute(&skyline);
    EXPECT_GT(HeightOf(0), 20.0);
    EXPECT_EQ(HeightOf(1), 3.0);
    // The building after the failed one is still adjusted: a failure ends neither the run nor its
    // undo step.
    EXPECT_GT(HeightOf(2), 20.0);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_EQ(sink.Shown()[0].text,
              FrameCadMain::TAdjustHeight::GetFailureHeading(0) + "\n\nTouching");
    EXPECT_EQ(objects.GetExecutor()->GetUndoCount(), steps + 1);
    EXPECT_EQ(objects.GetExecutor()->GetUndoNames().front(), "[変更]選択オブジェクト");
    objects.GetExecutor()->Undo();
    EXPECT_EQ(HeightOf(0), 3.0);
    EXPECT_EQ(HeightOf(2), 3.0);
}

TEST_F(AdjustHeightRun, TwoKindsGiveTwoBoxesTooNearFirst) {
    TRecordingSink sink;
    AddBuilding("High", {20, 20, 100.0}); // its base above the computed top
    AddBuilding("Touching", {0, 0, 0});
    FrameCadMain::TAdjustHeight run(&objects, Angle::TDegree(0));
    run.Execute(&skyline);
    // High is added first but reported last, so boxes follow the kind of failure, 0 before 3, and
    // not the order of the objects.
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0].text,
              FrameCadMain::TAdjustHeight::GetFailureHeading(0) + "\n\nTouching");
    EXPECT_EQ(sink.Shown()[1].text, FrameCadMain::TAdjustHeight::GetFailureHeading(3) + "\n\nHigh");
    EXPECT_EQ(HeightOf(0), 3.0);
}

TEST_F(AdjustHeightRun, ASelectionWithoutBuildingsOrTreesChangesNothing) {
    TRecordingSink sink;
    AddBuilding("Unselected", {20, 20, 0}, false);
    auto* tower = new Ttetto;
    tower->SetDefaultShape();
    tower->Selected = true;
    objects.Add(tower);
    const std::size_t steps = objects.GetExecutor()->GetUndoCount();
    FrameCadMain::TAdjustHeight run(&objects, Angle::TDegree(0));
    run.Execute(&skyline);
    // With nothing to adjust the run adds no empty step to the history.
    EXPECT_EQ(objects.GetExecutor()->GetUndoCount(), steps);
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(HeightOf(0), 3.0);
    EXPECT_THROW(run.AdjustObject(5, &skyline), std::out_of_range);
}

TEST(AdjustHeightTexts, HeadingsAndUndoCaption) {
    EXPECT_EQ(FrameCadMain::TAdjustHeight::GetFailureHeading(4), "");
    EXPECT_EQ(FrameCadMain::TAdjustHeight::GetFailureHeading(-1), "");
    EXPECT_NE(FrameCadMain::TAdjustHeight::GetFailureHeading(1).find("高度角90°"),
              std::string::npos);
    EXPECT_EQ(FrameCadMain::TAdjustHeight::GetUndoCaption(), "[変更]選択オブジェクト");
}

}  // namespace model_heightadjust_test_file
