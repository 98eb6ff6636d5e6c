// The power report's 1-hour and time-step tables: rows of the report period,
// per-step names and units, the chosen inverter, the workbook and failures.

#include "core/folders.h"
#include "core/tests/recordingsink.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace reports_powerhourly_test_file {

namespace {

// Binary mode keeps each \r\n as it was written, so the tests below can compare line ends too. A
// file that cannot be opened reads as an empty string, which then fails the comparison rather than
// throwing.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PowerHourlyTest : public ::testing::Test {
protected:
    // The process id and the test's name make the folder unique, so tests running in parallel
    // processes do not overwrite each other's files. The locale is set first because the expected
    // headings and number formats depend on it.
    void SetUp() override {
        Platform::SetActiveLocale("USA");
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_powerhourly_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // A config folder of the test's own: its temporary folder is ours alone.
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        MakeResult();
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the folder and the
    // locale do not leak into the next test.
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(folder_);
        Platform::SetActiveLocale(saved_);
        Translation::ResetTransString();
    }

    // Half-hour steps of two inverters on June 1 and June 2, 10:00 to 11:30;
    // inverter k's irradiation is the system's plus k + 1.
    void MakeResult() {
        for (int day = 1; day <= 2; ++day) {
            for (int k = 0; k < 4; ++k) {
                TDataEachTime step;
                step.chCount = 46;
                // Integer division gives the hour and the remainder the half hour: k = 0, 1, 2, 3
                // become 10:00, 10:30, 11:00 and 11:30.
                step.time = Ttime(2013, 6, day, 10 + k / 2, (k % 2) * 30, 0);
                step.SetInverterCount(2);
                // The day adds a whole 1, so a row of the wrong day shows at once: June 1 runs
                // from 0.1 to 0.4, June 2 from 1.1 to 1.4.
                const double irradiation = 0.1 * (k + 1) + (day - 1);
                // Index -1 holds the value of the whole system; 0 and 1 are the single inverters.
                step.SetValue(ChDirectIrr, irradiation, -1);
                step.SetValue(ChDirectIrr, irradiation + 1.0, 0);
                step.SetValue(ChDirectIrr, irradiation + 2.0, 1);
                step.SetValue(ChAirTemperature, 20.0 + k + day, -1);
                watt.results.push_back(step);
            }
        }
        watt.monthSelected.fill(false);
        // Months count from 0 here but from 1 in reportSelection below, so 5 and 6 both mean June.
        watt.monthSelected[5] = true;
        watt.reportSelection.periodKind = 0; // one day
        watt.reportSelection.month = 6;
        watt.reportSelection.day = 2;
        watt.resultConditions.param.calcMode = 0;
        watt.resultConditions.spec.inverterCount = 2;
    }

    void UseColumns(TPowerChohyo& report) {
        // Only column 0, the row label, survives the resize. SetColumn must then run before
        // columns[1] and columns[2] are used, as the elements do not exist until it has added
        // them.
        report.columns.resize(1);
        report.columnCount = 1;
        report.SetColumn(1, ChTotalIrr, "Irr", "kWh/m2", 2, 5, true);
        report.SetColumn(2, ChAirTemperature, "Tair", "C", 1, 4, true);
        // The second name heads the time-step table in place of the title, which the hour table
        // uses.
        report.columns[1].SetInstName("IrrNow");
        report.columns[2].SetInstName("TairNow");
    }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    Twatt watt;
    std::filesystem::path folder_;
    // Initialised when the fixture is constructed, before SetUp switches to "USA", so it holds the
    // locale to go back to.
    std::string saved_ = Platform::ActiveLocale();
};

