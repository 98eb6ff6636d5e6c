/*
 * Exercises an editable grid of yearly dates with time bands and intervals, held as text. Row 0
 * carries headings and column 0 row numbers, so data starts at cell (1, 1) and runs over seven
 * columns: month, day, start hour and minute, end hour and minute, interval. Cells may hold
 * unusable text; the cell check marks it, and conversion to patterns and sorting pass over such
 * rows. The editing tests also follow the current cell and the remembered text, which lets the
 * grid put back an entry it refuses.
 */
#include "shading/locuspatterngrid.h"

#include <gtest/gtest.h>

#include <set>

namespace shading_locuspatterngrid_test_file {

namespace {

using TGrid = TLocusPatternGrid;

// Writes from column 1, since column 0 holds the row number. A list shorter than seven leaves the
// remaining cells of the row as they were.
void SetRow(TGrid& grid, int row, const std::vector<std::string>& values) {
    for (std::size_t c = 0; c < values.size(); ++c) {
        grid.SetCell(static_cast<int>(c) + 1, row, values[c]);
    }
}

std::vector<std::string> Row(const TGrid& grid, int row) {
    std::vector<std::string> values;
    for (int c = 1; c < TGrid::kColumns; ++c) {
        values.push_back(grid.Cell(c, row));
    }
    return values;
}

// Collects the marked columns in ascending order, so a case can state its expected marks as a
// plain list.
std::vector<int> InvalidColumns(const TGrid& grid, int row) {
    std::vector<int> cols;
    for (int c = 1; c < TGrid::kColumns; ++c) {
        if (grid.IsInvalidCell(c, row)) {
            cols.push_back(c);
        }
    }
    return cols;
}

TEST(LocusPatternGrid, CellCheckMarksTheCellsOfARow) {
    struct TCase {
        std::vector<std::string> row;
        std::vector<int> invalid;
    };
    // Columns count from 1. A day missing from its month marks column 2. An end before the start
    // marks both end cells, 5 and 6, while an end equal to the start passes. Once any cell of a
    // row is filled, the blank ones are marked.
    const std::vector<TCase> cases = {
        {{"4", "1", "10", "30", "10", "30", "30"}, {}},
        {{"2", "30", "9", "0", "17", "0", "30"}, {2}},
        {{"2", "29", "9", "0", "17", "0", "30"}, {}}, // 2020 is a leap year
        {{"4", "31", "9", "0", "17", "0", "30"}, {2}},
        {{"4", "1", "10", "30", "10", "0", "30"}, {5, 6}},
        {{"4", "1", "10", "30", "9", "45", "30"}, {5, 6}},
        {{"4", "", "", "", "", "", ""}, {2, 3, 4, 5, 6, 7}},
        {{"", "", "", "", "", "", "30"}, {1, 2, 3, 4, 5, 6}},
        // Outside the column's range or no number at all, as a paste leaves it.
        {{"13", "1", "9", "0", "17", "0", "30"}, {1}},
        {{"4", "1", "9", "0", "17", "0", "0"}, {7}},
        {{"4", "1", "24", "0", "17", "60", "181"}, {3, 6, 7}},
        {{"4", "x", "9", "0", "17", "0", "1.5"}, {2, 7}},
        {{"", "", "", "", "", "", ""}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The year decides whether 29 February exists, so the grid is built for 2020.
        TGrid grid(2020);
        SetRow(grid, 3, cases[i].row);
        EXPECT_EQ(InvalidColumns(grid, 3), cases[i].invalid) << i;
        // A wholly blank row has no marks yet is not complete, hence the extra test on the month
        // text.
        EXPECT_EQ(grid.IsCompleteRow(3), cases[i].invalid.empty() && !cases[i].row[0].empty())
            << i;
    }
}

TEST(LocusPatternGrid, OnlyCompleteRowsBecomePatterns) {
    // In this grid only rows 2 and 5 are complete: row 1 has 30 February, row 3 is blank, row 4
    // has month 13 and row 6 has interval 0.
    TGrid grid(2021);
    SetRow(grid, 1, {"2", "30", "9", "0", "17", "0", "30"});
    SetRow(grid, 2, {"4", "1", "10", "30", "10", "30", "30"});
    SetRow(grid, 4, {"13", "1", "9", "0", "17", "0", "30"});
    SetRow(grid, 5, {"12", "24", "6", "5", "18", "55", "180"});
    SetRow(grid, 6, {"5", "1", "9", "0", "17", "0", "0"});
    // The base supplies what a row lacks. Its 12 seconds reappear in the start time, while month,
    // day, hour and minute come from the cells.
    const Ttime base(2021, 1, 31, 7, 0, 12);
    const auto p = grid.Patterns(base);
    ASSERT_EQ(p.Starts.size(), 2u);
    EXPECT_EQ(p.Intervals, (std::vector<int32_t>{30, 180}));
    // From a base on the 31st: the day is not rolled into the next month.
    EXPECT_EQ(p.Starts[0].GetMonth(), 4);
    EXPECT_EQ(p.Starts[0].GetDay(), 1);
    EXPECT_EQ(p.Starts[1].GetYear(), 2021);
    EXPECT_EQ(p.Starts[1].GetHour(), 6);
    EXPECT_EQ(p.Starts[1].GetMinute(), 5);
    EXPECT_EQ(p.Starts[1].GetSecond(), 12);
    EXPECT_EQ(p.Ends[1].GetDay(), 24);
    EXPECT_EQ(p.Ends[1].GetHour(), 18);
    EXPECT_EQ(p.Ends[1].GetMinute(), 55);
}

TEST(LocusPatternGrid, ArrangeOrdersByDateAndDropsTheRest) {
    TGrid grid(2020);
    SetRow(grid, 1, {"12", "1", "9", "0", "15", "0", "30"});
    SetRow(grid, 3, {"3", "21", "10", "0", "14", "0", "20"});
    // This row and row 7 disappear on arranging, the first for its impossible date and the other
    // for its blank cells.
    SetRow(grid, 4, {"2", "30", "9", "0", "17", "0", "30"});
    SetRow(grid, 6, {"3", "5", "8", "0", "16", "0", "60"});
    SetRow(grid, 7, {"7", "", "", "", "", "", ""});
    grid.Arrange();
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"3", "5", "8", "0", "16", "0", "60"}));
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"3", "21", "10", "0", "14", "0", "20"}));
    EXPECT_EQ(Row(grid, 3), (std::vector<std::string>{"12", "1", "9", "0", "15", "0", "30"}));
    for (int r = 4; r < grid.RowCount(); ++r) {
        EXPECT_EQ(Row(grid, r), std::vector<std::string>(7)) << r;
    }
    // The cursor ends on the first free row after the three kept ones, and the row numbers in
    // column 0 stay in sequence.
    EXPECT_EQ(grid.CurrentCol(), 1);
    EXPECT_EQ(grid.CurrentRow(), 4);
    EXPECT_EQ(grid.Cell(0, 4), "4");
}

