/*
 * Tests the texts that SetPowerInfoTexts writes into the numbered text items beside a power graph.
 * They depend on the graph kind, the flags in the result conditions, the selected page and
 * inverter, and the active locale. The fixture builds one result with three inverters, and the
 * tests change single fields, call again and read the items back. Several tests make repeated
 * calls on the same data, so a flag set earlier still holds in later steps.
 */
#include "graphs/graphctrlvsx.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graphs_graphctrlinfo_test_file {

namespace {

class GraphCtrlInfo : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // Separator and locale are process-wide; fixing them here makes texts such as 1,234.50
        // independent of the machine.
        SetThousandSeparatorChar(',');
        locale = Platform::ActiveLocale();
        Platform::SetActiveLocale("USA");
        ASSERT_TRUE(ctrl.Create());
        // The filler text tells an item that was left alone, still "old", from one that was
        // deliberately emptied.
        for (int i = 0; i < 19; ++i) {
            ctrl.View()->items.push_back(std::make_unique<Tgraph_item_text>());
            ctrl.View()->SetItemText(i, "old");
        }
        TSysInf& info = watt.resultConditions;
        info.facilities.placeName = "Tsukuba";
        info.spec.capacity = 1234.5;
        info.spec.inverterCapacities = {4.0, 5.5, 0.125};
        info.param.inverterEfficiency = 0.95;
        info.param.inverterEfficiencies = {0.9, 0.91, 0.925};
        watt.inverters.resize(3);
        watt.pageSelection.year = 2013;
        watt.pageSelection.month = 8;
        watt.pageSelection.day = 5;
        // The rows need no content, but without them a day graph is captioned as a daily
        // transition instead of a calculated day.
        watt.results.resize(3);
    }
    // Restores the locale that was active before, so that later tests in the same process do not
    // run under this one.
    void TearDown() override {
        Platform::SetActiveLocale(locale);
        ResetThousandSeparatorChar();
        ResetProgramState();
    }
    std::string Text(int item) {
        // The cast to a reference throws if the item is not a text item, which ends the test
        // instead of reading a wrong type.
        return dynamic_cast<Tgraph_item_text&>(*ctrl.View()->items[static_cast<std::size_t>(item)])
            .text;
    }

    std::string locale;
    Tgraph_ctrl_vsx ctrl;
    Twatt watt;
};

TEST_F(GraphCtrlInfo, ADayGraphWithoutRows) {
    watt.results.clear();
    ASSERT_TRUE(ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter));
    EXPECT_EQ(Text(9), "");
    EXPECT_EQ(Text(10), "Daily transition");
    EXPECT_EQ(Text(11), "Location Tsukuba");
    EXPECT_EQ(Text(12), "Capacity:1,234.50 kW");
    EXPECT_EQ(Text(14), "INV efficiency:0.950");
    EXPECT_EQ(Text(15), "Inverter:All of Inverter");
    // Not the Japanese edition: no output-control texts.
    EXPECT_EQ(Text(13), "");
    EXPECT_EQ(Text(16), "");
    // Only the maximum and minimum day graphs use this item, so here it keeps its filler.
    EXPECT_EQ(Text(17), "old");
}

TEST_F(GraphCtrlInfo, TheMaximumDayOfAMonthRunFromADatedFile) {
    watt.resultConditions.param.useHaspFile = true;
    watt.resultConditions.param.calcMode = 1;
    // Day kind 1 gives the day of the maximum and 2 that of the minimum. The date carries the year
    // only when the data come from a dated file: "2013/ 8/ 5/" here, " 8/ 5" after the flag is
    // cleared.
    watt.pageSelection.dayKind = 1;
    ASSERT_TRUE(ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter));
    EXPECT_EQ(Text(9), "月間発電量");
    EXPECT_EQ(Text(10), "最大の日");
    EXPECT_EQ(Text(17), "2013/ 8/ 5/");
    watt.resultConditions.param.useHaspFile = false;
    watt.resultConditions.param.calcMode = 3;
    watt.pageSelection.dayKind = 2;
    ASSERT_TRUE(ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter));
    EXPECT_EQ(Text(9), "年間発電量");
    EXPECT_EQ(Text(10), "最小の日");
    EXPECT_EQ(Text(17), " 8/ 5");
}

