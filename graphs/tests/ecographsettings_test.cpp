#include "graphs/ecographsettings.h"

#include "core/numformat.h"
#include "core/numutil.h"
#include "core/programstate.h"
#include "graphs/plotchart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace graphs_ecographsettings_test_file {

namespace {

std::string EnvData(const std::string& name) {
    return std::string(VSM_SHARED_DATA_DIR) + "/Env_data/" + name;
}

// Twelve months of the yearly and charges tables, the cost recovery over 1200
// months; money already divided by the charts' units.
TEconomyGraphTables Tables(double generation, double saving, double charge, int payback) {
    TEconomyGraphTables t;
    for (int m = 0; m < 14; ++m) {
        Tch_data row;
        row.chCount = 3;
        // Rows after the first year do not count.
        const double f = m < 12 ? (m + 1) / 12.0 : 10.0;
        row.values[0] = generation * f;
        row.values[1] = generation * 0.6 * f;
        row.values[2] = saving * f;
        t.yearly.push_back(row);
        row.values[0] = charge * f;
        row.values[1] = charge * 0.5 * f;
        row.values[2] = charge * 0.25 * f;
        t.charges.push_back(row);
    }
    for (int m = 0; m <= 1200; ++m) {
        Tch_data row;
        row.chCount = 3;
        row.values[1] = 1000.0 + m;
        row.values[2] = 8.0 * m;
        t.monthly.push_back(row);
    }
    t.paybackMonths = payback;
    return t;
}

class EcoGraphSettings : public ::testing::Test {
protected:
    EcoGraphSettings()
        : yearly(nullptr, 0, false, 6), recovery(nullptr, 2, true, 6),
          charges(nullptr, 0, false, 6), tables(Tables(437.0, 0.4, 23.0, 121)) {
        ResetProgramState();
        // The charts as a new project has them.
        EXPECT_TRUE(yearly.LoadFromFile(EnvData("Cost0.ksk")));
        EXPECT_TRUE(recovery.LoadFromFile(EnvData("Cost1.ksk")));
        EXPECT_TRUE(charges.LoadFromFile(EnvData("Cost2.ksk")));
        yen.CurrencyName = "円";
    }
    ~EcoGraphSettings() override { ResetProgramState(); }

    TEcoGraphSettings Make(const TCurrency& currency) {
        return TEcoGraphSettings(currency, tables, yearly, recovery, charges);
    }
    // Sets the page's boxes as given and runs the click.
    static void Boxes(TEcoGraphSettings& s, int page, std::array<bool, 3> on) {
        s.pages[static_cast<std::size_t>(page)].checked = on;
        s.SeriesClicked(page);
    }

