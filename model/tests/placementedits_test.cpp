/*
 * Checks the manager's placement edits together with the undo history: moving, turning, deleting
 * and settling objects, and what happens to the arrays mounted on a moved host. The usual pattern
 * is to fill a manager, note the undo count, run one edit, compare positions and step count, then
 * undo and compare again. An edit that touches several objects has to appear as a single step, and
 * an edit with nothing to do must leave no step. Probe points passed as TPoint2 are in the
 * internal frame, with y opposite in sign to the user positions.
 */
#include "model/placementedits.h"

#include "buttaimanager_testutil.h"

#include "model/buttaimanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace model_placementedits_test_file {

using namespace mgr_test;

namespace {

constexpr double kEps = 1e-9;

void ExpectNear(const TPoint3& a, const TPoint3& b, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

} // namespace

// An array follows a building in all three axes but a section only in plan, so the same move of
// (1, 2, 3) carries it by (1, 2, 0) there. The free array has no host and must stay put.
TEST(PlacementEdits, MovingAHostCarriesItsArraysInOneStep) {
    const struct {
        bool section;
        TPoint3 arrayMove;
    } cases[] = {{false, TPoint3(1, 2, 3)}, {true, TPoint3(1, 2, 0)}};
    for (const auto& c : cases) {
        TManagerWithHistory h;
        Tbuttai* host = nullptr;
        if (c.section) {
            host = new Cad::TSection();
            host->SetDefaultShape();
        } else {
            host = NewBuilding(0, 0, 5);
        }
        h.manager.Add(host);
        // The host is added before its Id is read, so the arrays refer to the Id it has inside the
        // manager.
        Tpanel* a = NewPanel(1, 1, 5, host->Id);
        Tpanel* b = NewPanel(4, 4, 5, host->Id);
        Tpanel* free = NewPanel(20, 20, 0);
        h.manager.Add(a);
        h.manager.Add(b);
        h.manager.Add(free);
        const std::size_t steps = h.History().GetUndoCount();

        h.manager.SetObjectPosition(host, host->GetPosition() + TPoint3(1, 2, 3));
        EXPECT_EQ(h.History().GetUndoCount(), steps + 1) << c.section;
        // The front of the undo names is the newest step.
        EXPECT_EQ(h.History().GetUndoNames().front(), "[変更]" + host->GetDefaultName());
        ExpectNear(a->GetPosition(), TPoint3(1, 1, 5) + c.arrayMove, "a");
        ExpectNear(b->GetPosition(), TPoint3(4, 4, 5) + c.arrayMove, "b");
        ExpectNear(free->GetPosition(), TPoint3(20, 20, 0), "free");

        h.History().Undo();
        ExpectNear(a->GetPosition(), TPoint3(1, 1, 5), "a back");
        ExpectNear(host->GetPosition(), TPoint3(0, 0, 0), "host back");
    }
}

// With a house as host, all three calls do nothing: the array stays where it is and no empty step
// is recorded.
TEST(PlacementEdits, ArraysOnAHouseDoNotFollowIt) {
    TManagerWithHistory h;
    auto* house = new TTestHouse();
    h.manager.Add(house);
    Tpanel* a = NewPanel(1, 1, 5, house->Id);
    h.manager.Add(a);
    const std::size_t steps = h.History().GetUndoCount();
    h.manager.MovePanelsOnHost(0, TPoint3(1, 1, 1));
    h.manager.RotatePanelsOnHost(0, TPoint3(0, 0, 45));
    h.manager.TurnPanelsWithHost(0, 45);
    EXPECT_EQ(h.History().GetUndoCount(), steps);
    ExpectNear(a->GetPosition(), TPoint3(1, 1, 5));
}

TEST(PlacementEdits, TurningWithAHostReplacesEachArray) {
    TManagerWithHistory h;
    Tbuild* host = NewBuilding(0, 0, 5);
    h.manager.Add(host);
    Tpanel* a = NewPanel(2, 0, 5, host->Id);
    h.manager.Add(a);
    const std::size_t steps = h.History().GetUndoCount();
    h.manager.TurnPanelsWithHost(0, 90);
    EXPECT_EQ(h.History().GetUndoCount(), steps + 1);
    EXPECT_NEAR(a->Direction, 90.0, kEps);
    // The array starts 2 from the host's origin. After a quarter turn the distance is still 2 and
    // x is 0; the sign of y is left open here.
    EXPECT_NEAR(std::hypot(a->GetPosition().x, a->GetPosition().y), 2.0, kEps);
    EXPECT_NEAR(a->GetPosition().x, 0.0, kEps);
    h.History().Undo();
    ExpectNear(a->GetPosition(), TPoint3(2, 0, 5));
    EXPECT_NEAR(a->Direction, 0.0, kEps);
}

TEST(PlacementEdits, SelectionStepsAndTheirNames) {
    TManagerWithHistory h;
    h.manager.Add(NewBuilding(0, 0, 5));
    const std::size_t steps = h.History().GetUndoCount();
    // Nothing is selected yet, so no step may appear and no group may stay open to catch later
    // edits.
    h.manager.MoveSelected(TPoint3(1, 0, 0));
    EXPECT_EQ(h.History().GetUndoCount(), steps);
    EXPECT_FALSE(h.History().IsGrouping());

    h.manager.At(0)->Selected = true;
    h.manager.MoveSelected(TPoint3(1, 0, 0));
    EXPECT_EQ(h.History().GetUndoNames().front(), "[移動]選択オブジェクト");
    h.manager.RotateSelected(TPoint3(0, 0, 30));
    EXPECT_EQ(h.History().GetUndoNames().front(), "[物体の回転移動]選択オブジェクト");
    EXPECT_EQ(h.History().GetUndoCount(), steps + 2);
}

// The array could be moved twice, once as a selected object and once with its host. Moved once, it
// goes from (1, 1) to (2, 3); twice would give (3, 5).
TEST(PlacementEdits, AnArraySelectedWithItsHostMovesOnce) {
    TManagerWithHistory h;
    Tbuild* host = NewBuilding(0, 0, 5);
    h.manager.Add(host);
    Tpanel* mounted = NewPanel(1, 1, 5, host->Id);
    Tpanel* alone = NewPanel(20, 20, 0);
    h.manager.Add(mounted);
    h.manager.Add(alone);
    host->Selected = true;
    mounted->Selected = true;
    alone->Selected = true;

    h.manager.MoveSelected(TPoint3(1, 2, 0));
    ExpectNear(mounted->GetPosition(), TPoint3(2, 3, 5), "moved");
    ExpectNear(alone->GetPosition(), TPoint3(21, 22, 0), "alone");
    ExpectNear(host->GetPosition(), TPoint3(1, 2, 0), "host");

    // The argument packs the pivot in x and y and the angle in degrees in z. The pivot (1, 2) is
    // where the host stands after the move. A double turn would show as a Direction of 180.
    h.manager.RotateSelected(TPoint3(1, 2, 90));
    EXPECT_NEAR(mounted->Direction, 90.0, kEps);
    ExpectNear(mounted->GetPosition(), RotatePointAbout(TPoint3(2, 3, 5), TPoint3(1, 2, 90)),
               "turned");

    // Move and rotation are separate steps, so it takes two undos to return to the start.
    h.History().Undo();
    h.History().Undo();
    ExpectNear(mounted->GetPosition(), TPoint3(1, 1, 5), "back");
    EXPECT_NEAR(mounted->Direction, 0.0, kEps);
}

TEST(PlacementEdits, DeletingTheSelectionIsOneStep) {
    TManagerWithHistory h;
    // This unselected building holds index 0, so the test also shows that the survivor stays and
    // that the others return to indices 1 to 3.
    h.manager.Add(NewBuilding(30, 0, 5));
    Tbuild* host = NewBuilding(0, 0, 5);
    host->PlanChecked = true;
    h.manager.Add(host);
    Tpanel* mounted = NewPanel(1, 1, 5, host->Id);
    h.manager.Add(mounted);
    Tbuttai* tree = new TTree();
    h.manager.Add(tree);
    host->Selected = true;
    mounted->Selected = true;
    tree->Selected = true;
    const std::size_t steps = h.History().GetUndoCount();

    std::vector<Tbuttai*> dissolved;
    h.manager.DeleteSelected([&dissolved](Tbuttai* o) { dissolved.push_back(o); });
    // The callback receives the deleted objects from the last index to the first.
    EXPECT_EQ(dissolved, (std::vector<Tbuttai*>{tree, mounted, host}));
    EXPECT_EQ(h.manager.Count(), 1);
    EXPECT_EQ(h.History().GetUndoCount(), steps + 1);
    EXPECT_EQ(h.History().GetUndoNames().front(), "[削除]選択オブジェクト");

    h.History().Undo();
    ASSERT_EQ(h.manager.Count(), 4);
    // Undo puts back the very same objects at their old indices, so pointers held from before the
    // deletion compare equal.
    EXPECT_EQ(h.manager.At(1), host);
    EXPECT_EQ(h.manager.At(2), mounted);
    EXPECT_EQ(h.manager.At(3), tree);
    // The restored objects are still selected, which is why a second deletion removes all three
    // again. An empty callback is accepted.
    h.manager.DeleteSelected({});
    EXPECT_EQ(h.manager.Count(), 1);
}

TEST(PlacementEdits, SettlingOnTheGround) {
    const struct {
        const char* what;
        bool tracking;
        double z;
    } cases[] = {{"plain array", false, 0.0}, {"tracking array", true, 0.0}};
    for (const auto& c : cases) {
        TManagerWithHistory h;
        Tpanel* panel = NewPanel(40, 40, 7);
        if (c.tracking) {
            panel->ModuleNumberVertical = 2;
            panel->TrackingType = PANEL_TUIBI_BOTH;
            panel->TrackingBasicPos = tpCenter;
        }
        h.manager.Add(panel);
        const double clearance = c.tracking ? panel->GetTrackingClearance() : 0.0;
        // Guards the cases themselves: without a positive clearance the tracking case would prove
        // nothing beyond the plain one.
        ASSERT_EQ(clearance > 0.0, c.tracking);
        // Nothing stands at the probe point, so the array goes to the ground. The probe only
        // selects the support; the array keeps its own x and y of 40.
        h.manager.SettleAt(panel, TPoint2(100, 100));
        ExpectNear(panel->GetPosition(), TPoint3(40, 40, clearance), c.what);
        // Settle does not lift a tracking array.
        panel->SetPosition(TPoint3(40, 40, 7));
        h.manager.Settle(0);
        ExpectNear(panel->GetPosition(), TPoint3(40, 40, 0), c.what);
    }
}

TEST(PlacementEdits, SettlingPicksTheHighestSupportNotAboveTheObject) {
    TManagerWithHistory h;
    h.manager.Add(NewBuilding(0, 0, 10));
    h.manager.Add(NewTower(4, 4, 3));
    auto* tree = new TTree();
    tree->SetDefaultShape();
    tree->SetPosition(TPoint3(4, 4, 5));
    h.manager.Add(tree);
    MakeAllPlates(h.manager);
    // The tree's base is at 5, so the building's top at 10 is too high and the tower's top at 3 is
    // chosen. The tree ends 0.05 above it.
    h.manager.Settle(2);
    ExpectNear(tree->GetPosition(), TPoint3(4, 4, 3.05));

    // Under a probe the highest object counts, whatever the object's height.
    h.manager.SettleAt(2, TPoint2(4, -4));
    ExpectNear(tree->GetPosition(), TPoint3(4, 4, 10.05));
    EXPECT_EQ(h.manager.FindHostAt(TPoint2(50, -50), tree), nullptr);
    EXPECT_EQ(h.manager.FindHostBelow(nullptr), nullptr);
}

TEST(PlacementEdits, TiedTopsGoToTheEarlierObject) {
    TButtaiManager m;
    Tbuild* first = NewBuilding(0, 0, 4);
    Tbuild* second = NewBuilding(0, 0, 4);
    m.Add(first);
    m.Add(second);
    auto* tree = new TTree();
    tree->SetPosition(TPoint3(6, 6, 6));
    m.Add(tree);
    MakeAllPlates(m);
    EXPECT_EQ(m.FindHostAt(TPoint2(4, -4), tree), first);
    EXPECT_EQ(m.FindHostBelow(tree), first);
    // The second argument is the object being placed and is excluded from the search, so the first
    // building gets its equal neighbour as host.
    EXPECT_EQ(m.FindHostAt(TPoint2(4, -4), first), second);
}

// The fit depends on where the array itself stands, not on the probe alone: with the probe over
// the roof but the array at (30, 30), the tilt stays 0. Fitting and settling together make one
// undo step.
TEST(PlacementEdits, AnArrayDroppedOnAHouseTakesItsRoofFace) {
    // The roof rises 5 m over 10 m towards the user's +y.
    const double tilt = std::atan(0.5) * 180.0 / 3.141592653589793;
    const struct {
        const char* what;
        TPoint3 at;
        bool fitted;
    } cases[] = {
        {"over the roof", TPoint3(5, 5, 20), true},
        {"probe over the roof, array beside it", TPoint3(30, 30, 20), false},
    };
    for (const auto& c : cases) {
        TManagerWithHistory h;
        h.manager.Add(new TTestHouse());
        Tpanel* panel = NewPanel(c.at.x, c.at.y, c.at.z);
        h.manager.Add(panel);
        MakeAllPlates(h.manager);
        const std::size_t steps = h.History().GetUndoCount();

        h.manager.SettleAt(panel, TPoint2(5, -5));
        EXPECT_EQ(h.History().GetUndoCount(), steps + 1) << c.what;
        EXPECT_EQ(h.manager.At(1), panel);
        if (c.fitted) {
            EXPECT_NEAR(panel->Tilt, tilt, 1e-6);
            // At user y = 5 the roof is 2.5 m higher than at y = 0, half of its 5 m rise, which
            // gives 8.5 here before the clearance is added.
            EXPECT_NEAR(panel->Z, 8.5 + TButtaiManager::kRoofClearance, 1e-9);
        } else {
            EXPECT_NEAR(panel->Tilt, 0.0, kEps);
        }
        // Only the plan position is compared; z is set to 0 on both sides because settling changes
        // the height.
        ExpectNear(TPoint3(panel->GetPosition().x, panel->GetPosition().y, 0),
                   TPoint3(c.at.x, c.at.y, 0), c.what);
        h.History().Undo();
        ExpectNear(panel->GetPosition(), c.at, c.what);
        EXPECT_NEAR(panel->Tilt, 0.0, kEps);
    }
}

TEST(PlacementEdits, AHouseOnTheGroundClearsItsEavesInsideTheStep) {
    // The eaves drop below the wall top by overhang times the tangent of the slope, and the base
    // rises by whatever exceeds the wall height. Here that is 0.6 * 0.577 = 0.35 against 6, so 0;
    // in the next case 1 * 12 - 5 = 7.
    EXPECT_DOUBLE_EQ(EavesBaseHeight(0.5235987755982988, 0.6, 6.0), 0.0);
    EXPECT_NEAR(EavesBaseHeight(std::atan(12.0), 1.0, 5.0), 7.0, 1e-9);

    TManagerWithHistory h;
    auto* house = new TTestHouse();
    house->RoofSlope = std::atan(12.0);
    house->EavesOverhang = 1.0;
    house->WallHeight = 5.0;
    house->SetPosition(TPoint3(50, 50, 2.0));
    h.manager.Add(house);
    h.manager.SettleAt(house, TPoint2(100, 100));
    ExpectNear(house->GetPosition(), TPoint3(50, 50, 7.0));
    // A single undo returns to the base height of 2, so the lift for the eaves belongs to the same
    // step as the settling.
    h.History().Undo();
    EXPECT_NEAR(house->GetBaseHeight(), 2.0, kEps);
    h.manager.Settle(0);
    EXPECT_NEAR(house->GetBaseHeight(), 7.0, kEps);

    // The house is set to the needed height, not raised by it: from 1 it goes to 7, not 8.
    house->Z = 1.0;
    RaiseHouseForEaves(*house);
    EXPECT_NEAR(house->Z, 7.0, kEps);
}

// The two ways of naming an object fail differently. A bad index throws std::out_of_range, while a
// pointer to an object that is not in the list is ignored without a step or an open group.
TEST(PlacementEdits, BadIndicesAndUnlistedObjects) {
    TManagerWithHistory h;
    h.manager.Add(NewBuilding(0, 0, 5));
    const std::size_t steps = h.History().GetUndoCount();
    // With one object listed only index 0 is valid, so 1 is just past the end.
    EXPECT_THROW(h.manager.SetObjectPosition(1, TPoint3(1, 1, 1)), std::out_of_range);
    EXPECT_THROW(h.manager.MoveObject(1, TPoint3(1, 1, 1)), std::out_of_range);
    EXPECT_THROW(h.manager.Settle(-1), std::out_of_range);
    EXPECT_THROW(h.manager.SettleAt(4, TPoint2(0, 0)), std::out_of_range);
    EXPECT_THROW(h.manager.PlaceOnHost(2, h.manager.At(0)), std::out_of_range);
    EXPECT_THROW(h.manager.TurnPanelsWithHost(3, 10), std::out_of_range);
    Tbuild stranger;
    h.manager.SetObjectPosition(&stranger, TPoint3(1, 1, 1));
    h.manager.MoveObject(&stranger, TPoint3(1, 1, 1));
    h.manager.RotateObject(&stranger, TPoint3(1, 1, 1));
    h.manager.SettleAt(&stranger, TPoint2(0, 0));
    EXPECT_EQ(h.History().GetUndoCount(), steps);
    EXPECT_FALSE(h.History().IsGrouping());
    ExpectNear(h.manager.At(0)->GetPosition(), TPoint3(0, 0, 0));
}

}  // namespace model_placementedits_test_file
