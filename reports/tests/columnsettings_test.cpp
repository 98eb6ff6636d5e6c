// The column-settings editor of the power report: loading, the default and
// standard layouts, committing cells, the channel and counting selectors,
// inserting and deleting rows, OK with its gap check, the inverter choice and
// the settings files.

#include "core/tests/filesizelimit.h"
#include "core/tests/recordingsink.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "reports/columnsettings.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace reports_columnsettings_test_file {

namespace {

namespace fs = std::filesystem;

// watt comes first because both reports are built with its address: members are constructed in
// this order and destroyed in reverse, so it outlives them. Both reports start with the built-in
// columns.
struct TFixture {
    Twatt watt;
    TPowerChohyo edited{&watt, nullptr, nullptr};
    TPowerChohyo standard{&watt, nullptr, nullptr};
};

// The report's columns as channel numbers, without the label column at 0. Item numbers are one
// above channel numbers, so item 2 is channel 1.
std::vector<int32_t> Channels(const Tchohyo& report) {
    std::vector<int32_t> out;
    for (int c = 1; c < report.GetColumnCount(); ++c) {
        out.push_back(report.columns[static_cast<size_t>(c)].GetItemNo() - 1);
    }
    return out;
}

// Rows 1 .. count of the grid filled with the channels by the selector.
void ChooseChannels(TColumnSettingsEditor& editor, const std::vector<int>& selectorIndexes) {
    int row = 1;
    for (int index : selectorIndexes) {
        // The selector writes into the current cell, so the row has to be selected before the
        // choice. The index is a position in the channel list, not a channel number: entry 0 is
        // channel 1 and entry 1 is channel 0.
        editor.SGridSelectCell(2, row);
        editor.ChSelect_CBExit(index);
        ++row;
    }
    // Leaving a cell is what commits it to its row's record. Without this last move the final row
    // would show its channel but not hold it.
    editor.SGridSelectCell(1, 1);
}

fs::path ColumnSettingsTemp(const std::string& name) {
    // The process number in the folder name keeps test processes that run at the same time out of
    // each other's files.
    const fs::path dir = fs::temp_directory_path() / ("vsm_columnsettings_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// The 15 channels of the default layout in column order. The order is not numeric: 1 comes before
// 0, and 16 stands between 10 and 11.
const std::vector<int32_t> kStandardChannels{1, 0, 3, 4, 2, 5, 6, 7, 8, 9, 10, 16, 11, 12, 13};

} // namespace

// The two editions offer lists of different length that part at entry 15 at the latest (37 against
// 14), so a selector index means a channel only together with its policy.
TEST(ColumnSettingsEditor, ChannelOrderByEdition) {
    const TColumnSettingsPolicy japanese = PowerReportColumnPolicy(true);
    const TColumnSettingsPolicy other = PowerReportColumnPolicy(false);
    ASSERT_EQ(japanese.channelOrder.size(), 25u);
    ASSERT_EQ(other.channelOrder.size(), 23u);
    EXPECT_EQ(japanese.channelOrder[15], 37);
    EXPECT_EQ(japanese.channelOrder.back(), 44);
    EXPECT_EQ(other.channelOrder[15], 14);
    EXPECT_EQ(other.channelOrder.back(), 42);
    EXPECT_EQ(japanese.defaultCountingType(23), 4);
    EXPECT_EQ(japanese.defaultCountingType(16), 4);
    EXPECT_EQ(japanese.defaultCountingType(12), 5);
    // Channel 37 can be chosen in the Japanese list but is left out of the layout that the default
    // button builds, which is why 25 entries there still give 15 columns.
    EXPECT_FALSE(japanese.isDefaultLayoutChannel(37));
    EXPECT_TRUE(japanese.isDefaultLayoutChannel(16));
}

// The report has the label column and 15 settings. The grid has the heading row 0, settings in
// rows 1 to 15 and two empty rows, 16 and 17, so 18 rows in all. Cell takes the column first, then
// the row.
TEST(ColumnSettingsEditor, ShowLoadsTheReportWithTwoEmptyRows) {
    TFixture f;
    const int n = f.edited.GetColumnCount();
    ASSERT_EQ(n, 16);
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 1);
    editor.FormShow();
    EXPECT_EQ(editor.RowCount(), n + 2);
    EXPECT_EQ(editor.ChannelItems.size(), 23u);
    EXPECT_EQ(editor.Cell(0, 1), "1");
    EXPECT_EQ(editor.Cell(2, 1), f.watt.items.names[1]);
    EXPECT_EQ(editor.Cell(4, 1), "2");
    EXPECT_EQ(editor.Cell(1, n), "");
    EXPECT_EQ(editor.Row(1).channel, 1);
    EXPECT_EQ(editor.Row(n).channel, kRowNone);
    // The record of an empty row holds one space as its item name, while the cell on screen is
    // blank. Code that looks for an empty row must not compare the record's name with "".
    EXPECT_EQ(editor.Row(n).itemName, " ");
    EXPECT_EQ(editor.Caption, "Ledger Sheet - Item Definition");
    EXPECT_TRUE(editor.StandardVisible);
    EXPECT_EQ(editor.ColumnWidth(6), 0);
    // The button toggles column 6, the instantaneous-value name, between hidden (width 0) and 160.
    editor.Option_BtnClick();
    EXPECT_EQ(editor.ColumnWidth(6), 160);
    editor.Option_BtnClick();
    EXPECT_EQ(editor.ColumnWidth(6), 0);
}

TEST(ColumnSettingsEditor, DefaultThenOkGivesTheStandardColumns) {
    TFixture f;
    f.edited.columns.resize(3);
    // columnCount is kept beside the vector and has to be changed with it, or the report would
    // claim columns it no longer has.
    f.edited.columnCount = 3;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(true), &f.edited, &f.standard, -1, 0);
    editor.FormShow();
    // The default layout replaces whatever the grid held: from two settings it goes to 15, again
    // with the heading and two empty rows, 18 in all. The report itself changes with OK.
    editor.Default_BtnClick();
    EXPECT_EQ(editor.RowCount(), 18);
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(Channels(f.edited), kStandardChannels);
    for (int c = 1; c < f.edited.GetColumnCount(); ++c) {
        const TFieldConfig& s = f.edited.columns[static_cast<size_t>(c)];
        const int ch = s.GetItemNo() - 1;
        EXPECT_EQ(s.GetDecimals(), 2);
        // Channels 7 to 11 and 16 take counting type 4 and the others type 5, the same values the
        // policy's defaultCountingType gives for 16 and 12.
        EXPECT_EQ(s.GetSummaryKind(), (ch >= 7 && ch <= 11) || ch == 16 ? 4 : 5) << ch;
        EXPECT_EQ(s.GetTitle(), f.watt.items.names[static_cast<size_t>(ch)]);
    }
    EXPECT_EQ(editor.ModalResult, Message::mrOk);
}

