/*
 * Checks the geometry and drawing of TF_Panel against numbers worked out by hand. Apart from the
 * group corner test, the tests build a panel with ArrayOf and put it on a face with Place, after
 * which the cells have a face_plate in the face's own frame. BuildPlates has to run before
 * model_plate is read. The drawing tests share a fixture whose canvas sends its calls to a
 * recording surface, so what Draw did is compared in pixels afterwards.
 */
#include "roofplan/fpanel.h"

#include "core/colorsetting.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace roofplan_fpanelgeometry_test_file {

namespace {

constexpr double kPi = std::numbers::pi;

TPanelFace PlainFace() {
    TPanelFace face;
    face.number = 0;
    face.xw = 10.0;
    face.yw = 6.0;
    return face;
}

// The pitch fields hold the gap between modules, not the distance from one module to the next:
// width 1.0 with gapX 0.02 gives cells 1.02 wide.
TF_Panel ArrayOf(double width, double height, double gapX, double gapY) {
    TF_Panel panel(-1);
    panel.mdl_xw = width;
    panel.mdl_yw = height;
    panel.pitch_LR = gapX;
    panel.pitch_UD = gapY;
    return panel;
}

// x range of a plate's view points.
void XRange(const Tplate& plate, double& low, double& high) {
    low = plate.GetMinX();
    high = plate.GetMaxX();
}

// A column is half a cell wide. With cells of 1.0 + 0.02 = 1.02, column 3 starts at 3 * 1.02 / 2 =
// 1.53 and the module's cell ends a whole cell later, at 2.55.
TEST(FPanelGeometry, ColumnsCountHalfModules) {
    TF_Panel panel = ArrayOf(1.0, 1.0, 0.02, 0.0);
    panel.Place(TPoint2(0.0, 0.0), 3, 0, PlainFace(), true, 0, -1);
    ASSERT_NE(panel.cells[0].face_plate, nullptr);
    double low = 0.0;
    double high = 0.0;
    XRange(*panel.cells[0].face_plate, low, high);
    EXPECT_DOUBLE_EQ(low, 1.53);
    EXPECT_DOUBLE_EQ(high, 2.55);
    // The corners run lower-left, upper-left, upper-right, lower-right.
    const Tplate& plate = *panel.cells[0].face_plate;
    EXPECT_DOUBLE_EQ(plate.GetViewPoint(0).x, 1.53);
    EXPECT_DOUBLE_EQ(plate.GetViewPoint(1).y, 1.0);
    EXPECT_DOUBLE_EQ(plate.GetViewPoint(3).x, 2.55);
    EXPECT_DOUBLE_EQ(plate.GetViewPoint(3).y, 0.0);
}

// The depth on the plan is the slope length times the cosine of ksha, held to 85 degrees so that
// it cannot shrink to nothing: 89 gives the same 0.087 as 85, not 0.017. The width ignores the
// tilt: two modules of 1.5 make 3.0.
TEST(FPanelGeometry, RackFootprintStandsAtMost85Degrees) {
    for (double tilt : {30.0, 85.0, 89.0}) {
        SCOPED_TRACE(tilt);
        TF_Panel rack = ArrayOf(1.5, 1.0, 0.0, 0.0);
        rack.keijo_LR = 2;
        rack.keijo_UD = 1;
        rack.ksha = tilt;
        rack.Place(TPoint2(1.0, 2.0), 0, 0, PlainFace(), true, 1, 0);
        const Tplate& footprint = *rack.cells[0].face_plate;
        EXPECT_NEAR(footprint.GetMaxY() - footprint.GetMinY(),
                    std::cos(std::min(tilt, 85.0) * kPi / 180.0), 1e-12);
        EXPECT_NEAR(footprint.GetMaxX() - footprint.GetMinX(), 3.0, 1e-12);
        EXPECT_NEAR(footprint.GetMinX(), 1.0, 1e-12);
    }
}

TEST(FPanelGeometry, NormalizingARoofArray) {
    TF_Panel panel = ArrayOf(1.0, 0.8, 0.02, 0.04);
    TPanelFace face = PlainFace();
    face.slope = 0.3;
    panel.Place(TPoint2(0.5, 0.5), 4, 2, face, true, 0, -1);
    // Slot -1 adds a further module. Once slot 2, the one at (9, 9), is removed, the array holds
    // (4, 2), (2, 3) and (6, 2), so the smallest column and row are both 2.
    panel.SetModule(-1, 2, 3, false);
    panel.SetModule(-1, 9, 9, false);
    panel.SetModule(-1, 6, 2, false);
    panel.RemoveModule(2);
    ASSERT_EQ(panel.maisu, 3);
    const double p = 1.02;
    // Rows run up the slope, so in the face frame a row is the cell depth 0.8 + 0.04 times the
    // cosine of the slope.
    const double q = std::cos(0.3) * 0.84;
    EXPECT_TRUE(panel.NormalizeModules());
    // Two columns are two half cells, so x moves by one p, while two rows are whole cells and move
    // y by 2 * q.
    EXPECT_NEAR(panel.origin.x, 0.5 + p, 1e-12);
    EXPECT_NEAR(panel.origin.y, 0.5 + 2 * q, 1e-12);
    // Cells are packed by row, then by column: (4, 2) becomes (2, 0), (6, 2) becomes (4, 0), and
    // (2, 3), though added second, comes last as (0, 1).
    const int expected[3][2] = {{2, 0}, {4, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.cells[static_cast<std::size_t>(i)].col, expected[i][0]) << i;
        EXPECT_EQ(panel.cells[static_cast<std::size_t>(i)].row, expected[i][1]) << i;
    }
    EXPECT_EQ(panel.cells[3].link, TPlanModule::kEmpty);
    EXPECT_EQ(panel.maisu, 3);
    // The modules stay where they were: the plates moved with their cells.
    EXPECT_NEAR(panel.cells[2].face_plate->GetMinX(), 0.5 + 2 * p / 2.0, 1e-12);
}

// A rack's rebase counts whole steps of p_pitch and turns the shift by minus muki. One column and
// two rows give (3, 10), which turned by -30 degrees takes the origin from (1, 1) to about (8.60,
// 8.16).
TEST(FPanelGeometry, NormalizingARackTurnsTheRebaseByItsDirection) {
    TF_Panel rack = ArrayOf(1.0, 1.0, 0.0, 0.0);
    rack.keijo_LR = 2;
    rack.keijo_UD = 2;
    rack.muki = 30.0;
    rack.p_pitch = TPoint2(3.0, 5.0);
    rack.Place(TPoint2(1.0, 1.0), 0, 0, PlainFace(), true, 1, 0);
    for (TPlanModule& cell : rack.cells) {
        if (cell.IsUsed()) {
            cell.col += 1;
            cell.row += 2;
        }
    }
    // Read after the shift above, so the normalized column is one less than this.
    const int32_t slot3Col = rack.cells[3].col;
    EXPECT_TRUE(rack.NormalizeModules());
    const double b = -30.0 * kPi / 180.0;
    EXPECT_NEAR(rack.origin.x, 1.0 + 3.0 * std::cos(b) - 10.0 * std::sin(b), 1e-12);
    EXPECT_NEAR(rack.origin.y, 1.0 + 3.0 * std::sin(b) + 10.0 * std::cos(b), 1e-12);
    EXPECT_EQ(rack.cells[0].col, 0);
    EXPECT_EQ(rack.cells[0].row, 0);
    EXPECT_EQ(rack.cells[3].col, slot3Col - 1); // slots keep their order
    EXPECT_EQ(rack.cells[3].row, 1);
}

// Racks with the same group_no get one group_corner, found from where their origins lie around
// group_origin. A rack on an axis, such as offset (0, 3) or (-1, 0), fits two corners, so the
// racks of a group have to be judged together.
TEST(FPanelGeometry, GroupCornersOfOldRecords) {
    struct Case {
        const char* what;
        double groupMuki;
        std::vector<TPoint2> offsets;
        int32_t expected;
    };
    // In the last case the offsets point up and right, but turned by the group's 180 degrees (1,
    // 1) becomes (-1, -1), which is lower left.
    const std::vector<Case> cases = {
        {"upper right", 0.0, {{0.0, 0.0}, {2.0, 0.0}, {0.0, 3.0}}, 0},
        {"upper left", 0.0, {{-1.0, 0.0}, {-3.0, 2.0}}, 1},
        {"lower left", 0.0, {{-1.0, -1.0}, {-2.0, -4.0}}, 2},
        {"lower right", 0.0, {{1.0, -1.0}, {0.0, -4.0}}, 3},
        {"turned half round", 180.0, {{1.0, 1.0}, {2.0, 3.0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TF_Panel> racks;
        for (const TPoint2& d : c.offsets) {
            TF_Panel rack(-1);
            rack.group_no = 4;
            rack.group_muki = c.groupMuki;
            rack.group_origin = TPoint2(10.0, 20.0);
            rack.origin = TPoint2(10.0 + d.x, 20.0 + d.y);
            racks.push_back(rack);
        }
        TF_Panel other(-1);
        other.group_no = 5;
        other.origin = TPoint2(-50.0, -50.0);
        racks.push_back(other);
        // The pointers are taken after the last push_back, because growing the vector would move
        // the racks and leave earlier pointers dangling.
        std::vector<TF_Panel*> list;
        for (TF_Panel& rack : racks) {
            list.push_back(&rack);
        }
        RestoreGroupCorners(list);
        for (std::size_t i = 0; i + 1 < racks.size(); ++i) {
            EXPECT_EQ(racks[i].group_corner, c.expected) << i;
        }
        EXPECT_EQ(racks.back().group_corner, 2); // its own group, lower left
    }
}

// A roof array gets one model_plate per module, a 2 by 2 rack gets a single one, and a panel
// without modules gets none.
TEST(FPanelGeometry, ThreeDModulePlates) {
    TF_Panel panel = ArrayOf(1.0, 1.0, 0.0, 0.0);
    TPanelFace face = PlainFace();
    face.z0 = 3.0;
    face.slope = 0.5;
    face.number = 1;
    panel.Place(TPoint2(0.0, 0.0), 0, 0, face, true, 0, -1);
    panel.SetModule(-1, 2, 0, false);
    panel.color = 0x111111;
    panel.shade_color = 0x222222;
    // With the last argument true no model plate is made, and the result is 400 for an array
    // holding two modules, so it must not be read as the module count.
    EXPECT_EQ(panel.BuildPlates(-1, nullptr, true), 400);
    EXPECT_EQ(panel.cells[0].model_plate, nullptr);
    EXPECT_EQ(panel.BuildPlates(12, nullptr, false), 2);
    const Tplate& model = *panel.cells[1].model_plate;
    EXPECT_EQ(model.kind, 1);
    EXPECT_EQ(model.objectKind, 1);
    EXPECT_EQ(model.linkRole, Tplate::kLinkAttached);
    EXPECT_EQ(model.linkKey1, 12);
    EXPECT_EQ(model.linkKey2, 1);
    EXPECT_EQ(model.color, 0x111111u);
    EXPECT_EQ(model.shadeColor, 0x222222u);
    TColorSetting colours;
    colours.Panel = 0x0000AA;
    colours.PanelShade = 0x000055;
    // Settings replace the panel's color and shade_color on the rebuilt plates, unless own_color
    // is set, as the next step shows.
    panel.BuildPlates(12, &colours, false);
    EXPECT_EQ(panel.cells[1].model_plate->color, 0x0000AAu);
    EXPECT_EQ(panel.cells[1].model_plate->shadeColor, 0x000055u);
    panel.own_color = true;
    panel.BuildPlates(12, &colours, false);
    EXPECT_EQ(panel.cells[1].model_plate->color, 0x111111u);

    TF_Panel rack = ArrayOf(1.0, 1.0, 0.0, 0.0);
    rack.keijo_LR = 2;
    rack.keijo_UD = 2;
    rack.Place(TPoint2(0.0, 0.0), 0, 0, face, true, 1, 0);
    EXPECT_EQ(rack.BuildPlates(-1, nullptr, true), 1);
    EXPECT_EQ(rack.BuildPlates(-1, nullptr, false), 1);
    EXPECT_EQ(TF_Panel(-1).BuildPlates(-1, nullptr, false), 0);
}

// Random faces and cells against the frame's closed forms: the plan outline
// turned back into the face frame is the face outline, the cell laid in the
// face's plane has the area of a module and its gaps measured along the
// slope, and the 3D module is the plan outline with y negated, lifted.
TEST(FPanelGeometry, CellOutlinesAgreeWithTheFaceFrame) {
    // The fixed seed repeats the same 300 cases on every run with the same standard library, so a
    // failing trial can be found again.
    std::mt19937 random(82);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        TPanelFace face;
        face.number = 0;
        face.angle = (unit(random) * 2.0 - 1.0) * kPi;
        // One draw a statement: a call's arguments are in no set order.
        const double offsetX = unit(random) * 20.0 - 10.0;
        face.offset = TPoint2(offsetX, unit(random) * 20.0 - 10.0);
        // Slopes stay under 1.2 radians, about 69 degrees, well clear of upright where the tangent
        // would run away.
        face.slope = unit(random) * 1.2;
        face.z0 = unit(random) * 8.0;
        face.xw = 12.0;
        face.yw = 8.0;
        const double moduleWidth = 0.5 + unit(random) * 1.5;
        const double moduleHeight = 0.5 + unit(random) * 1.5;
        const double gapX = unit(random) * 0.05;
        TF_Panel panel = ArrayOf(moduleWidth, moduleHeight, gapX, unit(random) * 0.05);
        const auto col = static_cast<int32_t>(unit(random) * 12.0);
        const auto row = static_cast<int32_t>(unit(random) * 6.0);
        const double atX = unit(random) * 3.0;
        panel.Place(TPoint2(atX, unit(random) * 3.0), col, row, face, true, 0, -1);
        panel.BuildPlates(3, nullptr, false);
        const TPlanModule& cell = panel.cells[0];
        ASSERT_NE(cell.plan_plate, nullptr);
        const double c = std::cos(face.angle);
        const double s = std::sin(face.angle);
        double twiceArea = 0.0;
        for (int32_t i = 0; i < 4; ++i) {
            const TPoint3& p = cell.plan_plate->GetViewPoint(i);
            const TPoint3& f = cell.face_plate->GetViewPoint(i);
            // Turning by the face angle and adding the offset leads from the plan to the face
            // frame. Both plates use the same corner order, so corner i is compared with corner i.
            EXPECT_NEAR(p.x * c - p.y * s + face.offset.x, f.x, 1e-9);
            EXPECT_NEAR(p.x * s + p.y * c + face.offset.y, f.y, 1e-9);
            EXPECT_NEAR(p.z, face.z0 + f.y * std::tan(face.slope), 1e-9);
            const TPoint3& a = cell.check_plate->GetViewPoint(i);
            const TPoint3& b = cell.check_plate->GetViewPoint((i + 1) % 4);
            // Shoelace sum, with % 4 joining the last corner to the first. Its sign depends on
            // which way the corners run, hence the fabs below. The outline lies in the sloped
            // plane, so the area needs no cosine.
            twiceArea += a.x * b.y - b.x * a.y;
            const TPoint3& m = cell.model_plate->points[static_cast<std::size_t>(i)];
            EXPECT_NEAR(m.x, p.x, 1e-9);
            EXPECT_NEAR(m.y, -p.y, 1e-9);
            EXPECT_NEAR(m.z, p.z + TF_Panel::kModelLift, 1e-9);
        }
        const double cellArea =
            (panel.mdl_xw + panel.pitch_LR) * (panel.mdl_yw + panel.pitch_UD);
        EXPECT_NEAR(std::fabs(twiceArea) / 2.0, cellArea, 1e-9) << trial;
        EXPECT_NEAR(panel.plan_origin.x * c - panel.plan_origin.y * s + face.offset.x,
                    panel.origin.x, 1e-9);
    }
}

// The canvas shows 100 pixels per metre with x = -1 at its left edge, so x = 2.0 lands on pixel
// 300. face_ holds the addresses of areas_ and area_, so these must live as long as it is used.
class FPanelDraw : public ::testing::Test {
protected:
    FPanelDraw() {
        canvas_.SetHandle(&surface_);
        canvas_.SetTransform(100, -1, 100, -1, 0, 0, 1200, 800);
        area_.SetRect(0.0, 0.0, 10.0, 6.0);
        areas_.push_back(area_);
        face_ = PlainFace();
        face_.installable = &areas_;
        // The flat face's outline in the cells' face frame is its area.
        face_.turned = &area_;
    }
    std::vector<TCanvasCall> Polygons() const { return surface_.Of(TCanvasCall::Polygon); }

    // Declared before canvas_, so it is destroyed after the canvas that was given its address.
    TRecordingCanvasBackend surface_;
    TDvkCanvas canvas_;
    Tplate area_;
    std::vector<Tplate> areas_;
    TPanelFace face_;
};

// A module is drawn as two polygons, its cell outline and then itself: 0 and 1 belong to the first
// module, 2 and 3 to the second. The fill of the module tells whether it fits the installable
// area.
TEST_F(FPanelDraw, ModulesShowWhetherTheyMayStandThere) {
    TF_Panel panel = ArrayOf(1.0, 1.0, 0.1, 0.1);
    panel.Place(TPoint2(0.5, 0.5), 0, 0, face_, true, 0, -1);
    // Column 30 starts at 0.5 + 30 * 1.1 / 2 = 17.0, and the face is 10.0 wide.
    panel.SetModule(-1, 30, 0, false); // beyond the face's right end
    panel.Draw(canvas_, 100.0, false, -1, face_, false, -1);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 4u);
    EXPECT_EQ(polygons[0].pen.Color, 0xFF0000u);
    EXPECT_EQ(polygons[0].brush.Style, bsClear);
    EXPECT_EQ(polygons[0].pen.Width, 2);
    EXPECT_EQ(polygons[1].pen.Color, 0xFFFF00u);
    EXPECT_EQ(polygons[1].brush.Color, 0xFF0000u);
    EXPECT_EQ(polygons[3].brush.Color, 0x0000FFu);
    // The module is the cell without half of each gap: 5 pixels inside.
    EXPECT_EQ(polygons[1].points[0].x - polygons[0].points[0].x, 5);
    EXPECT_EQ(surface_.Count(TCanvasCall::Rectangle), 0u);

    surface_.Clear();
    panel.Draw(canvas_, 100.0, true, 1, face_, true, -1);
    EXPECT_EQ(surface_.Count(TCanvasCall::Rectangle), 4u); // the highlighted cell's corners
    surface_.Clear();
    panel.selected = true;
    panel.Draw(canvas_, 100.0, false, -1, face_, false, -1);
    EXPECT_EQ(surface_.Count(TCanvasCall::Rectangle), 8u);
    surface_.Clear();
    TF_Panel(-1).Draw(canvas_, 100.0, true, 0, face_, false, -1);
    EXPECT_TRUE(surface_.calls.empty());
}

// A module of 1 m x 1 m with gaps of 0.2 m, on faces of 0, 30 and 60
// degrees, drawn on the plan: the module the plan shows inside its cell is
// the module's footprint, its slope length of 1 m seen from above. Lifted
// back onto the face (its rise the plan depth times the slope's tangent) it
// is 1 m long up the slope and 1 m wide, and each half gap up and down the
// slope is 0.1 m along it, as across.
TEST_F(FPanelDraw, TheModuleOnThePlanIsItsFootprintOnTheSlope) {
    for (const double degrees : {0.0, 30.0, 60.0}) {
        SCOPED_TRACE(degrees);
        surface_.Clear();
        face_.slope = degrees * kPi / 180.0;
        TF_Panel panel = ArrayOf(1.0, 1.0, 0.2, 0.2);
        panel.Place(TPoint2(0.5, 0.5), 0, 0, face_, true, 0, -1);
        panel.Draw(canvas_, 100.0, false, -1, face_, false, -1);
        const auto polygons = Polygons();
        ASSERT_EQ(polygons.size(), 2u);
        // Finds the outermost pixel on one axis, so the checks do not depend on which corner comes
        // first.
        const auto extent = [](const TCanvasCall& call, int TPoint::*axis, bool high) {
            int value = call.points[0].*axis;
            for (const TPoint& p : call.points) {
                value = high ? std::max(value, p.*axis) : std::min(value, p.*axis);
            }
            return value;
        };
        const TCanvasCall& cell = polygons[0];
        const TCanvasCall& module = polygons[1];
        // 100 pixels a metre; along the slope a pixel of the plan is
        // 1 / cos of a pixel on the face.
        const double tangent = std::tan(face_.slope);
        // At 60 degrees a 1 m module covers 0.5 m of the plan, 50 pixels, and hypot(0.5, 0.5 *
        // 1.732) gives 1.0 again.
        const auto alongSlope = [&](int pixels) {
            const double d = pixels / 100.0;
            return std::hypot(d, d * tangent);
        };
        // Points are whole pixels, so a length may be one pixel off, which at 60 degrees is 0.02 m
        // on the slope.
        const double tolerance = 1.0 / 100.0 / std::cos(face_.slope);
        const int top = extent(module, &TPoint::y, false);
        const int bottom = extent(module, &TPoint::y, true);
        EXPECT_NEAR(alongSlope(bottom - top), 1.0, tolerance);
        EXPECT_NEAR((extent(module, &TPoint::x, true) - extent(module, &TPoint::x, false)) / 100.0,
                    1.0, 0.01);
        EXPECT_NEAR(alongSlope(top - extent(cell, &TPoint::y, false)), 0.1, tolerance);
        EXPECT_NEAR(alongSlope(extent(cell, &TPoint::y, true) - bottom), 0.1, tolerance);
    }
}

// A rack is one polygon crossed by its inner dividing lines: 3 columns and 2 rows need 2 + 1 = 3
// lines.
TEST_F(FPanelDraw, RacksShowTheirModulesAndTheirGroup) {
    TF_Panel rack = ArrayOf(1.0, 1.0, 0.0, 0.0);
    rack.keijo_LR = 3;
    rack.keijo_UD = 2;
    rack.ksha = 0.0;
    rack.Place(TPoint2(1.0, 1.0), 0, 0, face_, true, 1, 7);
    rack.Draw(canvas_, 100.0, false, -1, face_, false, -1);
    auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].pen.Color, 0xFFFF00u);
    EXPECT_EQ(polygons[0].pen.Width, 2);
    EXPECT_EQ(polygons[0].brush.Color, 0xFF0000u);
    const auto lines = surface_.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pen.Color, 0x808080u);
    // The first line divides left from right, a third of the way across.
    EXPECT_EQ(lines[0].points[0].x, lines[0].points[1].x);
    // The rack starts at x = 1.0, so the first division is at 2.0, and (2.0 + 1.0) * 100 = 300.
    EXPECT_EQ(lines[0].points[0].x, 300);

    surface_.Clear();
    // The last argument is a group number: the rack was placed with the same 7, so its pen changes
    // colour.
    rack.Draw(canvas_, 10.0, false, -1, face_, false, 7);
    polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].pen.Color, 0x00FFFFu);
    EXPECT_EQ(polygons[0].pen.Width, 2); // half of at least 4
}

} // namespace

}  // namespace roofplan_fpanelgeometry_test_file
