#include "app/documentplots.h"
#include "core/ttime.h"
#include "economics/econo.h"
#include "iv/iv.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace app_documentplots_test_file {

namespace {

struct TPeriodCase {
    const char* name;
    Ttime now;
    Ttime dayEnd, monthStart, monthEnd, yearStart, yearEnd;
};

// The placeholder periods around now: a day from midnight, the month from
// its 1st (a December one ends in January), the year from 15 January.
TEST(DocumentPlots, PowerPlotsTakeTheirFilesNamesAndPeriods) {
    const std::vector<TPeriodCase> cases = {
        {"December", Ttime(2026, 12, 31, 13, 5, 7), Ttime(2027, 1, 1, 0, 0, 0),
         Ttime(2026, 12, 1, 0, 0, 0), Ttime(2027, 1, 1, 0, 0, 0), Ttime(2026, 1, 15, 0, 0, 0),
         Ttime(2027, 1, 15, 0, 0, 0)},
        {"leap February", Ttime(2024, 2, 29, 23, 59, 59), Ttime(2024, 3, 1, 0, 0, 0),
         Ttime(2024, 2, 1, 0, 0, 0), Ttime(2024, 3, 1, 0, 0, 0), Ttime(2024, 1, 15, 0, 0, 0),
         Ttime(2025, 1, 15, 0, 0, 0)},
    };
    for (const TPeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        App::TDocumentPlots plots;
        plots.PowerGraphKind = 2;
        plots.ResetPowerPlots(VSM_DATA_DIR, "/projects/house.vsm", c.now.GetTotalSeconds());
        EXPECT_EQ(plots.PowerGraphKind, 0);
        EXPECT_EQ(plots.PowerMonthPlot.dataPath, "/projects/house.wdt");
        EXPECT_EQ(plots.PowerDayPlot.periodRange.end.GetTotalSeconds(), c.dayEnd.GetTotalSeconds());
        EXPECT_EQ(plots.PowerMonthPlot.periodRange.start.GetTotalSeconds(),
                  c.monthStart.GetTotalSeconds());
        EXPECT_EQ(plots.PowerMonthPlot.periodRange.end.GetTotalSeconds(),
                  c.monthEnd.GetTotalSeconds());
        EXPECT_EQ(plots.PowerYearPlot.periodRange.start.GetTotalSeconds(),
                  c.yearStart.GetTotalSeconds());
        EXPECT_EQ(plots.PowerYearPlot.periodRange.end.GetTotalSeconds(),
                  c.yearEnd.GetTotalSeconds());
    }
}

// The default files load; without them the built-in looks stay; without a
// document path the names are the bare extensions; the I-V chart takes the
// calculator's ranges, the recovery plot a range of 1.5 times the payback.
TEST(DocumentPlots, ResetLoadsTheDefaultFilesOrKeepsTheBuiltInLooks) {
    TIV iv;
    iv.VoltMax = 420.0;
    iv.PowerMax = 5200.0;
    Twatt watt;
    TEcono econo;
    econo.PaybackMonths = 1199;

    App::TDocumentPlots fromFiles;
    fromFiles.Reset(VSM_DATA_DIR, "", iv, watt, econo);
    App::TDocumentPlots builtIn;
    builtIn.Reset("/no/such/folder", "", iv, watt, econo);
    for (const App::TDocumentPlots* plots : {&fromFiles, &builtIn}) {
        EXPECT_EQ(plots->PowerDayPlot.dataPath, ".wdt");
        EXPECT_EQ(plots->EcoYearlyPlot.dataPath, ".cd0");
        EXPECT_EQ(plots->EcoRecoveryPlot.dataPath, ".cd1");
        EXPECT_EQ(plots->EcoChargePlot.dataPath, ".cd2");
        EXPECT_FLOAT_EQ(plots->IVPlot.xMax, 420.0f);
        EXPECT_DOUBLE_EQ(plots->IVPlot.axes[1].max, 5200.0);
        EXPECT_FLOAT_EQ(plots->EcoRecoveryPlot.xMax, 149.875f);
        EXPECT_EQ(plots->EcoYearlyPlot.periodRange.end.GetYear(), 1971);
        EXPECT_NE(plots->PowerMonthPlot.axes[0].series[0].channel, -1);
    }
    // The same looks either way: the files are written from the built-in ones.
    const auto sections = fromFiles.Sections();
    const auto builtInSections = builtIn.Sections();
    ASSERT_TRUE(sections && builtInSections);
    EXPECT_TRUE(sections->empty());
    EXPECT_TRUE(builtInSections->empty());
}

} // namespace

} // namespace app_documentplots_test_file