// OK takes over the columns of the standard report but not an old inverter choice: with an
// inverter count of 0 there is none to choose, so the stored 3 becomes -1.
TEST(ColumnSettingsEditor, StandardThenOkReplacesTheReportsColumns) {
    TFixture f;
    f.edited.columns.resize(2);
    f.edited.columnCount = 2;
    f.edited.inverterIndex = 3;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, 3, 0);
    editor.Standard_BtnClick();
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.columns, f.standard.columns);
    EXPECT_EQ(f.edited.inverterIndex, -1);
}

TEST(ColumnSettingsEditor, OkPacksRowsAndRefusesAGap) {
    TRecordingSink sink;
    TFixture f;
    {
        // Rows 1 to 3 with rows 4 and 5 empty become settings 1 to 3.
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
        editor.FormShow();
        // Blanking every row first leaves the three chosen below as the only filled ones. The
        // empty rows after them are no gap; OK simply drops them.
        for (int r = 1; r < editor.RowCount(); ++r) {
            for (int c = 1; c < 7; ++c) {
                editor.SetCell(c, r, "");
            }
        }
        ChooseChannels(editor, {6, 0, 2});
        ASSERT_TRUE(editor.OK_BtnClick());
        // Entries 6, 0 and 2 of the list are channels 6, 1 and 3, stored in row order and not
        // sorted.
        EXPECT_EQ(Channels(f.edited), (std::vector<int32_t>{6, 1, 3}));
        EXPECT_TRUE(sink.Shown().empty());
    }
    {
        // A filled row below an empty one is refused, the report untouched.
        const auto before = f.edited.columns;
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
        editor.FormShow();
        // The report now holds three settings from the block above: heading, rows 1 to 3, and rows
        // 4 and 5 empty.
        ASSERT_EQ(editor.RowCount(), 6);
        // Row 4 is filled first. Selecting row 3 then commits it, so that blanking row 3 leaves a
        // filled row below an empty one.
        editor.SGridSelectCell(2, 4);
        editor.ChSelect_CBExit(7);
        editor.SGridSelectCell(1, 3);
        editor.SetCell(1, 3, "");
        editor.SetCell(2, 3, "");
        editor.SetCell(3, 3, "");
        editor.SetCell(4, 3, "");
        // A refusal must come before anything is written to the report. ModalResult stays 0, so
        // the dialog is not closed, and the message asks the user to enter a value.
        EXPECT_FALSE(editor.OK_BtnClick());
        EXPECT_EQ(f.edited.columns, before);
        EXPECT_EQ(editor.ModalResult, 0);
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text, "値を入力してください");
        EXPECT_EQ(sink.Shown()[0].type, Message::mtConfirmation);
        EXPECT_TRUE(sink.Shown()[0].buttons == (Message::TMsgDlgButtons{Message::mbOK}));
    }
}