TEST_F(PowerHourlyTest, TheHoursOfTheReportPeriodForTheSelectedInverter) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    // Gives the report rows of its own, so that the checks at the end can tell whether an export
    // disturbs them.
    report.BuildRows(-1, kPeriodOfResult, -999);
    const int rowsBefore = report.GetRowCount();

    watt.selectedInverter = -1;
    ASSERT_TRUE(SavePowerHourTable(report, false, Path("system.csv"), false));
    // Each hour is the mean of its two half hours on June 2: (1.10 + 1.20) / 2 = 1.15 and (22 +
    // 23) / 2 = 22.5. June 1 is left out because the selected day is 2.
    EXPECT_EQ(ReadFileBytes(Path("system.csv")), "#Month,Day,Hour,Minute,Irr,Tair\r\n"
                                                 "#Month,Day,Hour,Minute,kWh/m2,C\r\n"
                                                 "6,2,10,0,1.15,22.5\r\n"
                                                 "6,2,11,0,1.35,24.5\r\n");
    watt.selectedInverter = 1;
    ASSERT_TRUE(SavePowerHourTable(report, false, Path("second.csv"), false));
    // Inverter 1 lies 2.0 above the system, so 1.15 becomes 3.15; the temperature was set for the
    // system only and stays the same.
    EXPECT_EQ(ReadFileBytes(Path("second.csv")), "#Month,Day,Hour,Minute,Irr,Tair\r\n"
                                                 "#Month,Day,Hour,Minute,kWh/m2,C\r\n"
                                                 "6,2,10,0,3.15,22.5\r\n"
                                                 "6,2,11,0,3.35,24.5\r\n");
    // The report itself keeps its rows and its titles.
    EXPECT_EQ(report.GetRowCount(), rowsBefore);
    EXPECT_EQ(report.columns[1].GetTitle(), "Irr");

    // A result of one inverter: inverter 0 whatever is selected.
    for (TDataEachTime& step : watt.results) {
        step.SetInverterCount(1);
        // 5.0 in both half hours averages to 5.00, which cannot be confused with the system's 1.15
        // from the first export.
        step.SetValue(ChDirectIrr, 5.0, 0);
    }
    watt.selectedInverter = -1;
    ASSERT_TRUE(SavePowerHourTable(report, false, Path("one.csv"), false));
    EXPECT_NE(ReadFileBytes(Path("one.csv")).find("6,2,10,0,5.00,"), std::string::npos);
}

TEST_F(PowerHourlyTest, TheTimeStepsUnderTheirPerStepNamesAndUnits) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    watt.selectedInverter = -1;
    // BuildRows has not been called on this report: the export finds its rows without it. Steps
    // are written as stored, with no averaging, so 10:00 keeps 1.10.
    ASSERT_TRUE(SavePowerHourTable(report, true, Path("steps.csv"), false));
    const std::string irrUnit = GetInstantaneousChannelUnit(watt.items, ChTotalIrr);
    const std::string tairUnit = GetInstantaneousChannelUnit(watt.items, ChAirTemperature);
    EXPECT_EQ(ReadFileBytes(Path("steps.csv")),
              "#Month,Day,Hour,Minute,IrrNow,TairNow\r\n#Month,Day,Hour,Minute," + irrUnit + "," +
                  tairUnit +
                  "\r\n"
                  "6,2,10,0,1.10,22.0\r\n6,2,10,30,1.20,23.0\r\n"
                  "6,2,11,0,1.30,24.0\r\n6,2,11,30,1.40,25.0\r\n");
}

TEST_F(PowerHourlyTest, TheWorkbookLeavesNoTemporaryFile) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    const auto temporaries = [] {
        int count = 0;
        // directory_iterator throws when the folder is missing, so it has to be created before the
        // count.
        EnsureTempDir();
        for (const auto& entry : std::filesystem::directory_iterator(GetTempDir())) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    };
    const int before = temporaries();
    ASSERT_TRUE(SavePowerHourTable(report, false, Path("hours.xlsx"), true));
    const std::string bytes = ReadFileBytes(Path("hours.xlsx"));
    ASSERT_GT(bytes.size(), 4u);
    // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    EXPECT_EQ(temporaries(), before);

    // Into a folder that does not exist: false, and again nothing stays. Each
    // failure is shown once: the workbook's by the converter's caller, the
    // CSV's by its writer.
    TRecordingSink sink;
    EXPECT_FALSE(SavePowerHourTable(report, false, Path("missing/hours.xlsx"), true));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(sink.Shown()[0].text, Localisation::FormatText(texts.SaveFileNotWritable,
                                                             Path("missing/hours.xlsx"),
                                                             texts.ReasonNoFolder));
    EXPECT_FALSE(SavePowerHourTable(report, false, Path("missing/hours.csv"), false));
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[1].text, Localisation::FormatText(texts.SaveFileNotWritable,
                                                             Path("missing/hours.csv"),
                                                             texts.ReasonNoFolder));
    // A failed save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    EXPECT_EQ(temporaries(), before);
}

TEST_F(PowerHourlyTest, WithoutAResultOnlyTheHeadings) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    watt.results.clear();
    // An empty result still counts as a successful save.
    ASSERT_TRUE(SavePowerHourTable(report, false, Path("empty.csv"), false));
    const std::string bytes = ReadFileBytes(Path("empty.csv"));
    // With no steps the label column is headed "Time" instead of the month, day, hour and minute.
    // Searching backwards from position 0 can match only at the start of the file.
    EXPECT_EQ(bytes.rfind("Time,Irr,Tair\r\n", 0), 0u);
    // Two line ends mean the names and the units, with no data row after them.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
}

} // namespace

} // namespace reports_powerhourly_test_file
