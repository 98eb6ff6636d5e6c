// Racks on flat faces: the whole face filled on the rack grid and dragged
// rectangles filled as new or continued rack groups.

#include "core/unitconverter.h"
#include "roofplan/fusezu.h"
#include "roofplan/layoutscan.h"
#include "roofplan/rackspacing.h"
#include "roofplan/yanemen.h"

#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace roofplan_racklayout_test_file {

namespace {

using namespace RoofplanTest;

using TRacks = std::vector<std::unique_ptr<TF_Panel>>;

// Racks of 2 x 1 modules of 1 x 1.5 m, tilted 60 degrees (0.75 m deep), on
// spacings of 2.5 and 1.5 m; no margins.
void RackParams(Tmdl_set_param& params) {
    params.mdl_xw = 1.0;
    params.mdl_yw = 1.5;
    params.pitch_LR = 0.0;
    params.pitch_UD = 0.0;
    params.keijo_LR = 2;
    params.keijo_UD = 1;
    params.ksha = 60.0;
    params.muki = 0.0;
    params.Z0 = 0.4;
    params.p_pitch_LR = 2.5;
    params.p_pitch_UD = 1.5;
    params.y_haba_up = params.y_haba_LR = params.y_haba_down = 0.0;
    params.s_haba_up = params.s_haba_LR = params.s_haba_down = 0.0;
    params.yoko = 0;
    params.tate = 0;
    params.maker = "Maker";
    params.kata = "Rack";
}

class RackLayout : public ::testing::Test {
protected:
    RackLayout() : face_(TurnedRectangleFace(10.0, 6.0, 0.0)) {
        RackParams(plan_.mdl_set_param);
        Build();
    }

    void Build() { ASSERT_TRUE(face_.BuildLayoutAreas(plan_.mdl_set_param, {}, {}, {})); }

    void AddToPlan(TRacks& racks) {
        for (auto& rack : racks) {
            plan_.AddItem(std::move(rack));
        }
        racks.clear();
    }

    // A rack standing on its own, outside any plan, of group `group`.
    static std::unique_ptr<TF_Panel> LoneRack(const TYanemen& face, TPoint2 at, int32_t group) {
        auto rack = std::make_unique<TF_Panel>(-1);
        rack->mdl_xw = 1.0;
        rack->mdl_yw = 1.5;
        rack->keijo_LR = 2;
        rack->keijo_UD = 1;
        rack->ksha = 60.0;
        rack->Place(at, 0, 0, face.GetPanelFace(), true, 1, group);
        return rack;
    }

