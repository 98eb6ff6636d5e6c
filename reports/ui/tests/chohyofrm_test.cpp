// The power report window over a small result: an empty result, a month of
// day rows, wind without wind data, the system information of the whole
// system and of one inverter, the exports through the save choice (CSV,
// workbook, 1-hour table), the settings and period commands, Copy and the
// window's height limits. With VSM_UI_GRAB_DIR set the window is saved there
// as a picture.

#include "core/folders.h"
#include "core/numformat.h"
#include "core/tests/filesizelimit.h"
#include "core/tests/recordingsink.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/stringgrid.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyofrm.h"
#include "core/ui/calabortfrm.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "core/progress.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/formperiodchoice.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace reports_ui_chohyofrm_test_file {

namespace {

// Reads in binary, so CRLF line ends and the first bytes of a workbook arrive unchanged. A file
// that cannot be opened reads as an empty string.
std::string ChohyoFrmRead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test its own Twatt with two inverters and two arrays, its own folder and a fixed
// thousands separator. A test with results calls MakeMonth, then UseColumns on a report built over
// watt, then FormShow on a window over that report. Dialogs are never run modally: the tests
// answer them through hooks such as AskSavePath, RunSettingsDialog and AskOrientation. The reports
// get watt's address, so it lives in the fixture and outlasts them.
class ChohyoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_chohyofrm_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The temporary folder is the test's own.
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        // Fixed here so that expected texts such as "1,234.50kW" do not depend on the user's
        // settings.
        SetThousandSeparatorChar(',');
        watt.monthSelected.fill(false);
        // This array counts months from 0: index 6 is July, which calcMonth and the step dates in
        // MakeMonth call 7.
        watt.monthSelected[6] = true;
        TSysInf& info = watt.resultConditions;
        info.facilities.areaName = "AreaA";
        info.facilities.placeName = "SiteB";
        info.meteoName = "MeteoC";
        // The whole-system figures differ from the per-inverter ones, so a label shows where it
        // was taken from: capacity 1234.5 against 2.0 and 2.5, efficiency 0.945 against 0.95 and
        // 0.96. parallelCount is 2, while the inverters' own counts 1 + 3 make the 4 that the
        // label is expected to show.
        info.spec.capacity = 1234.5;
        info.spec.inverterCount = 2;
        info.spec.seriesCount = 9;
        info.spec.parallelCount = 2;
        info.spec.inverterCapacities = {2.0, 2.5};
        info.spec.inverterSeriesCounts = {8, 9};
        info.spec.inverterParallelCounts = {1, 3};
        info.param.inverterEfficiencies = {0.95, 0.96};
        info.param.inverterEfficiency = 0.945;
        info.uniformInverterEfficiency = true;
        TSysInf::TPanelInfo south;
        south.name = "South";
        south.makerModel = {"MakerM", "ModelX"};
        south.tilt = 30.0;
        south.moduleCount = 18;
        // East starts as a copy of South, so tilt, model and the 18 modules are the same and the
        // tests tell the two apart by name and azimuth.
        TSysInf::TPanelInfo east = south;
        east.name = "East";
        east.azimuth = -90.0;
        east.shape = 3;
        info.panelInfos = {south, east};
        // One list per inverter, of array index and module count. The first inverter has 10
        // modules of South, the second has 8 of South and 18 of East, so the lists add up to the
        // 18 modules of each array.
        info.inverterArrayModules = {{{0, 10}}, {{0, 8}, {1, 18}}};
    }
    // Undoes what SetUp changed for the whole process, the environment variable and the separator,
    // so neither reaches the next test.
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        ResetThousandSeparatorChar();
        std::filesystem::remove_all(folder_);
    }

    // Hourly steps of July 1 to days, two inverters, a month run.
    void MakeMonth(int days) {
        // Each day has steps at 9, 10 and 11 o'clock only, so a day's irradiation is three steps:
        // 3 x 0.5 = 1.50 for the whole system and 3 x 0.75 = 2.25 for the second inverter. The
        // temperature, 20 plus the day, puts the month's maximum on its last day.
        for (int day = 1; day <= days; ++day) {
            for (int hour = 9; hour <= 11; ++hour) {
                TDataEachTime step;
                step.chCount = 46;
                step.time = Ttime(2013, 7, day, hour, 0, 0);
                step.SetInverterCount(2);
                // Index -1 holds the value of the whole system, 0 and 1 those of the inverters.
                step.SetValue(ChDirectIrr, 0.5, -1);
                step.SetValue(ChDirectIrr, 0.25, 0);
                step.SetValue(ChDirectIrr, 0.75, 1);
                step.SetValue(ChAirTemperature, 20.0 + day, -1);
                watt.results.push_back(step);
            }
        }
        watt.resultConditions.param.calcMode = 1;
        watt.calcMonth = 7;
        // Period kind 1 is the month report with a row per day; 0 is the day report with a row per
        // hour.
        watt.reportSelection.periodKind = 1;
        watt.reportSelection.month = 7;
    }

    // Replaces the standard columns with three whose numbers are also their grid columns; grid
    // column 0 belongs to the row titles. MakeMonth fills only the direct irradiation and the air
    // temperature, so Irr shows a total that comes from the direct part alone, and Wind has no
    // values and shows "---".
    void UseColumns(TPowerChohyo& report) {
        report.columns.resize(1);
        report.columnCount = 1;
        report.SetColumn(1, ChTotalIrr, "Irr", "kWh/m2", 2, 5, true);
        report.SetColumn(2, ChAirTemperature, "Tair", "C", 1, 4, true);
        report.SetColumn(3, ChWindSpeed, "Wind", "m/s", 1, 4, true);
    }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    // Counts the files in the program's temporary folder, so a test can compare before and after
    // an export. The folder is ensured first because iterating over a missing one throws.
    int Temporaries() const {
        EnsureTempDir();
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(GetTempDir())) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    Twatt watt;
    std::filesystem::path folder_;
};

