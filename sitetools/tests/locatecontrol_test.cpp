/*
 * Drives the locate control without a window, over a real document model with its own undo
 * history. World points are turned into pixels through the control's own drawer and fed back as
 * clicks and hovers. A left click picks an object and starts a move, hovering shifts preview
 * copies, and a second left click writes the new positions to the model as an undo step. Until
 * that drop the tests expect the document's objects to stay where they were, so they compare
 * previews and originals separately.
 */
#include "sitetools/locatecontrol.h"

#include "cadview/caddrawer.h"
#include "core/colorsetting.h"
#include "core/command.h"
#include "document/cadmanager.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"

#include <gtest/gtest.h>

namespace sitetools_locatecontrol_test_file {

namespace {

// A plan view of 40 x 30 m on 400 x 300 pixels (10 px per metre) over a
// document with its own history.
class Locate : public ::testing::Test {
protected:
    Locate() : history(new Dvk::Command::TComManager()), control(nullptr, TRect(0, 0, 400, 300)) {
        model.SetComManager(history);
        model.GetView().SetDirection(0);
        model.GetView().SetElevation(90);
        model.GetView().SetBounds(-20, -15, 20, 15);
        control.SetColorSetting(&colours);
        control.SetSurface(nullptr, TRect(0, 0, 400, 300));
        control.SetCadManagerSource([this] { return &model; });
    }
    // The source lambda captures this, so it is dropped while the model still exists. The members
    // are destroyed after this body, the control first because it is declared last.
    ~Locate() override { control.SetCadManagerSource({}); }

    // An 8 x 8 m building with its south-west corner at the point.
    Tbuild* AddBuilding(const TPoint3& at, double height = 3.0) {
        auto* b = new Tbuild;
        b->SetDefaultShape();
        b->SetHeight(height);
        b->SetPosition(at);
        model.Add(b);
        return b;
    }
    // The link to the host is its kind and id, read at this moment, so a test creates the building
    // before the arrays on it.
    Tpanel* AddArray(const TPoint3& at, const Tbuttai* host) {
        auto* panel = new Tpanel;
        panel->ArrayShape = PANEL_KUKEI;
        panel->ModuleNumberHorizontal = 2;
        panel->ModuleNumberVertical = 1;
        panel->ModuleWidth = 1.0;
        panel->ModuleHeight = 1.6;
        panel->SetPosition(at);
        if (host) {
            panel->HostKind = host->GetCadType();
            panel->HostId = host->Id;
        }
        model.Add(panel);
        return panel;
    }
    TPoint2 Screen(const TPoint3& p) {
        // Brings the drawer up to date with the model's view before converting; a test that
        // recentres the view would otherwise get pixels of the old one.
        control.PrepareView();
        return control.GetDrawer().WorldToScreen(p);
    }
    // The preview of the object in the move list.
    const Tbuttai* PreviewOf(const Tbuttai* object) const {
        for (const auto& copy : control.GetDragCopies()) {
            if (copy.first == object) {
                return copy.second;
            }
        }
        return nullptr;
    }