    TFusezu plan_;
    TYanemen face_;
};

TEST_F(RackLayout, TheFaceIsFilledOnTheSpacings) {
    const TRacks racks = face_.AutoLayoutRacks(plan_);
    // Columns at 0, 2.5, 5, 7.5 (2 m wide), rows at 0, 1.5, 3, 4.5 (0.75 deep).
    ASSERT_EQ(racks.size(), 16u);
    const double depth = std::cos(60.0 * std::numbers::pi / 180.0) * 1.5;
    for (std::size_t i = 0; i < racks.size(); ++i) {
        const TF_Panel& rack = *racks[i];
        EXPECT_EQ(rack.type, 1);
        EXPECT_EQ(rack.array_no, -1);
        EXPECT_EQ(rack.group_no, 0);
        EXPECT_EQ(rack.group_corner, 0);
        EXPECT_NEAR(rack.group_origin.x, 0.0, 1e-12);
        EXPECT_NEAR(rack.group_origin.y, 0.0, 1e-12);
        EXPECT_NEAR(rack.origin.x, 2.5 * static_cast<double>(i % 4), 1e-9);
        EXPECT_NEAR(rack.origin.y, 1.5 * static_cast<double>(i / 4), 1e-9);
        EXPECT_EQ(rack.maisu, 2);
        EXPECT_DOUBLE_EQ(rack.ksha, 60.0);
        EXPECT_DOUBLE_EQ(rack.Z0, 0.4);
        EXPECT_DOUBLE_EQ(rack.p_pitch.x, 2.5);
        EXPECT_DOUBLE_EQ(rack.p_pitch.y, 1.5);
        EXPECT_EQ(rack.kata, "Rack");
        // The footprint the item draws is the one the layout tested.
        ASSERT_TRUE(rack.cells[0].check_plate);
        EXPECT_NEAR(rack.cells[0].check_plate->GetMaxY() - rack.cells[0].check_plate->GetMinY(),
                    depth, 1e-9);
    }
}

TEST_F(RackLayout, TheGroupIsOneAboveThePlansLargest) {
    EXPECT_EQ(face_.AutoLayoutRacks(plan_)[0]->group_no, 0);
    // Arrays without a group leave it at 0.
    plan_.AddItem(LoneRack(face_, TPoint2(20, 20), -1));
    EXPECT_EQ(face_.AutoLayoutRacks(plan_)[0]->group_no, 0);
    EXPECT_EQ(face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(6, 6), -1)[0]->group_no, 0);
    // Group 0 is a group: the next one is 1.
    plan_.AddItem(LoneRack(face_, TPoint2(25, 20), 0));
    EXPECT_EQ(face_.AutoLayoutRacks(plan_)[0]->group_no, 1);
    EXPECT_EQ(face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(6, 6), -1)[0]->group_no, 1);
    plan_.AddItem(LoneRack(face_, TPoint2(30, 20), 4));
    plan_.AddItem(LoneRack(face_, TPoint2(40, 20), 2));
    EXPECT_EQ(face_.AutoLayoutRacks(plan_)[0]->group_no, 5);
    EXPECT_EQ(face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(6, 6), -1)[0]->group_no, 5);
}

TEST_F(RackLayout, TheRackDirectionTurnsTheGrid) {
    plan_.mdl_set_param.muki = 30.0;
    face_ = TurnedRectangleFace(20.0, 20.0, 0.0);
    Build();
    const TRacks racks = face_.AutoLayoutRacks(plan_);
    ASSERT_GT(racks.size(), 10u);
    // Every rack lies on the grid turned by 30 degrees, its footprint inside
    // the face.
    const double theta = 30.0 * std::numbers::pi / 180.0;
    TPoint2 first = racks[0]->origin;
    first.Rotate(theta);
    for (const auto& rack : racks) {
        EXPECT_DOUBLE_EQ(rack->muki, 30.0);
        EXPECT_DOUBLE_EQ(rack->group_muki, 30.0);
        TPoint2 p = rack->origin;
        p.Rotate(theta);
        const double i = (p.x - first.x) / 2.5;
        const double j = (p.y - first.y) / 1.5;
        EXPECT_NEAR(i, std::round(i), 1e-9);
        EXPECT_NEAR(j, std::round(j), 1e-9);
        const Tplate& footprint = *rack->cells[0].check_plate;
        EXPECT_GE(footprint.GetMinX(), -0.0004);
        EXPECT_LE(footprint.GetMaxX(), 20.0004);
        EXPECT_GE(footprint.GetMinY(), -0.0004);
        EXPECT_LE(footprint.GetMaxY(), 20.0004);
    }
}

TEST_F(RackLayout, AZeroFootprintOrSpacingMakesNoRack) {
    const struct {
        double xw;
        double yw;
        double a;
        double b;
    } cases[] = {{0.0, 0.0, 2.5, 1.5}, {1e-9, 1e-9, 2.5, 1.5}, {0.0, 1.5, 2.5, 1.5},
                 {1.0, 0.0, 2.5, 1.5}, {1.0, 1.5, 0.0, 1.5},   {1.0, 1.5, 2.5, 0.0}};
    for (const auto& c : cases) {
        plan_.mdl_set_param.mdl_xw = c.xw;
        plan_.mdl_set_param.mdl_yw = c.yw;
        plan_.mdl_set_param.p_pitch_LR = c.a;
        plan_.mdl_set_param.p_pitch_UD = c.b;
        EXPECT_TRUE(face_.AutoLayoutRacks(plan_).empty()) << c.xw << " " << c.yw;
        EXPECT_TRUE(face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(6, 6), -1).empty());
    }
    // Racks of no modules neither.
    RackParams(plan_.mdl_set_param);
    plan_.mdl_set_param.keijo_LR = 0;
    EXPECT_TRUE(face_.AutoLayoutRacks(plan_).empty());
    // A face without a plane plate makes none.
    RackParams(plan_.mdl_set_param);
    TYanemen none;
    EXPECT_TRUE(none.AutoLayoutRacks(plan_).empty());
    EXPECT_TRUE(none.FillRacks(plan_, TPoint2(0, 0), TPoint2(6, 6), -1).empty());
}