// MakeMonth is not called, so there are no steps and nothing to export or to choose a period from.
// UseColumns is not called either, which leaves the report its standard columns.
TEST_F(ChohyoWindow, AnEmptyResultShowsTheHeadingsAndOffersNoExport) {
    TPowerChohyo report(&watt, nullptr, nullptr);
    TPowerChohyo standard(&watt, nullptr, nullptr);
    Tfrm_chohyo window(nullptr, &standard, false, &report);
    EXPECT_EQ(window.objectName(), "frm_chohyo");
    window.FormShow();
    EXPECT_FALSE(window.btn_csv->isEnabled());
    EXPECT_FALSE(window.btn_csv1hour->isEnabled());
    EXPECT_FALSE(window.btn_csv_raw->isEnabled());
    // The Japanese edition shows the designed captions.
    EXPECT_EQ(window.btn_csv1hour->text().toStdString(), "CSV保存(1時間値)");
    EXPECT_EQ(window.btn_csv_raw->text().toStdString(), "CSV保存(瞬時値)");
    EXPECT_FALSE(window.ButtonPeriodChoice->isEnabled());
    EXPECT_FALSE(window.btn_print->isEnabled());
    EXPECT_TRUE(window.btn_ok->isEnabled());
    // Rows 0 and 1 are the headings, which leaves twelve blank data rows.
    EXPECT_EQ(window.SGrid_rowdata->RowCount(), 14);
    EXPECT_EQ(window.SGrid_rowdata->ColCount(), 16); // the standard sixteen columns
    EXPECT_FALSE(window.SGrid_rowdata->Cells(1, 0).empty());
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 2), "");
    // An empty result has no rows: the window is fixed at its reference height.
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
}

