// The power report's CSV file: a one-day report compared byte for byte with
// a fixture, the per-step file, the Japanese edition's rows, one inverter's
// arrays, quoting and failures.

#include "core/csv.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace reports_powercsv_test_file {

namespace {

// Binary mode keeps the line ends as they are, which matters because the files are compared with
// their \r\n. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test a small one-inverter result and a folder of its own. The locale is set before
// the texts are changed, and TearDown undoes both, since they are shared by the process.
class PowerCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetActiveLocale("USA");
        // Test texts for the keys whose built-in texts are Japanese.
        auto& ini = *Translation::TransString().GetVesmiraIni();
        ini.Report.WindData = "Wind data";
        ini.Report.WindDataUse0 = "Wind data:ON";
        ini.Report.WindDataUse1 = "Wind data:OFF";
        ini.CorrectionFactor.AnnualIrrVar = "Yearly variation";
        ini.CorrectionFactor.OtherInclinedIrr = "Inclined irradiation";
        ini.CorrectionFactor.IrrEffect = "Irradiation effect";
        ini.CorrectionFactor.OtherDc = "DC factor";
        ini.CorrectionFactor.OtherAc = "AC factor";
        // The process id and the test name keep test runs in parallel from sharing a folder; one
        // test counts the entries and would fail on foreign files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_powercsv_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        MakeResult();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        Platform::SetActiveLocale(saved_);
        // Drops the texts that SetUp overwrote, so that the built-in ones are loaded again for the
        // next test.
        Translation::ResetTransString();
    }

    // June 1, 10:00 to 12:00, one step an hour, of one inverter of 4.5 kW
    // (2 strings of 9) on the array "South" of 18 modules, a 225-area database.
    void MakeResult() {
        const double irradiation[] = {0.5, 0.75, 0.6};
        const double air[] = {20.0, 21.5, 22.1};
        for (int k = 0; k < 3; ++k) {
            TDataEachTime step;
            step.chCount = 46;
            step.time = Ttime(2013, 6, 1, 10 + k, 0, 0);
            step.SetInverterCount(1);
            // The irradiation is stored for the system (-1) and for inverter 0 alike, because with
            // one inverter the two are the same. The air temperature has a system value only.
            step.SetValue(ChDirectIrr, irradiation[k], -1);
            step.SetValue(ChDirectIrr, irradiation[k], 0);
            step.SetValue(ChAirTemperature, air[k], -1);
            watt.results.push_back(step);
        }
        watt.monthSelected.fill(false);
        watt.monthSelected[5] = true;
        watt.reportSelection.periodKind = 0;
        watt.reportSelection.month = 6;
        watt.reportSelection.day = 1;
        TSysInf& info = watt.resultConditions;
        // Mode 0 is a run of one day, which fits the June 1 selection above.
        info.param.calcMode = 0;
        info.facilities.areaName = "AreaA";
        info.facilities.placeName = "SiteB";
        info.facilities.meteoDB = 0;
        info.param.inverterEfficiencies = {0.945};
        info.uniformInverterEfficiency = true;
        info.param.shadowLinked = 1;
        info.spec.capacity = 4.5;
        info.spec.inverterCapacities = {4.5};
        info.spec.inverterCount = 1;
        info.spec.seriesCount = 9;
        info.spec.parallelCount = 2;
        info.spec.inverterSeriesCounts = {9};
        info.spec.inverterParallelCounts = {2};
        info.spec.arrayCount = 1;
        TSysInf::TPanelInfo south;
        south.name = "South";
        south.makerModel = {"MakerM", "ModelX"};
        south.tilt = 30.0;
        south.azimuth = 0.0;
        south.moduleCount = 18;
        info.panelInfos = {south};
    }

    // Cuts the standard layout down to the label column and then adds two of its own. The vector
    // and columnCount are separate and have to be changed together. SetColumn appends here because
    // indices 1 and 2 are just past the end each time.
    void UseFixtureColumns(TPowerChohyo& report) {
        report.columns.resize(1);
        report.columnCount = 1;
        // Two decimals and kind 5, so maximum and sum; the temperature has one decimal and kind 4,
        // so maximum and mean.
        report.SetColumn(1, ChTotalIrr, "Irr", "kWh/m2", 2, 5, true);
        report.SetColumn(2, ChAirTemperature, "Tair", "C", 1, 4, true);
    }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    Twatt watt;
    std::filesystem::path folder_;
    std::string saved_ = Platform::ActiveLocale();
};

