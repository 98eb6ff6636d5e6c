/*
 * Exercises the model as a whole: its notifications, undo steps, groups, sites, copies, collisions
 * and the plates it builds. Most of the early tests share a fixture that gives the model a working
 * history and counts its notifications; the later ones build their own model. The last tests
 * follow the plate generation, which must move on whenever kept plate pointers could be out of
 * date, and the view scene that is kept by generation and key. Several tests are one long sequence
 * in which a step relies on the state the step before it left.
 */
#include "document/cadmanager.h"

#include "core/colorsetting.h"
#include "core/undoprefix.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/tree.h"
#include "roofplan/fpanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace document_cadmanager_test_file {

namespace {

// The defaulted comparison lets a test check that nothing at all was notified by comparing with
// TCounts{}.
struct TCounts {
    int selection = 0, objects = 0, sun = 0;
    bool operator==(const TCounts&) const = default;
};

// Every test of this fixture starts with an empty model whose listeners are already attached, so
// the objects a test adds are counted too; a test that checks counts sets them back to zero after
// its preparation.
class CadManagerTest : public ::testing::Test {
public:
    CadManagerTest() : history(new Dvk::Command::TComManager()) {
        // A model's own history keeps nothing, so undo can be tested only with one set from
        // outside. The fixture holds it as well, to undo and to read the names.
        model.SetComManager(history);
        Listen(model);
    }
    // The handlers capture the fixture and add to its counts, whichever model they are attached
    // to.
    void Listen(TCadManager& m) {
        m.OnSelectionChange = [this](int arg) {
            EXPECT_EQ(arg, 0);
            ++counts.selection;
        };
        m.OnObjectsChange = [this](int) { ++counts.objects; };
        m.OnSunChange = [this](int) { ++counts.sun; };
    }
    // The model takes the new object, so the fixture never deletes it; the returned pointer is
    // only for looking at it. Selected is set before Add, because adding a selected object
    // notifies differently from adding an unselected one.
    Tbuild* AddBuilding(bool selected = false) {
        auto* b = new Tbuild;
        b->Selected = selected;
        model.Add(b);
        return b;
    }

