/*
 * Checks TSellValue, a price list by year in which an entry holds until the next one. The tests
 * follow the prices through lookup, the binary stream, the cutting of decimals, and the way into a
 * grid and back. An in-memory grid takes the place of a control, so the texts shown and the size
 * asked for can be compared directly. A failed read leaves the list alone, a successful one
 * replaces it, and loading from a grid only adds years that are not held yet.
 */
#include "economics/sellvalue.h"

#include "core/currency.h"
#include "core/tests/recordbytes.h"
#include "economics/tests/streambytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace economics_sellvalue_test_file {

namespace {

using EconomicsTest::BytesOf;
using EconomicsTest::Fill;
using RecordBytes::F64;
using RecordBytes::Le32;

// Keeps the grid as rows of two texts, year and price, below one header row. Reads outside it give
// an empty text and writes there are dropped, so row and column are checked before the casts to an
// unsigned index.
class TSellGrid : public ISellValueGrid {
public:
    int ColCount() const override { return 2; }
    int RowCount() const override { return static_cast<int>(cells.size()); }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    std::string Cell(int col, int row) const override {
        return row >= 0 && row < RowCount() && col >= 0 && col < 2
                   ? cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                   : std::string();
    }
    void SetCell(int col, int row, const std::string& text) override {
        if (row >= 0 && row < RowCount() && col >= 0 && col < 2) {
            cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
        }
    }
    void SetRowCount(int rows) override {
        // Rows that remain keep their texts and new ones start with two empty cells; the check for
        // "keep" further down relies on this.
        cells.resize(static_cast<std::size_t>(rows), std::vector<std::string>(2));
    }
    void FitClientSize(int cols, int rows) override {
        fittedCols = cols;
        fittedRows = rows;
    }
    std::vector<std::vector<std::string>> cells;
    int fittedCols = 0;
    int fittedRows = 0;
};

TSellValue YearsOneAndFive() {
    TSellValue prices;
    // Entered with the later year first, so ascending output cannot be mere insertion order.
    prices.SetValue(5, 30.5);
    prices.SetValue(1, 42.0);
    return prices;
}

TEST(SellValue, PriceHoldsUntilTheNextEntry) {
    const TSellValue prices = YearsOneAndFive();
    // No entry applies before the first year, so the price is 0.0. Year 4 still has the 42.0 of
    // year 1, and year 1000 the 30.5 of year 5.
    EXPECT_EQ(prices.GetValue(0), 0.0);
    for (int year = 1; year <= 4; ++year) {
        EXPECT_EQ(prices.GetValue(year), 42.0) << year;
    }
    EXPECT_EQ(prices.GetValue(5), 30.5);
    EXPECT_EQ(prices.GetValue(1000), 30.5);
    EXPECT_EQ(prices.GetValue(-3), 0.0);
    EXPECT_EQ(TSellValue().GetValue(1), 0.0);

    TSellValue replaced = prices;
    replaced.SetValue(5, 10.0);
    EXPECT_EQ(replaced.GetValue(7), 10.0);
    EXPECT_EQ(prices.GetValue(7), 30.5) << "a copy owns its own list";
}

TEST(SellValue, StreamFormInAscendingYears) {
    TScratchFile file;
    const TSellValue prices = YearsOneAndFive();
    // A four-byte count and two entries of a four-byte year and an eight-byte price: 4 + 2 * 12 =
    // 28.
    EXPECT_EQ(prices.GetStreamSize(), 28);
    prices.Write(file);
    EXPECT_EQ(BytesOf(file), Le32(2) + Le32(1) + F64(42.0) + Le32(5) + F64(30.5));
    TSellValue read;
    EXPECT_TRUE(read.Read(file));
    EXPECT_EQ(read, prices);
    EXPECT_FALSE(BinFailed(file));
}

TEST(SellValue, EmptyListIsFourBytes) {
    TScratchFile file;
    EXPECT_EQ(TSellValue().GetStreamSize(), 4);
    TSellValue().Write(file);
    EXPECT_EQ(BytesOf(file), Le32(0));
}

TEST(SellValue, ReadReplacesTheListHeld) {
    // A list saved without year 1 reopens without it: a default price of a
    // fresh tariff must not slip in and change the results after a reopen.
    TScratchFile file;
    // Two pairs for year 3 are stored, so the count in the stream can be larger than the number of
    // entries kept.
    Fill(file, Le32(2) + Le32(3) + F64(20.0) + Le32(3) + F64(21.0));
    TSellValue prices;
    prices.SetValue(1, 48.0);
    EXPECT_TRUE(prices.Read(file));
    EXPECT_EQ(prices.Prices().size(), 1u);
    EXPECT_EQ(prices.GetValue(1), 0.0);
    EXPECT_EQ(prices.GetValue(3), 21.0) << "a later pair of a year replaces an earlier one";
}

TEST(SellValue, DamagedCountChangesNothing) {
    const std::string cases[] = {
        Le32(-1),
        Le32(2) + Le32(1) + F64(1.0) + Le32(2), // the second entry cut off
        Le32(0x7FFFFFFF),
        std::string("\x01\x00", 2),
    };
    for (const std::string& bytes : cases) {
        TScratchFile file;
        Fill(file, bytes);
        TSellValue prices = YearsOneAndFive();
        EXPECT_FALSE(prices.Read(file));
        EXPECT_TRUE(BinFailed(file));
        // In the second case a full entry for year 1 comes before the cut; the list must still
        // have 42.0 there and not the 1.0 just read.
        EXPECT_EQ(prices, YearsOneAndFive());
    }
}

TEST(SellValue, ChangeDecimalsRoundsAtTheOldPlaces) {
    TSellValue prices;
    prices.SetValue(1, 42.1299);
    prices.SetValue(2, 17.005);
    prices.ChangeDecimals(2, 4);
    // Digits past the second place are cut off, not rounded to the nearest: 42.1299 becomes 42.12,
    // and 9.875 below becomes 9.87.
    EXPECT_EQ(prices.GetValue(1), 42.12);
    EXPECT_EQ(prices.GetValue(2), 17.00);
    prices.SetValue(3, 9.875);
    prices.ChangeDecimals(2, 3);
    EXPECT_EQ(prices.GetValue(3), 9.87);
}

TEST(SellValue, TypedPricesKeepTwoPlacesMoreThanMoney) {
    struct Case {
        const char* typed;
        int decimals;
        const char* expected;
    };
    // The result has two places more than the currency, and surplus digits are cut: with 2
    // decimals "12.345678" gives "12.3456". Separators are dropped and missing places filled with
    // zeros. A negative or empty text clears the price, while an unreadable one brings back the
    // previous text "9.00" as it was, even where four places are usual.
    const Case cases[] = {
        {"12.3456", 0, "12.34"},
        {"12.345678", 2, "12.3456"},
        {"1,234.5", 0, "1234.50"},
        {"7", 0, "7.00"},
        {".5", 2, "0.5000"},
        {"-3", 0, ""},
        {"", 0, ""},
        {"abc", 0, "9.00"},
        {"1.2.3", 2, "9.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommitSellPriceText(c.typed, "9.00", c.decimals), c.expected) << c.typed;
    }
}

TEST(SellValue, ExpandedGridShowsTheYearsOneToHundred) {
    TSellGrid grid;
    TSellValue prices;
    prices.SetValue(1, 12.3456);
    prices.SetValue(3, 10.0);
    prices.SetValue(150, 1.0); // beyond the grid's years
    prices.ShowInGrid(grid, true, TCurrency("EUR", 2));
    ASSERT_EQ(grid.RowCount(), TSellValue::kGridRows);
    EXPECT_EQ(grid.fittedCols, 2);
    EXPECT_EQ(grid.fittedRows, 11);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    // The display rounds to the currency's two places, from 12.3456 to 12.35, and to 12.346 with
    // three; the stored price is not touched.
    EXPECT_EQ(grid.Cell(1, 1), "12.35");
    // The grid shows entries, not the price in force: year 2 stays empty although GetValue(2)
    // would give 12.3456.
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(1, 3), "10.00");
    EXPECT_EQ(grid.Cell(0, 100), "100");

    prices.ShowInGrid(grid, true, TCurrency("X", 3));
    EXPECT_EQ(grid.Cell(1, 1), "12.346");

    TSellGrid empty;
    TSellValue().ShowInGrid(empty, true, TCurrency("EUR", 2));
    ASSERT_EQ(empty.RowCount(), TSellValue::kGridRows);
    EXPECT_EQ(empty.Cell(0, 42), "42");
    EXPECT_EQ(empty.Cell(1, 42), "");
}

TEST(SellValue, CollapsedGridShowsTheEntriesOnly) {
    TSellGrid grid;
    TSellValue prices;
    for (int year : {10, 1, 3}) {
        prices.SetValue(year, year * 1.5);
    }
    prices.ShowInGrid(grid, true, TCurrency("円", 0));
    // Expanded first, so collapsing has to shrink the grid from 101 rows to the header and three
    // entries.
    prices.ShowInGrid(grid, false, TCurrency("円", 0));
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(0, 2), "3");
    EXPECT_EQ(grid.Cell(0, 3), "10");
    // Two places are shown even for a currency without decimals.
    EXPECT_EQ(grid.Cell(1, 3), "15.00");