TEST_F(RackLayout, TheDepthIsTheItemsOneUpToEightyFiveDegrees) {
    plan_.mdl_set_param.ksha = 89.0;
    Build();
    const TRacks racks = face_.AutoLayoutRacks(plan_);
    ASSERT_FALSE(racks.empty());
    const double depth = std::cos(85.0 * std::numbers::pi / 180.0) * 1.5;
    const Tplate& footprint = *racks[0]->cells[0].check_plate;
    EXPECT_NEAR(footprint.GetMaxY() - footprint.GetMinY(), depth, 1e-12);
    EXPECT_NEAR(LayoutRackDepth(1, 1.5, 89.0), depth, 1e-15);
    EXPECT_NEAR(LayoutRackDepth(2, 1.5, 30.0), 3.0 * std::cos(std::numbers::pi / 6.0), 1e-15);
}

TEST_F(RackLayout, ADragFromLowerRightToUpperLeftRunsLeftWithCornerOne) {
    TRacks racks = face_.FillRacks(plan_, TPoint2(9.0, 0.5), TPoint2(3.0, 4.0), -1);
    // Columns ending at 9 and 6.5 (the next, at x = 2, starts left of the
    // rectangle); rows from 0.5 up by 1.5 while the rack ends below 4.
    ASSERT_EQ(racks.size(), 2u * 2u);
    for (const auto& rack : racks) {
        EXPECT_EQ(rack->group_corner, 1);
        EXPECT_EQ(rack->group_no, 0);
        EXPECT_DOUBLE_EQ(rack->group_origin.x, 9.0);
        EXPECT_DOUBLE_EQ(rack->group_origin.y, 0.5);
    }
    EXPECT_NEAR(racks[0]->origin.x, 7.0, 1e-12);
    EXPECT_NEAR(racks[1]->origin.x, 4.5, 1e-12);
    EXPECT_NEAR(racks[0]->origin.y, 0.5, 1e-12);
    EXPECT_NEAR(racks[2]->origin.x, 7.0, 1e-12);
    EXPECT_NEAR(racks[2]->origin.y, 2.0, 1e-12);
    AddToPlan(racks);

    // Continuing the group further up keeps its grid and its corner code:
    // the racks start from the lower left of its first rack (7, 0.5).
    const TRacks more = face_.FillRacks(plan_, TPoint2(9.5, 3.6), TPoint2(0.0, 6.0), 0);
    ASSERT_FALSE(more.empty());
    for (const auto& rack : more) {
        EXPECT_EQ(rack->group_corner, 1);
        EXPECT_EQ(rack->group_no, 0);
        EXPECT_DOUBLE_EQ(rack->group_origin.x, 9.0);
        const double i = (rack->origin.x - 7.0) / 2.5;
        const double j = (rack->origin.y - 0.5) / 1.5;
        EXPECT_NEAR(i, std::round(i), 1e-9);
        EXPECT_NEAR(j, std::round(j), 1e-9);
        // Above the first racks, which are obstacles now.
        EXPECT_GE(rack->origin.y, 5.0 - 1e-9);
    }
    // One row at 5 (ends 5.75 <= 6); columns 7, 4.5 and 2: the grid column
    // at 9.5 would end past the drag's start.
    EXPECT_EQ(more.size(), 3u);
    EXPECT_NEAR(more[0]->origin.x, 7.0, 1e-9);
    EXPECT_NEAR(more[0]->origin.y, 5.0, 1e-9);
}