// Takes one window from the whole system to the second inverter and back. Data starts below two
// heading rows, so day d stands in row d + 1: day 1 in row 2, day 31 in row 32. The 31 day rows
// are 19 more than the twelve of an empty grid, which matches the growth checked below.
TEST_F(ChohyoWindow, AMonthOfDayRowsWithItsStatistics) {
    MakeMonth(31);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    TPowerChohyo standard(&watt, nullptr, nullptr);
    Tfrm_chohyo window(nullptr, &standard, false, &report);
    window.FormShow();
    ASSERT_EQ(report.GetRowCount(), 31);
    EXPECT_EQ(window.SGrid_rowdata->RowCount(), 33);
    EXPECT_EQ(window.SGrid_rowdata->ColCount(), 9); // fewer than nine fields
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 0), "Irr");
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 1),
              "kWh/m^2"); // the channel's unit after the settings' check
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 2), "1.50");
    // Day 31 has 20 + 31 = 51 degrees in each of its steps, so its mean is 51.0 too.
    EXPECT_EQ(window.SGrid_rowdata->Cells(2, 32), "51.0");
    // Wind without wind data: "---" in the rows, the maximum and the mean.
    EXPECT_EQ(window.SGrid_rowdata->Cells(3, 2), "---");
    EXPECT_EQ(window.SGrid_manipdata->Cells(3, 0), "---");
    EXPECT_EQ(window.SGrid_manipdata->Cells(3, 2), "---");
    // The statistics: the maximum, its day, the mean, the sum.
    EXPECT_EQ(window.SGrid_manipdata->Cells(2, 0), "51.0");
    // The day of the maximum is compared with the title of row 32, so the check does not depend on
    // how a day title is worded.
    EXPECT_EQ(window.SGrid_manipdata->Cells(2, 1), window.SGrid_rowdata->Cells(0, 32));
    // 31 days of 1.50 each make 46.50.
    EXPECT_EQ(window.SGrid_manipdata->Cells(1, 3), "46.50");
    EXPECT_EQ(window.SGrid_manipdata->Cells(2, 3), ""); // no sum asked for
    // Both grids keep the same column widths, at least 60.
    for (int c = 0; c < window.SGrid_rowdata->ColCount(); ++c) {
        EXPECT_EQ(window.SGrid_manipdata->columnWidth(c), window.SGrid_rowdata->columnWidth(c));
        EXPECT_GE(window.SGrid_rowdata->columnWidth(c), 60);
    }
    // 31 rows: the window may grow by 19 row pitches.
    EXPECT_EQ(window.maximumHeight() - window.minimumHeight(), 19 * 21);
    EXPECT_TRUE(window.btn_csv->isEnabled());
    EXPECT_TRUE(window.btn_csv_raw->isEnabled());
    EXPECT_FALSE(window.btn_print->isEnabled());

    // The system information of the whole system, then of the second inverter.
    EXPECT_EQ(window.LabelChohyo_yoryo->text(), "1,234.50kW");
    EXPECT_EQ(window.LabelChohyo_para->text(), "4"); // both inverters' strings
    EXPECT_EQ(window.LabelChohyo_siri->text(), "9");
    EXPECT_EQ(window.LabelInvEfficiency->text(), "0.945");
    EXPECT_EQ(window.SGrid_Array->RowCount(), 6);
    EXPECT_EQ(window.SGrid_Array->Cells(1, 2), "East");
    EXPECT_EQ(window.SGrid_Array->Cells(5, 2), "-90.00");
    EXPECT_EQ(window.SGrid_Array->Cells(7, 1), "18");
    EXPECT_EQ(window.Chohyo_tiiki_stxt->text(), "AreaA");
    EXPECT_EQ(window.Chohyo_data_stxt->text(), "MeteoC");

    watt.selectedInverter = 1;
    // Answers the settings dialog as a user would: show it, pick an entry, press OK. Entry 2 of
    // the list is the second inverter, selectedInverter 1, and the labels then come from that
    // inverter's own figures: 2.5 kW, three strings and efficiency 0.96.
    window.RunSettingsDialog = [](Tfrm_Chohyosettei& settings) {
        settings.FormShow();
        settings.ComboBoxInvChoices->setCurrentIndex(2);
        settings.OK_BtnClick();
        return true;
    };
    window.Chohyo_settei_BtnClick();
    EXPECT_EQ(watt.selectedInverter, 1);
    EXPECT_EQ(window.LabelChohyo_yoryo->text(), "2.50kW");
    EXPECT_EQ(window.LabelChohyo_para->text(), "3");
    EXPECT_EQ(window.LabelInvEfficiency->text(), "0.960");
    EXPECT_EQ(window.SGrid_Array->Cells(1, 1), "South");
    // The array table now counts only this inverter's modules, so South drops from 18 to 8 while
    // East keeps its 18.
    EXPECT_EQ(window.SGrid_Array->Cells(7, 1), "8");
    EXPECT_EQ(window.SGrid_Array->Cells(7, 2), "18");
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 2), "2.25"); // the second inverter's day
    // A settings dialog closed without OK changes nothing.
    window.RunSettingsDialog = [](Tfrm_Chohyosettei&) { return false; };
    // The selection is changed without telling the window. A rebuild would bring back the whole
    // system's 1.50, so the 2.25 that stays shows that the declined dialog left the rows alone.
    watt.selectedInverter = -1;
    window.Chohyo_settei_BtnClick();
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 2), "2.25");
    // Strings the wiring held of unequal lengths stand as their counts of
    // each length, in place of parallel x series.
    watt.resultConditions.spec.stringLengths = {{9, 9}, {9, 4}};
    // selectedInverter is -1 again, so the strings of both inverters count: three of 9 modules and
    // one of 4 give "3x9+1x4". No single series number fits them, so its label is hidden until all
    // lengths are equal again.
    window.FormShow();
    EXPECT_EQ(window.LabelChohyo_para->text(), "3x9+1x4");
    // isVisibleTo tells whether the label would show if the window did. The window has not been
    // shown yet, so isVisible would be false for every label.
    EXPECT_FALSE(window.LabelChohyo_siri->isVisibleTo(&window));
    watt.resultConditions.spec.stringLengths = {{9, 9}, {9, 9}};
    window.FormShow();
    EXPECT_EQ(window.LabelChohyo_para->text(), "4");
    EXPECT_EQ(window.LabelChohyo_siri->text(), "9");
    EXPECT_TRUE(window.LabelChohyo_siri->isVisibleTo(&window));

    if (const char* dir = std::getenv("VSM_UI_GRAB_DIR")) {
        window.show();
        window.grab().save(QDir(QString::fromUtf8(dir)).filePath("frm_chohyo.png"));
        window.hide();
    }
}

