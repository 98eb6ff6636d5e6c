// The economy report: its standard layout, the month rows of an economy run,
// the units that follow the currency, the channel numbers of the column
// edits, the CSV file with its decimals and summaries, and its failures.

#include "core/canvas.h"
#include "core/csv.h"
#include "core/recordingcanvas.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "reports/econochohyo.h"
#include "yield/coveredperiod.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace reports_econochohyo_test_file {

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

class EconoChohyoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetActiveLocale("USA");
        auto& ini = *Translation::TransString().GetVesmiraIni();
        ini.Report.ComparedPowerEnergy = "Energy per kW";
        econo_.GetCurrency(1).CurrencyName = "USD";
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_econochohyo_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        Platform::SetActiveLocale(saved_);
        Translation::ResetTransString();
    }

    // Month m (1..12): generation 100 m + 0.25, load 50 m, reduction 1000 m,
    // selling 1234 in June and 10 m otherwise, purchase -5 in March.
    void FillSeries(int months = 12) {
        econo_.MonthlySeries.clear();
        econo_.ChargeSeries.clear();
        for (int m = 1; m <= months; ++m) {
            Tch power;
            power.chCount = 3;
            power.time = Ttime(2026, m, 1, 0, 0, 0);
            power.values[0] = 100.0 * m + 0.25;
            power.values[1] = 50.0 * m;
            power.values[2] = 1000.0 * m;
            econo_.MonthlySeries.push_back(power);
            Tch charge = power;
            charge.values[0] = m == 6 ? 1234.0 : 10.0 * m;
            charge.values[1] = m == 3 ? -5.0 : 20.0 * m;
            charge.values[2] = 1000.0 * m;
            econo_.ChargeSeries.push_back(charge);
        }
    }

    std::filesystem::path folder_;
    std::string saved_ = Platform::ActiveLocale();
    TEcono econo_;
};

} // namespace

TEST_F(EconoChohyoTest, FreshReportHasTheStandardLayoutAndNoRows) {
    TEconoChohyo report(&econo_);
    ASSERT_EQ(report.GetColumnCount(), 7);
    EXPECT_EQ(report.GetRowCount(), 0);
    EXPECT_EQ(report.plainSummary, 1);
    EXPECT_EQ(report.items.size(), 7u);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    EXPECT_EQ(report.GetColumnTitle(0), ini.Report.Time);
    EXPECT_EQ(report.GetColumnUnit(0), ini.Report.Hour_Min);
    const std::vector<std::string> names = {ini.Report.PowerEnergy, "Energy per kW",
                                            ini.ChName.LoadEnergy,  ini.ChName.ChargeReduction,
                                            ini.ChName.ChargeSell,  ini.ChName.ChargeBuy};
    const std::vector<std::string> units = {"kWh", "kWh/kWp", "kWh", "USD", "USD", "USD"};
    for (int f = 1; f <= 6; ++f) {
        TFieldConfig setting;
        ASSERT_TRUE(report.CopyColumn(f, setting));
        EXPECT_EQ(setting.GetItemNo(), f);
        EXPECT_EQ(setting.GetTitle(), names[f - 1]);
        EXPECT_EQ(setting.GetUnit(), units[f - 1]);
        EXPECT_EQ(setting.GetDecimals(), f <= 3 ? 2 : 0);
        EXPECT_EQ(setting.GetSummaryKind(), 7);
    }
    // Without months every summary is 0 in the column's format, no month of the maximum.
    EXPECT_EQ(report.GetMaxText(1), "0.00");
    EXPECT_EQ(report.GetSumText(4), "0");
    EXPECT_EQ(report.GetMaxTimeText(1), "");
}