// Digits and counting type belong to the channel, so they are reset when the channel changes.
// Leaving the selector on the same entry must not wipe what the user has set, and an item name
// already typed outlives a change of channel.
TEST(ColumnSettingsEditor, ChannelChoiceResetsOnlyForAnotherChannel) {
    TFixture f;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
    editor.FormShow();
    // Row 1 holds channel 1 (entry 0): digits 5 and counting "Sum Value".
    editor.SetCell(4, 1, "5");
    editor.SetCell(5, 1, editor.CountingTexts[3]);
    editor.SGridSelectCell(2, 1);
    // Entry 0 is the channel the row already has, as happens when the user opens the list and
    // leaves it unchanged.
    editor.ChSelect_CBExit(0);
    EXPECT_EQ(editor.Cell(4, 1), "5");
    EXPECT_EQ(editor.Cell(5, 1), editor.CountingTexts[3]);
    // Channel 7 (entry 7) in place of it: digits 2, its counting type 4.
    editor.ChSelect_CBExit(7);
    EXPECT_EQ(editor.Cell(2, 1), f.watt.items.names[7]);
    EXPECT_EQ(editor.Cell(3, 1), f.watt.items.units[7]);
    EXPECT_EQ(editor.Cell(4, 1), "2");
    EXPECT_EQ(editor.Cell(5, 1), editor.CountingTexts[4]);
    // The item name was not empty: it stays.
    EXPECT_EQ(editor.Cell(1, 1), f.watt.items.names[1]);
    // An empty row takes the channel's name as item name and its
    // instantaneous-value name.
    const int empty = editor.RowCount() - 2;
    editor.SGridSelectCell(2, empty);
    editor.ChSelect_CBExit(1);
    EXPECT_EQ(editor.Cell(1, empty), f.watt.items.names[0]);
    EXPECT_FALSE(editor.Cell(6, empty).empty());
    // Moving to another cell commits the row; the record is read after that, not straight after
    // the choice.
    editor.SGridSelectCell(1, 1);
    EXPECT_EQ(editor.Row(empty).channel, 0);
    EXPECT_TRUE(editor.Row(empty).inUse);
    // Channels 11 and 16 share their name: the chosen one is kept.
    ASSERT_EQ(f.watt.items.names[11], f.watt.items.names[16]);
    // Entry 11 of the list is channel 16. The cell shows just the name, which channel 11 has as
    // well, so a commit that looked the channel up by its text could not tell the two apart. The
    // record has to remember the choice itself.
    editor.SGridSelectCell(2, empty + 1);
    editor.ChSelect_CBExit(11);
    editor.SGridSelectCell(1, 1);
    EXPECT_EQ(editor.Row(empty + 1).channel, 16);
    // Outside the list nothing changes.
    editor.SGridSelectCell(2, 1);
    editor.ChSelect_CBExit(99);
    EXPECT_EQ(editor.Cell(2, 1), f.watt.items.names[7]);
    editor.SGridSelectCell(5, 1);
    // Entry 0 of the counting selector is the blank choice: one space in the cell, type 0 in the
    // record after the commit.
    editor.ManipSelect_CBExit(0);
    EXPECT_EQ(editor.Cell(5, 1), " ");
    editor.SGridSelectCell(1, 1);
    EXPECT_EQ(editor.Row(1).countingType, 0);
}

