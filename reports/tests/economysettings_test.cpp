// The column-settings editor on the economy report: the default round trip,
// a report without columns, more columns than rows, deleting row 1, the
// empty counting entry, the channel selector's reset and settings files of
// the other report.

#include "core/tests/recordingsink.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "reports/columnsettings.h"
#include "reports/econochohyo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace reports_economysettings_test_file {

namespace {

namespace fs = std::filesystem;

// Both reports are built with a pointer to econo, so it has to stay declared before them: members
// are initialised in this order and destroyed in reverse.
struct TEconomyFixture {
    TEcono econo;
    TEconoChohyo edited{&econo};
    TEconoChohyo standard{&econo};
    TRecordingSink sink;

    // Each call gives a new editor on the same edited report, so a second editor starts from what
    // the first one's OK wrote. The editor holds pointers into the fixture and must not outlive
    // it.
    TColumnSettingsEditor Editor() {
        return TColumnSettingsEditor(EconomyReportColumnPolicy(), &edited, &standard, -1, 0);
    }
};

// Item numbers start at 1 and channels at 0, hence the subtraction: item 4 is channel 3. Column 0,
// the month, is skipped, so a report with no other column gives an empty list.
std::vector<int32_t> EconomyChannels(const Tchohyo& report) {
    std::vector<int32_t> out;
    for (int c = 1; c < report.GetColumnCount(); ++c) {
        out.push_back(report.columns[static_cast<size_t>(c)].GetItemNo() - 1);
    }
    return out;
}

} // namespace

TEST(EconomySettings, DefaultLayoutRoundTrips) {
    TEconomyFixture f;
    TColumnSettingsEditor editor = f.Editor();
    editor.FormShow();
    // Row 0 is the heading and rows 1 to 6 stand for report columns 1 to 6; the month column has
    // no row.
    EXPECT_EQ(editor.RowCount(), 7);
    EXPECT_EQ(editor.ColumnCount(), 6);
    EXPECT_EQ(editor.ColumnWidth(2), 160);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(editor.Cell(2, r), f.edited.GetItemNames()[static_cast<size_t>(r - 1)].name);
        EXPECT_EQ(editor.Cell(4, r), r <= 3 ? "2" : "0");
        EXPECT_EQ(editor.Cell(5, r), ini.Report.AllValue);
    }
    const auto before = f.edited.columns;
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.columns, before);

    // Default gives the same layout over any grid.
    TEconoChohyo bare(&f.econo);
    // The column list and its count are separate members and have to be cut together.
    bare.columns.resize(1);
    bare.columnCount = 1;
    // No standard report is passed here, so Default has to produce the layout without one.
    TColumnSettingsEditor reset(EconomyReportColumnPolicy(), &bare, nullptr, -1, 0);
    reset.FormShow();
    reset.Default_BtnClick();
    ASSERT_TRUE(reset.OK_BtnClick());
    EXPECT_EQ(bare.columns, before);
}

TEST(EconomySettings, OnlyTheMonthColumnShowsBlankRows) {
    TEconomyFixture f;
    f.edited.columns.resize(1);
    f.edited.columnCount = 1;
    TColumnSettingsEditor editor = f.Editor();
    editor.FormShow();
    EXPECT_EQ(editor.RowCount(), 7);
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(editor.Cell(2, r), "");
    }
    // OK passes over blank rows instead of turning them into columns, which leaves the month
    // column alone.
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.GetColumnCount(), 1);
}

