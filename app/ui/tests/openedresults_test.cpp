// A project opened with its results against the same project after its run:
// the summary print's check, the document's power report, the per-inverter
// module areas the report and graph rows read, and the report window's height
// limits agree.

#include "app/tests/appfixture.h"
#include "app/ui/tests/samplewindow.h"
#include "core/tests/recordingsink.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyofrm.h"
#include "reports/ui/totalprintfrm.h"
#include "yield/settingsdialogs.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app_ui_openedresults_test_file {

namespace {

using namespace AppTest;

std::string OpenedResultsRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What the entries that need a run's results find in the open project.
struct TResultView {
    bool printable = false;
    std::vector<std::string> refusals;
    std::vector<double> inverterAreas;
    int reportRows = 0;
    std::string firstInverterCsv;
    int windowMinimum = 0;
    int windowMaximum = 0;
};

TResultView ViewOf(TSampleWindow& opened, const std::string& csvPath) {
    App::TApplicationCore& core = opened.core;
    TResultView view;
    TRecordingSink sink;
    opened.window.ExecTotalPrint = [&](TTotalPrint_frm& dialog) {
        view.printable = dialog.CheckPrintable();
    };
    opened.window.TotalPrintSetUpItemClick();
    for (const auto& shown : sink.Shown()) {
        view.refusals.push_back(shown.text);
    }
    Twatt& watt = core.GetWatt();
    view.inverterAreas = watt.inverterModuleAreas;
    view.reportRows = core.GetPowerReport().GetRowCount();
    // The first inverter's rows, its efficiency among them.
    TPowerChohyo report(&watt, nullptr, core.GetDocument());
    report.BuildRows(0, kPeriodOfResult, -999);
    report.SaveCSV(csvPath, 0);
    view.firstInverterCsv = OpenedResultsRead(csvPath);
    Tfrm_chohyo window(nullptr, &core.GetStandardPowerReport(), true, &core.GetPowerReport());
    window.FormShow();
    view.windowMinimum = window.minimumHeight();
    view.windowMaximum = window.maximumHeight();
    return view;
}

TEST_F(TAppFixture, AProjectOpenedWithItsResultsIsAsReadyAsAfterItsRun) {
    Platform::SetActiveLocale("USA");
    const std::string path = Work("plant.vsm");
    TResultView afterRun;
    {
        TSampleWindow opened("plant");
        App::TApplicationCore& core = opened.core;
        ASSERT_TRUE(opened.modulesLoaded);
        // June's representative day, run from the window.
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt& watt, bool, TOutputControlState) {
                watt.calcMode = 3;
                watt.monthSelected.fill(false);
                watt.monthSelected[5] = true;
                return Message::mrOk;
            });
        const bool ran = opened.window.CalcCommands().PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ASSERT_TRUE(ran);
        afterRun = ViewOf(opened, Work("run.csv"));
        core.SetDocumentPath(path);
        ASSERT_TRUE(core.SaveDocument());
    }
    ASSERT_TRUE(afterRun.printable) << ::testing::PrintToString(afterRun.refusals);
    ASSERT_GT(afterRun.inverterAreas.size(), 1u);
    ASSERT_GT(afterRun.reportRows, 0);

    TSampleWindow opened("house");
    ASSERT_TRUE(opened.core.OpenDocumentFile(path));
    ASSERT_FALSE(opened.core.GetWatt().results.empty());
    const TResultView afterOpen = ViewOf(opened, Work("open.csv"));
    EXPECT_TRUE(afterOpen.printable);
    EXPECT_EQ(afterOpen.refusals, afterRun.refusals);
    EXPECT_EQ(afterOpen.inverterAreas, afterRun.inverterAreas);
    EXPECT_EQ(afterOpen.reportRows, afterRun.reportRows);
    EXPECT_EQ(afterOpen.firstInverterCsv, afterRun.firstInverterCsv);
    EXPECT_EQ(afterOpen.windowMinimum, afterRun.windowMinimum);
    EXPECT_EQ(afterOpen.windowMaximum, afterRun.windowMaximum);
}

} // namespace

} // namespace app_ui_openedresults_test_file