TEST_F(PowerCsvTest, AOneDayReportByteForByte) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseFixtureColumns(report);
    // The rows must be built before saving, as the file is written from the rows held in the
    // report. The three hourly steps give three rows.
    report.BuildRows(-1, kPeriodOfResult, -999);
    ASSERT_EQ(report.GetRowCount(), 3);
    ASSERT_TRUE(report.SaveCSV(Path("day.csv"), -1));
    EXPECT_EQ(ReadBytes(Path("day.csv")),
              ReadBytes(std::string(VSM_TEST_DATA_DIR) + "/power_day.csv"));
}

// Checks the table alone, without conditions or summary calls, with one row for each time step.
TEST_F(PowerCsvTest, APerStepFile) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseFixtureColumns(report);
    report.BuildRows(-1, kPeriodTimeSteps, kCsvLabels);
    ASSERT_TRUE(report.SaveTableCSV(Path("steps.csv")));
    EXPECT_EQ(ReadBytes(Path("steps.csv")),
              ReadBytes(std::string(VSM_TEST_DATA_DIR) + "/power_steps.csv"));
}

TEST_F(PowerCsvTest, WindWithoutHourlyDataInTheSummaries) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseFixtureColumns(report);
    // Kind 4 asks for maximum and mean but no sum, which is why the sum below is empty while the
    // others show dashes.
    report.SetColumn(3, ChWindSpeed, "Wind", "m/s", 1, 4, true);
    report.BuildRows(-1, 0, -999);
    // Dashes stand for a value that is not available, here wind speed without hourly data. An
    // empty text means that the column does not ask for that summary.
    EXPECT_EQ(report.GetSummaryMax(3), "---");
    EXPECT_EQ(report.GetSummaryMaxTime(3), "---");
    EXPECT_EQ(report.GetSummaryMean(3, {}, 0.0), "---");
    EXPECT_EQ(report.GetSummarySum(3), ""); // not asked for
    EXPECT_EQ(report.GetCellText(3, 0), "---");
    watt.resultConditions.param.hourlyData = true;
    // The rows are built again after the flag changes. No step sets a wind speed, so the maximum
    // is then a real 0.0 in place of dashes.
    report.BuildRows(-1, 0, -999);
    EXPECT_EQ(report.GetSummaryMax(3), "0.0");
}

TEST_F(PowerCsvTest, TheJapaneseEditionAddsTheOutputControlRows) {
    Platform::SetActiveLocale("JPN");
    watt.resultConditions.facilities.meteoDB = 2; // METPV-1, its year text in column 2
    watt.resultConditions.facilities.metpvYearKind = 1;
    TPowerChohyo report(&watt, nullptr, nullptr);
    TCsv table;
    int row = 0;
    report.AddConditionRows(table, row, -1);
    // The row counter is passed by reference and ends at the next free row. The last two of the 19
    // rows, 17 and 18, are the output control state and the controlled capacity.
    EXPECT_EQ(row, 19);
    EXPECT_EQ(table.GetCell(2, 0), ""); // no day-kind cell for a METPV database
    EXPECT_EQ(table.GetCell(1, 3), "METPV-1");
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    EXPECT_EQ(table.GetCell(2, 3), ini.Report.METPV_data_Sunniness);
    EXPECT_EQ(table.GetCell(0, 17), ini.OutputPowerControl.ReportOutputPowerControl);
    EXPECT_EQ(table.GetCell(1, 17), watt.GetOutputControlStateText());
    EXPECT_EQ(table.GetCell(1, 18), watt.FormatControlledCapacity(-1));

    // Without one efficiency for all inverters the efficiency row goes.
    watt.resultConditions.uniformInverterEfficiency = false;
    TCsv fewer;
    // The counter has to be set back for each new table, or the rows would start below the top.
    row = 0;
    report.AddConditionRows(fewer, row, -1);
    EXPECT_EQ(row, 18);
    // The rows below move up by one, so the shadow row takes place 8, where the efficiency stood
    // before.
    EXPECT_EQ(fewer.GetCell(0, 8), ini.Report.Shadow);
}

