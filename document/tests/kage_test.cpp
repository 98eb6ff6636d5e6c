/*
 * Exercises the document class as a whole: its defaults, the stored viewpoints, objects reached by
 * index or by kind, undo, capacity, the shadow animation, fitting the view and the records it
 * writes and reads. AddObject leaves the caller's object outside the document, so the tests reach
 * listed objects through the document's getters. Edits made through the document or its CAD
 * manager go to one shared command executor, which is why the order of earlier calls decides what
 * an undo takes back. Round trips rewind the scratch file and read into a second document.
 */
#include "document/kage.h"

#include "core/tests/scratchfile.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/skyline.h"
#include "model/tree.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

namespace document_kage_test_file {

namespace {

TEST(Kage, NewDocumentDefaults) {
    const Tkage doc;
    EXPECT_EQ(doc.GetTime().GetHour(), 9);
    EXPECT_EQ(doc.SimStart.GetHour(), 4);
    EXPECT_EQ(doc.SimStart.GetMinute(), 0);
    EXPECT_EQ(doc.SimStart.GetDay(), 1);
    EXPECT_EQ(doc.SimEnd.GetHour(), 20);
    EXPECT_EQ(doc.SimStep, 30);
    EXPECT_EQ(doc.ShadeMode, 1);
    EXPECT_EQ(doc.ShadeToFactor(0), 0.0);
    EXPECT_EQ(doc.ShadeToFactor(1), 1.0);
    for (int i = 0; i < Tkage::kViewPointCount; ++i) {
        EXPECT_FALSE(doc.HasViewPoint(i)) << i;
    }
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    // Both must point to the same executor, or edits made through the manager would land in a
    // separate undo history.
    EXPECT_EQ(doc.GetCadManager().GetComManager().get(), doc.ComManager.get());
    EXPECT_EQ(doc.ComManager->GetMaxCount(), Dvk::Command::TComExecutor::kDefaultMaxCount);
}

TEST(Kage, ViewPointSlots) {
    Tkage doc;
    std::vector<int> stored;
    doc.OnViewPointStored = [&](const TViewInfo& v, int i) {
        EXPECT_TRUE(v.IsValid());
        stored.push_back(i);
    };
    // Values on both sides of the valid range. Storing, recalling, getting and setting ignore them
    // without calling the handler; CopyViewPoint has no slot to return and throws.
    for (const int bad : {-1, -10, 10, 11}) {
        doc.StoreViewPoint(bad);
        EXPECT_FALSE(doc.HasViewPoint(bad)) << bad;
        doc.RecallViewPoint(bad);
        TViewInfo out;
        doc.GetViewPoint(out, bad);
        EXPECT_FALSE(out.IsValid());
        doc.SetViewPoint(doc.GetCadManager().GetView(), bad);
        EXPECT_THROW(doc.CopyViewPoint(bad), std::out_of_range) << bad;
    }
    EXPECT_TRUE(stored.empty());

    // A slot keeps the time of day along with the view, so slot 3 now holds azimuth -45 and hour
    // 12.
    doc.SetViewAzimuth(-45);
    doc.GetTime().SetHour(12);
    doc.StoreViewPoint(3);
    EXPECT_EQ(stored, (std::vector<int>{3}));
    EXPECT_TRUE(doc.HasViewPoint(3));
    EXPECT_EQ(doc.CopyViewPoint(3).GetDirection(), -45);

    doc.SetViewAzimuth(100);
    doc.SetViewSize(10);
    doc.GetTime().SetHour(15);
    doc.RecallViewPoint(3);
    EXPECT_EQ(doc.GetViewAzimuth(), -45);
    // The left edge is back at the -30 it had when slot 3 was stored, undoing the SetViewSize call
    // as well as the turn.
    EXPECT_EQ(doc.GetViewXMin(), -30);
    EXPECT_EQ(doc.GetTime().GetHour(), 12);
    // slot 0 holds the view before the jump
    ASSERT_TRUE(doc.HasViewPoint(0));
    EXPECT_EQ(doc.CopyViewPoint(0).GetDirection(), 100);
    EXPECT_EQ(doc.CopyViewPoint(0).GetTime().GetHour(), 15);
    // The recall itself reported storing slot 0, so a handler sees it as it would a direct store.
    EXPECT_EQ(stored, (std::vector<int>{3, 0}));

    // a recall of slot 0 does not overwrite it
    doc.RecallViewPoint(0);
    EXPECT_EQ(doc.GetViewAzimuth(), 100);
    // Still two reports. Were slot 0 stored here as well, the view being recalled would be lost.
    EXPECT_EQ(stored.size(), 2u);
}

TEST(Kage, ViewPointsRoundTrip) {
    Tkage doc;
    doc.SetViewAzimuth(12);
    doc.StoreViewPoint(7);
    TScratchFile file;
    doc.WriteViewPoints(file);
    file.Rewind();
    Tkage read;
    read.ReadViewPoints(file);
    // The slot number survives the file: the view comes back in slot 7 and the other slots stay
    // empty.
    for (int i = 0; i < Tkage::kViewPointCount; ++i) {
        EXPECT_EQ(read.HasViewPoint(i), i == 7) << i;
    }
    EXPECT_EQ(read.CopyViewPoint(7).GetDirection(), 12);
}

class KageObjects : public ::testing::Test {
protected:
    // Tree, building, tree: with the kinds mixed, a position in the document differs from a
    // position within a kind. Document object 2 is tree 1.
    KageObjects() {
        doc.AddObject(&tree);
        doc.AddObject(&building);
        doc.AddObject(&tree);
    }
    Tkage doc;
    TTree tree;
    Tbuild building;
};

TEST_F(KageObjects, TypedAccessAndPositions) {
    EXPECT_EQ(doc.GetObjectCount(), 3u);
    EXPECT_EQ(doc.GetTreeCount(), 2u);
    EXPECT_EQ(doc.GetIndexInKind(doc.GetObject(2)), 1);
    EXPECT_EQ(doc.GetIndexInKind(doc.GetObject(1)), 0);
    EXPECT_EQ(doc.GetIndexInKind(&tree), -1); // the caller's own, not listed
    EXPECT_EQ(doc.GetIndexInKind(&doc.GetSun()), -1);
    EXPECT_EQ(doc.GetObjectOfKind(CAD_TREE, 1), doc.GetObject(2));
    // Lookup by kind answers null for a kind or index it cannot find, whereas the typed getters
    // below throw.
    EXPECT_EQ(doc.GetObjectOfKind(3, 0), nullptr);
    EXPECT_EQ(doc.GetObjectOfKind(CAD_TREE, 2), nullptr);
    EXPECT_THROW(doc.GetPanel(doc.GetPanelCount()), std::out_of_range);
    EXPECT_THROW(doc.GetTree(2), std::out_of_range);
    EXPECT_THROW(doc.GetObject(3), std::out_of_range);
    EXPECT_EQ(doc.GetTree(1), doc.GetObject(2));
}

TEST_F(KageObjects, EditsAreUndoableAndDeselect) {
    // One step for each of the fixture's three AddObject calls.
    EXPECT_EQ(doc.GetUndoCount(), 3u);
    doc.GetCadManager().SelectAll(true);
    doc.GetCadManager().GroupSelected();
    // Deleting an object also takes it out of its group, 3 members down to 2, and a single undo
    // restores both the object and the membership.
    doc.DeleteObject(CAD_TREE, 0);
    EXPECT_EQ(doc.GetObjectCount(), 2u);
    EXPECT_EQ(doc.GetCadManager().GetGroups()[0].Objects.size(), 2u);
    doc.Undo(1);
    EXPECT_EQ(doc.GetObjectCount(), 3u);
    EXPECT_EQ(doc.GetCadManager().GetGroups()[0].Objects.size(), 3u);
    EXPECT_FALSE(doc.GetObject(0)->Selected);
    // A count beyond the history is cut to what there is, so the three additions are taken back
    // too; Redo(2) then replays the first two.
    doc.Undo(100); // more than there are
    EXPECT_EQ(doc.GetObjectCount(), 0u);
    doc.Redo(2);
    EXPECT_EQ(doc.GetObjectCount(), 2u);
    doc.DeleteObject(CAD_PANEL, 0); // none: nothing
    EXPECT_EQ(doc.GetObjectCount(), 2u);
}

TEST_F(KageObjects, SetObjectReplacesTheContents) {
    Tbuild changed;
    changed.Name = "tall";
    doc.SetObject(0, &changed);
    EXPECT_EQ(doc.GetBuilding(0)->Name, "tall");
    doc.Undo(1);
    EXPECT_NE(doc.GetBuilding(0)->Name, "tall");
}

TEST(Kage, ShadowObjects) {
    Tkage doc;
    EXPECT_FALSE(doc.HasShadowObjects());
    // A skyline alone does not count as an object that casts shadows; the tree does.
    TSkyline skyline;
    doc.AddObject(&skyline);
    EXPECT_FALSE(doc.HasShadowObjects());
    TTree tree;
    doc.AddObject(&tree);
    EXPECT_TRUE(doc.HasShadowObjects());
}

TEST(Kage, CapacityUsesTheRatedPowerOfTheModule) {
    Tkage doc;
    EXPECT_EQ(doc.GetSystemCapacity(), 0.0);
    Tpanel p;
    p.ModuleNumberHorizontal = 5;
    p.ModuleNumberVertical = 4;
    // All 5 x 4 = 20 cells are wired to string 0 at positions 0 to 19, on circuit 1, so the whole
    // array counts towards the capacity.
    for (int i = 0; i < 20; ++i) {
        p.Cell(i).StringIndex = 0;
        p.Cell(i).StringPosition = i;
        p.Cell(i).CircuitIndex = 1;
    }
    p.Module.Pmax = 200.0;
    p.Module.TempCoef = -0.3;
    doc.AddObject(&p);
    // By default the array's module record gives its power and coefficient.
    EXPECT_DOUBLE_EQ(doc.GetSystemCapacity(), 4.0);
    std::vector<TPV_dir_Tcf> groups;
    doc.GetOrientationGroups(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].TemperatureCoefficient, -0.3);
    EXPECT_DOUBLE_EQ(groups[0].Capacity, 4.0);
    // Once set, the callback replaces the module record's power: 20 x 250 W = 5.0 kW. Circuit 1
    // holds all of it, circuit 2 has no modules and gives 0.
    doc.RatedPower = [](const Tpanel&) { return 250.0; };
    EXPECT_DOUBLE_EQ(doc.GetSystemCapacity(), 5.0);
    EXPECT_DOUBLE_EQ(doc.GetSystemCapacityOf(1), 5.0);
    EXPECT_DOUBLE_EQ(doc.GetSystemCapacityOf(2), 0.0);
    EXPECT_EQ(doc.GetPlacedModuleCount(), 20);
}

TEST(Kage, AnimationOverTheSimulationPeriod) {
    Tkage doc;
    doc.LociShown = true;
    // From the default start at 4:00 to 5:00 in steps of 30 minutes gives 4:00, 4:30 and 5:00,
    // three steps with both ends included.
    doc.SimEnd.SetHour(5);
    int steps = 0;
    TShadowAnimationHooks hooks;
    hooks.OnStep = [&] { ++steps; };
    // An empty pause keeps the run from waiting between steps.
    hooks.Pause = [](int) {};
    EXPECT_TRUE(doc.RunShadowAnimation(hooks));
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(doc.LociShown);
    // The document's own time, 9 by default, is put back after the run.
    EXPECT_EQ(doc.GetTime().GetHour(), 9);
    // A step of 0 could never reach the end of the period. The run then makes no step, still
    // returns true and leaves the loci shown.
    doc.SimStep = 0;
    doc.LociShown = true;
    EXPECT_TRUE(doc.RunShadowAnimation(hooks));
    EXPECT_TRUE(doc.LociShown);
    EXPECT_EQ(steps, 3);
}

} // namespace

