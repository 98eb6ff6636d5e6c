#include "app/documentplots.h"
#include "core/moneyscale.h"
#include "core/ttime.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "economics/econo.h"
#include "iv/iv.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cstring>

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
        plots.ResetPowerPlots(VSM_DATA_DIR, "/projects/house.vsm", c.now.GetTotalSeconds(),
                              Twatt());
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

// Payback of 1200 months: a range of 0 to 150 years and "more than 100 years".
TEST(DocumentPlots, ARecoveryPlotOfAHundredYearsSaysSo) {
    TEcono econo;
    econo.PaybackMonths = 1200;
    App::TDocumentPlots plots;
    plots.ResetEcoRecoveryPlot(VSM_DATA_DIR, "", econo);
    EXPECT_FLOAT_EQ(plots.EcoRecoveryPlot.xMin, 0.0f);
    EXPECT_FLOAT_EQ(plots.EcoRecoveryPlot.xMax, 150.0f);
    ASSERT_GT(plots.EcoRecoveryPlot.texts.size(), 3u);
    EXPECT_EQ(plots.EcoRecoveryPlot.texts[3]->labelText,
              Translation::TransString().GetVesmiraIni()->EcoGraph.PayOffMoreThan100);
}

// The economy plots name their channels in their money units; the recovery
// plot's unit is the display currency's default (ten thousands for yen).
TEST(DocumentPlots, EconomyPlotsNameTheirChannelsInTheirMoneyUnits) {
    Twatt watt;
    TIV iv;
    TEcono econo;
    App::TDocumentPlots plots;
    plots.Reset(VSM_DATA_DIR, "", iv, watt, econo);
    const auto& ch = Translation::TransString().GetVesmiraIni()->ChName;
    EXPECT_EQ(plots.EcoYearlyPlot.dataRow.names[1], ch.LoadEnergy);
    EXPECT_EQ(plots.EcoYearlyPlot.dataRow.units[1], "kWh");
    EXPECT_EQ(plots.EcoRecoveryPlot.dataRow.names[2], ch.CumulativeSavings);
    EXPECT_EQ(plots.EcoChargePlot.dataRow.names[0], ch.ChargeSell);
    EXPECT_EQ(plots.EcoYearlyPlot.GetMoneyUnit(), 0);
    EXPECT_EQ(plots.EcoChargePlot.GetMoneyUnit(), 0);
    EXPECT_EQ(plots.EcoRecoveryPlot.GetMoneyUnit(), DefaultScaleKind(econo.GetCurrency(1)));
    const std::string recoveryUnit = plots.EcoRecoveryPlot.dataRow.units[1];
    plots.EcoRecoveryPlot.SetMoneyUnit(3);
    plots.NameEconomyChannels(econo);
    EXPECT_NE(plots.EcoRecoveryPlot.dataRow.units[1], recoveryUnit);
    // The power plots name the results' channels.
    EXPECT_FALSE(plots.PowerDayPlot.dataRow.units[0].empty());
}

std::vector<char> MoneyUnitPayload(int32_t id, int32_t unit) {
    std::vector<char> bytes(12);
    const int32_t words[] = {id, 4, unit};
    std::memcpy(bytes.data(), words, sizeof words);
    return bytes;
}

// Sections 19 to 21 hold the money units: read by their records, a section
// without its record (or none) leaves the default; always written, a unit
// as read as the file had it.
TEST(DocumentPlots, MoneyUnitSectionsAreReadAndAlwaysWritten) {
    TEcono econo;
    const int currencyUnit = DefaultScaleKind(econo.GetCurrency(1));
    App::TDocumentPlots plots;
    const std::vector<TCarriedSection> read = {
        {19, MoneyUnitPayload(326, 1)},
        {20, {}},
        {21, MoneyUnitPayload(999, 2)},
    };
    plots.ReadMoneyUnitSections(read, econo);
    EXPECT_EQ(plots.EcoYearlyPlot.GetMoneyUnit(), 1);
    EXPECT_EQ(plots.EcoRecoveryPlot.GetMoneyUnit(), currencyUnit);
    EXPECT_EQ(plots.EcoChargePlot.GetMoneyUnit(), 0);
    auto written = plots.MoneyUnitSections();
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*written)[i].Tag, read[i].Tag);
        EXPECT_EQ((*written)[i].Payload, read[i].Payload);
    }
    plots.EcoRecoveryPlot.SetMoneyUnit(3);
    plots.EcoChargePlot.SetMoneyUnit(1);
    written = plots.MoneyUnitSections();
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)[0].Payload, MoneyUnitPayload(326, 1));
    EXPECT_EQ((*written)[1].Payload, MoneyUnitPayload(327, 3));
    EXPECT_EQ((*written)[2].Payload, MoneyUnitPayload(328, 1));

    // A document without them: the defaults, written all the same.
    App::TDocumentPlots fresh;
    fresh.ReadMoneyUnitSections({}, econo);
    written = fresh.MoneyUnitSections();
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)[1].Payload, MoneyUnitPayload(327, currencyUnit));
}

} // namespace

} // namespace app_documentplots_test_file