// Argument 1 is the second inverter. Its capacity, series count and efficiency must come from
// entry 1 of each list, and its arrays from its own list of modules.
TEST_F(PowerCsvTest, OneInverterTakesItsEntriesAndItsArrays) {
    TSysInf& info = watt.resultConditions;
    info.spec.inverterCount = 2;
    info.spec.inverterCapacities = {2.0, 2.5};
    info.spec.inverterSeriesCounts = {8, 9};
    info.spec.inverterParallelCounts = {3, 4};
    info.param.inverterEfficiencies = {0.95, 0.96};
    info.uniformInverterEfficiency = false;
    info.spec.arrayCount = 2;
    TSysInf::TPanelInfo east = info.panelInfos[0];
    east.name = "East, upper";
    east.azimuth = -90.0;
    east.shape = 3;
    info.panelInfos.push_back(east);
    // The 18 modules of "South" are split, 16 on inverter 0 and 2 on inverter 1; the second array
    // gives 7 more to inverter 1.
    info.inverterArrayModules = {{{0, 16}}, {{0, 2}, {1, 7}}};
    TPowerChohyo report(&watt, nullptr, nullptr);

    TCsv table;
    int row = 0;
    report.AddConditionRows(table, row, 1);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    EXPECT_EQ(table.GetCell(1, 5), ini.Report.Inverter + "2");
    EXPECT_EQ(table.GetCell(0, 6), ini.Report.InvSystemCap);
    EXPECT_EQ(table.GetCell(1, 6), "2.50");
    EXPECT_EQ(table.GetCell(3, 7), "9");
    // The efficiency row is written although the flag for a uniform value is off: a single
    // inverter has a value of its own to show.
    EXPECT_EQ(table.GetCell(1, 8), "0.960");

    TCsv arrays;
    row = 0;
    report.AddArrayRows(arrays, row, 1);
    // One heading row and one row for each of the two arrays that inverter 1 is connected to.
    ASSERT_EQ(row, 3);
    // The modules on this inverter, not the 18 of the whole array.
    EXPECT_EQ(arrays.GetCell(6, 1), "2");
    // A name with a comma is quoted so that it stays one field.
    EXPECT_EQ(arrays.GetCell(0, 2), "\"East, upper\"");
    EXPECT_EQ(arrays.GetCell(4, 2), "-90.00");
    // Shape 3 is written as the house-attached text.
    EXPECT_EQ(arrays.GetCell(5, 2), ini.ModuleData.HouseAttached);
    EXPECT_EQ(arrays.GetCell(6, 2), "7");

    // An inverter the result does not know: the whole system.
    TCsv unknown;
    row = 0;
    report.AddConditionRows(unknown, row, 5);
    EXPECT_EQ(unknown.GetCell(1, 5), ini.Report.AllInverter);
    // The whole system's parallels: both inverters' strings, not the one
    // inverter's count of the system record (2).
    EXPECT_EQ(unknown.GetCell(0, 7), ini.Report.Parallel);
    EXPECT_EQ(unknown.GetCell(1, 7), "7");
    // A one-inverter system has no per-inverter tables: no arrays listed.
    info.inverterArrayModules.clear();
    TCsv none;
    row = 0;
    report.AddArrayRows(none, row, 0);
    // With the list gone just the heading row is left.
    EXPECT_EQ(row, 1);
}