// Three rows share 1 June, so sorting by a unique date key would lose two of them. The order among
// equal dates is left open, which is why their intervals are compared as a multiset.
TEST(LocusPatternGrid, ArrangeKeepsEveryRowOfOneDate) {
    TGrid grid(2020);
    SetRow(grid, 1, {"6", "1", "12", "0", "13", "0", "10"});
    SetRow(grid, 2, {"6", "1", "9", "0", "17", "0", "30"});
    SetRow(grid, 3, {"1", "9", "9", "0", "10", "0", "5"});
    SetRow(grid, 4, {"6", "1", "9", "0", "11", "0", "15"});
    grid.Arrange();
    EXPECT_EQ(Row(grid, 1)[0], "1");
    std::multiset<std::string> intervals;
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(grid.Cell(1, r), "6") << r;
        intervals.insert(grid.Cell(7, r));
    }
    EXPECT_EQ(intervals, (std::multiset<std::string>{"10", "15", "30"}));
}

TEST(LocusPatternGrid, LoadGrowsOnlyForManyPatterns) {
    // The grid has 31 rows, heading included, and so takes 30 patterns without growing. Beyond
    // that the expected count is the patterns plus 4: 31 gives 35 and 40 gives 44.
    for (const auto& [count, rows] : {std::pair{40, 44}, std::pair{10, 31}, std::pair{30, 31},
                                      std::pair{31, 35}, std::pair{0, 31}}) {
        TGrid grid(2020);
        TGrid::TPatterns p;
        for (int k = 0; k < count; ++k) {
            // Days stay within 1 to 28, so each date exists whatever month k % 12 gives.
            p.Starts.push_back(Ttime(2020, 1 + k % 12, 1 + k % 28, 9, k % 60, 0));
            p.Ends.push_back(Ttime(2020, 1 + k % 12, 1 + k % 28, 17, 5, 0));
            p.Intervals.push_back(10 + k);
        }
        // Old text in the last row shows whether loading clears rows that no pattern fills.
        SetRow(grid, rows - 1, {"9", "9", "9", "9", "9", "9", "9"});
        grid.Load(p);
        EXPECT_EQ(grid.RowCount(), rows) << count;
        EXPECT_EQ(grid.Cell(0, 0), "No.");
        EXPECT_EQ(grid.Cell(1, 0), "検証月");
        EXPECT_EQ(grid.Cell(7, 0), "間隔(分)");
        EXPECT_EQ(grid.Cell(0, rows - 1), std::to_string(rows - 1));
        // With 30 patterns the last row holds a pattern itself, so it is not expected to be blank.
        if (count < rows - 1) {
            EXPECT_EQ(Row(grid, rows - 1), std::vector<std::string>(7)) << count;
        }
        if (count > 0) {
            // The last pattern has k = count - 1, so its interval 10 + k reads 9 + count here.
            EXPECT_EQ(Row(grid, count), (std::vector<std::string>{
                                            std::to_string(1 + (count - 1) % 12),
                                            std::to_string(1 + (count - 1) % 28), "9",
                                            std::to_string((count - 1) % 60), "17", "5",
                                            std::to_string(9 + count)}));
        }
        EXPECT_EQ(grid.CurrentCol(), 1);
        EXPECT_EQ(grid.CurrentRow(), 1);
    }
}