namespace {

TEST(Kage, GroupRecordMapsObjectsByKindAndPosition) {
    // the default group text is Japanese: stored in the Japanese code page
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    Tkage doc;
    TTree tree;
    Tbuild building;
    doc.AddObject(&building);
    doc.AddObject(&tree);
    doc.AddObject(&tree);
    // Object 2 is flagged before object 0, but the group lists 0 first, in document order.
    doc.GetObject(2)->Selected = true;
    doc.GetObject(0)->Selected = true;
    doc.GetCadManager().GroupSelected();
    TScratchFile file;
    doc.WriteGroups(file);

    // The record names objects by kind and position, so the reading document needs the same
    // objects in place before ReadGroups.
    Tkage read;
    read.AddObject(&building);
    read.AddObject(&tree);
    read.AddObject(&tree);
    file.Rewind();
    const std::size_t before = read.GetUndoCount();
    read.ReadGroups(file);
    // Reading the groups is itself one undoable step.
    EXPECT_EQ(read.GetUndoCount(), before + 1);
    ASSERT_EQ(read.GetCadManager().GetGroups().size(), 1u);
    const TGroup& g = read.GetCadManager().GetGroups()[0];
    EXPECT_EQ(g.Name, doc.GetCadManager().GetGroups()[0].Name);
    EXPECT_EQ(g.Objects, (std::vector<Tbuttai*>{read.GetObject(0), read.GetObject(2)}));
}

} // namespace