    TCadManager::THistoryPtr history;
    TCadManager model;
    TColorSetting colours;
    TLocateControl control;
};

TEST_F(Locate, PicksTheHighestSurfaceTheEarlierOnATieAndNothingOnBareGround) {
    AddBuilding({0, 0, 0}, 3.0);
    AddBuilding({2, 2, 0}, 6.0);
    AddBuilding({0, 0, 0}, 3.0);
    // The point (1, 1) lies under the first and third buildings, both 3 m high, and outside the
    // second, which starts at 2. The point (5, 5) lies in all three, and the 6 m one wins.
    EXPECT_EQ(control.PickObjectIndex(Screen({1, 1, 0})), 0);
    EXPECT_EQ(control.PickObjectIndex(Screen({5, 5, 0})), 1);
    EXPECT_EQ(control.PickObjectIndex(Screen({-10, -10, 0})), -1);
    control.LeftClick(Screen({-10, -10, 0}));
    EXPECT_FALSE(control.IsMoving());
}

TEST_F(Locate, AnArrayOnAHouseRoofIsNeverPicked) {
    auto* house = new THouse;
    house->SetDefaultShape();
    model.Add(house);
    Tpanel* free = AddArray({-15, -10, 0.5}, nullptr);
    const TPoint2 over = Screen({-14.5, -9.5, 0.5});
    // Proves that the point does hit the array while it has no host, so the later mismatch can
    // come from the host link alone.
    ASSERT_EQ(control.PickObjectIndex(over), model.IndexOf(free));
    // The same array mounted on the house is passed over.
    free->HostKind = CAD_HOUSE;
    free->HostId = house->Id;
    EXPECT_NE(control.PickObjectIndex(over), model.IndexOf(free));
}

TEST_F(Locate, PreviewsStartAtTheLocatePointAndFollowTheMouse) {
    Tbuild* b = AddBuilding({0, 0, 0});
    AddArray({3, 3, 3.05}, b);
    Tpanel* array = static_cast<Tpanel*>(model.At(1));
    // The click at (7, 7) is clear of the array, so it picks the building; the array joins the
    // move through its host id, which makes two copies.
    control.LeftClick(Screen({7, 7, 3}));
    ASSERT_TRUE(control.IsMoving());
    ASSERT_EQ(control.GetDragCopies().size(), 2u);
    // Sorted by top height: the building before the array standing on it.
    EXPECT_EQ(control.GetDragCopies()[0].first, b);
    EXPECT_EQ(PreviewOf(b)->GetPosition().x, b->GetPosition().x);
    // The first movement brings the previews to the cursor: by the distance
    // from the locate point, the array keeping its place on the building.
    const TPoint3 start = control.GetTrackingPoint();
    control.Hover(Screen({start.x + 5, start.y - 2, 0}));
    EXPECT_NEAR(PreviewOf(b)->GetPosition().x, b->GetPosition().x + 5, 1e-9);
    EXPECT_NEAR(PreviewOf(b)->GetPosition().y, b->GetPosition().y - 2, 1e-9);
    const TPoint3 offset = PreviewOf(array)->GetPosition() - PreviewOf(b)->GetPosition();
    EXPECT_NEAR(offset.x, 3, 1e-9);
    EXPECT_NEAR(offset.y, 3, 1e-9);
    // Nothing in the document moved yet; a right click cancels.
    EXPECT_EQ(b->GetPosition().x, 0);
    bool finished = false;
    // The first right click ends the move without calling OnFinish. The second finds no move in
    // progress and finishes the tool.
    control.OnFinish = [&] { finished = true; };
    control.RightClick();
    EXPECT_FALSE(control.IsMoving());
    EXPECT_FALSE(finished);
    EXPECT_EQ(b->GetPosition().x, 0);
    control.RightClick();
    EXPECT_TRUE(finished);
}

TEST_F(Locate, ADropOfABuildingWithItsArraysIsOneUndoStep) {
    Tbuild* b = AddBuilding({0, 0, 0});
    Tpanel* a1 = AddArray({1, 1, 3.05}, b);
    Tpanel* a2 = AddArray({4, 4, 3.05}, b);
    // Counted after the setup, so whatever adding the objects put on the history does not blur the
    // one step expected of the drop.
    const std::size_t steps = history->GetUndoCount();
    control.LeftClick(Screen({7, 7, 3}));
    control.Hover(Screen({10, -6, 0}));
    const TPoint2 at = Screen({10, -6, 0});
    control.LeftClick(at);
    EXPECT_FALSE(control.IsMoving());
    EXPECT_EQ(history->GetUndoCount(), steps + 1);
    // The building starts at x = 0, so its new x is also the distance moved. The arrays are
    // checked against that distance, not against the cursor position.
    const double dx = b->GetPosition().x;
    EXPECT_GT(dx, 4.0);
    EXPECT_NEAR(a1->GetPosition().x, 1 + dx, 1e-6);
    EXPECT_NEAR(a2->GetPosition().x, 4 + dx, 1e-6);
    EXPECT_NEAR(b->GetPosition().z, 0.0, 1e-9);
    history->Undo();
    EXPECT_NEAR(b->GetPosition().x, 0, 1e-9);
    EXPECT_NEAR(a1->GetPosition().x, 1, 1e-9);
    EXPECT_NEAR(a2->GetPosition().x, 4, 1e-9);
}

TEST_F(Locate, AnArrayOnABuildingPickedAloneIsMovedByTheDrop) {
    Tbuild* b = AddBuilding({0, 0, 0});
    Tpanel* array = AddArray({1, 1, 3.05}, b);
    // The array at 3.05 lies above the 3.0 m roof, so the highest surface under the cursor is the
    // array, and its host stays behind.
    control.LeftClick(Screen({1.5, 1.5, 3.05}));
    ASSERT_TRUE(control.IsMoving());
    ASSERT_EQ(control.GetDragCopies().front().first, array);
    const TPoint3 start = control.GetTrackingPoint();
    control.Hover(Screen({start.x + 3, start.y + 2, 0}));
    control.LeftClick(Screen({start.x + 3, start.y + 2, 0}));
    EXPECT_NEAR(array->GetPosition().x, 4, 1e-6);
    EXPECT_NEAR(array->GetPosition().y, 3, 1e-6);
    // Re-seated on the building it still stands over.
    EXPECT_GT(array->GetPosition().z, 3.0);
    EXPECT_EQ(b->GetPosition().x, 0);
}

TEST_F(Locate, RelocateModeTakesTheTargetCopyWhereverTheClick) {
    Tbuild* other = AddBuilding({-15, -10, 0});
    Tbuild target;
    target.SetDefaultShape();
    target.SetHeight(3.0);
    target.SetPosition({5, 5, 0});
    // The target is a local object outside the model. Setting it puts a copy into the model, hence
    // a count of two with the other building.
    control.SetTarget(&target);
    ASSERT_NE(control.GetTargetCopy(), nullptr);
    EXPECT_EQ(control.GetMode(), TLocateControl::kRelocateMode);
    EXPECT_EQ(model.Count(), 2);
    // A click on the other building picks up the target copy all the same.
    control.LeftClick(Screen({-11, -6, 3}));
    ASSERT_TRUE(control.IsMoving());
    EXPECT_EQ(control.GetDragCopies().front().first, control.GetTargetCopy());
    (void)other;
}

TEST_F(Locate, ALocatePointOffScreenRecentresTheView) {
    Tbuild* far = AddBuilding({100, 100, 0});
    control.BeginMove(far);
    // A reference, so the checks below read the view as each BeginMove leaves it.
    const TViewInfo& view = model.GetView();
    EXPECT_NEAR(view.GetXMax() - view.GetXMin(), 40, 1e-9);
    EXPECT_NEAR(view.GetYMax() - view.GetYMin(), 30, 1e-9);
    const TPoint3 r = control.GetTrackingPoint();
    const TPoint2 p = Screen(r);
    // The locate point must land at the middle of the 400 x 300 surface, with the 40 x 30 m extent
    // unchanged: a pan, not a zoom.
    EXPECT_NEAR(p.x, 200, 1);
    EXPECT_NEAR(p.y, 150, 1);
    // On screen: the view stays.
    control.ClearDragCopies();
    const double xmin = view.GetXMin();
    control.BeginMove(far);
    EXPECT_EQ(view.GetXMin(), xmin);
}

} // namespace

} // namespace sitetools_locatecontrol_test_file
