// The economy report window and its settings dialog over fixture months: no
// rows, twelve and twenty months, numbers with separators on screen and
// without in the CSV, the workbook, the settings command, printing to a PDF
// file and without a printer, and Copy. With VSM_UI_GRAB_DIR set both forms
// are saved there as pictures.

#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/stringgrid.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "reports/econochohyo.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/ecochohyofrm.h"
#include "yield/coveredperiod.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace reports_ui_ecochohyofrm_test_file {

namespace {

// Builds an economy of made-up months, turns it into report rows and reads what the report window
// and its settings dialog show, save, print and copy. Each test gets a fixture of its own in which
// both reports point at the same economy, so a change to its series shows in a report only after
// BuildRows. A test fills months, constructs the window over the report with the standard one
// beside it, calls FormShow and then reads grids, labels and buttons. Callbacks answer the save,
// settings, orientation and print dialogs, so no test waits for a user. Files go to a folder
// removed in TearDown.
class EcoChohyoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so test programs running side
        // by side do not meet in the same files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_ecochohyofrm_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The expected cells are written with this separator, such as "1,234". It is not a member
        // of the fixture, so it is set before each test rather than relied on.
        SetThousandSeparatorChar(',');
        // The settings dialog test reads this name back as the unit in one of its rows.
        econo.GetCurrency(1).CurrencyName = "USD";
        report.InitColumns();
        standard.InitColumns();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Months 1.. of generation 100 m, load 40 m, reduction 1234 m, selling
    // 20 m and purchase 30 m.
    void MakeMonths(int count) {
        // Both series are emptied first, so a second call replaces the months instead of adding to
        // them.
        econo.MonthlySeries.clear();
        econo.ChargeSeries.clear();
        for (int i = 0; i < count; ++i) {
            // Months wrap after twelve: i = 12 gives month 1 and the year 2026 + 12 / 12 = 2027.
            const int m = i % 12 + 1;
            Tch power;
            power.chCount = 3;
            power.time = Ttime(2026 + i / 12, m, 1, 0, 0, 0);
            // Values grow with the month number, so each month of a year differs and December is
            // the largest, with a reduction of 1234 * 12 = 14808.
            power.values[0] = 100.0 * m;
            power.values[1] = 40.0 * m;
            power.values[2] = 1234.0 * m;
            econo.MonthlySeries.push_back(power);
            // The copy keeps the time, the channel count and the third value; only the first two
            // are replaced, by selling and purchase.
            Tch charge = power;
            charge.values[0] = 20.0 * m;
            charge.values[1] = 30.0 * m;
            econo.ChargeSeries.push_back(charge);
        }
        // Rows are built once both series are full. The 5.0 shows in the second value column:
        // January's 100.00 is followed by 100 / 5 = 20.00.
        report.BuildRows(5.0);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    // Declared before the two reports because they are initialised with its address; members are
    // destroyed in reverse, so it also outlives them.
    TEcono econo;
    TEconoChohyo report{&econo};
    TEconoChohyo standard{&econo};
};

void Grab(QWidget& widget, const char* name) {
    if (const char* dir = std::getenv("VSM_UI_GRAB_DIR")) {
        widget.show();
        // Pending layout and paint events run first, so the picture shows the finished form.
        QApplication::processEvents();
        widget.grab().save(QDir(QString::fromUtf8(dir)).filePath(QString::fromUtf8(name)));
    }
}

} // namespace

