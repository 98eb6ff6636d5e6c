/*
 * Checks the functions that keep a cost grid's cells in step with the item bound to each row. Row
 * 0 is the header and carries no item; the rows below it are inserted, deleted and moved, and each
 * such call returns a row number or -1 when it refuses. Further tests cover the edit modes of the
 * cells, the formatting of money, rounding, and the sum and tax over the grid. A currency is
 * passed by pointer to most of these calls, since its decimals decide how numbers are shown and
 * rounded.
 */
#include "economics/initialcostgrid.h"

#include "core/currency.h"
#include "core/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace economics_initialcostgrid_test_file {

namespace {

using namespace Economy::InitialCost::GridAccessor;

// The default kind 0 makes an ordinary item, the kind that CalcTotal adds up.
TInitialCostItem Item(const std::string& name, const std::string& amount, int kind = 0) {
    TInitialCostItem item;
    item.Kind = kind;
    item.Name = name;
    item.Amount = amount;
    return item;
}

class CostGrid : public ::testing::Test {
protected:
    void SetUp() override { SetThousandSeparatorChar(','); }
    void TearDown() override { ResetThousandSeparatorChar(); }
    // Header and rows named a, b, c, ...
    void Fill(int items) {
        // One row more than the items, because of the header. Setting the count gives fresh
        // bindings, so a test can call this repeatedly and start each time from the same rows.
        SetRowCount(grid_, items + 1);
        for (int i = 0; i < items; ++i) {
            SetItem(grid_, i + 1, Item(std::string(1, static_cast<char>('a' + i)), ""), &yen_);
        }
    }
    // The rows' item names ("_" for an empty one, "?" without a binding), each
    // followed by "!" when its name cell differs.
    std::string Names() const {
        // Reads both the bound item and its name cell, so a row operation that moved one without
        // the other shows up as "!" in the result.
        std::string names;
        for (int row = 1; row < grid_.RowCount(); ++row) {
            const TInitialCostItem* item = GetItem(grid_, row);
            names += !item ? "?" : item->Name.empty() ? "_" : item->Name;
            names += item && grid_.Cell(NameColumn, row) != item->Name ? "!" : "";
        }
        return names;
    }
    TCostGrid grid_;
    TCurrency yen_{"円", 0};
    TCurrency cents_{"dollars", 2};
};

TEST_F(CostGrid, InsertRowClampsItsPositionAndShowsAnEmptyItem) {
    struct TCase {
        int position;
        int row;
        const char* names;
    };
    // Positions are limited to 1 up to the row count, which is 4 with three items. So -5 inserts
    // right below the header and 99 appends at row 4.
    const TCase cases[] = {
        {0, 1, "_abc"}, {-5, 1, "_abc"}, {2, 2, "a_bc"}, {4, 4, "abc_"}, {99, 4, "abc_"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.position);
        Fill(3);
        EXPECT_EQ(InsertRow(grid_, c.position, &yen_), c.row);
        ASSERT_EQ(grid_.RowCount(), 5);
        const TInitialCostItem* inserted = GetItem(grid_, c.row);
        ASSERT_NE(inserted, nullptr);
        EXPECT_EQ(*inserted, TInitialCostItem());
        for (int column = 0; column < kColumnCount; ++column) {
            EXPECT_EQ(grid_.Cell(column, c.row), "");
        }
        EXPECT_EQ(Names(), c.names);
    }
}

TEST_F(CostGrid, DeleteRowMovesTheRowsUpOrRefusesWithMinusOne) {
    Fill(3);
    // Row 0 is the header and row 4 lies past the last item, so both are refused and nothing
    // moves. A successful call returns the row it deleted.
    EXPECT_EQ(DeleteRow(grid_, 0, &yen_), -1);
    EXPECT_EQ(DeleteRow(grid_, 4, &yen_), -1);
    EXPECT_EQ(Names(), "abc");
    EXPECT_EQ(DeleteRow(grid_, 1, &yen_), 1);
    EXPECT_EQ(Names(), "bc");
    EXPECT_EQ(DeleteRow(grid_, 2, &yen_), 2);
    EXPECT_EQ(Names(), "b");
    EXPECT_EQ(grid_.RowCount(), 2);
    // Two of the four rows are gone, and the binding of a removed row must go with it.
    EXPECT_FALSE(grid_.HasBinding(2));
}

TEST_F(CostGrid, MovesSwapNeighboursAndRefuseAtTheEnds) {
    Fill(3);
    // Row 1 cannot change places with the header, nor the last row with one that does not exist. A
    // successful move returns the row where the item now stands, so a caller can keep it selected.
    EXPECT_EQ(MoveRowUp(grid_, 1, &yen_), -1);
    EXPECT_EQ(MoveRowDown(grid_, 3, &yen_), -1);
    EXPECT_EQ(MoveRowUp(grid_, 0, &yen_), -1);
    EXPECT_EQ(Names(), "abc");
    EXPECT_EQ(MoveRowUp(grid_, 3, &yen_), 2);
    EXPECT_EQ(Names(), "acb");
    EXPECT_EQ(MoveRowDown(grid_, 2, &yen_), 3);
    EXPECT_EQ(Names(), "abc");
}

TEST_F(CostGrid, EditModesFollowTheKindOfTheRow) {
    SetRowCount(grid_, 5);
    SetItem(grid_, 2, Item("heading", "", TInitialCostItem::SubtotalHeading), &yen_);
    SetItem(grid_, 3, Item("subtotal", "", TInitialCostItem::Subtotal), &yen_);
    SetItem(grid_, 4, Item("odd", "", 7), &yen_);
    // One line for each grid row: the header, a default item, a heading, a subtotal and an item of
    // the unknown kind 7. The unknown kind is treated like the header, with -1 in all columns.
    const int expected[5][6] = {{-1, -1, -1, -1, -1, -1},
                                {1, 0, 0, 0, 0, 0},
                                {0, 0, 0, -1, -1, -1},
                                {-1, 0, 0, -1, -1, -1},
                                {-1, -1, -1, -1, -1, -1}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            EXPECT_EQ(GetCellEditMode(grid_, row, column), expected[row][column])
                << row << "," << column;
        }
    }
    // Column 6 is one past the last, and is answered with -1 as well.
    EXPECT_EQ(GetCellEditMode(grid_, 1, 6), -1);
}