namespace {

TEST(Kage, FitViewToModel) {
    Tkage doc;
    doc.SetViewAzimuth(45);
    doc.FitViewToModel(38);
    EXPECT_EQ(doc.GetViewAzimuth(), 45); // no objects
    Tbuild building;
    building.SetDefaultShape();
    doc.AddObject(&building);
    doc.FitViewToModel(38); // its plates are not made yet
    EXPECT_EQ(doc.GetViewAzimuth(), 45);
    // A fit that changes nothing does not store the old view in slot 0 either.
    EXPECT_FALSE(doc.HasViewPoint(0));
    // The fit works from the object's plates, so they have to be made first.
    doc.GetObject(0)->MakePlates(0, nullptr);
    doc.FitViewToModel(37);
    EXPECT_EQ(doc.GetViewAzimuth(), 45);

    // 38 gives elevation 90 and azimuth 0, and 40 below gives elevation 0, while 37 above leaves
    // the view alone. A fit that takes effect saves the previous view in slot 0.
    doc.FitViewToModel(38);
    EXPECT_EQ(doc.GetViewElevation(), 90);
    EXPECT_EQ(doc.GetViewAzimuth(), 0);
    EXPECT_EQ(doc.CopyViewPoint(0).GetDirection(), 45);
    doc.CalcBounds();
    const TModelBounds& b = doc.Bounds;
    EXPECT_LT(b.XMin, b.XMax);
    EXPECT_LT(b.YMin, b.YMax);
    // The view is 1.2 times as high as the model's Y extent, so an extent of 10 gives a height of
    // 12. Across, it must at least cover the model.
    EXPECT_NEAR(doc.GetViewYMax() - doc.GetViewYMin(), 1.2 * (b.YMax - b.YMin), 1e-9);
    EXPECT_LE(doc.GetViewXMin(), b.XMin);
    EXPECT_GE(doc.GetViewXMax(), b.XMax);

    doc.FitViewToModel(40);
    EXPECT_EQ(doc.GetViewElevation(), 0);
    EXPECT_EQ(doc.CopyViewPoint(0).GetElevation(), 90);
}

TEST(Kage, SettingsBlockRoundTrip) {
    Tkage doc;
    // The values follow the member order First, Value, Point, Second, Flag, and differ from one
    // another so that swapped fields would show.
    doc.LegacyBlock = {3, 2.5, {1, 2, 3}, 7, true};
    TScratchFile file;
    doc.WriteSettings(file);
    file.Rewind();
    Tkage read;
    read.ReadSettings(file);
    EXPECT_EQ(read.LegacyBlock.First, 3);
    EXPECT_EQ(read.LegacyBlock.Value, 2.5);
    EXPECT_EQ(read.LegacyBlock.Point.z, 3);
    EXPECT_EQ(read.LegacyBlock.Second, 7);
    EXPECT_TRUE(read.LegacyBlock.Flag);
}

} // namespace

}  // namespace document_kage_test_file

namespace kage_caption_cycle_test {

TEST(ViewSetting, CaptionModeCyclesThroughFourAndRestartsFromAnyOtherValue) {
    TViewSetting setting;
    setting.PlaceTimeMode = 0;
    const int expected[] = {1, 2, 3, 0};
    for (const int mode : expected) {
        setting.CycleCaptionMode();
        EXPECT_EQ(setting.PlaceTimeMode, mode);
    }
    // Values outside 0 to 3 go to 0 in one call instead of counting on, so 7 does not become 8. 4
    // is the nearest such value above the range.
    for (const int stored : {7, -2, 4}) {
        setting.PlaceTimeMode = stored;
        setting.CycleCaptionMode();
        EXPECT_EQ(setting.PlaceTimeMode, 0) << stored;
    }
}

} // namespace kage_caption_cycle_test