    TSellValue loaded;
    // The prices 1.5, 4.5 and 15 fit into two places, so the way through the texts loses nothing
    // and the lists match.
    loaded.LoadFromGrid(grid);
    EXPECT_EQ(loaded, prices);

    // An empty list keeps the texts of a collapsed grid in 101 rows.
    grid.SetCell(1, 2, "keep");
    TSellValue().ShowInGrid(grid, false, TCurrency("円", 0));
    EXPECT_EQ(grid.RowCount(), TSellValue::kGridRows);
    EXPECT_EQ(grid.Cell(1, 2), "keep");
}

TEST(SellValue, LoadFromGridAddsTheFirstRowOfEachYear) {
    TSellGrid grid;
    grid.SetRowCount(7);
    // Year 1 takes 20.5 from its first row and ignores the later 30. Rows with an empty price, an
    // unreadable price or no year are skipped.
    const char* rows[][2] = {{"1", "20.5"}, {"2", ""}, {"1", "30"},
                             {"4", "x"},    {"", "3"}, {"6", "1,200.25"}};
    for (int i = 0; i < 6; ++i) {
        grid.SetCell(0, i + 1, rows[i][0]);
        grid.SetCell(1, i + 1, rows[i][1]);
    }
    TSellValue prices;
    // Year 6 is already held, so the grid's 1,200.25 does not replace 99.0, and year 9 stays
    // although the grid has no row for it. A caller that wants exactly the grid's content has to
    // start from an empty list.
    prices.SetValue(6, 99.0);
    prices.SetValue(9, 1.0);
    prices.LoadFromGrid(grid);
    EXPECT_EQ(prices.Prices(), (std::map<int32_t, double>{{1, 20.5}, {6, 99.0}, {9, 1.0}}));
}

} // namespace

}  // namespace economics_sellvalue_test_file
