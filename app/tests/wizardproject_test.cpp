// The design wizard's record in the application core: a gabled house with two
// roof sides built into an empty project, one undo step, saved with its
// inputs and opened again.

#include "app/tests/appfixture.h"

#include "app/resultconditions.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "reports/powerchohyo.h"
#include "reports/simulationinformation.h"
#include "sitetools/siteaccess.h"
#include "wizard/calccadwizard.h"
#include "yield/watt.h"

namespace app_wizardproject_test_file {

namespace {

using namespace AppTest;

class WizardProject : public TAppFixture {};

Tpvmodule Module() {
    Tpvmodule module;
    module.Valid = true;
    module.Maker = "maker";
    module.Model = "model";
    module.Pmax = 250.0;
    module.LongSide = 1500.0;
    module.ShortSide = 1000.0;
    return module;
}

int WiredCells(const Tpanel& array) {
    int wired = 0;
    for (int i = 0; i < array.GetModuleCount(); ++i) {
        wired += array.Cell(i).IsWired() ? 1 : 0;
    }
    return wired;
}

int SiteCount(Tkage& document) {
    return TSiteAccess(&document.GetCadManager()).GetCount();
}

TEST_F(WizardProject, AGabledHouseIsOneUndoStepAndItsInputsTravelWithTheProject) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    EXPECT_TRUE(core.GetWizard().newProject);
    Tkage& document = *core.GetDocument();
    core.GetIV().InverterCount = 1;
    core.GetIV().SeriesCount = 15;
    core.GetIV().StringCount = 2;
    // What the wizard's form does between opening and OK.
    document.Dialogs.WizardDialog = [&](TWizardDialogArgs&) {
        TCalcCADWizard& w = core.GetWizard();
        w.TakeOverProject();
        w.mainModule = Module();
        w.mountKind = 0;
        w.roofSides[0] = {true, 5, 3, 15};
        w.roofSides[1] = {true, 5, 3, 15};
        w.originX = 4.0;
        w.BuildProject(w.ArrayPointers(), {}, {});
        return 1;
    };
    ASSERT_EQ(document.RunCadWizard(&core.ColorSetting, &core.ModuleDatabase, 0), 1);
    ASSERT_EQ(document.GetPanelCount(), 2u);
    EXPECT_EQ(document.CountOfKind(CAD_HOUSE), 1u);
    EXPECT_EQ(SiteCount(document), 1);
    EXPECT_FALSE(core.GetWizard().newProject);
    EXPECT_EQ(WiredCells(*document.GetPanel(0)), 15);
    EXPECT_EQ(WiredCells(*document.GetPanel(1)), 15);

    const std::string path = Work("wizard.vsm");
    ASSERT_TRUE(core.WriteDocument(path));

    // One undo takes house, arrays and site back.
    document.Undo(1);
    EXPECT_EQ(document.GetObjectCount(), 0u);
    EXPECT_EQ(SiteCount(document), 0);

    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const TCalcCADWizard& read = core.GetWizard();
    EXPECT_EQ(read.mountKind, 0);
    EXPECT_EQ(read.roofSides[1], (TWizardRoofSide{true, 5, 3, 15}));
    EXPECT_DOUBLE_EQ(read.originX, 4.0);
    EXPECT_FALSE(read.newProject);
    Tkage& opened = *core.GetDocument();
    ASSERT_EQ(opened.GetPanelCount(), 2u);
    EXPECT_EQ(opened.GetPanel(0)->Name, "PV array-001");
    EXPECT_EQ(opened.GetPanel(1)->Name, "PV array-002");
    EXPECT_EQ(WiredCells(*opened.GetPanel(0)), 15);
    EXPECT_EQ(WiredCells(*opened.GetPanel(1)), 15);
    EXPECT_EQ(opened.CountOfKind(CAD_HOUSE), 1u);
    EXPECT_EQ(SiteCount(opened), 1);

    // Closing gives a fresh record with the defaults.
    core.GetWizard().mountKind = 7;
    core.CloseDocument();
    EXPECT_EQ(core.GetWizard().mountKind, 0);
}

TEST_F(WizardProject, ACancelledCommandKeepsTheInputsAndOkMapsTheCircuit) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    Tkage& document = *core.GetDocument();
    core.GetWizard().mountKind = 7;
    const TCalcCADWizard* before = &core.GetWizard();
    int answer = 2;
    document.Dialogs.WizardDialog = [&](TWizardDialogArgs& args) {
        EXPECT_EQ(args.Wizard, &core.GetWizard());
        TCalcCADWizard& w = *args.Wizard;
        w.TakeOverProject();
        w.mainModule = Module();
        w.mountKind = 3;
        w.roofSides[0] = {true, 5, 2, 10};
        w.inverterCount = 1;
        w.seriesCount = 5;
        w.parallelCount = 2;
        if (answer == 1) {
            w.BuildProject(w.ArrayPointers(), {}, {});
        }
        return answer;
    };
    EXPECT_EQ(core.RunDesignWizardKeepingInputs(), 2);
    EXPECT_NE(&core.GetWizard(), before);
    EXPECT_EQ(core.GetWizard().mountKind, 7);
    EXPECT_EQ(document.GetObjectCount(), 0u);