// Three days give three rows and so do the three hours of one day, so the row count cannot tell
// the two reports apart. The cell can: 0.50 is one hour's irradiation, where a day row reads 1.50.
TEST_F(ChohyoWindow, ThePeriodChoiceRebuildsTheRows) {
    MakeMonth(3);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    Tfrm_chohyo window(nullptr, &report, false, &report);
    window.FormShow();
    ASSERT_EQ(report.GetRowCount(), 3);
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
    window.RunPeriodDialog = [](TFormPeriodChoice& period) {
        period.RadioButtonDay->click();
        period.ButtonOkClick();
        return true;
    };
    window.ButtonPeriodChoiceClick();
    EXPECT_EQ(watt.reportSelection.periodKind, 0);
    EXPECT_EQ(report.GetRowCount(), 3); // the hours of one day
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 2), "0.50");
}

// Settings > OK rebuilds the rows for the period the title names, as the
// period choice does: a day and a month report of a month run, their rows and
// their CSV the same after either command.
TEST_F(ChohyoWindow, SettingsOkKeepsTheRowsOfTheReportPeriod) {
    // Four days against three hours: a report rebuilt for the wrong period already differs in its
    // row count.
    MakeMonth(4);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    Tfrm_chohyo window(nullptr, &report, false, &report);
    window.FormShow();
    std::string csvPath;
    // csvPath is read at each click, so the path set just before btn_csvClick decides where that
    // export goes.
    window.AskSavePath = [&](const std::string&, const std::string&) {
        return Tfrm_chohyo::TSaveChoice{csvPath, 1};
    };
    window.RunSettingsDialog = [](Tfrm_Chohyosettei& settings) {
        settings.FormShow();
        settings.OK_BtnClick();
        return true;
    };
    // Every cell of the rows grid, headings included, and row 1 of the statistics, the day of the
    // maximum, as one list that can be compared whole.
    const auto shown = [&] {
        std::vector<std::string> cells;
        for (int r = 0; r < window.SGrid_rowdata->RowCount(); ++r) {
            for (int c = 0; c < window.SGrid_rowdata->ColCount(); ++c) {
                cells.push_back(window.SGrid_rowdata->Cells(c, r));
            }
        }
        for (int c = 0; c < window.SGrid_manipdata->ColCount(); ++c) {
            cells.push_back(window.SGrid_manipdata->Cells(c, 1));
        }
        return cells;
    };
    struct Case {
        const char* name;
        bool day;
        int rows; // three hours of a day, four days of the month
    };
    for (const Case& c : {Case{"day", true, 3}, Case{"month", false, 4}}) {
        SCOPED_TRACE(c.name);
        // The hook refers to this iteration's c, so each iteration installs its own before the
        // button is pressed.
        window.RunPeriodDialog = [&c](TFormPeriodChoice& period) {
            (c.day ? period.RadioButtonDay : period.RadioButtonMonth)->click();
            period.ButtonOkClick();
            return true;
        };
        window.ButtonPeriodChoiceClick();
        ASSERT_EQ(report.GetRowCount(), c.rows);
        // Title, cells and CSV are taken as copies before the settings run, the CSV under a file
        // name of its own, so that the rebuilt report has an unchanged state to be compared with.
        const std::string title = report.GetTitle();
        const auto byPeriod = shown();
        csvPath = Path((std::string(c.name) + "_period.csv").c_str());
        window.btn_csvClick();
        window.Chohyo_settei_BtnClick();
        EXPECT_EQ(report.GetTitle(), title);
        EXPECT_EQ(report.GetRowCount(), c.rows);
        EXPECT_EQ(shown(), byPeriod);
        csvPath = Path((std::string(c.name) + "_settings.csv").c_str());
        window.btn_csvClick();
        EXPECT_EQ(ChohyoFrmRead(Path((std::string(c.name) + "_settings.csv").c_str())),
                  ChohyoFrmRead(Path((std::string(c.name) + "_period.csv").c_str())));
    }
}

