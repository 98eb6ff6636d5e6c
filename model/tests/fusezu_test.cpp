/*
 * Checks that a roof plan survives being copied into a building, a site and a section and saved
 * through them, and how a plan behaves when its record ends early. Plans are compared by the bytes
 * PlanRecord gives for them, which covers their saved content without naming the fields.
 */
#include "model/fusezu.h"

#include "model/build.h"
#include "model/section.h"
#include "model/site.h"
#include "model/tests/buildtestfile.h"
#include "model/tests/planrecord.h"

#include <gtest/gtest.h>

namespace model_fusezu_test_file {

using namespace BuildTest;

namespace {

// Gives the file-based tests here a suite name of their own, since TEST_F takes it from the class.
class RoofPlanRecord : public TRecordFile {};

// A plan holding one item of each kind and a picture.
TFusezu EveryKind() {
    // The roof and its face come first because the dormer, chimney, area and panel are placed on
    // that face.
    TFusezu plan;
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, 6}, {10, 6}, {10, 0}, {0, 0}};
    roof->SetOutline(outline);
    plan.AddItem(std::move(roof));
    Tplate facePlate;
    facePlate.SetPoints({TPoint3(0, 0, 0), TPoint3(0, 6, 3), TPoint3(10, 6, 3), TPoint3(10, 0, 0)});
    plan.SetRoofFaces(0, &facePlate, 1);
    // This reference is used across the AddItem calls below, so it relies on the roof staying at
    // its address while the plan grows.
    const TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    auto dormer = std::make_unique<TDemado>();
    dormer->Place(TPoint2(1, 1), TPoint2(3, 3), face, true);
    plan.AddItem(std::move(dormer));
    auto chimney = std::make_unique<TEntotu>();
    chimney->Place(TPoint2(5, 1), TPoint2(6, 2), face, true, 0, 0.0);
    plan.AddItem(std::move(chimney));
    auto area = std::make_unique<TShogai>();
    std::vector<TPoint2> points = {{7, 1}, {7, 3}, {9, 3}, {7, 1}};
    area->Place(points, face, true);
    plan.AddItem(std::move(area));
    auto panel = std::make_unique<TF_Panel>(0);
    panel->mdl_xw = 1.0;
    panel->mdl_yw = 0.5;
    panel->Place(TPoint2(0.5, 4.0), 0, 0, face.GetPanelFace(), true, 0, -1);
    plan.AddItem(std::move(panel));
    plan.AddPicture(TDraftPicture());
    plan.sub_roof_shape = 2;
    return plan;
}

} // namespace

TEST(RoofPlan, EmptyPlanHasNoRoofs) {
    const TFusezu plan;
    EXPECT_EQ(plan.GetYaneCount(), 0);
    EXPECT_EQ(plan.GetYane(0), nullptr);
    EXPECT_EQ(plan.GetYane(-1), nullptr);
}

TEST_F(RoofPlanRecord, PlansAreCarriedThroughTheirOwners) {
    const TFusezu plan = EveryKind();
    const std::string record = PlanRecord(plan);
    Tbuild b;
    b.SetDefaultShape();
    b.Plan = plan;
    Tsikiti site;
    site.SetPlan(plan);
    Cad::TSection section;
    section.SetPlan(plan);

    // The three records lie one after another in one file, so they must be read in the same order,
    // and a Read that stopped short or ran on would spoil the next.
    HBINFILE file = RoundTrip([&](HBINFILE out) {
        b.Write(out);
        site.Write(out);
        section.Write(out);
    });
    Tbuild b2;
    Tsikiti site2;
    Cad::TSection section2;
    ASSERT_EQ(b2.Read(file, nullptr), TReadResult::Ok);
    ASSERT_EQ(site2.Read(file), TReadResult::Ok);
    ASSERT_EQ(section2.Read(file), TReadResult::Ok);
    // Roof, dormer, chimney, area and panel make five; the picture is not counted among the items.
    EXPECT_EQ(b2.Plan.items.size(), 5u);
    EXPECT_EQ(PlanRecord(b2.Plan), record);
    EXPECT_EQ(PlanRecord(site2.GetPlan()), record);
    EXPECT_EQ(PlanRecord(section2.GetPlan()), record);
}

TEST_F(RoofPlanRecord, PlanCutOffByTheEndOfTheFile) {
    WriteRaw(Section(4, Le32(3)));
    TFusezu plan;
    ASSERT_EQ(plan.Read(OpenRead()), TReadResult::EndOfFile);
    // The section before the end was complete, so its value is kept; roof_shape had no section and
    // stays at -1.
    EXPECT_EQ(plan.sub_roof_shape, 3);
    EXPECT_EQ(plan.roof_shape, -1);

    // The second section claims 500 bytes and none follow. The 1 read before it must not reach the
    // plan, which still holds 3 from the first read.
    WriteRaw(Section(4, Le32(1)) + Le32(3) + Le32(500));
    const std::string before = PlanRecord(plan);
    HBINFILE in = OpenRead();
    EXPECT_EQ(plan.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(PlanRecord(plan), before);
}

}  // namespace model_fusezu_test_file