TEST_F(EcoChohyoWindow, NoRowsShowsHeadingsAndZeroSummaries) {
    // The third argument is true here, as in the printing test where Print is enabled, so Print
    // being off below comes from the lack of rows.
    Tfrm_eco_chohyo window(nullptr, &standard, true, &report);
    window.FormShow();
    // Two heading rows and room for twelve months are kept even without data.
    EXPECT_EQ(window.SGrid_rowdata->RowCount(), 14);
    // Cells takes the column first, then the row: this is the unit line under the first value
    // column's title.
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 1), "kWh");
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 2), "");
    // The summary rows are, from 0: the largest value, its month, the mean and the sum. Without
    // rows the numbers are zero and the month stays blank.
    EXPECT_EQ(window.SGrid_manipdata->Cells(1, 0), "0.00");
    EXPECT_EQ(window.SGrid_manipdata->Cells(1, 1), "");
    // Column 4 is shown without decimals, hence "0" where column 1 has "0.00".
    EXPECT_EQ(window.SGrid_manipdata->Cells(4, 3), "0");
    EXPECT_FALSE(window.btn_csv->isEnabled());
    EXPECT_FALSE(window.btn_print->isEnabled());
    EXPECT_EQ(window.Chohyo_Type_stxt->text().toStdString(),
              Translation::TransString().GetVesmiraIni()->Report.Yearlydate);
}

// The money of a run stopped on 10 March: the window is headed with the
// period its records cover instead of "[Annual]", whole on the label, and
// shows January to March alone, whose mean is that of the three months.
TEST_F(EcoChohyoWindow, AStoppedRunIsHeadedWithItsPeriodAndShowsItsMonths) {
    MakeMonths(12);
    // MakeMonths has already built rows for all twelve months. The period is set afterwards, so
    // BuildRows has to run again before the rows follow it.
    econo.PricedPeriod.cut = true;
    econo.PricedPeriod.first = Ttime(2026, 1, 1, 0, 0, 0);
    econo.PricedPeriod.last = Ttime(2026, 3, 10, 11, 50, 0);
    report.BuildRows(5.0);
    const std::string note = CutPeriodText(econo.PricedPeriod);
    // Checked before the window is made: if the text lacked the end of the period, comparing the
    // label with it would prove little.
    ASSERT_NE(note.find(" 3/10 11:50"), std::string::npos) << note;
    Tfrm_eco_chohyo window(nullptr, &standard, false, &report);
    window.FormShow();
    EXPECT_EQ(window.Chohyo_Type_stxt->text().toStdString(), note);
    EXPECT_GE(
        window.Chohyo_Type_stxt->width(),
        window.Chohyo_Type_stxt->fontMetrics().horizontalAdvance(window.Chohyo_Type_stxt->text()));
    EXPECT_EQ(window.SGrid_rowdata->Cells(0, 2), "Jan");
    EXPECT_EQ(window.SGrid_rowdata->Cells(0, 4), "Mar");
    // January stands in row 2 and March in row 4, so April would be here.
    EXPECT_EQ(window.SGrid_rowdata->Cells(0, 5), "");
    // Reductions 1234, 2468 and 3702: mean 2468, sum 7404.
    EXPECT_EQ(window.SGrid_manipdata->Cells(4, 2), "2,468");
    EXPECT_EQ(window.SGrid_manipdata->Cells(4, 3), "7,404");
    Grab(window, "ecochohyo_stopped.png");
}