TEST_F(RackLayout, ADragThatEndsWithinTheToleranceOfARacksFarSideTakesIt) {
    // The drag's far side plus the layout tolerance lands exactly on the far
    // side of the first column or row: it is taken; a drag ending one double
    // short of that takes nothing on that side.
    const auto shortOf = [](double side) {
        double t = side - kLayoutEps;
        for (int i = 0; i < 8 && t + kLayoutEps < side; ++i) {
            t = std::nextafter(t, side);
        }
        for (int i = 0; i < 8 && t + kLayoutEps > side; ++i) {
            t = std::nextafter(t, 0.0);
        }
        return t;
    };
    const double width = 2.0;
    const double depth = LayoutRackDepth(1, 1.5, 60.0);
    const double x = shortOf(width);
    const double y = shortOf(depth);
    ASSERT_EQ(x + kLayoutEps, width);
    ASSERT_EQ(y + kLayoutEps, depth);
    struct TCase {
        TPoint2 to;
        std::size_t racks;
    };
    // One column of rows at 0, 1.5 and 3 up to 4 m; one row of columns at
    // 0, 2.5 and 5 up to 9 m.
    const TCase cases[] = {
        {TPoint2(x, 4.0), 3},
        {TPoint2(std::nextafter(x, 0.0), 4.0), 0},
        {TPoint2(9.0, y), 3},
        {TPoint2(9.0, std::nextafter(y, 0.0)), 0},
    };
    for (const TCase& c : cases) {
        const TRacks racks = face_.FillRacks(plan_, TPoint2(0.0, 0.0), c.to, -1);
        EXPECT_EQ(racks.size(), c.racks) << c.to.x << " " << c.to.y;
    }
}

TEST_F(RackLayout, AGroupWithADamagedAnchorFillsNothing) {
    for (const double far : {1e300, std::nan(""), -1e18}) {
        TFusezu plan;
        RackParams(plan.mdl_set_param);
        auto rack = LoneRack(face_, TPoint2(20, 20), 3);
        rack->group_origin.Set(far, 1.0);
        rack->group_corner = 0;
        plan.AddItem(std::move(rack));
        EXPECT_TRUE(face_.FillRacks(plan, TPoint2(0, 0), TPoint2(10, 6), 3).empty()) << far;
    }
    // A group number that no array carries starts that group at the drag.
    const TRacks racks = face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(10, 6), 6);
    ASSERT_EQ(racks.size(), 16u);
    EXPECT_EQ(racks[0]->group_no, 6);
    EXPECT_EQ(racks[0]->group_corner, 0);
}

TEST_F(RackLayout, CornerCodesFollowTheDrag) {
    const struct {
        TPoint2 from;
        TPoint2 to;
        int32_t corner;
    } cases[] = {
        {{1, 1}, {8, 5}, 0}, {{8, 1}, {1, 5}, 1}, {{8, 5}, {1, 1}, 2}, {{1, 5}, {8, 1}, 3}};
    for (const auto& c : cases) {
        const TRacks racks = face_.FillRacks(plan_, c.from, c.to, -1);
        ASSERT_FALSE(racks.empty()) << c.corner;
        for (const auto& rack : racks) {
            EXPECT_EQ(rack->group_corner, c.corner);
        }
        // The first rack has the drag's start at its corner of that code.
        const TF_Panel& first = *racks[0];
        const double w = 2.0;
        const double d =
            first.cells[0].check_plate->GetMaxY() - first.cells[0].check_plate->GetMinY();
        const double cornerX = first.origin.x + (c.corner == 1 || c.corner == 2 ? w : 0.0);
        const double cornerY = first.origin.y + (c.corner >= 2 ? d : 0.0);
        EXPECT_NEAR(cornerX, c.from.x, 1e-9) << c.corner;
        EXPECT_NEAR(cornerY, c.from.y, 1e-9) << c.corner;
    }
}