TEST_F(CostGrid, MoneyCellsShowTheCutPriceAndTheAmount) {
    SetRowCount(grid_, 2);
    TInitialCostItem item = Item("module", "");
    item.Price = "123.6";
    item.Quantity = "3";
    SetItem(grid_, 1, item, &yen_);
    // The price is cut, not rounded, so 123.6 shows as 123 without decimals. The amount cell stays
    // empty although price and quantity are set: SetItem shows the item's own Amount and does not
    // compute it.
    EXPECT_EQ(grid_.Cell(PriceColumn, 1), "123");
    EXPECT_EQ(grid_.Cell(QuantityColumn, 1), "3");
    EXPECT_EQ(grid_.Cell(AmountColumn, 1), "");
    item.Amount = "1234567.5";
    SetItem(grid_, 1, item, &cents_);
    EXPECT_EQ(grid_.Cell(PriceColumn, 1), "123.60");
    EXPECT_EQ(grid_.Cell(AmountColumn, 1), "1,234,567.50");
    // The comparison is with the text as the cell would show it. The raw "1234567.5" therefore
    // differs even though it is the same number, and a column outside the grid never matches.
    EXPECT_TRUE(CellTextEquals(item, AmountColumn, "1,234,567.50", &cents_));
    EXPECT_FALSE(CellTextEquals(item, AmountColumn, "1234567.5", &cents_));
    EXPECT_TRUE(CellTextEquals(item, NameColumn, "module", &cents_));
    EXPECT_FALSE(CellTextEquals(item, 6, "", &cents_));
    // The binding is a copy: changing it leaves the cells.
    GetItem(grid_, 1)->Name = "changed";
    EXPECT_EQ(grid_.Cell(NameColumn, 1), "module");
}

