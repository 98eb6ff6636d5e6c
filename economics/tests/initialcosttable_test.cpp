/*
 * Drives the initial cost table through its public calls and checks its cells, its total rows and
 * the items stored back in the cost record. The fixture's Open puts items into the record, builds
 * a table over it with yen at 0 decimals and initializes it; tests then edit by grid row, where
 * row 0 is the header and items start at 1. Amounts go in as plain digits and show with thousand
 * separators, so the fixture pins the separator. Messages land in a recording sink, which also
 * supplies the answers to questions. Random tables are checked against integer arithmetic.
 */
#include "economics/initialcosttable.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "economics/cost.h"
#include "economics/equipmentextractor.h"
#include "economics/expenseitems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace economics_initialcosttable_test_file {

namespace {

using namespace Economy::InitialCost;
namespace GA = Economy::InitialCost::GridAccessor;

// Number keeps its default here; a test that depends on numbering sets it on the returned item.
// The texts are stored as given, without thousand separators.
TInitialCostItem Item(const std::string& name, const std::string& price,
                      const std::string& quantity, const std::string& amount,
                      int32_t kind = TInitialCostItem::Item) {
    TInitialCostItem item;
    item.Kind = kind;
    item.Name = name;
    item.Price = price;
    item.Quantity = quantity;
    item.Amount = amount;
    return item;
}

class InitialCostTable : public ::testing::Test {
protected:
    // The separator is a setting outside the table, so it is pinned to a comma for expected texts
    // such as "4,003" and reset afterwards, or it would carry over into later tests.
    void SetUp() override { SetThousandSeparatorChar(','); }
    void TearDown() override { ResetThousandSeparatorChar(); }

    // Replaces the items of the record and then the table itself. The table of an earlier call is
    // destroyed here, so a reference returned by that call must not be used for further checks; go
    // through table_ or take the new reference.
    TInitialCostTable& Open(std::vector<TInitialCostItem> items) {
        cost_.InitialCosts = std::move(items);
        table_ = std::make_unique<TInitialCostTable>(cost_, yen_);
        table_->Initialize();
        return *table_;
    }
    std::string Cell(int col, int row) const { return table_->Grid().Cell(col, row); }
    // The pointer from GetItem is dereferenced without a check, so the row has to be one that
    // carries an item.
    const TInitialCostItem& Row(int row) const { return *GA::GetItem(table_->Grid(), row); }