TEST_F(EconoChohyoTest, RowsAreTheMonthsOfTheSeries) {
    FillSeries();
    TEconoChohyo report(&econo_);
    report.BuildRows(4.0);
    ASSERT_EQ(report.GetRowCount(), 12);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    EXPECT_EQ(report.GetColumnTitle(0), ini.Common.Term);
    EXPECT_EQ(report.GetColumnUnit(0), ini.Unit.Unit);
    EXPECT_EQ(report.GetCellText(0, 0), "Jan");
    EXPECT_EQ(report.GetCellText(0, 11), "Dec");
    EXPECT_EQ(report.items[1].GetValues()[0], "100.250000000000");
    EXPECT_EQ(report.GetCellText(1, 0), "100.25");
    EXPECT_EQ(report.GetCellText(2, 1), "50.06"); // 200.25 / 4
    EXPECT_EQ(report.GetCellText(3, 2), "150.00");
    EXPECT_EQ(report.GetCellText(4, 3), "4000");
    EXPECT_EQ(report.GetCellText(5, 5), "1234");
    EXPECT_EQ(report.GetCellText(6, 2), "-5");
    // Selling charge: the maximum in June. Purchase: the sum and the mean
    // (of the months above -1) both leave the negative March out: 1500 / 11.
    EXPECT_EQ(report.GetMaxText(5), "1234");
    EXPECT_EQ(report.GetMaxTimeText(5), "Jun");
    EXPECT_EQ(report.GetSumText(6), "1500");
    EXPECT_EQ(report.GetMeanText(6, {}, 0.0), "136");
}

TEST_F(EconoChohyoTest, ZeroCapacityGivesZeroPerKw) {
    FillSeries();
    TEconoChohyo report(&econo_);
    report.BuildRows(0.0);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(report.GetCellText(2, r), "0.00");
    }
}

TEST_F(EconoChohyoTest, NoModelOrAFailingCollectionKeepsTheReport) {
    FillSeries();
    TEconoChohyo report(&econo_);
    report.BuildRows(4.0);
    TEconoChohyo orphan(report);
    orphan.SetEcono(nullptr);
    orphan.BuildRows(1.0);
    EXPECT_EQ(orphan.GetRowCount(), 12);
    EXPECT_EQ(orphan.GetCellText(2, 1), "50.06");

    // Series of different lengths: only the months both hold.
    econo_.ChargeSeries.resize(5);
    report.BuildRows(4.0);
    EXPECT_EQ(report.GetRowCount(), 5);
    // No months: 7 empty items, no rows; the month column keeps its headings.
    econo_.MonthlySeries.clear();
    report.BuildRows(4.0);
    EXPECT_EQ(report.GetRowCount(), 0);
    EXPECT_EQ(report.items.size(), 7u);
    EXPECT_EQ(report.GetColumnTitle(0), Translation::TransString().GetVesmiraIni()->Common.Term);
}

TEST_F(EconoChohyoTest, CurrencyChangeReunitsTheChannelsTheColumnsShow) {
    FillSeries();
    TEconoChohyo report(&econo_);
    // Column 2 shows the selling charge instead of the energy per kW.
    report.SetFieldConfig(2, 4, true, 7, 0, "old", "Sold");
    econo_.GetCurrency(1).CurrencyName = "EUR";
    report.InitColumns();
    EXPECT_EQ(report.GetColumnUnit(1), "kWh");
    EXPECT_EQ(report.GetColumnUnit(2), "EUR");
    EXPECT_EQ(report.GetColumnUnit(3), "kWh");
    for (int f = 4; f <= 6; ++f) {
        EXPECT_EQ(report.GetColumnUnit(f), "EUR");
    }
    EXPECT_EQ(report.GetItemNames()[1].unit, "kWh/kWp");
}

TEST_F(EconoChohyoTest, ColumnEditsSpeakChannelNumbers) {
    TEconoChohyo report(&econo_);
    int32_t channel = 0, counting = 0, digits = 0;
    bool inUse = false;
    std::string unit, name;
    ASSERT_TRUE(report.GetFieldConfig(0, channel, inUse, counting, digits, unit, name));
    EXPECT_EQ(channel, -1);
    ASSERT_TRUE(report.GetFieldConfig(3, channel, inUse, counting, digits, unit, name));
    EXPECT_EQ(channel, 2);
    EXPECT_FALSE(report.GetFieldConfig(7, channel, inUse, counting, digits, unit, name));
    EXPECT_FALSE(report.GetFieldConfig(-1, channel, inUse, counting, digits, unit, name));

    const auto before = report.columns;
    report.SetFieldConfig(0, 3, true, 1, 1, "u", "n");
    report.SetFieldConfig(-2, 3, true, 1, 1, "u", "n");
    EXPECT_EQ(report.columns, before);
    report.SetFieldConfig(1, 5, true, 3, 1, "USD", "Bought");
    EXPECT_EQ(report.columns[1].GetItemNo(), 6);
    // A column out of use goes at once.
    report.SetFieldConfig(6, 0, false, 7, 2, "kWh", "x");
    EXPECT_EQ(report.GetColumnCount(), 6);
}