TEST_F(CostGrid, SetRowCountGivesNewBindingsAndClearTagsFreesThem) {
    Fill(2);
    // The new bindings also replace those of rows that existed before. The cells are left alone,
    // so until the next SetItem row 1 shows "a" beside an empty item.
    SetRowCount(grid_, 4);
    for (int row = 1; row < 4; ++row) {
        ASSERT_NE(GetItem(grid_, row), nullptr);
        EXPECT_EQ(*GetItem(grid_, row), TInitialCostItem());
    }
    EXPECT_EQ(grid_.Cell(NameColumn, 1), "a"); // the cells stay
    EXPECT_FALSE(grid_.HasBinding(0));
    ClearTags(grid_);
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(grid_.HasBinding(row));
    }
}

TEST_F(CostGrid, RoundAmountRoundsHalvesAwayFromZero) {
    EXPECT_EQ(RoundAmount(10.5, &yen_), 11.0);
    EXPECT_EQ(RoundAmount(-10.5, &yen_), -11.0);
    EXPECT_EQ(RoundAmount(0.125, &cents_), 0.13);
    // The value is beyond the range of a 32-bit integer, so rounding must not pass through one.
    EXPECT_EQ(RoundAmount(25000000000.6, &yen_), 25000000001.0);
    EXPECT_EQ(RoundAmount(0.0, &yen_), 0.0);
    EXPECT_EQ(RoundAmount(10.49, &yen_), 10.0);
}

// Against the decimal rounding of exact cents: amounts of whole tenths of a
// cent, rounded half away from zero.
TEST_F(CostGrid, RoundAmountAgreesWithDecimalRoundingOfExactMilliUnits) {
    std::mt19937 random(107);
    // Within +-1,000 units the 1e-10 outweighs the error of the binary value.
    std::uniform_int_distribution<long long> mills(-1000000LL, 1000000LL);
    for (int i = 0; i < 5000; ++i) {
        const long long m = mills(random);
        const double value = static_cast<double>(m) / 1000.0;
        const long long magnitude = m < 0 ? -m : m;
        // Works on whole numbers to stay exact. For m = -1005 the magnitude gives 100 whole cents
        // and a remainder of 5, so 101, and with the sign back -1.01. The nearest double to 1.005
        // lies slightly below it, which is where plain rounding would give 1.00.
        long long cents = magnitude / 10 + (magnitude % 10 >= 5 ? 1 : 0);
        cents = m < 0 ? -cents : cents;
        EXPECT_EQ(RoundAmount(value, &cents_), static_cast<double>(cents) / 100.0) << m;
    }
}

TEST_F(CostGrid, CalcTotalSumsTheItemsAndRoundsTheTax) {
    SetRowCount(grid_, 5);
    SetItem(grid_, 1, Item("a", "1,000"), &yen_);
    SetItem(grid_, 2, Item("heading", "500", TInitialCostItem::SubtotalHeading), &yen_);
    SetItem(grid_, 3, Item("subtotal", "1000", TInitialCostItem::Subtotal), &yen_);
    SetItem(grid_, 4, Item("b", "2000"), &yen_);
    double sum = 0.0;
    double tax = 0.0;
    // The heading's 500 and the subtotal's 1000 are left out, so the sum is 1,000 plus 2000. The
    // grouped text counts as a thousand. Tax at 8 percent is 240.
    CalcTotal(grid_, true, 8.0, sum, tax, &yen_);
    EXPECT_EQ(sum, 3000.0);
    EXPECT_EQ(tax, 240.0);
    EXPECT_EQ(sum + tax, 3240.0);
    // tax still holds 240 from the call before, so the function has to write the zero itself.
    CalcTotal(grid_, false, 8.0, sum, tax, &yen_);
    EXPECT_EQ(tax, 0.0);
    SetItem(grid_, 4, Item("b", "2006"), &yen_);
    CalcTotal(grid_, true, 8.0, sum, tax, &yen_);
    EXPECT_EQ(tax, 240.0); // 240.48
}

} // namespace

} // namespace economics_initialcostgrid_test_file