// exportFolder starts as a folder other than the target, so both directions can be seen: the
// question is asked with the old folder, and afterwards the variable holds the folder of the
// chosen file. The hook returns the current choice, so each step sets it and then presses a
// button.
TEST_F(ChohyoWindow, TheExportsGoWhereTheSaveChoiceSays) {
    MakeMonth(2);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    std::string exportFolder = "/nowhere";
    Tfrm_chohyo window(nullptr, &report, false, &report, &exportFolder);
    window.FormShow();
    std::string askedFolder;
    Tfrm_chohyo::TSaveChoice choice{Path("report.csv"), 1};
    window.AskSavePath = [&](const std::string& folder, const std::string&) {
        askedFolder = folder;
        return choice;
    };
    window.btn_csvClick();
    EXPECT_EQ(askedFolder, "/nowhere");
    EXPECT_EQ(exportFolder, folder_.string());
    const std::string csv = ChohyoFrmRead(Path("report.csv"));
    EXPECT_NE(csv.find("Irr,Tair,Wind"), std::string::npos) << csv;

    // The workbook filter: a workbook even without its extension, no
    // temporary file left.
    const int before = Temporaries();
    // Index 2 is the workbook filter, and the bare name must gain .xlsx. A workbook is a zip
    // archive, hence the first bytes "PK". The temporary count must be back at its earlier value.
    choice = {Path("report"), 2};
    window.btn_csvClick();
    EXPECT_EQ(ChohyoFrmRead(Path("report.xlsx")).substr(0, 2), "PK");
    EXPECT_EQ(Temporaries(), before);

    // The 1-hour buttons: the table of hours, then of time steps.
    choice = {Path("hours.csv"), 1};
    window.btn_csv1hourClick(false);
    const std::string hours = ChohyoFrmRead(Path("hours.csv"));
    // Searching backwards from position 0 can match only at the very start, so nothing may stand
    // before the heading line. The row looked for is July 1 at 9:00: one step's 0.50, 20 + 1
    // degrees and no wind.
    EXPECT_EQ(hours.rfind("#Month,Day,Hour,Minute,Irr,Tair,Wind\r\n", 0), 0u) << hours;
    EXPECT_NE(hours.find("\r\n7,1,9,0,0.50,21.0,---\r\n"), std::string::npos) << hours;
    choice = {Path("hours.xlsx"), 2};
    window.btn_csv1hourClick(true);
    EXPECT_EQ(ChohyoFrmRead(Path("hours.xlsx")).substr(0, 2), "PK");
    EXPECT_EQ(Temporaries(), before);

    // A cancelled dialog writes nothing.
    choice = {};
    // An empty path stands for the cancelled dialog, and both commands must stop there.
    window.btn_csv1hourClick(false);
    window.btn_csvClick();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    // These are report.csv, report.xlsx, hours.csv and hours.xlsx; folders are not counted.
    EXPECT_EQ(files, 4);

    // A workbook that cannot be written says so, once for each export.
    TRecordingSink sink;
    // The folder in this path does not exist, and a failed export must not create it. Both
    // commands meet the same obstacle at the same path, so their messages must be equal.
    choice = {Path("missing/report.xlsx"), 2};
    window.btn_csvClick();
    window.btn_csv1hourClick(false);
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_EQ(sink.Shown()[1].text, sink.Shown()[0].text);
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    EXPECT_EQ(Temporaries(), before);
}