TEST_F(EconoChohyoTest, CsvHasTitleHeadingsMonthsAndSummaries) {
    FillSeries();
    TEconoChohyo report(&econo_);
    report.BuildRows(4.0);
    const auto path = folder_ / "eco.csv";
    ASSERT_TRUE(report.SaveCsv(path.string()));
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u + 2u + 12u + 4u);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // The report's type, as the window heads it.
    EXPECT_EQ(lines[0], ini.Report.ReportName + "," + ini.Report.Yearlydate);
    EXPECT_EQ(lines[2], ini.Unit.Unit + ",kWh,kWh/kWp,kWh,USD,USD,USD");
    // Decimals 2, 2, 2, 0, 0, 0 and no thousands separators.
    EXPECT_EQ(lines[3], "Jan,100.25,25.06,50.00,1000,10,20");
    EXPECT_EQ(lines[8], "Jun,600.25,150.06,300.00,6000,1234,120");
    EXPECT_EQ(lines[15].substr(0, ini.Report.MaxValue.size() + 1), ini.Report.MaxValue + ",");
    EXPECT_EQ(lines[16], ini.Report.MaxTime + ",Dec,Dec,Dec,Dec,Jun,Dec");
    EXPECT_EQ(lines[18].substr(0, ini.Report.SumValue.size()), ini.Report.SumValue);
}

TEST_F(EconoChohyoTest, CsvFailureKeepsThePreviousFile) {
    FillSeries();
    TEconoChohyo report(&econo_);
    report.BuildRows(4.0);
    // A folder in place of the file cannot be written over.
    const auto path = folder_ / "taken";
    std::filesystem::create_directories(path);
    EXPECT_FALSE(report.SaveCsv(path.string()));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(report.SaveCsv((folder_ / "missing" / "eco.csv").string()));
}

// The print's title line of a run stopped at 3/15 with the built-in prices,
// in both editions, on a page narrower than the line at the print's font:
// the whole line is printed, notice and all, within the page.
TEST_F(EconoChohyoTest, TheTitleOfAStoppedRunFitsThePrintedPage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        Translation::ResetTransString();
        if (english) {
            ASSERT_TRUE(Translation::TransString().GetVesmiraIni()->Load(
                std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini"));
        }
        FillSeries(3);
        econo_.PricedPeriod.cut = true;
        econo_.PricedPeriod.first = Ttime(2026, 1, 1, 0, 0, 0);
        econo_.PricedPeriod.last = Ttime(2026, 3, 15, 11, 50, 0);
        econo_.PriceSource = TEcono::TPriceSource::BuiltIn;
        TEconoChohyo report(&econo_);
        report.BuildRows(5.0);
        const std::string title = report.TitleLine();
        ASSERT_NE(title.find(CutPeriodText(econo_.PricedPeriod)), std::string::npos) << title;
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        canvas.Font.SetHeight(-16);
        const TRect page{20, 20, 620, 900};
        // Wider than the page at the print's font.
        ASSERT_GT(canvas.TextWidth(title), page.right - page.left);
        report.PrintPage(canvas, page);
        int found = 0;
        for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
            if (call.text != title) {
                continue;
            }
            ++found;
            const TSize extent = backend.TextExtent(call.font, call.text);
            EXPECT_GE(call.points[0].x, page.left);
            EXPECT_LE(call.points[0].x + extent.cx, page.right);
        }
        EXPECT_EQ(found, 1);
    }
}

} // namespace reports_econochohyo_test_file