    TCadManager::THistoryPtr history;
    TCadManager model;
    TCounts counts;
};

TEST(CadManager, NewModelDefaults) {
    const TCadManager m;
    EXPECT_EQ(m.GetView().GetDirection(), 30);
    EXPECT_EQ(m.GetView().GetElevation(), 20);
    EXPECT_EQ(m.GetView().GetXMin(), -30);
    EXPECT_EQ(m.GetView().GetYMin(), -18.6);
    EXPECT_EQ(m.GetView().GetXMax(), 30);
    EXPECT_EQ(m.GetView().GetYMax(), 18.6);
    // 32400 seconds are nine hours, the same time as the hour checked next.
    EXPECT_EQ(m.GetTime().GetTotalSeconds(), 32400);
    EXPECT_EQ(m.GetTime().GetHour(), 9);
    EXPECT_EQ(m.GetAzimuth(), 0.0);
    EXPECT_TRUE(m.GetGroups().empty());
    EXPECT_EQ(m.GetComManager()->GetUndoCount(), 0u);
    EXPECT_EQ(m.Count(), 0);
}

// The cases run in order on one model and are not independent. Two buildings stand at the start,
// the two additions make four and the removal leaves three, which is the number the case that
// selects all relies on. A case added or moved in between changes what the later ones find.
TEST_F(CadManagerTest, NotificationCounts) {
    const struct {
        const char* what;
        std::function<void(CadManagerTest&)> action;
        TCounts expected;
    } cases[] = {
        {"add unselected", [](CadManagerTest& t) { t.AddBuilding(); }, {0, 1, 0}},
        {"add selected", [](CadManagerTest& t) { t.AddBuilding(true); }, {1, 2, 0}},
        {"remove selected",
         [](CadManagerTest& t) {
             // The field is set directly, not through SelectObject, so the counted notifications
             // come from the deletion of a selected object alone.
             t.model.At(1)->Selected = true;
             t.model.DeleteObject(1);
         },
         {1, 2, 0}},
        {"select one", [](CadManagerTest& t) { t.model.SelectObject(0, true); }, {1, 1, 0}},
        {"select all of 3",
         [](CadManagerTest& t) {
             // A failed ASSERT leaves only this lambda, so the counts below are still compared and
             // reported under the name of the case.
             ASSERT_EQ(t.model.Count(), 3);
             t.model.SelectAll(true);
         },
         {1, 4, 0}},
        {"azimuth", [](CadManagerTest& t) { t.model.SetAzimuth(12); }, {0, 0, 1}},
        {"settings", [](CadManagerTest& t) { t.model.SetSetubi(Tsetubi()); }, {0, 0, 1}},
        {"groups", [](CadManagerTest& t) { t.model.SetGroups({TGroup()}); }, {0, 0, 0}},
        {"time", [](CadManagerTest& t) { t.model.SetTime(Ttime(100)); }, {0, 0, 0}},
        {"model time field", [](CadManagerTest& t) { t.model.GetTime().SetHour(15); }, {0, 0, 0}},
    };
    AddBuilding();
    AddBuilding();
    for (const auto& c : cases) {
        // Reset for each case, so the expected numbers are those of the one action and not running
        // totals.
        counts = {};
        c.action(*this);
        EXPECT_EQ(counts.selection, c.expected.selection) << c.what;
        EXPECT_EQ(counts.objects, c.expected.objects) << c.what;
        EXPECT_EQ(counts.sun, c.expected.sun) << c.what;
    }
}

// A host id of 0 or more marks the array as mounted on a roof. Selecting it must change nothing
// and must also stay silent.
TEST_F(CadManagerTest, RoofMountedArraysAreNotSelected) {
    auto* roof = new Tpanel;
    roof->HostId = 4;
    roof->HostKind = 4;
    model.Add(roof);
    // The addition above has already notified and must not count.
    counts = {};
    model.SelectObject(0, true);
    EXPECT_FALSE(roof->Selected);
    EXPECT_EQ(counts, TCounts{});
}

// Three steps lie in the history: the azimuth, the addition and the grouping. The single undo
// takes back only the grouping, and after the redo Undo(3) goes through all three, which brings
// the azimuth back to 0.
TEST_F(CadManagerTest, AzimuthAndGroupsAreUndoableWithoutNames) {
    model.SetAzimuth(15);
    EXPECT_EQ(model.GetAzimuth(), 15);
    AddBuilding(true);
    model.GroupSelected();
    ASSERT_EQ(model.GetGroups().size(), 1u);
    EXPECT_EQ(model.GetGroups()[0].Objects.size(), 1u);
    history->Undo();
    EXPECT_TRUE(model.GetGroups().empty());
    history->Redo();
    EXPECT_EQ(model.GetGroups().size(), 1u);
    history->Undo(3);
    EXPECT_EQ(model.GetAzimuth(), 0);
    EXPECT_TRUE(history->GetUndoNames().empty());
}

// The array is added before the azimuth is set, so its offset has to follow a later change and not
// just the value found on adding.
TEST_F(CadManagerTest, PanelsFollowTheSiteAzimuth) {
    auto* p = new Tpanel;
    model.Add(p);
    model.SetAzimuth(10);
    EXPECT_EQ(p->GetAzimuthOffset(), 10);
}

// The deletion touches two places, the object list and the host's plan, and both must go and come
// back together in one step.
TEST_F(CadManagerTest, DeletingARoofArrayEmptiesItsPlanArrayInTheSameStep) {
    Tbuild* host = AddBuilding();
    // Two plan arrays with three modules each, numbered 0 and 1; the second one shows that only
    // the linked array is emptied.
    for (int k = 0; k < 2; ++k) {
        auto array = std::make_unique<TF_Panel>(k);
        array->type = 1;
        array->maisu = 3;
        host->Plan.AddItem(std::move(array));
    }
    auto* roof = new Tpanel;
    roof->HostKind = CAD_BUILDING;
    roof->HostId = host->Id;
    // Links the roof array to the plan array numbered 0.
    roof->HostItem = 0;
    model.Add(roof);
    // Taken after the additions, so that the difference is the deletion's own.
    const std::size_t steps = history->GetUndoCount();
    model.DeleteObject(1);
    EXPECT_EQ(model.Count(), 1);
    EXPECT_EQ(history->GetUndoCount(), steps + 1);
    // The plan array stays in the plan with a count of 0; it is not removed, so the number of its
    // neighbour still holds.
    EXPECT_EQ(host->Plan.GetPanel(0)->maisu, 0);
    EXPECT_EQ(host->Plan.GetPanel(1)->maisu, 3);
    history->Undo();
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(host->Plan.GetPanel(0)->maisu, 3);
}

// Only the first building is selected, so both groups begin with it alone, and adding the
// selection to group 1 enters it there a second time. The deletion has to take out every entry,
// not just the first it finds, and the undo has to bring back both, hence the size of 2 at the
// end.
TEST_F(CadManagerTest, DeletingAnObjectTakesItOutOfEveryGroup) {
    Tbuild* a = AddBuilding(true);
    AddBuilding();
    model.GroupSelected();
    model.GroupSelected();
    model.AddSelectedToGroup(1);
    model.DeleteObject(0);
    ASSERT_EQ(model.GetGroups().size(), 2u);
    EXPECT_TRUE(model.GetGroups()[0].Objects.empty());
    EXPECT_TRUE(model.GetGroups()[1].Objects.empty());
    history->Undo();
    EXPECT_EQ(model.At(0), a);
    EXPECT_EQ(model.GetGroups()[1].Objects.size(), 2u);
}

// Follows two sites through deletion, undo and redo, and checks by pointer that the same objects
// return to their old places.
TEST_F(CadManagerTest, UndoOfASiteAdditionRemovesThatSite) {
    auto* first = new Tsikiti;
    auto* second = new Tsikiti;
    model.AddSite(first);
    model.AddSite(second);
    const std::vector<std::string> names = history->GetUndoNames();
    // Stops the test here, as reading names[0] from an empty list would be undefined.
    ASSERT_FALSE(names.empty());
    // The newest step comes first in the list of names.
    EXPECT_EQ(names[0],
              Dvk::Command::UndoPrefix(Dvk::Command::TUndoPrefix::Add) + Tsikiti::GetDefaultName());
    // the first addition undone while the second stands (redo list order aside)
    model.DeleteSite(1);
    history->Undo(); // the deletion
    history->Undo(); // the second addition
    ASSERT_EQ(model.GetSites().Count(), 1);
    EXPECT_EQ(model.GetSites()[0], first);
    history->Redo();
    EXPECT_EQ(model.GetSites()[1], second);
    // With the first site gone the second moves up to index 0; the undo must put the first back in
    // front of it and not at the end.
    model.DeleteSite(0);
    EXPECT_EQ(model.GetSites()[0], second);
    history->Undo();
    EXPECT_EQ(model.GetSites()[0], first);
    // Two sites stand again, so index 2 is the first one out of range.
    EXPECT_THROW(model.DeleteSite(2), std::out_of_range);
}

// A copy must own its contents and be cut off from the original's listeners and history, so that
// work on it shows nowhere else. The first half compares the contents, the second changes the copy
// and watches the original.
TEST_F(CadManagerTest, CopyHasTheContentsButNoListenersAndNoGroups) {
    model.SetAzimuth(22);
    AddBuilding(true);
    model.Add(new TTree);
    model.GroupSelected();
    model.AddSite(new Tsikiti);
    model.GetView().SetDirection(-60);
    model.GetTime().SetHour(14);
    int viewCalls = 0;
    model.GetView().OnChange = [&](void*) { ++viewCalls; };
    // Clears what the preparation has notified, so that any count found at the end could only come
    // from the copy.
    counts = {};

    TCadManager copy(model);
    EXPECT_EQ(copy.Count(), 2);
    // Different pointers show that the objects themselves were copied, not shared.
    EXPECT_NE(copy.At(0), model.At(0));
    EXPECT_EQ(copy.At(1)->GetCadType(), CAD_TREE);
    EXPECT_EQ(copy.GetSites().Count(), 1);
    EXPECT_NE(copy.GetSites()[0], model.GetSites()[0]);
    EXPECT_EQ(copy.GetAzimuth(), 22);
    EXPECT_EQ(copy.GetView().GetDirection(), -60);
    EXPECT_EQ(copy.GetTime().GetHour(), 14);
    EXPECT_TRUE(copy.GetGroups().empty());
    EXPECT_EQ(copy.GetComManager()->GetUndoCount(), 0u);

    // Each of these three calls would reach a listener or a view handler if one had been copied
    // along.
    copy.SelectAll(false);
    copy.SetAzimuth(5);
    copy.GetView().SetDirection(10);
    EXPECT_EQ(counts, TCounts{});
    EXPECT_EQ(viewCalls, 0);
    EXPECT_EQ(model.GetAzimuth(), 22);
}

// Two buildings of default shape at the same place must intersect once. The plates are made first,
// because the collision list works on plates that exist and does not build them.
TEST_F(CadManagerTest, CollisionListAndPanelIds) {
    Tbuild* a = AddBuilding();
    Tbuild* b = AddBuilding();
    a->SetDefaultShape();
    b->SetDefaultShape();
    a->MakePlates(0, nullptr);
    b->MakePlates(1, nullptr);
    model.CollectIntersections();
    ASSERT_EQ(model.GetIntersections().size(), 1u);
    // Both partners are buildings, so the intersection blocks but does not concern an array.
    EXPECT_TRUE(model.HasBlockingIntersection());
    EXPECT_FALSE(model.HasPanelIntersection());

    auto* p = new Tpanel;
    model.Add(p);
    model.RenumberPanelIds();
    EXPECT_EQ(model.FindPanelById(p->Id), p);
    // The model holds a single array, so the next id belongs to nobody and the lookup must give
    // null.
    EXPECT_EQ(model.FindPanelById(p->Id + 1), nullptr);
}

} // namespace