// An export that cannot be written says so once, naming the file the user
// chose and why, and leaves what stood there: a read-only file, a folder in
// the way, the file-size limit (its signal ignored); the table and the 1-hour
// table, as CSV and as workbook.
TEST_F(ChohyoWindow, AnExportThatCannotBeWrittenNamesItsFileAndWhy) {
    MakeMonth(2);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    Tfrm_chohyo window(nullptr, &report, false, &report, nullptr);
    window.FormShow();
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    // The known text lets the test check afterwards that a failed export left the files as they
    // were.
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        std::ofstream(Path(name)) << "kept";
        std::filesystem::permissions(Path(name), std::filesystem::perms::owner_read);
    }
    std::filesystem::create_directories(Path("folder.csv"));
    std::filesystem::create_directories(Path("folder.xlsx"));
    // Each obstacle is met once as CSV and once as workbook. The limit of 64 bytes lets the 1-hour
    // table begin: its heading takes 38 bytes and its first row 23, together 61, and the second
    // row goes past the limit.
    const struct {
        const char* name;
        const char* file;
        int filter;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {"a read-only file", "locked.csv", 1, 0, texts.ReasonPermission},
        {"a read-only workbook", "locked.xlsx", 2, 0, texts.ReasonPermission},
        {"a folder in the way", "folder.csv", 1, 0, texts.ReasonIsFolder},
        {"a folder in the workbook's way", "folder.xlsx", 2, 0, texts.ReasonIsFolder},
        {"past the file-size limit", "big.csv", 1, 64, texts.ReasonTooLarge},
        {"a workbook past the file-size limit", "big.xlsx", 2, 64, texts.ReasonTooLarge},
    };
    const int before = Temporaries();
    Tfrm_chohyo::TSaveChoice choice;
    window.AskSavePath = [&](const std::string&, const std::string&) { return choice; };
    for (const auto& c : cases) {
        for (const bool hours : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (hours ? " (1-hour table)" : " (table)"));
            // A new sink for each export, so the count of 1 covers this export alone.
            TRecordingSink sink;
            choice = {Path(c.file), c.filter};
            // The limit holds for the whole process, not for one file. It is therefore set just
            // before the export and lifted before the checks, which may write output of their own;
            // the optional stays empty for the cases without a limit.
            std::optional<TFileSizeLimit> limit;
            if (c.limit != 0) {
                limit.emplace(c.limit);
            }
            if (hours) {
                window.btn_csv1hourClick(false);
            } else {
                window.btn_csvClick();
            }
            limit.reset();
            EXPECT_EQ(sink.Shown().size(), 1u);
            if (!sink.Shown().empty()) {
                EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
                // The message must name the path the user chose, also for a workbook, where a
                // temporary CSV is involved.
                EXPECT_EQ(sink.Shown()[0].text, Localisation::FormatText(texts.SaveFileNotWritable,
                                                                         Path(c.file), c.reason));
            }
        }
    }
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        EXPECT_EQ(ChohyoFrmRead(Path(name)), "kept") << name;
        std::filesystem::permissions(Path(name), std::filesystem::perms::owner_all);
    }
    // What was written before the limit was reached must be gone as well, both at the target and
    // in the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(Path("big.csv")));
    EXPECT_FALSE(std::filesystem::exists(Path("big.xlsx")));
    EXPECT_EQ(Temporaries(), before);
}