// Whole numbers from 0 to 8 are taken. Anything else, a blank included, puts the record's digits
// back into the cell, so 9 in a row with 2 digits shows 2 again.
TEST(ColumnSettingsEditor, DigitsOutsideTheRangeAreRestored) {
    TFixture f;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
    editor.FormShow();
    struct Case {
        const char* text;
        const char* shown;
        int32_t digits;
    };
    for (const Case& c : {Case{"9", "2", 2}, Case{"-1", "2", 2}, Case{"x", "2", 2},
                          Case{"", "2", 2}, Case{"0", "0", 0}, Case{"8", "8", 8}}) {
        editor.SetCell(4, 2, c.text);
        editor.CommitCell(4, 2);
        EXPECT_EQ(editor.Cell(4, 2), c.shown) << c.text;
        EXPECT_EQ(editor.Row(2).digits, c.digits) << c.text;
        // Puts the row back to 2 digits, as the restored value depends on what the record held
        // before. Without it the case after "0" would start from 0.
        editor.SetCell(4, 2, "2");
        editor.CommitCell(4, 2);
    }
    // A row without digits restores an empty cell.
    const int empty = editor.RowCount() - 1;
    editor.SetCell(1, empty, "name");
    // 12 is out of range and this record has no digits to restore, so the cell goes blank. It must
    // not become 0, which is a valid number of digits.
    editor.SetCell(4, empty, "12");
    editor.CommitCell(4, empty);
    EXPECT_EQ(editor.Cell(4, empty), "");
    EXPECT_EQ(editor.Row(empty).digits, kRowNone);
}

// Whether a row is empty is decided by columns 1 to 4 alone. The counting type in column 5 and the
// name in column 6 do not keep it alive.
TEST(ColumnSettingsEditor, EmptyRowRuleAtCommit) {
    TFixture f;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
    editor.FormShow();
    // Columns 1 to 4 blank empty the record even with other cells filled.
    editor.SetCell(1, 3, "");
    editor.SetCell(2, 3, "");
    editor.SetCell(3, 3, "");
    editor.SetCell(4, 3, "");
    editor.SetCell(6, 3, "inst");
    // The commit of any cell judges the whole row, so one for column 5 clears the record although
    // the blanked cells lie in other columns.
    editor.CommitCell(5, 3);
    EXPECT_EQ(editor.Row(3).channel, kRowNone);
    EXPECT_FALSE(editor.Row(3).inUse);
    // An item name without a channel keeps no channel.
    const int empty = editor.RowCount() - 1;
    editor.SetCell(1, empty, "mine");
    editor.CommitCell(1, empty);
    // Committing the blank channel cell must not pick a channel for the row; the typed name stays
    // with kRowNone.
    editor.CommitCell(2, empty);
    EXPECT_EQ(editor.Row(empty).itemName, "mine");
    EXPECT_EQ(editor.Row(empty).channel, kRowNone);
}