    answer = 1;
    EXPECT_EQ(core.RunDesignWizardKeepingInputs(), 1);
    EXPECT_EQ(core.GetWizard().mountKind, 3);
    ASSERT_EQ(document.GetPanelCount(), 1u);
    EXPECT_EQ(WiredCells(*document.GetPanel(0)), 10);
    // The I-V system holds the wired cells.
    ASSERT_EQ(core.GetIV().Syst.Inverters.size(), 1u);
}

// A wizard house of 31 modules on step 5's proposal for 30 V modules, at most
// 4 strings of 10: the strings the project holds are 10, 10, 10 and 1
// modules, and the power report, its conditions and the summary print say so
// rather than "4 x 10".
TEST_F(WizardProject, TheReportsNameTheStringsTheWizardsProjectHolds) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    Tkage& document = *core.GetDocument();
    document.Dialogs.WizardDialog = [&](TWizardDialogArgs&) {
        TCalcCADWizard& w = core.GetWizard();
        w.TakeOverProject();
        w.mainModule = Module();
        w.mainModule.Vpm = 30.0;
        w.mountKind = 3;
        w.roofSides[0] = {true, 8, 4, 31};
        w.inverterCount = 1;
        w.parallelCount = 4;
        w.seriesCount = 10;
        w.stringLengths = {{10, 10, 10, 10}};
        w.BuildProject(w.ArrayPointers(), {}, {});
        return 1;
    };
    ASSERT_EQ(core.RunDesignWizard(), 1);
    ASSERT_EQ(document.GetPanelCount(), 1u);
    ASSERT_EQ(document.GetPanel(0)->GetModuleCount(), 31);
    EXPECT_EQ(core.GetIV().StringCount, 4);
    EXPECT_EQ(core.GetIV().SeriesCount, 10);

    // What a yield run records of the system before it starts.
    RecordResultConditions(core.GetWatt(), document, core.GetIV(), false);
    const TSysInf::TSpec& spec = core.GetWatt().GetSysInf().spec;
    EXPECT_EQ(spec.stringLengths, (std::vector<std::vector<int32_t>>{{10, 10, 10, 1}}));
    EXPECT_EQ(spec.UnequalStringsText(-1), "3x10+1x1");
    EXPECT_EQ(Report::SystemStringsText(spec), "1 INV, strings 3x10+1x1");
    const std::string& paraSeri = Translation::TransString().GetVesmiraIni()->Report.ParaSeri;
    int named = 0;
    for (const TCalcCondition& line : core.GetPowerReport().GetInverterConditions()) {
        if (line.Name == paraSeri) {
            EXPECT_EQ(line.Value, "3x10+1x1");
            ++named;
        }
    }
    EXPECT_EQ(named, 1);
}

// The design as the wizard built it takes the design rules of the check
// before a yield run: ground stands laid through a building of the project are
// said at once rather than first at Calculate; the same stands in the open
// are built without a word.
TEST_F(WizardProject, TheBuiltDesignTakesTheCheckBeforeARun) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "in a building" : "in the open");
        App::TApplicationCore core;
        core.FinishInitialising();
        core.FileNew();
        Tkage& document = *core.GetDocument();
        if (blocked) {
            auto* building = new Tbuild;
            building->SetDefaultShape();
            // Around the stands' corner, its roof through them.
            building->Vertices[0] = TPoint2(-20.0, 20.0);
            building->Vertices[1] = TPoint2(20.0, 20.0);
            building->Vertices[2] = TPoint2(20.0, -20.0);
            building->Vertices[3] = TPoint2(-20.0, -20.0);
            building->Height = 1.0;
            document.GetCadManager().Add(building);
        }
        document.Dialogs.WizardDialog = [&](TWizardDialogArgs&) {
            TCalcCADWizard& w = core.GetWizard();
            w.TakeOverProject();
            w.mainModule = Module();
            w.mountKind = 8;
            w.modulesW = 4;
            w.modulesL = 2;
            w.standW = 1;
            w.standL = 1;
            w.originX = 0.0;
            w.originY = 0.0;
            w.inverterCount = 1;
            w.seriesCount = 8;
            w.parallelCount = 1;
            w.BuildProject(w.ArrayPointers(), {}, {});
            return 1;
        };
        const std::size_t before = Messages().size();
        ASSERT_EQ(core.RunDesignWizard(), 1);
        ASSERT_EQ(document.GetPanelCount(), 1u);
        if (blocked) {
            ASSERT_EQ(Messages().size(), before + 1);
            EXPECT_EQ(Messages().back(), Translation::Texts().Message.ArrayIntersectError);
        } else {
            EXPECT_EQ(Messages().size(), before);
        }
    }
}

} // namespace

} // namespace app_wizardproject_test_file