TEST(LocusPatternGrid, InsertGrowsOnlyOnAFilledLastRow) {
    TGrid grid(2020);
    SetRow(grid, 1, {"1", "1", "9", "0", "10", "0", "30"});
    SetRow(grid, 2, {"2", "2", "9", "0", "10", "0", "30"});
    // Inserting at row 2 pushes its old content to row 3. The last row is blank, so the shift
    // loses nothing and the count stays at 31.
    grid.SetCurrent(3, 2);
    grid.InsertRow();
    EXPECT_EQ(grid.RowCount(), 31);
    EXPECT_EQ(Row(grid, 2), std::vector<std::string>(7));
    EXPECT_EQ(grid.Cell(1, 3), "2");
    EXPECT_EQ(grid.RememberedText(), "");

    // Now the last row is filled, and the next insert has to add a row: December moves from row 30
    // to 31, and the rows with months 1 and 2 move to 2 and 4.
    SetRow(grid, 30, {"12", "31", "9", "0", "10", "0", "30"});
    grid.SetCurrent(1, 1);
    grid.InsertRow();
    EXPECT_EQ(grid.RowCount(), 32);
    EXPECT_EQ(grid.Cell(0, 31), "31");
    EXPECT_EQ(grid.Cell(1, 31), "12");
    EXPECT_EQ(grid.Cell(1, 2), "1");
    EXPECT_EQ(grid.Cell(1, 4), "2");

    // Deleting row 2 takes out month 1 and moves everything below up by one. The blank row 3 lands
    // on 2, month 2 on 3 and December on 30, leaving row 31 blank.
    grid.SetCurrent(1, 2);
    grid.DeleteRow();
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(1, 3), "2");
    EXPECT_EQ(grid.Cell(1, 30), "12");
    EXPECT_EQ(Row(grid, 31), std::vector<std::string>(7));
    EXPECT_EQ(grid.RememberedText(), "");
}

