/*
 * Checks how cost records read their money texts, give up decimals, reset and copy. Money is cut
 * rather than rounded, and an initial-cost amount is worked out again from the cut price when both
 * price and quantity are given. Row builds one item from three texts, and Filled builds a
 * populated system cost that the copy and decimals tests share as their starting point.
 */
#include "economics/cost.h"

#include "core/currency.h"
#include "core/ttime.h"

#include <gtest/gtest.h>

namespace economics_cost_test_file {

namespace {

// Number and Kind keep their defaults, so a caller that needs a subtotal sets Kind afterwards. An
// empty text means the value was not given, which ChangeDecimals treats differently from a text
// that counts as 0.
TInitialCostItem Row(const char* price, const char* quantity, const char* amount) {
    TInitialCostItem item;
    item.Name = "モジュール";
    item.Price = price;
    item.Quantity = quantity;
    item.Amount = amount;
    return item;
}

TEST(InitialCostItem, Construction) {
    const TInitialCostItem item;
    EXPECT_EQ(item.Number, -1);
    EXPECT_EQ(item.Kind, TInitialCostItem::Item);
    EXPECT_TRUE(item.Name.empty() && item.Maker.empty() && item.Model.empty());
    EXPECT_TRUE(item.Price.empty() && item.Quantity.empty() && item.Amount.empty());
}

TEST(InitialCostItem, NumbersFromTheTexts) {
    const TCurrency yen("円", 0);
    const TCurrency euro("EUR", 2);
    EXPECT_EQ(Row("99.9", "", "").GetPrice(yen), 99.0);
    // Rounding 99.999 to two decimals would give 100.00, so this value tells cutting from
    // rounding.
    EXPECT_EQ(Row("99.999", "", "").GetPrice(euro), 99.99);
    EXPECT_EQ(Row("1,250.5", "", "").GetPrice(yen), 1250.0);
    EXPECT_EQ(Row("", "", "").GetPrice(yen), 0.0);
    EXPECT_EQ(Row("abc", "", "").GetPrice(yen), 0.0);
    EXPECT_EQ(Row("", "2.5", "").GetQuantity(), 2.5);
    EXPECT_EQ(Row("", "x", "").GetQuantity(), 0.0);
    EXPECT_EQ(Row("", "", "37.02").GetAmount(), 37.02);
    EXPECT_EQ(Row("", "", "").GetAmount(), 0.0);
}

TEST(InitialCostItem, ChangeDecimalsCutsTheMoneyTexts) {
    struct Case {
        const char* price;
        const char* quantity;
        const char* amount;
        int decimals;
        const char* newPrice;
        const char* newAmount;
    };
    // The price is cut before the product is formed: 12.345 becomes 12.34, and 3 x 12.34 is 37.02,
    // while cutting the stored 37.035 would give 37.03. With the price or the quantity empty there
    // is no product, so the amount text itself is cut.
    const Case cases[] = {
        {"12.345", "3", "37.035", 2, "12.34", "37.02"},
        {"", "", "150.50", 0, "", "150"},
        {"", "4", "150.59", 1, "", "150.5"},
        {"99.99", "", "199.98", 0, "99", "199"}, // no quantity: the amount is only cut
        {"1,000.75", "2", "", 1, "1000.7", "2001.4"},
        {"abc", "2", "5.55", 1, "abc", "0.0"}, // a price that is no number counts as 0
        {"", "", "", 2, "", ""},
        {"", "", "n/a", 2, "", "n/a"},
    };
    for (const Case& c : cases) {
        TInitialCostItem item = Row(c.price, c.quantity, c.amount);
        item.ChangeDecimals(c.decimals);
        EXPECT_EQ(item.Price, c.newPrice) << c.price;
        EXPECT_EQ(item.Amount, c.newAmount) << c.price << " x " << c.quantity;
        // The quantity is a count and not money, so its text has to stay as typed.
        EXPECT_EQ(item.Quantity, c.quantity);
    }
}

TEST(Cost, ResetAndChangeDecimals) {
    TCost cost;
    EXPECT_EQ(cost.Number, -1);
    EXPECT_EQ(cost.Name, "");
    EXPECT_EQ(cost.Amount, 0.0);
    EXPECT_EQ(cost.Reserved, 0);
    EXPECT_EQ(cost.Interval, TCost::NewLine);
    cost.Number = 3;
    cost.Name = "保守点検";
    cost.Amount = 1500.675;
    cost.Reserved = 9;
    cost.Interval = TCost::Yearly;
    // The first argument is the number of decimals kept: 1500.675 with 1 gives 1500.6, and then
    // with 0 gives 1500.
    cost.ChangeDecimals(1, 2);
    EXPECT_EQ(cost.Amount, 1500.6);
    cost.ChangeDecimals(0, 3);
    EXPECT_EQ(cost.Amount, 1500.0);
    cost.Reset();
    EXPECT_EQ(cost, TCost());
}

TEST(SystemCost, ConstructionTakesTheYearOfTheClock) {
    // The clock is passed in as a callable returning total seconds, so the expected year is fixed.
    // Just the year comes from it: the start month is 1 although this clock stands in June.
    const TSystemCost cost([] { return Ttime(2031, 6, 30, 23, 59, 0).GetTotalSeconds(); });
    EXPECT_EQ(cost.StartYear, 2031);
    EXPECT_EQ(cost.StartMonth, 1);
    EXPECT_TRUE(cost.InitialCosts.empty());
    EXPECT_TRUE(cost.RunningCosts.empty());
    EXPECT_FALSE(cost.TaxShown);
    EXPECT_EQ(cost.TaxPercent, 8.0);
    EXPECT_FALSE(cost.Quotation.has_value());
    EXPECT_FALSE(cost.LoanUsed);
    EXPECT_EQ(cost.Loan, TLoan());
    EXPECT_EQ(TSystemCost().StartYear, Ttime(Ttime::Now()).GetYear());
}

TSystemCost Filled() {
    TSystemCost cost([] { return 0; });
    cost.InitialCosts = {Row("10.5", "2", "21.0"), Row("", "", "3.25")};
    cost.InitialCosts[1].Kind = TInitialCostItem::Subtotal;
    cost.TaxShown = true;
    cost.TaxPercent = 10.0;
    // The zero byte in the middle makes a copy that stops at a string end lose the 'z' and fail
    // the comparison.
    cost.Quotation = std::vector<char>{'q', '\0', 'z'};
    for (int i = 0; i < 3; ++i) {
        TCost line;
        line.Number = i;
        line.Amount = 100.125 * (i + 1);
        line.Interval = TCost::Monthly;
        cost.RunningCosts.push_back(line);
    }
    cost.LoanUsed = true;
    cost.Loan.SetAmount(250000.555);
    cost.Loan.SetKind(TLoan::AddOn);
    cost.StartYear = 2030;
    cost.StartMonth = 4;
    return cost;
}

TEST(SystemCost, AssignCopiesEverything) {
    const TSystemCost source = Filled();
    TSystemCost target([] { return 0; });
    target.Assign(source);
    EXPECT_EQ(target, source);
    ASSERT_TRUE(target.Quotation.has_value());
    EXPECT_NE(target.Quotation->data(), source.Quotation->data()) << "its own bytes";

    // Assigning a record to itself must not empty its lists before they are read.
    target.Assign(target);
    EXPECT_EQ(target, source);

    // An empty running-cost list and no quotation replace what the target had.
    TSystemCost bare([] { return 0; });
    target.Assign(bare);
    EXPECT_TRUE(target.RunningCosts.empty());
    EXPECT_FALSE(target.Quotation.has_value());

    // A quotation of no bytes is an empty stream, not none.
    bare.Quotation.emplace();
    target.Assign(bare);
    ASSERT_TRUE(target.Quotation.has_value());
    EXPECT_TRUE(target.Quotation->empty());
}

TEST(SystemCost, ChangeDecimalsReexpressesMoneyOnly) {
    TSystemCost cost = Filled();
    cost.Loan.SetRate(0.0125);
    // Item 0 becomes 10 x 2 = 20; cutting its stored 21.0 would have left 21.
    cost.ChangeDecimals(0, 2);
    EXPECT_EQ(cost.InitialCosts[0].Price, "10");
    EXPECT_EQ(cost.InitialCosts[0].Amount, "20");
    EXPECT_EQ(cost.InitialCosts[1].Amount, "3");
    EXPECT_EQ(cost.RunningCosts[0].Amount, 100.0);
    EXPECT_EQ(cost.RunningCosts[2].Amount, 300.0);
    EXPECT_EQ(cost.Loan.GetAmount(), 250000.0);
    // Rate and tax percentage are not money; cut to no decimals, 0.0125 would become 0.
    EXPECT_EQ(cost.Loan.GetRate(), 0.0125);
    EXPECT_EQ(cost.TaxPercent, 10.0);
}

} // namespace

}  // namespace economics_cost_test_file