TEST_F(RackLayout, ExistingArraysBlockFillRacksOnly) {
    const std::size_t free = face_.AutoLayoutRacks(plan_).size();
    const std::size_t dragged = face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(10, 6), -1).size();
    ASSERT_EQ(free, 16u);
    ASSERT_EQ(dragged, 16u);
    // An array over the middle of the face.
    plan_.AddItem(LoneRack(face_, TPoint2(4.0, 2.0), 7));
    EXPECT_EQ(face_.AutoLayoutRacks(plan_).size(), free);
    const TRacks racks = face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(10, 6), -1);
    EXPECT_LT(racks.size(), dragged);
    // Its footprint [4, 6] x [2, 2.75] meets the racks at (2.5, 1.5) and
    // (5, 1.5); those at (2.5, 3) and (5, 3) stay clear.
    EXPECT_EQ(racks.size(), dragged - 2);
    for (const auto& rack : racks) {
        EXPECT_EQ(rack->group_no, 8);
        EXPECT_FALSE(
            std::fabs(rack->origin.y - 1.5) < 1e-9 &&
            (std::fabs(rack->origin.x - 2.5) < 1e-9 || std::fabs(rack->origin.x - 5.0) < 1e-9));
    }
    // The face's own lists are as they were.
    EXPECT_TRUE(face_.obstacles.empty());
}

TEST_F(RackLayout, AtMostFourHundredRacks) {
    plan_.mdl_set_param.keijo_LR = 1;
    plan_.mdl_set_param.mdl_xw = 0.5;
    plan_.mdl_set_param.mdl_yw = 0.5;
    plan_.mdl_set_param.p_pitch_LR = 0.5;
    plan_.mdl_set_param.p_pitch_UD = 0.5;
    face_ = TurnedRectangleFace(15.0, 15.0, 0.0);
    Build();
    EXPECT_EQ(face_.AutoLayoutRacks(plan_).size(), 400u);
    EXPECT_EQ(face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(15, 15), -1).size(), 400u);
}

// Spacing runs origin to origin. Racks of 4 x 2 modules of 1.46 x 0.99 m
// (5.84 m wide, 1.71 m deep at 30 degrees) at the default spacings of 2 m on a
// roof of 14 x 10 m: two to a row, five rows, no two footprints overlapping,
// filled whole or by a drag; a plan that stored the small spacing is laid the
// same way.
TEST_F(RackLayout, RacksNeverOverlapWhateverTheSpacing) {
    Tmdl_set_param& p = plan_.mdl_set_param;
    p.mdl_xw = 1.46;
    p.mdl_yw = 0.99;
    p.keijo_LR = 4;
    p.keijo_UD = 2;
    p.ksha = 30.0;
    p.p_pitch_LR = 2.0;
    p.p_pitch_UD = 2.0;
    face_ = TurnedRectangleFace(14.0, 10.0, 0.0);
    Build();
    const double width = 4 * 1.46;
    const double depth = 2 * 0.99 * std::cos(30.0 * std::numbers::pi / 180.0);
    auto overlap = [](const Tplate& a, const Tplate& b) {
        const double dx = std::min(a.GetMaxX(), b.GetMaxX()) - std::max(a.GetMinX(), b.GetMinX());
        const double dy = std::min(a.GetMaxY(), b.GetMaxY()) - std::max(a.GetMinY(), b.GetMinY());
        return dx > 1e-9 && dy > 1e-9;
    };
    for (int fill = 0; fill < 2; ++fill) {
        const TRacks racks = fill == 0 ? face_.AutoLayoutRacks(plan_)
                                       : face_.FillRacks(plan_, TPoint2(0, 0), TPoint2(14, 10), -1);
        ASSERT_EQ(racks.size(), 10u) << fill;
        for (std::size_t i = 0; i < racks.size(); ++i) {
            const TF_Panel& rack = *racks[i];
            ASSERT_TRUE(rack.cells[0].check_plate);
            EXPECT_NEAR(rack.origin.x, width * static_cast<double>(i % 2), 1e-9) << fill;
            EXPECT_NEAR(rack.origin.y, 2.0 * static_cast<double>(i / 2), 1e-9) << fill;
            EXPECT_NEAR(rack.cells[0].check_plate->GetMaxX() - rack.cells[0].check_plate->GetMinX(),
                        width, 1e-9);
            for (std::size_t k = 0; k < i; ++k) {
                EXPECT_FALSE(overlap(*rack.cells[0].check_plate, *racks[k]->cells[0].check_plate))
                    << fill << ": racks " << k << " and " << i;
            }
        }
        // The racks keep the spacing they were laid on, origin to origin.
        EXPECT_DOUBLE_EQ(racks[0]->p_pitch.x, width);
    }
    // Between rows too: a row spacing below the depth steps by the depth.
    p.p_pitch_UD = 0.5;
    const TRacks rows = face_.AutoLayoutRacks(plan_);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_NEAR(rows[2]->origin.y, depth, 1e-9);
    EXPECT_EQ(LayoutGridOf(p, true).hy, depth);
    EXPECT_EQ(LayoutGridOf(p, true).hx, width);
}