// A save that fails returns false and must leave the earlier file byte for byte as it was. A mode
// other than 0 or 1 counts as success but does not touch the file.
TEST_F(PowerCsvTest, AFailedSaveKeepsTheOldFileAndOtherModesWriteNothing) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseFixtureColumns(report);
    report.BuildRows(-1, 0, -999);
    const std::string target = Path("kept.csv");
    ASSERT_TRUE(report.SaveCSV(target, -1));
    const std::string before = ReadBytes(target);
    // For the saves of single parts, mode 0 starts the file and 1 appends to it. Modes 2 and 7 are
    // neither, so nothing is written and the result is still true.
    EXPECT_TRUE(report.SaveHeadingCSV(target, 2));
    EXPECT_TRUE(report.SaveSummaryCSV(target, 7));
    EXPECT_EQ(ReadBytes(target), before);

    // A target that is a folder cannot be replaced: false, the folder stays
    // and no partial or temporary file is left beside it.
    const std::string folderTarget = Path("folder.csv");
    std::filesystem::create_directory(folderTarget);
    // The inner folder makes the target non-empty, so a plain remove could not clear it out of the
    // way. Its survival is checked after the failed save.
    std::filesystem::create_directory(folderTarget + "/inside");
    EXPECT_FALSE(report.SaveCSV(folderTarget, -1));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget + "/inside"));
    int entries = 0;
    // A leftover temporary file beside the target would raise the count above two.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2); // kept.csv and folder.csv
    EXPECT_EQ(ReadBytes(target), before);
    // A target inside a folder that does not exist cannot be written.
    EXPECT_FALSE(report.SaveCSV(Path("missing/kept.csv"), -1));
    // A read-only folder: the rename over the old file fails.
    if (::geteuid() != 0) {
        // This step is skipped for root, which is not held back by permission bits. Without write
        // permission on the folder no entry in it can be created or renamed.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
        EXPECT_FALSE(report.SaveCSV(target, -1));
        // The permission has to come back before the next save, and before TearDown, which could
        // not empty the folder without it.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadBytes(target), before);
    }

    // Appending the heading rows adds to what is there.
    ASSERT_TRUE(report.SaveHeadingCSV(target, 1));
    // The heading is two rows, names and units. The unit cell of the label column reads "Unit"
    // here because the rows hold no times of day after the last build.
    EXPECT_EQ(ReadBytes(target), before + "Name,Irr,Tair\r\nUnit,kWh/m2,C\r\n");
}

} // namespace

namespace {

// First a report with columns but no rows, then one with neither. Both must save or run through
// without reading past the end of an empty list.
TEST_F(PowerCsvTest, WithoutRowsOrColumns) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseFixtureColumns(report);
    watt.results.clear();
    report.BuildRows(-1, 0, -999);
    // Mode 0 starts the file and the next two calls append with mode 1, so their order is the
    // order of the parts in the file.
    ASSERT_TRUE(report.SaveHeadingCSV(Path("a.csv"), 0));
    ASSERT_TRUE(report.SaveDataCSV(Path("a.csv"), 1));
    ASSERT_TRUE(report.SaveSummaryCSV(Path("a.csv"), 1));
    // No rows: the label column keeps its headings; new items have 0 as maximum.
    EXPECT_EQ(ReadBytes(Path("a.csv")),
              "Time,Irr,Tair\r\nHour : Min.,kWh/m2,C\r\nMax Value,0.00,0.0\r\n"
              "terms of Max,,\r\nMean Value,,0.0\r\nSum Value,0.00,\r\n");

    report.columns.clear();
    // Both the vector and the count are emptied, since the report keeps them separately.
    report.columnCount = 0;
    TCsv table;
    int row = 0;
    report.AddHeadingRows(table, row);
    report.AddDataRows(table, row);
    report.AddSummaryRows(table, row);
    // Without columns none of the three parts adds a row, not even one with its label, and the
    // counter stays at 0.
    EXPECT_EQ(row, 0);
    EXPECT_EQ(table.GetRowCount(), 0);
}

} // namespace

namespace {

// Files of the Japanese edition are written in code page 932, while the texts are UTF-8 in memory.
TEST_F(PowerCsvTest, TheJapaneseEditionWritesShiftJis) {
    Platform::SetActiveLocale("JPN");
    // SetUp replaced the wind label with plain ASCII, which has the same bytes in both encodings.
    // The built-in text is needed for the check to tell them apart.
    Translation::ResetTransString(); // the built-in texts again
    TPowerChohyo report(&watt, nullptr, nullptr);
    ASSERT_TRUE(report.SaveConditionCSV(Path("jpn.csv"), 0, -1));
    const std::string bytes = ReadBytes(Path("jpn.csv"));
    const std::string label = Translation::TransString().GetVesmiraIni()->Report.WindData;
    const std::string encoded = Platform::Codec::FromUtf8(label, Platform::Codec::TCodePage::Cp932);
    ASSERT_FALSE(label.empty());
    EXPECT_NE(encoded, label); // the label has characters beyond ASCII
    // Looks for the label in both encodings: the converted bytes must be in the file and the UTF-8
    // bytes must not, so a file with the text left unconverted fails on both counts.
    EXPECT_NE(bytes.find(encoded), std::string::npos);
    EXPECT_EQ(bytes.find(label), std::string::npos);
}

} // namespace

}  // namespace reports_powercsv_test_file