namespace {

// The same two buildings are built without and with the sun. Without it no plate may belong to the
// sun; with it there may be no fewer plates than before.
TEST(CadManagerScene, ConditionsChooseTheKinds) {
    TCadManager model;
    auto* building = new Tbuild;
    building->SetDefaultShape();
    model.Add(building);
    auto* other = new Tbuild;
    other->SetDefaultShape();
    model.Add(other);
    const TColorSetting colours;
    const std::vector<Tplate*> noSun = model.MakeScenePlates(colours, false);
    ASSERT_FALSE(noSun.empty());
    for (const Tplate* p : noSun) {
        EXPECT_NE(p->owner, &model.GetSun());
    }
    // the two default buildings stand on one another
    EXPECT_EQ(model.GetIntersections().size(), 1u);
    const std::vector<Tplate*> withSun = model.MakeScenePlates(colours, true);
    EXPECT_GE(withSun.size(), noSun.size());
    // Nothing but two buildings was added, so there are no section plates.
    EXPECT_TRUE(model.MakeSectionPlates(colours).empty());
}

} // namespace

namespace {

TEST(CadManagerSites, NamesAndAHistoryThatKeepsNothing) {
    TCadManager model; // its own history keeps nothing
    auto* site = new Tsikiti;
    model.AddSite(site);
    ASSERT_EQ(model.GetSites().Count(), 1);
    EXPECT_EQ(model.GetSites()[0], site); // the added site stays
    model.DeleteSite(0);                  // freed at once
    EXPECT_EQ(model.GetSites().Count(), 0);

    TCadManager::THistoryPtr history(new Dvk::Command::TComManager());
    // The new history starts empty, so the site added and deleted before is not among the names
    // below and exactly two remain.
    model.SetComManager(history);
    model.AddSite(new Tsikiti);
    model.DeleteSite(0);
    const std::vector<std::string> names = history->GetUndoNames();
    ASSERT_EQ(names.size(), 2u);
    // Newest first: the deletion stands before the addition.
    EXPECT_EQ(names[0],
              Dvk::Command::UndoPrefix(Dvk::Command::TUndoPrefix::Del) + Tsikiti::GetDefaultName());
    EXPECT_EQ(names[1],
              Dvk::Command::UndoPrefix(Dvk::Command::TUndoPrefix::Add) + Tsikiti::GetDefaultName());
    // an undone addition dies with the history
    history->Undo(2);
    history->Clear();
    EXPECT_EQ(model.GetSites().Count(), 0);
}

} // namespace

}  // namespace document_cadmanager_test_file

