/*
 * Checks what a filled wizard record does to a project when it is built: which objects appear,
 * whether the strings are wired anew, and which settings reach the document, the I-V calculator
 * and the yield engine. The record first takes the project over, which reads the project's values
 * into it; a test then changes fields, calls MakeProject and reads the results back. The last test
 * runs through the document's RunCadWizard, where the whole build has to be one undo step.
 */
#include "wizard/tests/wizardfixture.h"

#include "model/cadtype.h"
#include "model/house.h"
#include "model/meteokind.h"
#include "model/wiringcontrol.h"
#include "sitetools/siteaccess.h"

#include <gtest/gtest.h>

namespace wizard_wizardbuilder_test_file {

namespace {

using namespace WizardTest;

int WiredCells(const Tpanel& array) {
    int wired = 0;
    for (int i = 0; i < array.GetModuleCount(); ++i) {
        wired += array.Cell(i).IsWired() ? 1 : 0;
    }
    return wired;
}

// A free-standing array of 30 modules wired completely into 1 x 3 strings of
// 10 (and an empty fourth string when asked), and an unwired wizard array of
// 12 modules, as a wizard left them.
void WiredProject(TProject& p, int strings) {
    p.iv.InverterCount = 1;
    p.iv.SeriesCount = 10;
    p.iv.StringCount = strings;
    std::vector<Tpanel> free = {Array("free", 6, 5)};
    TwiringControl wiring;
    // The sizes are inverters, modules in series, strings: 1 x 10 x 3 gives 30 positions, one for
    // each of the 6 x 5 modules, while 4 strings give 40.
    wiring.SetSize(1, 10, strings);
    wiring.LoadFromPanels(free.data(), 1);
    wiring.AutoWireAll();
    wiring.SaveToPanels(free.data(), 1);
    ASSERT_EQ(WiredCells(free[0]), 30);
    p.doc.AddObject(&free[0]);
    // Group 0 marks this array as the wizard's own, which a build replaces; the free array has the
    // default group -1 and stays.
    Tpanel roof = Array("roof", 4, 3, 0);
    p.doc.AddObject(&roof);
}

void OneSide(TCalcCADWizard& w, int horizontal, int vertical) {
    w.mountKind = 3;
    w.roofSides[0] = {true, horizontal, vertical, horizontal * vertical};
}

TEST(WizardBuilder, NoSideMakesNothingButTheSettingsStillApply) {
    TProject p;
    p.wizard.TakeOverProject();
    p.wizard.roofSides[0].checked = false;
    p.wizard.azimuth = 15.0;
    p.wizard.inverterCount = 3;
    p.wizard.seriesCount = 8;
    p.wizard.parallelCount = 2;
    p.wizard.wiringLeftRight = false;
    p.wizard.MakeProject();
    EXPECT_EQ(p.doc.GetObjectCount(), 0u);
    EXPECT_EQ(TSiteAccess(&p.doc.GetCadManager()).GetCount(), 0);
    EXPECT_DOUBLE_EQ(p.doc.GetAzimuth(), 15.0);
    EXPECT_EQ(p.iv.InverterCount, 3);
    EXPECT_EQ(p.iv.SeriesCount, 8);
    EXPECT_EQ(p.iv.StringCount, 2);
    EXPECT_FALSE(p.iv.WiringDirection);
    EXPECT_EQ(p.watt.inverters.size(), 3u);
}

// Two sides of 5 x 3 give 30 modules, but 2 strings of 10 have 20 positions, so 10 modules stay
// unwired. How the strings are split between the arrays is left open.
TEST(WizardBuilder, AFreshProjectIsWiredAlongItsStrings) {
    TProject p;
    p.iv.InverterCount = 1;
    p.iv.SeriesCount = 10;
    p.iv.StringCount = 2;
    p.wizard.TakeOverProject();
    p.wizard.mainModule = Module();
    EXPECT_EQ(p.wizard.stringLengths, (std::vector<std::vector<int>>{{10, 10}}));
    p.wizard.mountKind = 0;
    p.wizard.roofSides[0] = {true, 5, 3, 15};
    p.wizard.roofSides[1] = {true, 5, 3, 15};
    p.wizard.MakeProject();
    ASSERT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(WiredCells(*p.doc.GetPanel(0)) + WiredCells(*p.doc.GetPanel(1)), 20);
    // The record keeps its arrays as the document got them.
    EXPECT_EQ(WiredCells(*p.wizard.arrays[0]), WiredCells(*p.doc.GetPanel(0)));
}

// The new side has 4 x 3 = 12 modules, as many as the wizard array taken over, so the strings stay
// where they are and the new array gets none.
TEST(WizardBuilder, AnUnchangedCircuitIsNotRewired) {
    TProject p;
    WiredProject(p, 3);
    p.wizard.TakeOverProject();
    EXPECT_EQ(p.wizard.takenModuleCount, 12);
    EXPECT_EQ(p.wizard.wiredModuleCount, 30);
    OneSide(p.wizard, 4, 3);
    const TivSyst system = p.iv.Syst;
    p.wizard.MakeProject();
    ASSERT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(WiredCells(*p.doc.GetPanel(0)), 30);
    EXPECT_EQ(WiredCells(*p.doc.GetPanel(1)), 0);
    EXPECT_EQ(p.iv.Syst.Inverters.size(), system.Inverters.size());
}

// The side grows from 12 to 15 modules, so the empty fourth string is brought to 10 like the
// others. The 40 positions then take the 30 free modules and 10 of the 15 new ones.
TEST(WizardBuilder, ChangedModulesGiveUniformStringsAndARewiring) {
    TProject p;
    WiredProject(p, 4);
    p.wizard.TakeOverProject();
    EXPECT_EQ(p.wizard.stringLengths, (std::vector<std::vector<int>>{{10, 10, 10, 0}}));
    OneSide(p.wizard, 5, 3);
    p.wizard.MakeProject();
    EXPECT_EQ(p.wizard.stringLengths, (std::vector<std::vector<int>>{{10, 10, 10, 10}}));
    ASSERT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(WiredCells(*p.doc.GetPanel(0)), 30);
    EXPECT_EQ(WiredCells(*p.doc.GetPanel(1)), 10);
}

// A growing list copies an existing record, so the third inverter has the price 123 too; a
// shrinking one is cut to the count.
TEST(WizardBuilder, TheInverterListFollowsTheInverterCount) {
    TProject p;
    ASSERT_EQ(p.watt.inverters.size(), 1u);
    p.watt.inverters[0].Price = 123.0;
    p.wizard.TakeOverProject();
    p.wizard.inverterCount = 3;
    p.wizard.MakeProject();
    ASSERT_EQ(p.watt.inverters.size(), 3u);
    EXPECT_EQ(p.watt.inverters[2].Price, 123.0);
    p.wizard.inverterCount = 1;
    p.wizard.MakeProject();
    EXPECT_EQ(p.watt.inverters.size(), 1u);
    // An empty list gets a default record to copy.
    p.watt.inverters.clear();
    p.wizard.inverterCount = 2;
    p.wizard.MakeProject();
    EXPECT_EQ(p.watt.inverters.size(), 2u);
}

TEST(WizardBuilder, MovingToHourlyDataSwitchesThePeriodAndDropsTheUserFiles) {
    // One kind of each sort is searched for: the last match in 0 to 13 is kept, and a kind outside
    // category 1 counts as monthly.
    Meteo::EMeteoDB monthly = -1, hourly = -1;
    for (Meteo::EMeteoDB k = 0; k <= 13; ++k) {
        (Meteo::IsInCategory(k, 1) ? hourly : monthly) = k;
    }
    TProject p;
    Tsetubi start = p.doc.GetSetubi();
    start.meteoDB = monthly;
    p.doc.SetSetubi(start);
    p.wizard.TakeOverProject();
    p.watt.useHaspFile = true;
    p.watt.calcMode = 0;
    p.wizard.setubi.meteoDB = hourly;
    p.wizard.MakeProject();
    EXPECT_EQ(p.watt.calcMode, 3);
    EXPECT_EQ(p.watt.averageDayPattern, 1);
    EXPECT_FALSE(p.watt.useHaspFile);
    EXPECT_EQ(p.doc.GetSetubi().meteoDB, hourly);
    // Between two kinds of one category the period stays.
    p.watt.calcMode = 0;
    // The first build left the document with the hourly kind, so this one sees no change of
    // category and leaves calcMode alone.
    p.wizard.MakeProject();
    EXPECT_EQ(p.watt.calcMode, 0);
}

TEST(WizardBuilder, OneUndoTakesTheWholeBuildBack) {
    TProject p;
    p.doc.SetAzimuth(5.0);
    // The document calls this hook for the dialog; the result 1 accepts the build and is what
    // RunCadWizard returns.
    p.doc.Dialogs.WizardDialog = [&](TWizardDialogArgs&) {
        p.wizard.TakeOverProject();
        p.wizard.mainModule = Module();
        p.wizard.azimuth = 20.0;
        p.wizard.mountKind = 0;
        p.wizard.roofSides[0] = {true, 5, 3, 15};
        p.wizard.roofSides[1] = {true, 5, 3, 15};
        p.wizard.BuildProject(p.wizard.ArrayPointers(), {}, {});
        return 1;
    };
    const std::size_t steps = p.doc.GetUndoCount();
    EXPECT_EQ(p.doc.RunCadWizard(nullptr, nullptr, 0), 1);
    EXPECT_EQ(p.doc.GetUndoCount(), steps + 1);
    EXPECT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(p.doc.CountOfKind(CAD_HOUSE), 1u);
    EXPECT_EQ(TSiteAccess(&p.doc.GetCadManager()).GetCount(), 1);
    EXPECT_DOUBLE_EQ(p.doc.GetAzimuth(), 20.0);
    p.doc.Undo(1);
    EXPECT_EQ(p.doc.GetObjectCount(), 0u);
    EXPECT_EQ(TSiteAccess(&p.doc.GetCadManager()).GetCount(), 0);
    EXPECT_DOUBLE_EQ(p.doc.GetAzimuth(), 5.0);

    // A second run takes the wizard's objects out and builds them again.
    p.doc.Redo(1);
    // Without the removal there would be 4 arrays and 2 houses, and the names would not start at
    // 001 again.
    EXPECT_EQ(p.doc.RunCadWizard(nullptr, nullptr, 0), 1);
    EXPECT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(p.doc.CountOfKind(CAD_HOUSE), 1u);
    EXPECT_EQ(TSiteAccess(&p.doc.GetCadManager()).GetCount(), 1);
    EXPECT_EQ(p.doc.GetPanel(0)->Name, "PV array-001");
}

} // namespace

} // namespace wizard_wizardbuilder_test_file