TEST_F(EcoChohyoWindow, MonthsWithSeparatorsOnScreenAndPlainInTheCsv) {
    MakeMonths(12);
    Tfrm_eco_chohyo window(nullptr, &standard, false, &report);
    window.FormShow();
    EXPECT_EQ(window.SGrid_rowdata->RowCount(), 14);
    EXPECT_EQ(window.SGrid_rowdata->Cells(0, 2), "Jan");
    EXPECT_EQ(window.SGrid_rowdata->Cells(0, 13), "Dec");
    EXPECT_EQ(window.SGrid_rowdata->Cells(4, 2), "1,234");
    // December's generation, 100 * 12, with two decimals; row 13 is the last of 2 + 12.
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 13), "1,200.00");
    // The largest reduction, 1234 * 12, with its month in the row below.
    EXPECT_EQ(window.SGrid_manipdata->Cells(4, 0), "14,808");
    EXPECT_EQ(window.SGrid_manipdata->Cells(4, 1), "Dec");
    // No printer: Print stays off, CSV Save is on.
    EXPECT_TRUE(window.btn_csv->isEnabled());
    EXPECT_FALSE(window.btn_print->isEnabled());
    // Columns only grow, each wider than its widest text.
    const QFontMetrics metrics(window.SGrid_rowdata->font());
    EXPECT_GE(window.SGrid_rowdata->columnWidth(4),
              metrics.horizontalAdvance(QString::fromStdString(window.SGrid_rowdata->Cells(4, 0))) +
                  12);
    // Equal widths keep each summary under the column it belongs to.
    EXPECT_EQ(window.SGrid_rowdata->columnWidth(4), window.SGrid_manipdata->columnWidth(4));

    // The number picks the format: 1 writes the CSV and 2 the workbook.
    TExportChoice choice{Path("eco.csv"), 1};
    // The choice is captured by reference, so assigning to it later steers the next click without
    // a new callback.
    window.AskSavePath = [&](const std::string&, const std::string&) { return choice; };
    window.btn_csvClick();
    std::ifstream in(Path("eco.csv"));
    std::string line;
    // After the loop the line holds the fourth one of the file, which is January's.
    for (int i = 0; i < 4; ++i) {
        std::getline(in, line);
    }
    // getline stops at the line feed and leaves a carriage return, if there is one, at the end of
    // the text.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // A reduction written as "1,234" would split into two fields here, so the file has to carry
    // 1234.
    EXPECT_EQ(line, "Jan,100.00,20.00,40.00,1234,20,30");
    // The name has no extension; the export is expected to add ".xlsx".
    choice = {Path("eco"), 2};
    window.btn_csvClick();
    EXPECT_TRUE(std::filesystem::exists(Path("eco.xlsx")));

    // A workbook that cannot be written says so once and converts nothing.
    TRecordingSink sink;
    // The folder in this path does not exist, and the check below makes sure the export does not
    // create it either.
    choice = {Path("missing/eco.xlsx"), 2};
    window.btn_csvClick();
    EXPECT_EQ(sink.Shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    Grab(window, "frm_eco_chohyo.png");
}

TEST_F(EcoChohyoWindow, TwentyMonthsGiveTwentyTwoRows) {
    MakeMonths(20);
    Tfrm_eco_chohyo window(nullptr, &standard, true, &report);
    window.FormShow();
    // Two heading rows and twenty months: the grid grows past the fourteen rows it has for a year
    // or less.
    EXPECT_EQ(window.SGrid_rowdata->RowCount(), 22);
    // The twentieth month has i = 19, and 19 % 12 + 1 = 8.
    EXPECT_EQ(window.SGrid_rowdata->Cells(0, 21), "Aug");
}

TEST_F(EcoChohyoWindow, SettingRefillsTheGridsAndButtons) {
    MakeMonths(12);
    Tfrm_eco_chohyo window(nullptr, &standard, true, &report);
    window.FormShow();
    // The callback plays the user on the real dialog: it deletes a row and presses OK, and its
    // true tells the window that the settings were accepted.
    window.RunSettingsDialog = [](TFrm_EcoChohyosettei& dialog) {
        // The first column out: the others move left.
        dialog.FormShow();
        // Row 0 holds the dialog's headings, so row 1 is the first value column of the report.
        dialog.SGrid->setCurrentCell(1, 1);
        dialog.DeleteItemClick();
        dialog.OK_BtnClick();
        return true;
    };
    TRecordingSink sink;
    window.Chohyo_settei_BtnClick();
    // The count includes the month column: seven before, six now.
    EXPECT_EQ(report.GetColumnCount(), 6);
    EXPECT_EQ(window.SGrid_rowdata->Cells(1, 1), "kWh/kWp");
    // Columns 0 to 5 are in use, so the place the last column left must be blank and not keep its
    // old unit.
    EXPECT_EQ(window.SGrid_rowdata->Cells(6, 1), "");
}