namespace {

// Whatever builds plates of the model's objects, or changes its objects,
// takes the model a generation never given before; what only reads leaves it.
TEST(CadManagerPlateGenerations, EveryBuildAndChangeTakesANewGeneration) {
    // The model needs a building for the plain builds and a tracking array for the part that
    // follows the sun.
    TCadManager model;
    // With the model's own history the undo and redo cases would have nothing to act on.
    model.SetComManager(Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(
        new Dvk::Command::TComManager()));
    auto* building = new Tbuild;
    building->SetDefaultShape();
    model.Add(building);
    auto* tracking = new Tpanel;
    tracking->SetDefaultShape();
    // Moved 30 along x, away from the building at the default place.
    tracking->SetPosition({30.0, 0.0, 0.0});
    tracking->TrackingType = PANEL_TUIBI_HOI;
    model.Add(tracking);
    const TColorSetting colours;
    struct TCase {
        const char* name;
        std::function<void()> step;
        bool renews;
    };
    // The order matters: the move gives the undo a step to take back, and the undo gives the redo
    // one to repeat.
    const TCase cases[] = {
        {"scene", [&] { model.MakeScenePlates(colours, false); }, true},
        {"sections", [&] { model.MakeSectionPlates(colours); }, true},
        {"one object", [&] { model.MakeObjectPlatesAt(0, &colours); }, true},
        {"a list", [&] { model.MakePlatesOf({building}, colours); }, true},
        {"an object moved", [&] { model.SetObjectPosition(0, {1.0, 2.0, 0.0}); }, true},
        {"undo", [&] { model.GetComManager()->Undo(1); }, true},
        {"redo", [&] { model.GetComManager()->Redo(1); }, true},
        {"selection", [&] { model.SelectObject(0, true); }, true},
        {"background sets", [&] { model.HaikeiListChanged(); }, true},
        {"collision list", [&] { model.CollectIntersections(); }, false},
        {"intersections asked", [&] { model.HasPanelIntersection(); }, false},
    };
    // Starts with the present generation, so that falling back to it would be noticed too.
    std::set<uint64_t> seen{model.GetPlateGeneration()};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = model.GetPlateGeneration();
        c.step();
        const uint64_t after = model.GetPlateGeneration();
        // Checks both directions: a build or change must renew the generation, and a mere question
        // must leave it alone.
        EXPECT_EQ(after != before, c.renews);
        if (c.renews) {
            // The insertion fails for any generation seen earlier in the test, which is stricter
            // than differing from the one just before.
            EXPECT_TRUE(seen.insert(after).second);
        }
    }
    // The tracking array aimed at the sun; without one nothing turns.
    model.GetSun().CalcPosition(model.GetSetubi(), Ttime(2024, 6, 21, 9, 0, 0));
    EXPECT_TRUE(model.UpdateTrackingPanels());
    EXPECT_TRUE(seen.insert(model.GetPlateGeneration()).second);
    // With tracking turned off there is no array left to turn, so the update reports false and
    // plates held elsewhere stay valid.
    tracking->TrackingType = PANEL_TUIBI_NASI;
    const uint64_t before = model.GetPlateGeneration();
    EXPECT_FALSE(model.UpdateTrackingPanels());
    EXPECT_EQ(model.GetPlateGeneration(), before);
    // A model made later never starts at a generation given before.
    const TCadManager copy(model);
    // The copy has its own plates and so a generation of its own, higher than the model's because
    // the numbers only rise.
    EXPECT_TRUE(seen.insert(copy.GetPlateGeneration()).second);
    EXPECT_GT(copy.GetPlateGeneration(), model.GetPlateGeneration());
}