    TRecordingSink sink_;
    const TCurrency yen_{"円", 0};
    TSystemCost cost_;
    // Declared last so that it is destroyed first: the table writes into cost_, which has to
    // outlive it.
    std::unique_ptr<TInitialCostTable> table_;
};

TEST_F(InitialCostTable, ANewProjectHasTenRowsTheFirstThreeNamedUnderTheCurrencyHeaders) {
    TInitialCostTable& table = Open({});
    // Ten item rows plus the header row.
    ASSERT_EQ(table.Grid().RowCount(), 11);
    EXPECT_EQ(Cell(0, 1), "土木・建築工事費");
    EXPECT_EQ(Cell(0, 2), "機械装置等製作・購入費");
    EXPECT_EQ(Cell(0, 3), "その他経費");
    for (int row = 4; row <= 10; ++row) {
        EXPECT_EQ(Cell(0, row), "");
    }
    EXPECT_EQ(Cell(3, 0), "価格(円)");
    EXPECT_EQ(Cell(5, 0), "金額(円)");
    EXPECT_EQ(Cell(1, 0), "[メーカー]");
    // Without tax options there are two total rows, the plain sum and the sum with tax.
    // SetTaxOptions(true, ...) puts a tax row between them and makes it three.
    ASSERT_EQ(table.TotalRows().size(), 2u);
    EXPECT_EQ(table.TotalRows()[0].Label, "計(円)");
    EXPECT_EQ(table.TotalRows()[1].Label, "合計(税込)(円)");
    EXPECT_EQ(table.TotalRows()[1].Money, "0");
    // Opening alone has filled the record: it was empty before Open, and the ten starting rows are
    // already in it without a call to StoreItems.
    EXPECT_EQ(cost_.InitialCosts.size(), 10u);
}

TEST_F(InitialCostTable, ASubtotalOnRowThreeStandsUnderItsHeadingAndSumsBackToThePreviousOne) {
    TInitialCostTable& table = Open({Item("a", "", "", "100"), Item("b", "", "", "20"),
                                     Item("c", "", "", "3"), Item("d", "", "", "4000")});
    // The heading takes row 3 and the subtotal row 4, which pushes "c" from row 3 to row 5. The
    // subtotal adds the two rows above the heading, 100 + 20 = 120.
    EXPECT_EQ(table.InsertSubtotal(3), 3);
    EXPECT_EQ(Cell(0, 3), "小計見出し");
    EXPECT_EQ(Row(3).Kind, TInitialCostItem::SubtotalHeading);
    EXPECT_EQ(Cell(0, 4), "小計");
    EXPECT_EQ(Row(4).Kind, TInitialCostItem::Subtotal);
    EXPECT_EQ(Cell(5, 4), "120");
    EXPECT_EQ(Cell(0, 5), "c");
    // A second subtotal at the end covers only the rows after the first; the
    // heading in between does not restart it, and the totals count items only.
    table.InsertSubtotal(7);
    EXPECT_EQ(Cell(5, 8), "4,003");
    EXPECT_EQ(table.TotalRows()[0].Money, "4,123");
    // Row 6 holds "d", so the new pair lands between "c" and "d". The new subtotal on row 7 gets
    // 3, and the one added before, now on row 10, drops from 4,003 to 4,000: inserting one
    // subtotal must also recompute those below it.
    table.InsertSubtotal(6);
    EXPECT_EQ(Cell(5, 7), "3");
    EXPECT_EQ(Cell(5, 10), "4,000");
}

TEST_F(InitialCostTable, RowOneDoesNotMoveUpNorTheLastRowDownAndRemovingTheLastLeavesOne) {
    TInitialCostTable& table = Open({Item("a", "", "", "1"), Item("b", "", "", "2")});
    // -1 means that the row did not move; otherwise the result is the row's new position, as the 2
    // below.
    EXPECT_EQ(table.MoveRowUp(1), -1);
    EXPECT_EQ(table.MoveRowDown(2), -1);
    EXPECT_EQ(table.MoveRowDown(1), 2);
    EXPECT_EQ(Cell(0, 1), "b");
    // Removal returns the row to select next. With the last row gone that is the one above it;
    // when the sole row goes, a blank default item takes its place, so the grid keeps a header and
    // one row.
    EXPECT_EQ(table.RemoveRow(2), 1);
    EXPECT_EQ(table.RemoveRow(1), 1);
    ASSERT_EQ(table.Grid().RowCount(), 2);
    EXPECT_EQ(Row(1), TInitialCostItem());
    EXPECT_EQ(table.TotalRows()[0].Money, "0");
}

TEST_F(InitialCostTable, TypedCellsFollowTheirColumnsRules) {
    TInitialCostTable& table = Open({Item("x", "1000", "3", "3000")});
    // The three texts are the cells expected after the commit, and messages counts what the sink
    // received during that commit alone.
    struct TCase {
        int column;
        const char* typed;
        const char* price;
        const char* quantity;
        const char* amount;
        std::size_t messages;
    };
    // The row starts at 1,000 x 3 = 3,000 in each case. A price of 1,234.9 is cut first and
    // multiplied afterwards, 1,234 x 3 = 3,702. A price of 60,000,000,000 is within the limit by
    // itself, but three times that is 180,000,000,000, so the old price stays and a message
    // appears.
    const TCase cases[] = {
        {4, "2.7", "1,000", "2", "2,000", 0},          // quantity cut
        {4, "-3", "1,000", "3", "3,000", 0},           // negative quantity ignored
        {4, "abc", "1,000", "3", "3,000", 0},          // not a number ignored
        {3, "1,234.9", "1,234", "3", "3,702", 0},      // price cut to the decimals
        {3, "zz", "1,000", "3", "3,000", 0},           // not a number: the current price
        {3, "200000000000", "1,000", "3", "3,000", 0}, // alone above the limit: silent
        {3, "60000000000", "1,000", "3", "3,000", 1},  // product above the limit
        {3, "", "", "3", "3,000", 0},                  // empty price, amount kept
        {4, "", "1,000", "", "3,000", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new table for each case, as a commit changes the row the next case would start from.
        // That is why the checks below use table_ and not the reference taken at the top.
        Open({Item("x", "1000", "3", "3000")});
        const std::size_t before = sink_.Shown().size();
        // True comes back even when the typed text is ignored and the old value stays, so the
        // result does not tell whether the value was accepted.
        EXPECT_TRUE(table_->CommitCell(c.column, 1, c.typed));
        EXPECT_EQ(Cell(3, 1), c.price);
        EXPECT_EQ(Cell(4, 1), c.quantity);
        EXPECT_EQ(Cell(5, 1), c.amount);
        EXPECT_EQ(sink_.Shown().size() - before, c.messages);
    }
    (void)table;
    // 60,000,000 x 2,000 is refused with the limit message.
    Open({Item("x", "60000000", "", "")});
    // The product would be 120,000,000,000. The quantity was empty before, so refusing the text
    // leaves the cell empty.
    EXPECT_TRUE(table_->CommitCell(4, 1, "2000"));
    EXPECT_EQ(Cell(4, 1), "");
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().text,
              "価格と数量の積が -100,000,000,000 ～ 100,000,000,000 の範囲に収まるよう入力してください");
    EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
    // The text the cell shows is no change.
    EXPECT_FALSE(table_->CommitCell(3, 1, "60,000,000"));
}

TEST_F(InitialCostTable, ATypedAmountAsksBeforeItClearsPriceAndQuantity) {
    TInitialCostTable& table = Open({Item("x", "100", "2", "200"), Item("y", "", "", "5")});
    std::vector<std::string> asked;
    bool answer = false;
    // The handler captures answer by reference, so the test can change the reply between two
    // commits without installing a new one.
    table.AskClearPriceAndQuantity = [&](const std::string& text) {
        asked.push_back(text);
        return answer;
    };
    // The reply is still false: the typed 999 is dropped and price, quantity and amount stay as
    // they were.
    table.CommitCell(5, 1, "999");
    EXPECT_EQ(Cell(5, 1), "200");
    EXPECT_EQ(Cell(3, 1), "100");
    answer = true;
    table.CommitCell(5, 1, "999");
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(Cell(5, 1), "999");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "価格セル・数量セルをクリアします。よろしいですか？");
    // A row with only an amount is not asked about.
    table.CommitCell(5, 2, "7");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(table.TotalRows()[0].Money, "1,006");
    // Without a handler the question is an information box with Yes and No.
    table.AskClearPriceAndQuantity = nullptr;
    // Row 2 gets a price and a quantity again, 10 x 3 = 30, because a row with just an amount
    // would raise no question. The No has to be given to the sink before the commit that asks, and
    // it keeps the 30.
    table.CommitCell(3, 2, "10");
    table.CommitCell(4, 2, "3");
    sink_.Answer(Message::mrNo);
    table.CommitCell(5, 2, "1");
    EXPECT_EQ(Cell(5, 2), "30");
    EXPECT_EQ(sink_.Shown().back().type, Message::mtInformation);
    EXPECT_TRUE(sink_.Shown().back().buttons.Contains(Message::mbNo));
}