// Cells and records have to move together, so both are checked after each step. With 18 rows, an
// insert at row 2 gives 19, moves channel 0 from row 2 to row 3 and numbers the new last row 18.
TEST(ColumnSettingsEditor, InsertAndDeleteRows) {
    TRecordingSink sink;
    TFixture f;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
    editor.FormShow();
    const int rows = editor.RowCount();
    const std::string second = editor.Cell(2, 2);
    // Insert at row 2: row 2 empty, the rest one down, one more row.
    editor.CurrentRow = 2;
    editor.InsertItemClick();
    EXPECT_EQ(editor.RowCount(), rows + 1);
    EXPECT_EQ(editor.Cell(2, 2), "");
    EXPECT_EQ(editor.Row(2).channel, kRowNone);
    EXPECT_EQ(editor.Cell(2, 3), second);
    EXPECT_EQ(editor.Row(3).channel, 0);
    EXPECT_EQ(editor.Cell(0, rows), std::to_string(rows));
    EXPECT_TRUE(sink.Shown().empty());
    // Delete asks; No keeps the grid.
    sink.Answer(Message::mrNo);
    editor.DeleteItemClick();
    ASSERT_EQ(sink.Shown().size(), 1u);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // The question names the current row, here 2.
    EXPECT_EQ(sink.Shown()[0].text, Localisation::FormatText(ini.ModuleDB.DelMdlMsg0, 2));
    EXPECT_EQ(sink.Shown()[0].type, Message::mtConfirmation);
    EXPECT_EQ(editor.Cell(2, 3), second);
    // Yes moves the rows up; the row count stays.
    editor.DeleteItemClick();
    EXPECT_EQ(editor.Cell(2, 2), second);
    EXPECT_EQ(editor.Row(2).channel, 0);
    // Deleting does not shrink the grid: the row freed at the end stays as an empty one, so an
    // insert followed by a delete leaves one row more than before.
    EXPECT_EQ(editor.RowCount(), rows + 1);
    EXPECT_EQ(editor.Cell(1, rows), "");
}

// 200 settings are the limit of the grid. An insert then pushes the last one out, which is why the
// user is asked first.
TEST(ColumnSettingsEditor, InsertIntoAFullGridAsks) {
    TRecordingSink sink;
    TFixture f;
    // 200 settings after the label column.
    TFieldConfig one = f.edited.columns[1];
    f.edited.columns.resize(1);
    for (int i = 0; i < 200; ++i) {
        one.SetTitle("c" + std::to_string(i + 1));
        f.edited.columns.push_back(one);
    }
    // 200 settings and the label column. The count goes with the vector here as well.
    f.edited.columnCount = 201;
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
    editor.FormShow();
    // The heading and 200 settings. The two spare rows that a shorter report gets are not added at
    // the limit.
    ASSERT_EQ(editor.RowCount(), 201);
    editor.CurrentRow = 1;
    sink.Answer(Message::mrNo);
    editor.InsertItemClick();
    ASSERT_EQ(sink.Shown().size(), 1u);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // The text table keeps the line break as a backslash and an n; it has to be turned into a real
    // one before the message is shown.
    EXPECT_EQ(ini.Message.Check, "挿入操作で最終行のデータは破棄されます。\\nよろしいですか？");
    EXPECT_EQ(sink.Shown()[0].text, UnescapeNewlines(ini.Message.Check));
    EXPECT_EQ(editor.Cell(1, 1), "c1");
    // With no answer queued the insert is confirmed: row 1 becomes empty, c1 moves to row 2, c199
    // to row 200, and c200 is gone. The row count stays at 201.
    editor.InsertItemClick();
    EXPECT_EQ(editor.RowCount(), 201);
    EXPECT_EQ(editor.Cell(1, 1), "");
    EXPECT_EQ(editor.Cell(1, 2), "c1");
    EXPECT_EQ(editor.Cell(1, 200), "c199");
    // Row 200 now empty by name: no question.
    editor.SetCell(1, 200, "");
    // The question depends on the item name of the last row. With that blank there is nothing to
    // lose, so the count of messages stays at the two from before.
    editor.InsertItemClick();
    EXPECT_EQ(sink.Shown().size(), 2u);
}