    TGraphPlotEconomy yearly;
    TGraphPlotEconomy recovery;
    TGraphPlotEconomy charges;
    TEconomyGraphTables tables;
    TCurrency yen;
};

TEST_F(EcoGraphSettings, SeriesBoxesBuildThePagesAxes) {
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    // Generation and load share the energy axis; the saving goes on axis 1.
    Boxes(s, kEcoPageYearly, {true, true, true});
    const TEcoGraphConfig& y = s.Config(kEcoPageYearly);
    int axis = -1;
    ASSERT_TRUE(y.FindSeriesAxis(1, 2, axis));
    EXPECT_EQ(axis, 1);
    EXPECT_EQ(y.GetAxisTitle(1, 0), kEcoEnergyAxisTitle);
    EXPECT_EQ(y.GetAxisTitle(1, 1), kEcoPaymentAxisTitle);
    int kind = -1;
    y.GetSeriesKind(1, 0, kind);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(s.rangeEnabled[kEdtPowerMin] && s.rangeEnabled[kEdtYearlyPaymentMax]);
    // Without an energy series the saving is on axis 0.
    Boxes(s, kEcoPageYearly, {false, false, true});
    ASSERT_TRUE(y.FindSeriesAxis(1, 2, axis));
    EXPECT_EQ(axis, 0);
    EXPECT_FALSE(s.rangeEnabled[kEdtPowerMin]);
    EXPECT_EQ(y.GetAxisCount(), 1);

    // Load off and on again: it comes after generation.
    Boxes(s, kEcoPageYearly, {true, false, false});
    Boxes(s, kEcoPageYearly, {true, true, false});
    int first = -1;
    int second = -1;
    ASSERT_TRUE(y.GetSeriesOrder(0, first) && y.GetSeriesOrder(1, second));
    EXPECT_LT(first, second);

    // No charge series: no axis, the price edits stay off.
    Boxes(s, kEcoPageCharges, {false, false, false});
    EXPECT_EQ(s.Config(kEcoPageCharges).GetAxisCount(), 0);
    EXPECT_FALSE(s.rangeEnabled[kEdtPriceMin] || s.rangeEnabled[kEdtPriceMax]);
    s.AdjustRange(kEcoPageCharges);
    EXPECT_EQ(s.Config(kEcoPageCharges).GetAxisCount(), 0);
}

TEST_F(EcoGraphSettings, RangeEditsKeepTheirRoundingAndGap) {
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    Boxes(s, kEcoPageYearly, {true, false, false});
    Boxes(s, kEcoPageRecovery, {true, true, false});
    const TEcoGraphConfig& y = s.Config(kEcoPageYearly);
    const TEcoGraphConfig& r = s.Config(kEcoPageRecovery);

    EXPECT_FALSE(EcoRangeTextValid("abc"));
    EXPECT_TRUE(EcoRangeTextValid("0"));
    EXPECT_FALSE(EcoRangeTextValid("10000000000"));
    const std::string stored = s.rangeText[kEdtPowerMax];
    s.RangeExit(kEdtPowerMax, "abc");
    EXPECT_EQ(s.rangeText[kEdtPowerMax], stored); // the stored maximum again

    s.RangeExit(kEdtPowerMin, "5");
    s.RangeExit(kEdtPowerMax, "5.05");
    EXPECT_DOUBLE_EQ(y.GetAxisMax(1, 0), 5.1);
    EXPECT_EQ(s.rangeText[kEdtPowerMin], "5.00");
    EXPECT_EQ(s.rangeText[kEdtPowerMax], "5.10");

    s.RangeExit(kEdtCostMax, "123.7");
    EXPECT_DOUBLE_EQ(r.GetAxisMax(1, 0), 123.0);
    EXPECT_EQ(s.rangeText[kEdtCostMax], "123");
    s.RangeExit(kEdtCostMin, "123");
    EXPECT_DOUBLE_EQ(r.GetAxisMax(1, 0), 124.0);
    EXPECT_EQ(s.rangeText[kEdtCostMin], "123.00");
    EXPECT_EQ(s.rangeText[kEdtCostMax], "124.00");
    // A negative entry is refused.
    s.RangeExit(kEdtCostMin, "-3");
    EXPECT_DOUBLE_EQ(r.GetAxisMin(1, 0), 123.0);
    EXPECT_EQ(s.rangeText[kEdtCostMin], "123");

    // The display period of a chart plotted over a channel: 0..120 years.
    TEcoGraphConfig& period = s.Config(kEcoPageRecovery);
    period.AddAxis(0, 0);
    period.AddSeries(0, 0);
    period.AssignSeriesToAxis(0, 0, 0);
    period.SetAxisMax(0, 0, 30.0);
    s.RangeExit(kEdtTimePeriodMax, "121");
    const double before = r.GetAxisMax(0, 0);
    EXPECT_EQ(s.rangeText[kEdtTimePeriodMax], FormatFixed(before, 0));
    s.RangeExit(kEdtTimePeriodMax, "120");
    EXPECT_DOUBLE_EQ(r.GetAxisMax(0, 0), 120.0);
}

TEST_F(EcoGraphSettings, AnglesAreKeptUpTo45Degrees) {
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    s.Is3DClicked(kEcoPageYearly, true);
    EXPECT_TRUE(s.pages[kEcoPageYearly].anglesEnabled);
    EXPECT_TRUE(EcoAngleTextValid("45"));
    EXPECT_FALSE(EcoAngleTextValid("45.01"));
    s.AngleExit(kEcoPageYearly, true, "45");
    EXPECT_EQ(s.pages[kEcoPageYearly].angleJouge, "45.00");
    s.AngleExit(kEcoPageYearly, true, "45.01");
    EXPECT_EQ(s.pages[kEcoPageYearly].angleJouge, "45.00");
    s.AngleExit(kEcoPageYearly, false, "12.349");
    EXPECT_EQ(s.pages[kEcoPageYearly].angleSayu, "12.34");
    EXPECT_NEAR(s.Config(kEcoPageYearly).GetAzimuth(), 12.34 * std::numbers::pi / 180, 1e-6);
    s.AngleExit(kEcoPageYearly, false, "x");
    EXPECT_EQ(s.pages[kEcoPageYearly].angleSayu, "12.34");
}

TEST(EcoGraphPeriods, DisplayPeriodAndAutomaticRangeMonths) {
    EXPECT_EQ(EcoDisplayPeriodYears(121), 20);
    EXPECT_EQ(EcoDisplayPeriodYears(900), 100);
    EXPECT_EQ(EcoDisplayPeriodYears(0), 0);
    EXPECT_EQ(EcoDisplayPeriodYears(-1), 0);
    EXPECT_EQ(EcoAutoRangeMonths(121), 240);
    EXPECT_EQ(EcoAutoRangeMonths(900), 1200);
    EXPECT_EQ(EcoAutoRangeMonths(1212), 1200);
}

TEST_F(EcoGraphSettings, MoneyUnitCombosFollowTheCurrency) {
    const struct {
        const char* name;
        std::vector<std::string> items;
        bool shown;
        const char* label; // at scale 1 (thousands)
    } cases[] = {
        {"円", {"1", "1,000 ", "10,000 ", "1,000,000 "}, true, "千円"},
        {"dollars", {"1", "1,000 ", "1,000,000 "}, true, "1,000 dollars"},
        {"3 pesos", {"1", "1,000 ", "1,000,000 "}, false, "3 pesos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCurrency currency;
        currency.CurrencyName = c.name;
        charges.SetMoneyUnit(1);
        TEcoGraphSettings s = Make(currency);
        const TEcoGraphPageState& page = s.pages[kEcoPageCharges];
        EXPECT_EQ(page.unitItems, c.items);
        EXPECT_EQ(page.unitShown, c.shown);
        EXPECT_EQ(page.unitText, "1,000 ");
        EXPECT_EQ(page.unitLabel, c.label);
        // The yearly chart at units: the name alone.
        EXPECT_EQ(s.pages[kEcoPageYearly].unitLabel, c.name);
    }
    // A unit the list lacks selects nothing.
    TCurrency dollars;
    dollars.CurrencyName = "dollars";
    charges.SetMoneyUnit(2);
    EXPECT_EQ(Make(dollars).pages[kEcoPageCharges].unitText, "");
}

TEST_F(EcoGraphSettings, AUnitChangeRescalesTheEditsAndTheAutomaticRange) {
    charges.SetMoneyUnit(1);
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    Boxes(s, kEcoPageCharges, {true, true, true});
    s.RangeExit(kEdtPriceMax, "250");
    ASSERT_EQ(s.rangeText[kEdtPriceMax], "250");
    // Turn the automatic range off by an empty table, to see the rescaled value.
    TEconomyGraphTables none;
    TEcoGraphSettings plain(yen, none, yearly, recovery, charges);
    plain.LoadControls();
    Boxes(plain, kEcoPageCharges, {true, true, true});
    plain.RangeExit(kEdtPriceMax, "250");
    plain.UnitChanged(kEcoPageCharges, "10,000 ");
    EXPECT_EQ(plain.pages[kEcoPageCharges].unitLabel, "万円");
    EXPECT_EQ(plain.rangeText[kEdtPriceMax], "25");
    EXPECT_DOUBLE_EQ(plain.Config(kEcoPageCharges).GetAxisMax(1, 0), 25.0);

    // With the table the range is fitted again: 23 thousands are 2.3 ten
    // thousands, rounded up nicely.
    s.UnitChanged(kEcoPageCharges, "10,000 ");
    EXPECT_EQ(s.rangeText[kEdtPriceMin], "0");
    EXPECT_EQ(s.rangeText[kEdtPriceMax], FormatFixed(CeilToNiceValue(2.3), 0));
    EXPECT_EQ(s.pages[kEcoPageCharges].unitScale, 2);

    // OK: the unit and its text reach the chart.
    s.Accept();
    EXPECT_EQ(charges.GetUnitScale(), 2);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(charges.dataRow.units[static_cast<std::size_t>(channel)], "万円");
    }
}

TEST_F(EcoGraphSettings, AutomaticRangesFollowTheTables) {
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    Boxes(s, kEcoPageYearly, {true, true, true});
    Boxes(s, kEcoPageRecovery, {true, true, false});
    Boxes(s, kEcoPageCharges, {true, true, true});
    s.ApplyConfigs();

    AutoAdjustEconomyPlots(yen, tables, yearly, recovery, charges);
    TEcoGraphSettings after = Make(yen);
    after.LoadControls();
    const TEcoGraphConfig& y = after.Config(kEcoPageYearly);
    EXPECT_DOUBLE_EQ(y.GetAxisMin(1, 0), 0.0);
    EXPECT_DOUBLE_EQ(y.GetAxisMax(1, 0), CeilToNiceValue(437.0)); // December, not row 13
    // A saving maximum of 0.4 gives 1.
    EXPECT_DOUBLE_EQ(y.GetAxisMax(1, 1), 1.0);
    EXPECT_EQ(after.rangeText[kEdtYearlyPaymentMax], "1");
    // The payback chart: 240 months for 121, the larger of cost and saving there.
    const TEcoGraphConfig& r = after.Config(kEcoPageRecovery);
    EXPECT_DOUBLE_EQ(r.GetAxisMax(1, 0), CeilToNiceValue(8.0 * 240) * 1.0);
    s.AdjustRange(kEcoPageRecovery);
    EXPECT_EQ(s.rangeText[kEdtTimePeriodMax], "20");
    EXPECT_DOUBLE_EQ(after.Config(kEcoPageCharges).GetAxisMax(1, 0), CeilToNiceValue(23.0));

    // Nothing positive leaves the axes as they are.
    TEconomyGraphTables zero = Tables(0.0, 0.0, 0.0, 0);
    const double before = charges.axes[0].max;
    AutoAdjustEconomyPlots(yen, zero, yearly, recovery, charges);
    EXPECT_DOUBLE_EQ(charges.axes[0].max, before);
}

// Without costs (no payback period, -1) the automatic range of the payback
// chart spans its hundred years and reaches the savings there; with nothing
// paid or saved it is 0 to 0, never the range the chart had before.
TEST_F(EcoGraphSettings, AutomaticRangesWithoutCosts) {
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    Boxes(s, kEcoPageRecovery, {true, true, false});
    s.ApplyConfigs();
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "savings" : "nothing");
        TEconomyGraphTables none = Tables(437.0, 0.4, 23.0, -1);
        for (Tch_data& row : none.monthly) {
            row.values[1] = 0.0;
            row.values[2] = saved ? row.values[2] : 0.0;
        }
        recovery.axes[0].min = 0.0;
        recovery.axes[0].max = 3000000.0;
        AutoAdjustEconomyPlots(yen, none, yearly, recovery, charges);
        TEcoGraphSettings after(yen, none, yearly, recovery, charges);
        after.LoadControls();
        after.AdjustRange(kEcoPageRecovery);
        EXPECT_EQ(after.rangeText[kEdtTimePeriodMax], "100");
        EXPECT_DOUBLE_EQ(recovery.axes[0].max, saved ? CeilToNiceValue(8.0 * 1200) : 0.0);
    }
}

TEST_F(EcoGraphSettings, ColoursAndOldDocuments) {
    TEcoGraphSettings s = Make(yen);
    s.LoadControls();
    Boxes(s, kEcoPageRecovery, {true, true, false});
    s.SetSeriesColor(kEcoPageRecovery, 1, 0x123456);
    TColor color = 0;
    ASSERT_TRUE(s.Config(kEcoPageRecovery).GetSeriesColor(1, 2, color));
    EXPECT_EQ(color, 0x123456u);
    s.DefaultColors(kEcoPageRecovery);
    s.Config(kEcoPageRecovery).GetSeriesColor(1, 2, color);
    EXPECT_EQ(color, 0xFF9999u);

    // Charges without series in an old document: rebuilt from the boxes,
    // which the loaded chart has none of, so no axis remains.
    Boxes(s, kEcoPageCharges, {false, false, false});
    s.ApplyConfigs();
    RebuildEconomyPlotsForOldDocument(yen, tables, yearly, recovery, charges);
    EXPECT_EQ(charges.axes[0].seriesCount, 0);
}

} // namespace

} // namespace graphs_ecographsettings_test_file