TEST_F(InitialCostTable, TheTaxIsRoundedHalfAwayFromZeroAndItsLabelCarriesThePercentage) {
    struct TCase {
        const char* amount;
        double percent;
        const char* label;
        const char* tax;
        const char* total;
    };
    // 1,234 at 8% is 98.72, which gives 99. The two cases of 105 sit exactly on the half: 10.5
    // becomes 11 and -10.5 becomes -11, where rounding halves upwards would give -10.
    const TCase cases[] = {{"1234", 8, "消費税(8%)(円)", "99", "1,333"},
                           {"105", 10, "消費税(10%)(円)", "11", "116"},
                           {"-105", 10, "消費税(10%)(円)", "-11", "-116"},
                           {"1000", 7.5, "消費税(7.5%)(円)", "75", "1,075"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        TInitialCostTable& table = Open({Item("x", "", "", c.amount)});
        table.SetTaxOptions(true, c.percent);
        ASSERT_EQ(table.TotalRows().size(), 3u);
        EXPECT_EQ(table.TotalRows()[1].Label, c.label);
        EXPECT_EQ(table.TotalRows()[1].Money, c.tax);
        EXPECT_EQ(table.TotalRows()[2].Money, c.total);
    }
}

TEST_F(InitialCostTable, ItemsOfAnyNumberKeepTheirPlaceThroughOpenAndStore) {
    // Numbers such as -1 and 0 must neither drop an item nor move it. The place in the vector
    // decides the row, and StoreItems then numbers the items from 1 in row order, so "imported"
    // becomes 2 and "older" 3.
    TInitialCostItem lost = Item("imported", "", "", "50");
    lost.Number = -1;
    TInitialCostItem zero = Item("older", "", "", "7");
    zero.Number = 0;
    TInitialCostItem first = Item("first", "", "", "1");
    first.Number = 1;
    TInitialCostTable& table = Open({first, lost, zero});
    EXPECT_EQ(Cell(0, 2), "imported");
    EXPECT_EQ(Cell(0, 3), "older");
    table.StoreItems();
    ASSERT_EQ(cost_.InitialCosts.size(), 3u);
    EXPECT_EQ(cost_.InitialCosts[1].Name, "imported");
    EXPECT_EQ(cost_.InitialCosts[1].Number, 2);
    EXPECT_EQ(cost_.InitialCosts[2].Amount, "7");
    EXPECT_EQ(cost_.InitialCosts[2].Number, 3);
}

TEST_F(InitialCostTable, EquipmentAndExpenseItemsAreInsertedAtTheSelectedRowInTheirOrder) {
    // Stands in for a project with one module and one inverter. It returns pointers to its own
    // members, so it has to live as long as the equipment is being inserted.
    class TExtractor : public IEquipmentExtractor {
    public:
        int GetModuleCount() const override { return 1; }
        const TEquipmentInfo* GetModule(int) const override { return &module; }
        int GetInverterCount() const override { return 1; }
        const TEquipmentInfo* GetInverter(int) const override { return &inverter; }
        TEquipmentInfo module{"太陽電池モジュール", "M", "P-1", 25000.5, 12, true};
        TEquipmentInfo inverter{"インバータ", "I", "X", 0.0, 1, false};
    } extractor;
    TInitialCostTable& table = Open({Item("a", "", "", "1"), Item("b", "", "", "2")});
    table.InsertEquipment(2, extractor);
    EXPECT_EQ(Cell(0, 2), "太陽電池モジュール");
    // The amount is built on the price as shown: 25,000 x 12 = 300,000, while 25,000.5 x 12 would
    // be 300,006. The inverter's price of 0 leaves its price cell empty.
    EXPECT_EQ(Cell(3, 2), "25,000");
    EXPECT_EQ(Cell(4, 2), "12");
    EXPECT_EQ(Cell(5, 2), "300,000");
    EXPECT_EQ(Cell(0, 3), "インバータ");
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_EQ(Cell(0, 4), "b");
    table.InsertExpenseItems(1, {{"e1", "1,500"}, {"e2", ""}});
    EXPECT_EQ(Cell(0, 1), "e1");
    EXPECT_EQ(Cell(5, 1), "1,500");
    EXPECT_EQ(Cell(0, 2), "e2");
    // 1,500 for e1, nothing for e2, then 1 + 300,000 + 2 from the rows that moved down.
    EXPECT_EQ(table.TotalRows()[0].Money, "301,503");
    // A name picked for an empty row brings its amount; in a row with text only
    // the name changes.
    table.InsertRow(1);
    table.ApplyName(1, "e1", {{"e1", "1,500"}});
    EXPECT_EQ(Cell(5, 1), "1,500");
    // The blank row inserted at 1 pushed e2 down to row 3. It has a name but no amount, so it is
    // renamed and stays without one.
    table.ApplyName(3, "e1", {{"e1", "1,500"}});
    EXPECT_EQ(Cell(0, 3), "e1");
    EXPECT_EQ(Cell(5, 3), "");
}

TEST(TaxPercent, AcceptsNumbersFromZeroToHundred) {
    struct TCase {
        const char* text;
        bool accepted;
        double value;
    };
    // Empty text is accepted and gives the fallback passed as second argument, 8. Both ends of the
    // range, 0 and 100, are accepted.
    const TCase cases[] = {{"12.5", true, 12.5}, {"101", false, 0}, {"-1", false, 0},
                           {"1e1", true, 10},    {"", true, 8},     {"abc", false, 0},
                           {"100", true, 100},   {"0", true, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value outside the accepted range, so an accepted text that failed to set v would
        // show up in the comparison.
        double v = -5;
        EXPECT_EQ(ReadTaxPercent(c.text, 8.0, v), c.accepted);
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

// Random tables at 0 decimals against sums and roundings done here in
// integers.
TEST_F(InitialCostTable, RandomTablesSubtotalAndTaxAsIntegerArithmeticSays) {
    std::mt19937 random(1234);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<TInitialCostItem> items;
        // At least one item, because an empty list would open as ten blank rows. The fixed seed
        // repeats the same engine output on each run.
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            const int kind = static_cast<int>(random() % 5);
            if (kind == 0) {
                items.push_back(Item("s", "", "", "", TInitialCostItem::Subtotal));
            } else if (kind == 1) {
                items.push_back(Item("h", "", "", "", TInitialCostItem::SubtotalHeading));
            } else {
                // The cast comes before the subtraction because the generator's result is unsigned
                // and would wrap below zero. Amounts run from -10,000,000 to 9,999,999.
                const long long amount =
                    static_cast<long long>(random() % 20000000) - 10000000;
                items.push_back(Item("i", "", "", std::to_string(amount)));
            }
        }
        const int percent = static_cast<int>(random() % 101);
        TInitialCostTable& table = Open(items);
        table.SetTaxOptions(true, percent);
        // running restarts after each subtotal and passes over headings; sum collects the items of
        // the whole table for the totals.
        long long running = 0;
        long long sum = 0;
        for (int row = 1; row <= count; ++row) {
            const TInitialCostItem& item = Row(row);
            if (item.Kind == TInitialCostItem::Item) {
                // The item holds plain digits even though the cell shows separators; stoll would
                // stop reading at the first comma.
                running += std::stoll(item.Amount);
                sum += std::stoll(item.Amount);
            } else if (item.Kind == TInitialCostItem::Subtotal) {
                ASSERT_EQ(std::llround(item.GetAmount()), running) << trial;
                running = 0;
            }
        }
        // Half away from zero of sum x pct / 100 in integers.
        const long long scaled = sum * percent;
        // Integer division drops the fraction, so half of 100 is added to the absolute value and
        // the sign is put back afterwards. A sum of -105 at 10% gives 1,050 + 50 = 1,100, then 11,
        // then -11.
        const long long magnitude = (std::llabs(scaled) + 50) / 100;
        const long long tax = scaled < 0 ? -magnitude : magnitude;
        ASSERT_EQ(table.TotalRows()[1].Money, FormatNumber(static_cast<double>(tax), 0)) << trial;
        ASSERT_EQ(table.TotalRows()[0].Money, FormatNumber(static_cast<double>(sum), 0));
    }
}

TEST_F(InitialCostTable, FillingAnotherGridGivesTheRecordsRowsAndSubtotals) {
    cost_.InitialCosts = {Item("a", "", "", "5"), Item("", "", "", "", TInitialCostItem::Subtotal)};
    GA::TCostGrid grid;
    // Fills a grid the caller owns straight from the record, without a table object. The subtotal
    // is computed on this path too: its item has no amount, yet the cell shows 5.
    FillInitialCostGrid(cost_, grid, yen_);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(5, 2), "5");
    EXPECT_EQ(grid.Cell(0, 0), "");
    TSystemCost empty;
    // Filling the same grid again replaces its rows. An empty record gives ten rows and the
    // header, as it does in the table.
    FillInitialCostGrid(empty, grid, yen_);
    EXPECT_EQ(grid.RowCount(), 11);
}

} // namespace

} // namespace economics_initialcosttable_test_file