// Entry 0 of the list means all inverters, so list positions are one above the report's inverter
// index: inverter 2 of 3 is shown as entry 3. A selection of -1 or beyond the count falls back to
// entry 0. With one inverter there is no choice, and the index is -1.
TEST(ColumnSettingsEditor, InverterChoice) {
    TFixture f;
    struct Case {
        int selected;
        int count;
        bool enabled;
        int index;
    };
    for (const Case& c : {Case{2, 3, true, 3}, Case{-1, 3, true, 0}, Case{5, 3, true, 0},
                          Case{0, 1, false, -1}}) {
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard,
                                     c.selected, c.count);
        EXPECT_EQ(editor.InverterEnabled, c.enabled);
        EXPECT_EQ(editor.InverterIndex, c.index);
        if (c.enabled) {
            ASSERT_EQ(editor.InverterItems.size(), static_cast<size_t>(c.count + 1));
            EXPECT_EQ(editor.InverterItems[0], "全インバータ");
            EXPECT_EQ(editor.InverterItems[3], "インバータ3");
        }
    }
    TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 3);
    editor.FormShow();
    // Entry 2 is stored as inverter index 1.
    editor.ComboBoxInvChoicesChange(2);
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.inverterIndex, 1);
    // An entry outside the list becomes entry 0, which OK stores as -1, the whole system.
    editor.ComboBoxInvChoicesChange(7);
    EXPECT_EQ(editor.InverterIndex, 0);
    ASSERT_TRUE(editor.OK_BtnClick());
    EXPECT_EQ(f.edited.inverterIndex, -1);
}