TEST_F(GraphCtrlInfo, TheCalculatedDay) {
    ASSERT_TRUE(ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter));
    EXPECT_EQ(Text(9), " 8/ 5");
    EXPECT_EQ(Text(10), "Fine day");
    watt.resultConditions.param.averageDayPattern = 1;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(10), "Mean day");
    // Hourly databases and NEDO data: a daily transition.
    for (int kind : {9, 13}) {
        ctrl.SetPowerInfoTexts(watt, 0, false, kind, watt.selectedInverter);
        EXPECT_EQ(Text(9), " 8/ 5");
        EXPECT_EQ(Text(10), "Daily transition");
    }
    // The flag alone changes the caption, as kind 2 is not one of the two kinds tried above.
    ctrl.SetPowerInfoTexts(watt, 0, true, 2, watt.selectedInverter);
    EXPECT_EQ(Text(10), "Daily transition");
    watt.resultConditions.nedoData = true;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(10), "Daily transition");
    // The NEDO flag is still set; the measured file adds the year to the date.
    watt.resultConditions.param.useMeasuredFile = true;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(9), "2013/ 8/ 5/");
}

TEST_F(GraphCtrlInfo, MonthAndYearGraphs) {
    ctrl.SetPowerInfoTexts(watt, 1, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(9), "Month: 8");
    EXPECT_EQ(Text(10), "Monthly transition");
    // Without a dated file there is no year to show, so the caption moves up into item 9 and item
    // 10 is emptied.
    ctrl.SetPowerInfoTexts(watt, 2, false, 1, watt.selectedInverter); // from a station table
    EXPECT_EQ(Text(9), "Annual transition");
    EXPECT_EQ(Text(10), "");
    watt.resultConditions.param.useHaspFile = true;
    ctrl.SetPowerInfoTexts(watt, 1, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(9), "2013/ 8/");
    // Graph kind 7 is captioned as a year as well, now with 2013 in item 9 and the caption back in
    // item 10.
    ctrl.SetPowerInfoTexts(watt, 7, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(9), "2013");
    EXPECT_EQ(Text(10), "Annual transition");
}

TEST_F(GraphCtrlInfo, InvertersAndEfficiencies) {
    // The selection counts from 0 and the text from 1, so 2 reads Inverter3. Its capacity of 0.125
    // is an exact tie at two decimals and is expected to round up to 0.13.
    watt.selectedInverter = 2;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(15), "Inverter:Inverter3");
    EXPECT_EQ(Text(12), "Capacity:0.13 kW");
    EXPECT_EQ(Text(14), "INV efficiency:0.950");
    TSysInf& info = watt.resultConditions;
    // Until this flag is set the common efficiency 0.95 is shown even for a single inverter; from
    // here on the selected one's own value is, 0.925 for index 2.
    info.inverterEfficiencyFromModels = true;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(14), "INV efficiency:0.925");
    // With -1 the graph covers all inverters, whose efficiencies differ, so there is no single
    // value to show.
    watt.selectedInverter = -1;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(14), "---");
    // A uniform efficiency lets the first entry, 0.9, stand for all, but only while there are
    // inverters.
    info.uniformInverterEfficiency = true;
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(14), "INV efficiency:0.900");
    watt.inverters.clear();
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    EXPECT_EQ(Text(14), "---");
}

TEST_F(GraphCtrlInfo, OutputControlTextsInTheJapaneseEdition) {
    // Switched after Create, so the locale has to be looked up when the texts are set. Under "USA"
    // the same two items are emptied.
    Platform::SetActiveLocale("JPN");
    ASSERT_TRUE(ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter));
    EXPECT_EQ(Text(13), "出力制御：なし");
    EXPECT_EQ(Text(16), "制御容量：---");
}

} // namespace

}  // namespace graphs_graphctrlinfo_test_file