// The views' scene is built once for every view that asks with the same key
// while the generation stays; a build elsewhere, another key or a change of
// the objects builds it again, in a generation of its own.
TEST(CadManagerPlateGenerations, TheViewSceneIsBuiltOncePerGenerationAndKey) {
    // Goes through the ways in which a kept scene can become unusable: another key, another sun
    // time and a build made outside the scene.
    TCadManager model;
    auto* building = new Tbuild;
    building->SetDefaultShape();
    model.Add(building);
    const TColorSetting colours;
    TViewSceneKey key;
    key.colours = &colours;
    const TViewScene first = model.GetViewScene(key);
    ASSERT_EQ(first.generation, model.GetPlateGeneration());
    ASSERT_EQ(static_cast<int>(first.objectPlates.size()), building->PlateCount);
    // The scene points into the building's own plates and holds no copies, which is why a later
    // build makes it stale.
    EXPECT_EQ(first.objectPlates.front(), &building->Plates[0]);
    // Asking again with the same key must neither build nor take a new generation.
    EXPECT_EQ(model.GetViewScene(key).generation, first.generation);
    EXPECT_EQ(model.GetViewScene(key).objectPlates, first.objectPlates);

    TViewSceneKey sun = key;
    sun.withSun = true;
    sun.sunSeconds = 3600;
    const uint64_t withSun = model.GetViewScene(sun).generation;
    EXPECT_NE(withSun, first.generation);
    EXPECT_GT(model.GetViewScene(sun).objectPlates.size(), first.objectPlates.size());
    EXPECT_EQ(model.GetViewScene(sun).generation, withSun);
    // The flag stays the same and only the sun's time moves from 3600 to 7200; that alone must
    // make it another key.
    sun.sunSeconds = 7200;
    EXPECT_NE(model.GetViewScene(sun).generation, withSun);

    // The sun scenes have replaced the first one, so this call builds again and gives the
    // generation to compare with.
    const uint64_t shared = model.GetViewScene(key).generation;
    model.MakeObjectPlatesAt(0, &colours); // a command's build
    EXPECT_NE(model.GetViewScene(key).generation, shared);
    EXPECT_EQ(model.GetViewScene(key).generation, model.GetPlateGeneration());
    // A default key, with no colours put in, gives no object plates.
    EXPECT_TRUE(model.GetViewScene(TViewSceneKey{}).objectPlates.empty());
}