// An export shows the progress window; its Cancel ends the export with
// nothing written.
TEST_F(ChohyoWindow, ExportsShowTheProgressWindowAndCancelWritesNothing) {
    MakeMonth(2);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    Tfrm_chohyo window(nullptr, &report, false, &report, nullptr);
    window.FormShow();
    Tfrm_chohyo::TSaveChoice choice{Path("shown.csv"), 1};
    window.AskSavePath = [&](const std::string&, const std::string&) { return choice; };
    bool cancel = false;
    int shown = 0;
    // The hook runs when the export lets events be processed, so it finds the progress window
    // while the work is under way. It counts sightings and not windows, hence the check for at
    // least one.
    Progress::SetProcessEventsHook([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<TCalAbort_frm*>(w); progress && w->isVisible()) {
                ++shown;
                if (cancel) {
                    progress->CancelBtn->click();
                }
            }
        }
    });
    window.btn_csvClick();
    EXPECT_GE(shown, 1);
    EXPECT_TRUE(std::filesystem::exists(Path("shown.csv")));
    // The hook reads this flag by reference, so from here on it presses Cancel as soon as it sees
    // the window.
    cancel = true;
    for (const std::string name : {"cancelled.csv", "cancelled.xlsx"}) {
        const std::string hours = "hours_" + name;
        // The filter index has to go with the name: 2 for the workbook, 1 for the CSV.
        choice = {Path(name.c_str()), name.ends_with(".xlsx") ? 2 : 1};
        window.btn_csvClick();
        EXPECT_FALSE(std::filesystem::exists(Path(name.c_str()))) << name;
        choice = {Path(hours.c_str()), name.ends_with(".xlsx") ? 2 : 1};
        window.btn_csv1hourClick(false);
        EXPECT_FALSE(std::filesystem::exists(Path(hours.c_str()))) << name;
    }
    // The hook is global and refers to this test's locals, so it is removed before they go out of
    // scope, and the cancel request is cleared so that it does not stand for later work. The
    // checks above are all EXPECTs, which do not leave the test, so this is reached even when one
    // fails.
    Progress::SetProcessEventsHook(nullptr);
    Progress::ClearAbort();
}

