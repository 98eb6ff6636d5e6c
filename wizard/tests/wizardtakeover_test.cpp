/*
 * Checks how TakeOverProject turns an open project into the starting state of the wizard record.
 * Each test fills a TProject, runs the take-over and then looks at the record, and where objects
 * are involved also at what is left in the document. A house or building with group number 0, or
 * an array built with a fourth argument to Array, is expected to move into the record, while
 * objects without one stay where they are.
 */
#include "wizard/tests/wizardfixture.h"

#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/wiringcontrol.h"

#include <gtest/gtest.h>

namespace wizard_wizardtakeover_test_file {

namespace {

using namespace WizardTest;

TEST(WizardTakeOver, AnEmptyProjectGivesEmptyListsAndTheSampleModule) {
    TProject p;
    p.doc.SetAzimuth(12.5);
    p.wizard.tilt = 30.004;
    p.wizard.mountKind = 7;
    p.wizard.landscape = 0;
    p.wizard.pitchHorizontal = 0.02;
    p.wizard.TakeOverProject();
    const TCalcCADWizard& w = p.wizard;
    EXPECT_EQ(w.keptModuleCount, 0);
    EXPECT_EQ(w.takenModuleCount, 0);
    EXPECT_EQ(w.wiredModuleCount, 0);
    EXPECT_TRUE(w.arrays.empty() && w.houses.empty() && w.buildings.empty());
    EXPECT_EQ(w.mainModule.Maker, "sample");
    EXPECT_EQ(w.mainModule.Model, "sample_1");
    EXPECT_FALSE(w.mainModule.Valid);
    // The tilt is rounded to hundredths even when there is no array to read it from, so 30.004
    // becomes 30.0. The pitch, orientation and mounting kind set above have to come through
    // unchanged.
    EXPECT_DOUBLE_EQ(w.tilt, 30.0);
    EXPECT_EQ(w.landscape, 0);
    EXPECT_DOUBLE_EQ(w.pitchHorizontal, 0.02);
    EXPECT_EQ(w.mountKind, 7);
    EXPECT_DOUBLE_EQ(w.azimuth, 12.5);
    EXPECT_EQ(w.inverterCount, 1);
}

TEST(WizardTakeOver, RoofArraysMoveIntoTheRecordFreeOnesStay) {
    TProject p;
    Tpanel free = Array("free", 5, 4);
    Tpanel roof = Array("roof", 4, 3, 0);
    p.doc.AddObject(&free);
    p.doc.AddObject(&roof);
    // Counted after both AddObject calls, so the comparison below sees just the one step that the
    // take-over adds.
    const std::size_t steps = p.doc.GetUndoCount();
    p.wizard.TakeOverProject();
    // 20 is the free array's 5 x 4 and 12 the roof array's 4 x 3.
    EXPECT_EQ(p.wizard.keptModuleCount, 20);
    EXPECT_EQ(p.wizard.takenModuleCount, 12);
    ASSERT_EQ(p.doc.GetPanelCount(), 1u);
    EXPECT_EQ(p.doc.GetPanel(0)->Name, "free");
    ASSERT_EQ(p.wizard.arrays.size(), 1u);
    EXPECT_EQ(p.wizard.arrays[0]->Name, "roof");
    EXPECT_EQ(p.wizard.arrays[0]->GroupNo, -1);
    // The removal is an undoable delete.
    EXPECT_EQ(p.doc.GetUndoCount(), steps + 1);
    p.doc.Undo(1);
    EXPECT_EQ(p.doc.GetPanelCount(), 2u);
}

TEST(WizardTakeOver, TheLastArrayGivesTheModuleAndTheListIsSortedByName) {
    TProject p;
    Tpanel b = Array("B", 2, 2, 0);
    b.Module.Model = "from-B";
    b.PitchHorizontal = 0.02;
    b.Tilt = 25.0;
    b.SetModuleOrientation(TATE);
    Tpanel a = Array("A", 2, 2, 1);
    a.Module.Model = "from-A";
    p.doc.AddObject(&a);
    // B goes in after A, so it is the last array of the document, and its module, pitch, tilt and
    // orientation are the ones expected in the record.
    p.doc.AddObject(&b);
    p.wizard.TakeOverProject();
    EXPECT_EQ(p.wizard.mainModule.Model, "from-B");
    EXPECT_DOUBLE_EQ(p.wizard.pitchHorizontal, 0.02);
    EXPECT_DOUBLE_EQ(p.wizard.tilt, 25.0);
    EXPECT_EQ(p.wizard.landscape, 0);
    ASSERT_EQ(p.wizard.arrays.size(), 2u);
    EXPECT_EQ(p.wizard.arrays[0]->Name, "A");
    EXPECT_EQ(p.wizard.arrays[1]->Name, "B");
}

TEST(WizardTakeOver, TheTakenTiltIsKeptOffTheLimitsInHundredths) {
    // Pairs of stored and expected tilt: 0.0 is lifted to 0.02, 30.004 is rounded to 30.0, and
    // 89.999 comes down to 89.97 instead of rounding up to 90.
    const std::pair<double, double> cases[] = {{0.0, 0.02}, {30.004, 30.0}, {89.999, 89.97}};
    for (const auto& [stored, expected] : cases) {
        TProject p;
        Tpanel a = Array("a", 1, 1, 0);
        a.Tilt = stored;
        p.doc.AddObject(&a);
        p.wizard.TakeOverProject();
        EXPECT_NEAR(p.wizard.tilt, expected, 1e-12) << stored;
    }
}

TEST(WizardTakeOver, TheTakenHouseOrBuildingDecidesTheMountingKind) {
    // stored is the mounting kind in the record before the take-over and expected the kind after
    // it. planMode goes to IsPlanMode of a house or PlanChecked of a building; roofShape is used
    // for houses only.
    struct TCase {
        int stored;
        bool house, planMode;
        int roofShape;
        int expected;
    };
    // A plan drawing replaces the stored kind (0 becomes 5, 6 becomes 9), the roof shape of a
    // house does so too (3 becomes 1), and a plain building leaves 6 as it was.
    const TCase cases[] = {
        {0, true, true, 0, 5},   // a house drawn as a plan
        {3, true, false, 1, 1},  // a hip roof
        {6, false, true, 0, 9},  // a building drawn as a plan
        {6, false, false, 0, 6}, // a plain building
    };
    for (const TCase& c : cases) {
        TProject p;
        p.wizard.mountKind = c.stored;
        if (c.house) {
            THouse house;
            house.SetRoofShape(c.roofShape);
            house.IsPlanMode = c.planMode;
            house.GroupNo = 0;
            p.doc.AddObject(&house);
        } else {
            Tbuild building;
            building.SetDefaultShape();
            building.PlanChecked = c.planMode;
            building.GroupNo = 0;
            p.doc.AddObject(&building);
        }
        // A user's own house is never taken.
        THouse own;
        // Its GroupNo stays as constructed, which sets it apart from the house above. It is the
        // one house still counted in the document after the take-over.
        own.SetDefaultShape();
        p.doc.AddObject(&own);
        p.wizard.TakeOverProject();
        EXPECT_EQ(p.wizard.mountKind, c.expected) << c.stored << c.house << c.planMode;
        EXPECT_EQ(p.wizard.houses.size(), c.house ? 1u : 0u);
        EXPECT_EQ(p.wizard.buildings.size(), c.house ? 0u : 1u);
        EXPECT_EQ(p.doc.CountOfKind(CAD_HOUSE), 1u);
        EXPECT_EQ(p.doc.GetBuildingCount(), 0u);
        for (const auto& h : p.wizard.houses) {
            EXPECT_EQ(h->GroupNo, -1);
        }
    }
}

TEST(WizardTakeOver, WithoutWiringEveryStringHasTheSeriesLength) {
    TProject p;
    p.iv.InverterCount = 2;
    p.iv.SeriesCount = 10;
    p.iv.StringCount = 3;
    Tpanel a = Array("a", 5, 11);
    p.doc.AddObject(&a);
    p.wizard.TakeOverProject();
    // Two inverters with three strings each give two rows of three. The table describes 60 places
    // although the array has 55 modules, because nothing is wired that could be measured.
    EXPECT_EQ(p.wizard.stringLengths, (std::vector<std::vector<int>>{{10, 10, 10}, {10, 10, 10}}));
    EXPECT_EQ(p.wizard.wiredModuleCount, 0);
}

TEST(WizardTakeOver, StringLengthsAndWiredModulesAreMeasured) {
    TProject p;
    p.iv.InverterCount = 2;
    p.iv.SeriesCount = 10;
    p.iv.StringCount = 3;
    // 5 x 11 makes 55 modules for 2 x 10 x 3 = 60 places, so the automatic wiring runs out five
    // short of the end.
    std::vector<Tpanel> arrays = {Array("a", 5, 11)};
    TwiringControl wiring;
    wiring.SetSize(2, 10, 3);
    wiring.LoadFromPanels(arrays.data(), 1);
    wiring.AutoWireAll();
    // The wiring has to be written back into the array before the array is added to the document,
    // as the take-over measures what it finds there.
    wiring.SaveToPanels(arrays.data(), 1);
    p.doc.AddObject(&arrays[0]);
    p.wizard.TakeOverProject();
    // The wiring model closes each loaded string up to the modules it holds,
    // so the last string measures its five.
    const std::vector<std::vector<int>> expected = {{10, 10, 10}, {10, 10, 5}};
    EXPECT_EQ(p.wizard.stringLengths, expected);
    EXPECT_EQ(p.wizard.stringLengthsAtStart, expected);
    EXPECT_EQ(p.wizard.wiredModuleCount, 55);
    EXPECT_EQ(p.wizard.inverterCount, 2);
    EXPECT_EQ(p.wizard.seriesCount, 10);
    EXPECT_EQ(p.wizard.parallelCount, 3);
}

} // namespace

} // namespace wizard_wizardtakeover_test_file
