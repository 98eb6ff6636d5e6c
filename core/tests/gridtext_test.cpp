/*
 * Tests the text format that grids use for copy and paste, and the cell operations built on it.
 * Lines are split first, then each line into values, and joining is checked as the reverse of
 * splitting. The grid functions work through the IGridCells interface, for which TCells supplies a
 * store in memory. Tables of cases hold the rules for quotes, blanks and line ends, and the later
 * tests apply them to cells at given positions.
 */
#include "core/gridtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_gridtext_test_file {

namespace {

using Values = std::vector<std::string>;

// Commas, tabs and spaces separate values, but blanks after a comma add no value of their own. An
// empty value arises between, before or after commas, or from a quoted "", whereas a blank line
// has no values at all. A doubled quote inside quotes stands for one, an unclosed quote runs to
// the end of the line, and text right after a closing quote starts a new value, so "ab"cd gives
// two.
TEST(GridText, SplitCommaTextTable) {
    const struct {
        std::string line;
        Values values;
    } cases[] = {
        {"1, 2,3", {"1", "2", "3"}},
        {"1\t2\t3", {"1", "2", "3"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},
        {"a b", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"1,\"a,b\",3", {"1", "a,b", "3"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"  \t x", {"x"}},
        {"", {}},
        {"   ", {}},
        {"\"\"", {""}},
        {"\"open", {"open"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"日本,語", {"日本", "語"}},
        {",a", {"", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommaText(c.line), c.values);
    }
}

// A value is quoted when it holds a separator, a quote or a NUL. A lone empty value is quoted too,
// because an empty line reads back as no values, while two empty ones need only the comma between
// them.
TEST(GridText, JoinCommaTextTable) {
    const struct {
        Values values;
        std::string line;
    } cases[] = {
        {{""}, "\"\""},
        {{}, ""},
        {{"x y", "2", "a\"b"}, "\"x y\",2,\"a\"\"b\""},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"", ""}, ","},
        {{"tab\there"}, "\"tab\there\""},
        {{"日本"}, "日本"},
        // A NUL would end the line when read: quoted, it reads back.
        {{std::string("a\0,b", 4), "c"}, std::string("\"a\0,b\",c", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(JoinCommaText(c.values), c.line);
    }
}

TEST(GridText, JoinedTextSplitsBack) {
    // The length is given for the last value because a string built from a plain literal would
    // stop at the first NUL.
    const Values values = {"x y", "", "a\"b", "c,d", "plain", std::string("\0\0e", 3)};
    EXPECT_EQ(SplitCommaText(JoinCommaText(values)), values);
}

// CR LF, LF and CR each end one line. An end at the very end of the text adds no further line, so
// "a\r\n\r\n" has two lines and not three.
TEST(GridText, SplitTextLinesTable) {
    const struct {
        std::string text;
        Values lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},     {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\r\n\r\n", {"a", ""}}, {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitTextLines(c.text), c.lines);
    }
}

// A plain cell store for the grid operations.
class TCells : public IGridCells {
public:
    TCells(int cols, int rows, int fixedCols = 0, int fixedRows = 0)
        : cols_(cols), rows_(rows), fixedCols_(fixedCols), fixedRows_(fixedRows),
          cells_(static_cast<std::size_t>(cols * rows)) {}
    int ColCount() const override { return cols_; }
    int RowCount() const override { return rows_; }
    int FixedCols() const override { return fixedCols_; }
    int FixedRows() const override { return fixedRows_; }
    std::string Cell(int col, int row) const override { return cells_.at(Index(col, row)); }
    void SetCell(int col, int row, const std::string& text) override {
        // Access through "at" throws for an index past the last cell, so an operation that runs
        // off the end of the grid fails its test.
        cells_.at(Index(col, row)) = text;
    }

private:
    std::size_t Index(int col, int row) const {
        // Cells are stored row by row: in a grid of 5 columns, column 2 of row 1 is index 7.
        return static_cast<std::size_t>(row * cols_ + col);
    }
    int cols_, rows_, fixedCols_, fixedRows_;
    std::vector<std::string> cells_;
};

TEST(GridText, PasteFillsFromTheSelectionAndDropsTheRest) {
    TCells grid(5, 3);
    // Starting at column 2 of 5 leaves room for three values, so "d" and "h" are dropped, and
    // starting at row 1 of 3 leaves room for two lines, so the third is dropped. The grid does not
    // grow.
    PasteGridText(grid, "a,b,c,d\r\ne,f,g,h\r\ni,j,k,l\r\n", 2, 1);
    EXPECT_EQ(grid.Cell(2, 1), "a");
    EXPECT_EQ(grid.Cell(3, 1), "b");
    EXPECT_EQ(grid.Cell(4, 1), "c");
    EXPECT_EQ(grid.Cell(2, 2), "e");
    EXPECT_EQ(grid.Cell(4, 2), "g");
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST(GridText, PasteQuotedValueStaysOneCell) {
    TCells grid(3, 1);
    PasteGridText(grid, "1,\"a,b\",3", 0, 0);
    EXPECT_EQ(grid.Cell(0, 0), "1");
    EXPECT_EQ(grid.Cell(1, 0), "a,b");
    EXPECT_EQ(grid.Cell(2, 0), "3");
}

// The column count is only an upper limit: "6" stays a row of one value and is not padded. Each
// line yields a row even when nothing is left in it, as with blank lines or a limit of 0, but
// empty text yields no rows.
TEST(GridText, TablePasteRowsOneRowPerLineCutToTheColumns) {
    using Rows = std::vector<Values>;
    const struct {
        std::string text;
        int columns;
        Rows rows;
    } cases[] = {
        {"1,2\r\n3,4,5\r\n6\r\n", 2, {{"1", "2"}, {"3", "4"}, {"6"}}},
        {"1,2,3", 3, {{"1", "2", "3"}}},
        {"1,2,3", 0, {{}}},
        {"\r\n\r\n", 2, {{}, {}}},
        {"\"a,b\",c\nd", 1, {{"a,b"}, {"d"}}},
        {"", 2, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TablePasteRows(c.text, c.columns), c.rows) << c.text << " / " << c.columns;
    }
}

TEST(GridText, CopyEndsEveryLineWithCrLf) {
    TCells one(1, 1);
    // The single empty cell is copied as a quoted empty value, so that pasting it gives one value
    // and not none.
    EXPECT_EQ(CopyGridText(one, 0, 0, 0, 0), "\"\"\r\n");

    TCells grid(3, 2);
    grid.SetCell(0, 0, "x y");
    grid.SetCell(1, 0, "2");
    grid.SetCell(2, 0, "a\"b");
    grid.SetCell(0, 1, "3");
    EXPECT_EQ(CopyGridText(grid, 0, 0, 2, 0), "\"x y\",2,\"a\"\"b\"\r\n");
    // The numbers are left, top, right and bottom, the last two included: columns 0 to 1 of rows 0
    // to 1. The empty cell at the end of the second row leaves its comma behind.
    EXPECT_EQ(CopyGridText(grid, 0, 0, 1, 1), "\"x y\",2\r\n3,\r\n");
}

TEST(GridText, DeleteRowMovesRowsUpAndKeepsFixedColumn) {
    TCells grid(2, 5, 1, 1);
    for (int r = 0; r < 5; ++r) {
        grid.SetCell(0, r, "h" + std::to_string(r));
        grid.SetCell(1, r, "v" + std::to_string(r));
    }
    // Row 1 takes the values of row 2 and so on down, and the last row is emptied. Column 0 is
    // fixed, so its headings stay in place, and the number of rows does not change.
    DeleteGridRowCells(grid, 1);
    const Values fixed = {"h0", "h1", "h2", "h3", "h4"};
    const Values data = {"v0", "v2", "v3", "v4", ""};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(grid.Cell(0, r), fixed[static_cast<std::size_t>(r)]);
        EXPECT_EQ(grid.Cell(1, r), data[static_cast<std::size_t>(r)]);
    }

    // The last row has nothing below it to move up, so it is only emptied and the row above keeps
    // "v4".
    DeleteGridRowCells(grid, 4);
    EXPECT_EQ(grid.Cell(1, 3), "v4");
    EXPECT_EQ(grid.Cell(1, 4), "");
    DeleteGridRowCells(grid, 9); // outside: nothing
    EXPECT_EQ(grid.Cell(1, 3), "v4");
}

} // namespace

}  // namespace core_gridtext_test_file