TEST(EconomySettings, ColumnsPastSixAreDropped) {
    TEconomyFixture f;
    // Writing at the index equal to the column count appends, so the 7 standard columns grow to
    // 10.
    for (int c = 0; c < 3; ++c) {
        f.edited.SetFieldConfig(f.edited.GetColumnCount(), c, true, 7, 1, "kWh", "extra");
    }
    ASSERT_EQ(f.edited.GetColumnCount(), 10);
    TColumnSettingsEditor editor = f.Editor();
    editor.FormShow();
    EXPECT_EQ(editor.RowCount(), 7);
    ASSERT_TRUE(editor.OK_BtnClick());
    // The extras repeat channels 0 to 2 but lie past the grid's six rows; OK writes the grid's
    // rows alone, so each channel appears once.
    EXPECT_EQ(EconomyChannels(f.edited), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(EconomySettings, DeletingRowOneMovesTheOthersUp) {
    TEconomyFixture f;
    TColumnSettingsEditor editor = f.Editor();
    editor.FormShow();
    editor.CurrentRow = 1;
    editor.DeleteItemClick();
    EXPECT_EQ(editor.Cell(2, 6), "");
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(EconomyChannels(f.edited), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Insertion is not offered.
    TColumnSettingsEditor again = f.Editor();
    again.FormShow();
    again.CurrentRow = 1;
    again.InsertItemClick();
    EXPECT_EQ(again.RowCount(), 7);
    // Row 1 still shows channel 1, which moved up when channel 0 was deleted; an insertion would
    // have changed it.
    EXPECT_EQ(again.Cell(2, 1), f.edited.GetItemNames()[1].name);
}

TEST(EconomySettings, SelectorsSetTheirCells) {
    TEconomyFixture f;
    TColumnSettingsEditor editor = f.Editor();
    editor.FormShow();
    // The empty counting entry: type 0, shown as a blank.
    editor.SGridSelectCell(5, 4);
    editor.ManipSelect_CBExit(0);
    EXPECT_EQ(editor.Cell(5, 4), " ");
    // Leaving the channel selector resets the digits and counting type even
    // on the channel the row already has.
    editor.SGridSelectCell(2, 4);
    // Row 4 already shows channel 3 with 0 digits and the counting type just blanked; both are
    // overwritten, with 2 digits and the all-values type.
    editor.ChSelect_CBExit(3);
    EXPECT_EQ(editor.Cell(4, 4), "2");
    EXPECT_EQ(editor.Cell(5, 4), Translation::TransString().GetVesmiraIni()->Report.AllValue);
    // Row 5 is blanked now because row 4 lost its blank to the reset; this one carries type 0
    // through OK into the report.
    editor.SGridSelectCell(5, 5);
    editor.ManipSelect_CBExit(0);
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.columns[4].GetDecimals(), 2);
    EXPECT_EQ(f.edited.columns[5].GetSummaryKind(), 0);
}

TEST(EconomySettings, PowerSettingsFileChangesNothing) {
    TEconomyFixture f;
    const fs::path dir =
        fs::temp_directory_path() / ("vsm_economysettings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Tchohyo power;
    // If this layout were taken over, the report would end with one column after the month instead
    // of six.
    power.columns.resize(2);
    power.columns[1].SetItemNo(3);
    power.columnCount = 2;
    ASSERT_TRUE(power.SaveSettingsFile((dir / "power.wcs").string(), 1536));
    TColumnSettingsEditor editor = f.Editor();
    editor.FormShow();
    const auto before = f.edited.columns;
    // The import reports success although it leaves the grid alone, so a true result does not mean
    // that the columns changed.
    ASSERT_TRUE(editor.ImportSettings((dir / "power.wcs").string()));
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.columns, before);

    // An .ecs file of three columns comes back as three.
    ASSERT_TRUE(editor.ExportSettings((dir / "eco.ecs").string()));
    TEconoChohyo three(&f.econo);
    // A column out of use is removed at once and the next one moves into its place, so the same
    // index is cleared three times: 7 columns become 4, the month and channels 0 to 2.
    three.SetFieldConfig(4, 0, false, 7, 2, "", "");
    three.SetFieldConfig(4, 0, false, 7, 2, "", "");
    three.SetFieldConfig(4, 0, false, 7, 2, "", "");
    ASSERT_EQ(three.GetColumnCount(), 4);
    ASSERT_TRUE(three.SaveSettingsFile((dir / "three.ecs").string(), TEconoChohyo::kSettingsTag));
    ASSERT_TRUE(editor.ImportSettings((dir / "three.ecs").string()));
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(EconomyChannels(f.edited), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(f.sink.Shown().empty());
    fs::remove_all(dir);
}

} // namespace reports_economysettings_test_file
