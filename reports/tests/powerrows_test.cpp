// The rows of the power report from a small two-day result: per step, hour,
// day and month, with CSV or display labels, flagged steps, wind speed without
// hourly data, unselected months and rebuilds.

#include "localisation/transstring.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports_powerrows_test_file {

namespace {

// June 1 and 2, 10:00 to 11:30 in half hours, two inverters; the 10:30 step of
// June 2 is flagged (no weather data for its hour).
void FillResult(Twatt& watt) {
    watt.results.clear();
    for (int day = 1; day <= 2; ++day) {
        for (int k = 0; k < 4; ++k) {
            TDataEachTime step;
            step.chCount = 46;
            step.time = Ttime(2013, 6, day, 10 + k / 2, 30 * (k % 2), 0);
            step.SetInverterCount(2);
            const double ac = 0.25 * (k + 1) * day;
            step.SetValue(ChAcEnergy, ac / 4, 0);
            step.SetValue(ChAcEnergy, ac * 3 / 4, 1);
            step.SetValue(ChWindSpeed, 3.0, -1);
            step.missing = day == 2 && k == 1;
            watt.results.push_back(step);
        }
    }
    watt.resultConditions.param.calcMode = 1; // the month of the first step
    watt.resultConditions.param.hourlyData = true;
    watt.monthSelected.fill(false);
    watt.monthSelected[5] = true;
}

std::vector<std::string> Labels(const TPowerChohyo& report) {
    return report.items[0].GetValues();
}

TEST(PowerChohyoRows, TimeStepsWithCsvLabels) {
    Twatt watt;
    FillResult(watt);
    TPowerChohyo report(&watt, nullptr, nullptr);
    report.BuildRows(-1, kPeriodTimeSteps, -999);
    ASSERT_EQ(report.GetRowCount(), 8);
    ASSERT_EQ(report.items.size(), 47u);
    EXPECT_EQ(report.GetColumnTitle(0), "#Month,Day,Hour,Minute");
    EXPECT_EQ(report.GetColumnUnit(0), "#Month,Day,Hour,Minute");
    EXPECT_EQ(Labels(report)[0], "6,1,10,0");
    EXPECT_EQ(Labels(report)[3], "6,1,11,30");
    EXPECT_TRUE(report.items[0].IsText());
    const Tchoitem& ac = report.items[ChAcEnergy + 1];
    EXPECT_EQ(ac.GetText(0), "0.250000000000");
    EXPECT_EQ(ac.GetText(7), "2.000000000000");
    // A flagged step shows "---" in every channel and keeps its label.
    for (int k = 1; k <= 46; ++k) {
        EXPECT_EQ(report.items[static_cast<size_t>(k)].GetText(5), "---") << k;
    }
    EXPECT_EQ(Labels(report)[5], "6,2,10,30");
    // Channels a step row does not carry read zero.
    EXPECT_EQ(report.items[ChIdealEnergy + 1].GetText(0), "0.000000000000");
    EXPECT_EQ(report.items[ChWindSpeed + 1].GetText(0), "3.000000000000");

    report.BuildRows(0, kPeriodTimeSteps, -999);
    EXPECT_EQ(report.items[ChAcEnergy + 1].GetText(0), "0.062500000000");

    watt.resultConditions.param.useMeasuredFile = true;
    report.BuildRows(-1, kPeriodTimeSteps, -999);
    EXPECT_EQ(report.GetColumnTitle(0), "#Year,Month,Day,Hour,Minute");
    EXPECT_EQ(Labels(report)[0], "2013,6,1,10,0");
}

TEST(PowerChohyoRows, PeriodsWithDisplayAndCsvLabels) {
    struct Case {
        int code;
        int style;
        std::vector<std::string> labels;
        std::string heading; // empty: "Name" and "Unit"
    };
    const std::string june = Translation::TransString().GetMonthName(6);
    const std::vector<Case> cases = {
        {0, -999, {"10:00", "11:00", "10:00", "11:00"}, ""},
        {0, kCsvLabels, {"6,1,10,0", "6,1,11,0", "6,2,10,0", "6,2,11,0"}, "#Month,Day,Hour,Minute"},
        {1, -999, {"Day:1", "Day:2"}, ""},
        {1, kCsvLabels, {"6,1", "6,2"}, "#Month,Day"},
        {kPeriodOfResult, -999, {"Day:1", "Day:2"}, ""},
        {2, -999, {june}, ""},
        {3, kCsvLabels, {"6"}, "#Month"},
    };
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    for (const Case& c : cases) {
        Twatt watt;
        FillResult(watt);
        TPowerChohyo report(&watt, nullptr, nullptr);
        report.BuildRows(-1, c.code, c.style);
        EXPECT_EQ(Labels(report), c.labels) << c.code << " " << c.style;
        EXPECT_EQ(report.GetRowCount(), static_cast<int>(c.labels.size()));
        EXPECT_EQ(report.GetColumnTitle(0), c.heading.empty() ? ini.ChName.Name : c.heading);
        EXPECT_EQ(report.GetColumnUnit(0), c.heading.empty() ? ini.ChUnit.Unit : c.heading);
        // Aggregated rows are never flagged.
        for (int r = 0; r < report.GetRowCount(); ++r) {
            EXPECT_NE(report.items[ChAcEnergy + 1].GetText(r), "---");
        }
    }
}

TEST(PowerChohyoRows, WindSpeedWithoutHourlyData) {
    Twatt watt;
    FillResult(watt);
    watt.resultConditions.param.hourlyData = false;
    TPowerChohyo report(&watt, nullptr, nullptr);
    report.BuildRows(-1, 0, -999);
    ASSERT_EQ(report.GetRowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(report.items[ChWindSpeed + 1].GetText(r), "---");
        EXPECT_NE(report.items[ChAcEnergy + 1].GetText(r), "---");
    }
}

TEST(PowerChohyoRows, TheMonthsOfTheRunOutlastASettingsChange) {
    Twatt watt;
    FillResult(watt);
    watt.resultConditions.param.calcMode = 3;
    TDataEachTime july = watt.results.back();
    july.time = Ttime(2013, 7, 3, 12, 0, 0);
    july.missing = false;
    watt.results.push_back(july);
    // The run took in June and July; afterwards July is cleared in the settings.
    watt.monthSelected[6] = true;
    watt.RecordRunMonths();
    watt.monthSelected[6] = false;
    TPowerChohyo report(&watt, nullptr, nullptr);
    report.BuildRows(-1, 1, kCsvLabels);
    EXPECT_EQ(Labels(report), (std::vector<std::string>{"6,1", "6,2", "7,3"}));
    // And a month the run left out stays out when it is chosen afterwards.
    watt.monthSelected.fill(true);
    watt.resultConditions.param.months[5] = false;
    report.BuildRows(-1, 1, kCsvLabels);
    EXPECT_EQ(Labels(report), (std::vector<std::string>{"7,3"}));
    EXPECT_EQ(report.items[ChAcEnergy + 1].GetCount(), 1);
}

TEST(PowerChohyoRows, UnselectedMonthsRebuildsAndNoRows) {
    Twatt watt;
    FillResult(watt);
    TPowerChohyo report(&watt, nullptr, nullptr);
    report.BuildRows(-1, kPeriodTimeSteps, -999);
    ASSERT_EQ(report.GetRowCount(), 8);
    report.BuildRows(-1, 1, -999);
    EXPECT_EQ(report.GetRowCount(), 2);
    EXPECT_EQ(report.items.size(), 47u);
    for (const Tchoitem& item : report.items) {
        EXPECT_EQ(item.GetCount(), 2);
    }

    watt.monthSelected[5] = false;
    report.BuildRows(-1, 1, -999);
    EXPECT_EQ(report.GetRowCount(), 0);
    EXPECT_EQ(report.items.size(), 47u);
    EXPECT_EQ(report.items[7].GetCount(), 0);

    watt.monthSelected[5] = true;
    report.BuildRows(-1, 1, -999);
    report.columns[0].SetTitle("kept");
    watt.results.clear();
    report.BuildRows(-1, 1, -999);
    EXPECT_EQ(report.GetRowCount(), 0);
    EXPECT_EQ(report.items.size(), 47u);
    EXPECT_EQ(report.GetColumnTitle(0), "kept");

    // A year's result with a step in July, a month not selected: its rows
    // are missing from the labels and from every channel alike.
    FillResult(watt);
    watt.resultConditions.param.calcMode = 3;
    TDataEachTime july = watt.results.back();
    july.time = Ttime(2013, 7, 3, 12, 0, 0);
    july.missing = false;
    watt.results.push_back(july);
    report.BuildRows(-1, 1, kCsvLabels);
    EXPECT_EQ(Labels(report), (std::vector<std::string>{"6,1", "6,2"}));
    watt.monthSelected[6] = true;
    report.BuildRows(-1, 1, kCsvLabels);
    EXPECT_EQ(Labels(report), (std::vector<std::string>{"6,1", "6,2", "7,3"}));
    EXPECT_EQ(report.items[ChAcEnergy + 1].GetCount(), 3);

    TPowerChohyo without(nullptr, nullptr, nullptr);
    without.rowCount = 5;
    without.BuildRows(-1, 0, -999);
    EXPECT_EQ(without.GetRowCount(), 5);
}

} // namespace

}  // namespace reports_powerrows_test_file