TEST(LocusPatternGrid, LeavingACellChecksOnlyAChangedText) {
    TGrid grid(2020);
    SetRow(grid, 1, {"4", "1", "9", "0", "17", "0", "30"});
    grid.SetCurrent(1, 1);
    // Nothing was typed, so leaving returns false. The move still happens, and the remembered text
    // becomes that of the cell entered, the day "1".
    EXPECT_FALSE(grid.LeaveCell(2, 1));
    EXPECT_EQ(grid.RememberedText(), "1");
    struct TCase {
        int col;
        std::string typed;
        std::string kept;
    };
    // Each case gives a column, the typed text and what the cell holds after leaving. Text out of
    // range or not a number is replaced by the earlier value; blank text is accepted.
    for (const TCase& c : std::vector<TCase>{{1, "13", "4"},
                                             {1, "12", "12"},
                                             {1, "", ""},
                                             {3, "24", "9"},
                                             {4, "59", "59"},
                                             {7, "0", "30"},
                                             {7, "181", "30"},
                                             {7, "180", "180"},
                                             {2, "1a", "1"}}) {
        SetRow(grid, 1, {"4", "1", "9", "0", "17", "0", "30"});
        // Must precede the typing: entering the cell remembers its old text, which is what a
        // refused entry goes back to.
        grid.SetCurrent(c.col, 1);
        grid.SetCell(c.col, 1, c.typed);
        EXPECT_TRUE(grid.LeaveCell(c.col, 2));
        EXPECT_EQ(grid.Cell(c.col, 1), c.kept) << c.col << " " << c.typed;
        EXPECT_EQ(grid.CurrentRow(), 2);
    }
}

TEST(LocusPatternGrid, PasteClearAndTimeBand) {
    TGrid grid(2020);
    grid.SetCurrent(5, 1);
    // Pasting starts at the current cell, and the second line starts again in column 5. The fourth
    // field, 99, would fall beyond column 7 and is dropped.
    grid.Paste("17,30,20,99\r\n18");
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"", "", "", "", "17", "30", "20"}));
    EXPECT_EQ(grid.Cell(5, 2), "18");
    EXPECT_EQ(grid.RememberedText(), "17");
    // On the last row only the first pasted line fits; the second is dropped and the grid does not
    // grow.
    grid.SetCurrent(1, 30);
    grid.Paste("3,3\n4,4");
    EXPECT_EQ(grid.Cell(2, 30), "3");
    EXPECT_EQ(grid.RowCount(), 31);

    grid.Clear();
    for (int r = 1; r < grid.RowCount(); ++r) {
        EXPECT_EQ(Row(grid, r), std::vector<std::string>(7)) << r;
    }
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.RememberedText(), "");

    // With no month or day anywhere there is no row to fill, so the call returns false.
    EXPECT_FALSE(grid.FillTimeBand(9, 0, 15, 30, "20"));
    SetRow(grid, 2, {"3"});
    SetRow(grid, 5, {"", "7"});
    // Rows with a month or a day receive the band and interval. A blank day becomes 15, whereas a
    // blank month stays blank. The cursor ends in column 1 of the last row filled.
    EXPECT_TRUE(grid.FillTimeBand(9, 0, 15, 30, "20"));
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"3", "15", "9", "0", "15", "30", "20"}));
    EXPECT_EQ(Row(grid, 5), (std::vector<std::string>{"", "7", "9", "0", "15", "30", "20"}));
    EXPECT_EQ(Row(grid, 3), std::vector<std::string>(7));
    EXPECT_EQ(grid.CurrentRow(), 5);
    EXPECT_EQ(grid.CurrentCol(), 1);
}

} // namespace

}  // namespace shading_locuspatterngrid_test_file