// The shared scene is keyed by what its plates show: a tree's crown by the
// month of the model's time (its leaves are off in January here), the height
// line by the selection. A key whose month changed with the model's time, or
// a selection, gives the plates of the new state, not the kept ones.
TEST(CadManagerPlateGenerations, TheViewSceneFollowsTheMonthAndTheSelection) {
    // The tree stands at x = y = 0, so the distance of a corner from the origin in plan is its
    // distance from the trunk's axis.
    TCadManager model;
    auto* tree = new TTree;
    tree->SetDefaultShape();
    tree->SetPosition(TPoint3(0.0, 0.0, 2.0)); // on a roof: it has a height line
    // Month indices count from 0, so shedding is on in January and off in July. With a rate of 20
    // a fifth of the crown beyond the trunk remains: a trunk of 0.2 and a crown of 2.2 reach 0.2 +
    // 0.2 * 2.0 = 0.6 in January.
    tree->SetShedRate(20);
    tree->SetShedMonth(0, 1);
    tree->SetShedMonth(6, 0);
    model.Add(tree);
    const double crown = tree->GetMaxCrownRadius();
    const double trunk = tree->TrunkRadius;
    // Keeps the two expected reaches clearly apart, as otherwise a stale scene could pass for the
    // right one.
    ASSERT_GT(crown, trunk + 0.5);
    const TColorSetting colours;
    // The farthest corner of the scene's plates from the tree's axis.
    auto reach = [&](const TViewScene& scene) {
        double largest = 0.0;
        for (const Tplate* plate : scene.objectPlates) {
            for (int i = 0; i < plate->GetPointCount(); ++i) {
                const TPoint3& p = plate->points[static_cast<std::size_t>(i)];
                largest = std::max(largest, std::hypot(p.x, p.y));
            }
        }
        return largest;
    };
    // Sets the month in the model as well as in the key, so that the key describes the state the
    // plates are built from. Calling it therefore changes the model.
    auto keyFor = [&](int month) {
        model.GetTime().SetMonth(month);
        TViewSceneKey key;
        key.colours = &colours;
        key.month = model.GetTime().GetMonth();
        return key;
    };
    const TViewSceneKey july = keyFor(7);
    EXPECT_NEAR(reach(model.GetViewScene(july)), crown, 1e-9);
    const TViewSceneKey january = keyFor(1);
    EXPECT_NEAR(reach(model.GetViewScene(january)), trunk + 0.2 * (crown - trunk), 1e-9);
    // Back to July after January: the January plates just kept must not be handed out.
    EXPECT_NEAR(reach(model.GetViewScene(keyFor(7))), crown, 1e-9);

    // The call above left the model in July, so the earlier key fits it again.
    const std::size_t unselected = model.GetViewScene(july).objectPlates.size();
    // The key stays the same here, so only the new generation taken by the selection can lead to a
    // new scene.
    model.SelectObject(0, true);
    EXPECT_GT(model.GetViewScene(july).objectPlates.size(), unselected) << "the height line";
    // Deselecting must take the height line out again, back to the earlier number of plates.
    model.SelectObject(0, false);
    EXPECT_EQ(model.GetViewScene(july).objectPlates.size(), unselected);
}

} // namespace