// Racks whose modules have gaps between them, 25 mm across and 100 mm up the
// slope: 4 x 2 modules of 1.46 x 0.99 m make a rack 5.94 m wide and 1.888 m
// deep at 30 degrees, against 5.84 and 1.715 m for the modules alone. The
// spacing rule refuses spacings that would fit the modules alone and takes
// the reach with the gaps; racks laid on such spacings step by that reach and
// never overlap.
TEST_F(RackLayout, RacksWithGapsBetweenTheirModulesKeepTheGapsInTheirSpacings) {
    GlobalUnitConverter().SetMetric(); // the least spacing in metres
    Tmdl_set_param& p = plan_.mdl_set_param;
    p.mdl_xw = 1.46;
    p.mdl_yw = 0.99;
    p.pitch_LR = 0.025;
    p.pitch_UD = 0.1;
    p.keijo_LR = 4;
    p.keijo_UD = 2;
    p.ksha = 30.0;
    const double width = 4 * (1.46 + 0.025);
    const double depth = 2 * (0.99 + 0.1) * std::cos(30.0 * std::numbers::pi / 180.0);
    const TLayoutGrid grid = LayoutGridOf(p, true);
    EXPECT_NEAR(grid.c, width, 1e-12);
    EXPECT_NEAR(grid.d, depth, 1e-12);
    const struct {
        const char* name;
        double across;
        double up;
        bool refused;
    } spacings[] = {
        {"across fits the modules alone", 5.9, 2.0, true},
        {"up the slope fits the modules alone", 6.0, 1.8, true},
        {"both fit the racks", 5.94, 1.888, false},
    };
    for (const auto& c : spacings) {
        SCOPED_TRACE(c.name);
        p.p_pitch_LR = c.across;
        p.p_pitch_UD = c.up;
        EXPECT_EQ(!RackSpacingRefusal(p).empty(), c.refused) << RackSpacingRefusal(p);
    }
    // Spacings of nearly nothing (a plan that stored them): the racks step by
    // their own reach, the gaps in it.
    p.p_pitch_LR = 0.5;
    p.p_pitch_UD = 0.5;
    face_ = TurnedRectangleFace(14.0, 10.0, 0.0);
    Build();
    const TRacks racks = face_.AutoLayoutRacks(plan_);
    ASSERT_EQ(racks.size(), 10u);
    for (std::size_t i = 0; i < racks.size(); ++i) {
        EXPECT_NEAR(racks[i]->origin.x, width * static_cast<double>(i % 2), 1e-9) << i;
        EXPECT_NEAR(racks[i]->origin.y, depth * static_cast<double>(i / 2), 1e-9) << i;
    }
}

} // namespace

} // namespace roofplan_racklayout_test_file