TEST_F(EcoChohyoWindow, PrintsOnePage) {
    MakeMonths(12);
    Tfrm_eco_chohyo window(nullptr, &standard, true, &report);
    window.FormShow();
    ASSERT_TRUE(window.btn_print->isEnabled());
    const std::string pdf = Path("eco.pdf");
    // Taken by reference, so the PDF settings below act on the printer the window will use. With
    // an output file no real printer is needed.
    QPrinter& printer = window.Printer().Engine().SetPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    window.Printer().Engine().OnExecPrintDialog = [](QPrintDialog&) {
        return static_cast<int>(QDialog::Accepted);
    };
    // False stands for a cancelled question, after which no file may be written.
    window.AskOrientation = [](bool&) { return false; };
    window.btn_printClick();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    window.AskOrientation = [](bool& landscape) {
        landscape = false;
        return true;
    };
    window.btn_printClick();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(window.Printer().Engine().PageCount(), 1);
    QProcess process;
    // The "-" makes pdftotext write to its standard output, which is read below; the test fails if
    // the tool cannot be started.
    process.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string text = process.readAllStandardOutput().toStdString();
    // "Dec" comes from the last data row and "14,808" from the summaries, so together with the
    // page count of 1 they show that the whole table fitted.
    EXPECT_NE(text.find("Dec"), std::string::npos) << text;
    EXPECT_NE(text.find("14,808"), std::string::npos) << text;
}

TEST_F(EcoChohyoWindow, CopyTakesTheRightClickedGrid) {
    MakeMonths(12);
    Tfrm_eco_chohyo window(nullptr, &standard, false, &report);
    window.FormShow();
    // A known text makes it visible that Copy without a source grid leaves the clipboard alone.
    QApplication::clipboard()->setText("before");
    window.CopyItemClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // The range is top, left, bottom, right: rows 2 and 3 of columns 0 and 1, which are January
    // and February with their generation.
    window.SGrid_rowdata->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
    window.SetCopySource(window.SGrid_rowdata);
    window.CopyItemClick();
    EXPECT_NE(QApplication::clipboard()->text().toStdString().find("Jan"), std::string::npos);
}

TEST_F(EcoChohyoWindow, SettingsDialogShowsTheSixChannels) {
    TFrm_EcoChohyosettei dialog(nullptr, &standard, &report);
    dialog.FormShow();
    EXPECT_EQ(dialog.objectName(), "Frm_EcoChohyosettei");
    // The dialog is never shown before these checks, so isVisible would be false for each widget;
    // isVisibleTo tells whether it would appear along with the dialog.
    EXPECT_FALSE(dialog.GroupBoxSelectInverter->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Option_Btn->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.InsertItem->isVisible());
    EXPECT_TRUE(dialog.Standard_Btn->isVisibleTo(&dialog));
    // One heading row and one row for each of the six value columns.
    EXPECT_EQ(dialog.SGrid->RowCount(), 7);
    EXPECT_TRUE(dialog.SGrid->isColumnHidden(6));
    EXPECT_EQ(dialog.SGrid->Cells(4, 4), "0");
    EXPECT_EQ(dialog.SGrid->Cells(3, 5), "USD");
    // Typing a name and leaving OK writes it.
    dialog.SGrid->SetCells(1, 2, "Specific");
    dialog.OK_BtnClick();
    EXPECT_EQ(report.GetColumnTitle(2), "Specific");
    Grab(dialog, "Frm_EcoChohyosettei.png");
    // Without a standard report to return to, the button for it is hidden.
    TFrm_EcoChohyosettei standardOnly(nullptr, nullptr, &standard);
    standardOnly.FormShow();
    EXPECT_FALSE(standardOnly.Standard_Btn->isVisibleTo(&standardOnly));
}

} // namespace reports_ui_ecochohyofrm_test_file