// A month of 31 day rows printed to a PDF file: one page, its title and its
// table's last day on it; a cancelled orientation question prints nothing.
TEST_F(ChohyoWindow, PrintsOnePage) {
    MakeMonth(31);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    // The third argument allows printing; with false, as in the last window of this test, the
    // button stays off.
    Tfrm_chohyo window(nullptr, &report, true, &report);
    window.FormShow();
    EXPECT_TRUE(window.btn_print->isEnabled());
    const std::string pdf = Path("report.pdf");
    // PDF output needs no installed printer. It is set on the engine's own QPrinter before the
    // click, so the page goes to a file that can be examined.
    QPrinter& printer = window.Printer().Engine().SetPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    int dialogs = 0;
    // Answers the print dialog with Accepted and counts how often it is asked for.
    window.Printer().Engine().OnExecPrintDialog = [&](QPrintDialog&) {
        ++dialogs;
        return static_cast<int>(QDialog::Accepted);
    };
    // The orientation question comes before the print dialog, so refusing it must leave the count
    // at 0 and no file behind.
    window.AskOrientation = [](bool&) { return false; };
    window.btn_printClick();
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    window.AskOrientation = [](bool& landscape) {
        landscape = true;
        return true;
    };
    window.btn_printClick();
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(window.Printer().Engine().PageCount(), 1);
    // Runs a command-line tool, which has to be on the path, and returns its output. If it cannot
    // be started or needs more than 60 seconds the result is empty, so the searches below fail.
    const auto run = [](const char* program, const QStringList& args) {
        QProcess process;
        process.start(QString::fromUtf8(program), args);
        return process.waitForFinished(60000) ? process.readAllStandardOutput().toStdString()
                                              : std::string();
    };
    const std::string info = run("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    // The long side of A4 is 297 mm, and 297 / 25.4 x 72 is about 842 points. Its standing first
    // shows that the landscape answer reached the page.
    EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info; // landscape A4
    const std::string text = run("pdftotext", {QString::fromStdString(pdf), "-"});
    EXPECT_NE(text.find("AreaA"), std::string::npos) << text;
    EXPECT_NE(text.find("Day:31"), std::string::npos) << text;
    if (const char* dir = std::getenv("VSM_UI_GRAB_DIR")) {
        std::filesystem::copy_file(pdf, std::filesystem::path(dir) / "frm_chohyo_print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Without printing allowed the button stays disabled.
    Tfrm_chohyo noPrint(nullptr, &report, false, &report);
    noPrint.FormShow();
    EXPECT_FALSE(noPrint.btn_print->isEnabled());
}

TEST_F(ChohyoWindow, CopyTakesTheRightClickedGrid) {
    MakeMonth(2);
    TPowerChohyo report(&watt, nullptr, nullptr);
    UseColumns(report);
    Tfrm_chohyo window(nullptr, &report, false, &report);
    window.FormShow();
    // A known text shows whether the copy touched the clipboard; without a source grid it must
    // not.
    QApplication::clipboard()->setText("before");
    window.CopyItemClick(); // no grid right-clicked yet
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // The range is given as top, left, bottom, right: rows 2 and 3 are days 1 and 2, columns 1 and
    // 2 are Irr and Tair. The copy therefore has two lines, with 20 + 1 and 20 + 2 degrees, each
    // ended by CRLF.
    window.SGrid_rowdata->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 2), true);
    // Does the part of the right click that tells the window which grid the copy takes; the
    // selection alone is not enough.
    window.SetCopySource(window.SGrid_rowdata);
    window.CopyItemClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "1.50,21.0\r\n1.50,22.0\r\n");
}

} // namespace

} // namespace reports_ui_chohyofrm_test_file