TEST(ColumnSettingsEditor, EditingTheStandardReportSavesTheSettings) {
    TFixture f;
    int saved = 0;
    // Without a standard report to copy from, the editor works on the standard report itself. It
    // then hides the button for the standard layout and changes its caption.
    TColumnSettingsEditor standard(PowerReportColumnPolicy(false), &f.standard, nullptr, -1, 0);
    standard.OnSaveSettings = [&] { ++saved; };
    standard.FormShow();
    EXPECT_FALSE(standard.StandardVisible);
    EXPECT_EQ(standard.Caption, "Ledger Sheet - Standard Item Definition");
    ASSERT_TRUE(standard.OK_BtnClick());
    EXPECT_EQ(saved, 1);
    // The callback is set here too, but OK on an ordinary report must not call it, so the count
    // stays 1.
    TColumnSettingsEditor shown(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
    shown.OnSaveSettings = [&] { ++saved; };
    shown.FormShow();
    ASSERT_TRUE(shown.OK_BtnClick());
    EXPECT_EQ(saved, 1);
}

TEST(ColumnSettingsEditor, ExportAndImportWorkOnCopies) {
    TRecordingSink sink;
    TFixture f;
    const fs::path file = ColumnSettingsTemp("three.wcs");
    fs::remove(file);
    {
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
        editor.FormShow();
        // Rows 1 to 3 stay, the channels 1, 0 and 3; blanking the rest leaves no gap above them.
        for (int r = 4; r < editor.RowCount(); ++r) {
            for (int c = 1; c < 7; ++c) {
                editor.SetCell(c, r, "");
            }
        }
        const auto before = f.edited.columns;
        // The grid is committed and checked for gaps before the export. The report keeps its 15
        // settings: what goes to the file are the three rows of the grid.
        ASSERT_TRUE(editor.CommitAndCheck());
        ASSERT_TRUE(editor.ExportSettings(file.string()));
        EXPECT_EQ(f.edited.columns, before);
        EXPECT_EQ(editor.Cell(2, 5), "");
    }
    Tchohyo read;
    ASSERT_TRUE(read.LoadSettingsFile(file.string(), 1536));
    EXPECT_EQ(Channels(read), (std::vector<int32_t>{1, 0, 3}));
    {
        // Import fills the grid; the report changes only by OK.
        const auto before = f.edited.columns;
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
        editor.FormShow();
        ASSERT_TRUE(editor.ImportSettings(file.string()));
        // The heading, the three imported settings and two empty rows.
        EXPECT_EQ(editor.RowCount(), 6);
        EXPECT_EQ(f.edited.columns, before);
        EXPECT_TRUE(sink.Shown().empty());
        // A file that cannot be opened says so and leaves the grid.
        EXPECT_FALSE(editor.ImportSettings((file.parent_path() / "missing.wcs").string()));
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
        EXPECT_EQ(editor.RowCount(), 6);
        // The failed import before this has left the first one in the grid, so OK still stores
        // channels 1, 0 and 3.
        ASSERT_TRUE(editor.OK_BtnClick());
        EXPECT_EQ(Channels(f.edited), (std::vector<int32_t>{1, 0, 3}));
    }
    {
        // A target that cannot be written: FailToAccess, the old file whole.
        const std::string old = [&] {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
        editor.FormShow();
        // The path treats the settings file as a folder, so nothing can be created there whatever
        // the permissions are.
        EXPECT_FALSE(editor.ExportSettings((file / "below-a-file.wcs").string()));
        // The sink spans the whole test: the first message is from the missing import file, the
        // second from this export.
        ASSERT_EQ(sink.Shown().size(), 2u);
        EXPECT_EQ(sink.Shown()[1].type, Message::mtError);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    }
    fs::remove_all(file.parent_path());
}

// A settings file that cannot be written says so once, naming the file and
// why, and leaves what stood there: a read-only file, a missing folder, a
// folder in the way, the file-size limit (its signal ignored).
TEST(ColumnSettingsEditor, AnExportThatCannotBeWrittenNamesItsFileAndWhy) {
    TFixture f;
    // The helper creates the test folder as it builds a path; the file name in it is used for
    // nothing but its parent.
    const fs::path folder = ColumnSettingsTemp("unwritable.wcs").parent_path() / "unwritable";
    fs::remove_all(folder);
    // A folder stands under the target's name and is not empty itself, so it can be neither opened
    // as a file nor replaced by one.
    fs::create_directories(folder / "taken.wcs" / "inside");
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string locked = (folder / "locked.wcs").string();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next line takes away the right to write.
    std::ofstream(locked) << "kept";
    fs::permissions(locked, fs::perms::owner_read);
    const struct {
        std::string file;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {locked, 0, texts.ReasonPermission},
        {(folder / "missing" / "power.wcs").string(), 0, texts.ReasonNoFolder},
        {(folder / "taken.wcs").string(), 0, texts.ReasonIsFolder},
        {(folder / "big.wcs").string(), 16, texts.ReasonTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A sink for each case, so that its texts are the messages of this one export and a second
        // message would fail the comparison.
        TRecordingSink sink;
        TColumnSettingsEditor editor(PowerReportColumnPolicy(false), &f.edited, &f.standard, -1, 0);
        editor.FormShow();
        // The limit starts after the editor is built and ends right after the export, so that it
        // covers that call alone and not the checks that follow.
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            limit.emplace(c.limit);
        }
        EXPECT_FALSE(editor.ExportSettings(c.file));
        limit.reset();
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{Localisation::FormatText(
                                    texts.SaveFileNotWritable, c.file, c.reason)});
    }
    // The failed exports must leave the disk as it was: the read-only file with its old text, the
    // folder with its content, and no partly written file from the case that hit the size limit.
    std::ifstream in(locked, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    EXPECT_TRUE(fs::is_directory(folder / "taken.wcs" / "inside"));
    EXPECT_FALSE(fs::exists(folder / "big.wcs"));
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(folder);
}

} // namespace reports_columnsettings_test_file
