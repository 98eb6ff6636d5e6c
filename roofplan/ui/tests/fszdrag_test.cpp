// Dragging plan items with the grid snap on: a press and release at one point
// changes nothing, a drag moves by the snapped difference of its ends, and a
// moved item keeps its size.
#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/shogai.h"
#include "roofplan/ui/tests/inputfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace roofplan_ui_fszdrag_test_file {
namespace {

using FszTest::TInputFixture;


// A gable roof with a dormer, a chimney, a module and a no-install area on
// its south face, then the grid snap on.
struct TItemsFixture : TInputFixture {
    TItemsFixture() {
        GableRoof();
        EXPECT_TRUE(editor.AddDormer({1.0, 0.9}, {2.2, 2.3}));
        EXPECT_TRUE(editor.AddChimney({5.6, 1.1}, {6.6, 2.1}));
        editor.SetInputMode(TPlanCommandState::kModuleArray);
        Click({8.3, 1.2});
        editor.SetInputMode(TPlanCommandState::kNoInstallArea);
        Outline({{8.6, 2.6}, {8.6, 3.7}, {10.1, 3.7}, {10.1, 2.6}});
        editor.SetInputMode(TPlanCommandState::kNone);
        EXPECT_EQ(editor.GetDormerCount(), 1);
        EXPECT_EQ(editor.GetChimneyCount(), 1);
        EXPECT_EQ(editor.GetModuleCount(), 1);
        EXPECT_EQ(editor.GetNoInstallAreaCount(), 1);
        TFusezu_info& info = editor.Plan().info;
        info.pull_grid = true;
        info.grid_origin_x = info.grid_origin_y = 0.0;
        EXPECT_GT(info.GetGridPitchX(), 0.1);
        EXPECT_EQ(info.GetGridPitchX(), info.GetGridPitchY());
    }
    double Pitch() const { return editor.Plan().info.GetGridPitchX(); }
    double OnGrid(double v) const { return std::round(v / Pitch()) * Pitch(); }
    // Presses and releases at the plan points without a move between.
    void PressRelease(TPoint2 at) {
        const TPoint p = Pixel(at);
        editor.MouseDown(TFszEditor::kLeftButton, p.x, p.y);
        editor.MouseUp(TFszEditor::kLeftButton, p.x, p.y);
    }
    // Picks the item at `at`, then drags it from there to `to`.
    void PickAndDrag(TPoint2 at, TPoint2 to) {
        PressRelease(at);
        const TPoint a = Pixel(at);
        editor.MouseDown(TFszEditor::kLeftButton, a.x, a.y);
        const TPoint b = Pixel(to);
        editor.MouseMove(TFszEditor::kLeftButton, b.x, b.y);
        editor.MouseUp(TFszEditor::kLeftButton, b.x, b.y);
    }
    const Tplate& DormerFootprint() const {
        return *editor.Plan().GetDemadoList().front()->FootprintPlanPlate;
    }
    const Tplate& ChimneyPlate() const { return *editor.Plan().GetEntotuList().front()->PlanPlate; }
    const Tplate& AreaPlate() const { return *editor.Plan().GetShogaiList().front()->PlanPlate; }
    const Tplate& ModulePlate() const { return *editor.Plan().GetPanel(0)->cells[0].plan_plate; }
    const Tplate& RoofOutline() const { return editor.Plan().GetYane(0)->outline; }
};

TPoint2 Centre(const Tplate& plate) {
    return TPoint2((plate.GetMinX() + plate.GetMaxX()) / 2, (plate.GetMinY() + plate.GetMaxY()) / 2);
}

struct TKind {
    const char* name;
    std::function<const Tplate&(const TItemsFixture&)> plate;
    // Where the pointer takes the item: inside its plate, away from its
    // grips and off the grid.
    std::function<TPoint2(const TItemsFixture&)> grip;
};

std::vector<TKind> Kinds() {
    const auto inside = [](const Tplate& plate) {
        const TPoint2 c = Centre(plate);
        return TPoint2(c.x + 0.03, c.y - 0.04);
    };
    return {
        {"dormer", [](const TItemsFixture& f) -> const Tplate& { return f.DormerFootprint(); },
         [inside](const TItemsFixture& f) { return inside(f.DormerFootprint()); }},
        {"chimney", [](const TItemsFixture& f) -> const Tplate& { return f.ChimneyPlate(); },
         [inside](const TItemsFixture& f) { return inside(f.ChimneyPlate()); }},
        {"no-install area", [](const TItemsFixture& f) -> const Tplate& { return f.AreaPlate(); },
         [inside](const TItemsFixture& f) { return inside(f.AreaPlate()); }},
        {"module", [](const TItemsFixture& f) -> const Tplate& { return f.ModulePlate(); },
         [inside](const TItemsFixture& f) { return inside(f.ModulePlate()); }},
        {"roof", [](const TItemsFixture& f) -> const Tplate& { return f.RoofOutline(); },
         [](const TItemsFixture&) { return TPoint2(5.93, 6.18); }},
    };
}

TEST(FszDragGestures, APressAndReleaseWithoutMotionChangesNothing) {
    for (const TKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TItemsFixture f;
        const TPoint2 at = kind.grip(f);
        // The point is off the grid, so a drag measured from the raw press to
        // the snapped release would move the item.
        ASSERT_GT(std::hypot(at.x - f.OnGrid(at.x), at.y - f.OnGrid(at.y)), 0.02);
        const std::string before = f.PlanBytes();
        const std::size_t steps = f.editor.com_manager->GetUndoCount();
        f.PressRelease(at); // picks
        f.PressRelease(at); // on the picked item's body: a drag of no motion
        EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
        EXPECT_TRUE(f.PlanBytes() == before) << "the plan changed";
        // And on a vertex grip of the picked item.
        const Tplate& plate = kind.plate(f);
        const TPoint3& v = plate.GetViewPoint(0);
        const TPoint2 corner(v.x + 0.04, v.y + 0.04);
        f.editor.ClearPick();
        f.PressRelease(kind.grip(f));
        f.PressRelease(corner);
        EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
        EXPECT_TRUE(f.PlanBytes() == before) << "the plan changed";
    }
}

TEST(FszDragGestures, ADragMovesByTheSnappedDifferenceOfItsEnds) {
    // The module keeps to its array's own grid, not the plan's.
    for (const TKind& kind : Kinds()) {
        if (std::string(kind.name) == "module") {
            continue;
        }
        SCOPED_TRACE(kind.name);
        TItemsFixture f;
        const TPoint2 from = kind.grip(f);
        const TPoint2 to(from.x + 0.93, from.y + 0.52);
        const double dx = f.OnGrid(to.x) - f.OnGrid(from.x);
        const double dy = f.OnGrid(to.y) - f.OnGrid(from.y);
        // Whole steps of the grid, whatever the offsets of the ends.
        ASSERT_GT(std::fabs(dx), 0.3);
        ASSERT_GT(std::fabs(dy), 0.3);
        const Tplate& plate = kind.plate(f);
        const double x0 = plate.GetMinX(), y0 = plate.GetMinY();
        const double w0 = plate.GetMaxX() - x0, h0 = plate.GetMaxY() - y0;
        const std::size_t steps = f.editor.com_manager->GetUndoCount();
        f.PickAndDrag(from, to);
        ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
        const Tplate& moved = kind.plate(f);
        EXPECT_NEAR(moved.GetMinX() - x0, dx, 1e-6);
        EXPECT_NEAR(moved.GetMinY() - y0, dy, 1e-6);
        EXPECT_NEAR(moved.GetMaxX() - moved.GetMinX(), w0, 1e-6);
        EXPECT_NEAR(moved.GetMaxY() - moved.GetMinY(), h0, 1e-6);
    }
}

TEST(FszDragGestures, ADormerMovedTwiceKeepsItsFootprint) {
    TItemsFixture f;
    f.editor.Plan().info.pull_grid = false;
    const TDemado& before = *f.editor.Plan().GetDemadoList().front();
    const TPoint2 size(before.CornerB.x - before.CornerA.x, before.CornerB.y - before.CornerA.y);
    ASSERT_NEAR(size.x, 1.2, 1e-6);
    ASSERT_NEAR(size.y, 1.4, 1e-6);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TPoint2 from = Centre(f.DormerFootprint());
        f.PickAndDrag(from, {from.x + 1.0, from.y + 0.3});
        const TDemado& d = *f.editor.Plan().GetDemadoList().front();
        EXPECT_NEAR(d.CornerB.x - d.CornerA.x, size.x, 1e-3);
        EXPECT_NEAR(d.CornerB.y - d.CornerA.y, size.y, 1e-3);
        EXPECT_NEAR(Centre(f.DormerFootprint()).x - from.x, 1.0, 0.051);
        EXPECT_NEAR(Centre(f.DormerFootprint()).y - from.y, 0.3, 0.051);
    }
}

} // namespace
} // namespace roofplan_ui_fszdrag_test_file
