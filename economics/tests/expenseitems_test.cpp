/*
 * Checks how lists of expense items are read from, written to and reset for a template file, and
 * how an edited cell is turned into its final text. Most tests write raw bytes, read them into a
 * vector of name and amount texts and compare those texts. Amounts pass through a TCurrency, whose
 * decimals decide where a number is cut. The expected texts are grouped with commas, so the
 * fixture sets the thousand separator before each test and resets it afterwards.
 */
#include "economics/expenseitems.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "economics/tests/tarifffolders.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace economics_expenseitems_test_file {

namespace {

using namespace Economy::InitialCost;
using EconomicsTest::TTariffFolders;

// Tests that supply their own bytes use Path(); those that call LoadExpenseItems or
// SaveExpenseItems work on the location ExpenseItemFilePath() gives.
class ExpenseItems : public TTariffFolders {
protected:
    void SetUp() override {
        TTariffFolders::SetUp();
        SetThousandSeparatorChar(',');
    }
    void TearDown() override {
        ResetThousandSeparatorChar();
        TTariffFolders::TearDown();
    }
    std::string Path() const { return (root_ / "list.tpl").string(); }
    // Returns a value, so it has to use EXPECT_TRUE: a fatal gtest assertion compiles in void
    // functions alone. After a failed read the list still comes back, which is why callers assert
    // its size before indexing.
    std::vector<TExpenseItem> Read(const std::string& bytes, int decimals) {
        WriteText(Path(), bytes);
        std::vector<TExpenseItem> list;
        EXPECT_TRUE(ReadExpenseItemFile(Path(), list, TCurrency("x", decimals)));
        return list;
    }
};

TEST_F(ExpenseItems, AFileOfSixtyNamedLinesGivesFiftyAndNamelessLinesDoNotCount) {
    // One nameless line stands before the first item and another after item3. If either took up a
    // place among the fifty, the last item read would come before item49.
    std::string bytes = ",1000\r\n#comment\r\n";
    for (int i = 0; i < 60; ++i) {
        bytes += "item" + std::to_string(i) + "\r\n";
        if (i == 3) {
            bytes += ",5\r\n";
        }
    }
    const std::vector<TExpenseItem> list = Read(bytes, 0);
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list.front().ItemName, "item0");
    EXPECT_EQ(list.back().ItemName, "item49");
    EXPECT_EQ(list.front().Amount, "");
}

TEST_F(ExpenseItems, StoredAmountsAreCutToTheDecimalsAndGrouped) {
    struct TCase {
        const char* stored;
        int decimals;
        const char* read;
    };
    // Digits past the decimals are dropped, not rounded: 345.678 gives 345.67, and -2.5 goes
    // towards zero to -2. 100000000000 is still accepted while 200000000000 is not. Text that is
    // no number or is too large leaves the amount empty, but the item itself stays in the list.
    const TCase cases[] = {
        {"345.678", 2, "345.67"},
        {"\"1,500,000.9\"", 0, "1,500,000"},
        {"-2.5", 0, "-2"},
        {"abc", 0, ""},
        {"200000000000", 0, ""},
        {"100000000000", 0, "100,000,000,000"},
        {"", 2, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::vector<TExpenseItem> list =
            Read(std::string("name,") + c.stored + "\r\n", c.decimals);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Amount, c.read);
    }
    const std::vector<TExpenseItem> one = Read("only a name\r\n", 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Amount, "");
}

TEST_F(ExpenseItems, AMissingFileReadsFalseAndLeavesTheListAsItWas) {
    std::vector<TExpenseItem> list{{"kept", "1"}};
    EXPECT_FALSE(ReadExpenseItemFile((root_ / "none.tpl").string(), list, TCurrency("x", 0)));
    EXPECT_FALSE(LoadExpenseItems(list, TCurrency("x", 0)));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ItemName, "kept");
}

TEST_F(ExpenseItems, ReadingAppendsToTheList) {
    WriteText(Path(), "b,2\r\n");
    std::vector<TExpenseItem> list{{"a", ""}};
    ASSERT_TRUE(ReadExpenseItemFile(Path(), list, TCurrency("x", 0)));
    // The item already present keeps its place in front, so a caller who wants the file's items
    // alone must pass an empty list.
    EXPECT_EQ(list, (std::vector<TExpenseItem>{{"a", ""}, {"b", "2"}}));
}

TEST_F(ExpenseItems, SavedListsReadBackWithTheirSeparatorsAndAtMostFiftyItems) {
    std::vector<TExpenseItem> list;
    for (int i = 0; i < 55; ++i) {
        // The names hold quotation marks and the odd items hold commas, so both need quoting to
        // survive the file. Items 1 and 49, compared below, are odd and so carry an amount.
        list.push_back({"工事費 \"" + std::to_string(i) + "\"", i % 2 ? "1,500,000" : ""});
    }
    ASSERT_TRUE(SaveExpenseItems(list));
    const std::string bytes = Bytes(ExpenseItemFilePath());
    EXPECT_NE(bytes.find("\"1,500,000\""), std::string::npos);
    // The bytes are compared in the codec's encoding because the file is not expected to hold the
    // UTF-8 text used in memory.
    EXPECT_NE(bytes.find(Platform::Codec::FromUtf8("工事費")), std::string::npos);
    std::vector<TExpenseItem> back;
    ASSERT_TRUE(LoadExpenseItems(back, TCurrency("円", 0)));
    ASSERT_EQ(back.size(), 50u);
    EXPECT_EQ(back[1], list[1]);
    EXPECT_EQ(back[49], list[49]);
}

TEST_F(ExpenseItems, AFailedSaveReportsFalseAndKeepsThePreviousFile) {
    const std::string folder = (root_ / "locked").string();
    std::filesystem::create_directories(folder);
    // A folder in place of the file cannot be replaced.
    const std::string path = folder + "/" + kExpenseItemFileName;
    std::filesystem::create_directories(path);
    EXPECT_FALSE(SaveExpenseItemFile(path, {{"a", ""}}));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ExpenseItems, TheStandardListHasTheSeventeenCostSettingNames) {
    // The old entry must disappear: a reset replaces the list, whereas reading a file appends to
    // it.
    std::vector<TExpenseItem> list{{"old", "1"}};
    ResetExpenseItems(list);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[0].ItemName, "土木・建築工事費");
    EXPECT_EQ(list[12].ItemName, "Other Expenses");
    EXPECT_EQ(list[15].ItemName, "Others Costs");
    EXPECT_EQ(list[16].ItemName, "discount");
    for (const TExpenseItem& item : list) {
        EXPECT_EQ(item.Amount, "");
    }
}

TEST_F(ExpenseItems, EditedAmountCellsAreReformattedOrRestored) {
    const TCurrency yen("円", 0);
    // The arguments are the column, the text before the edit, the text typed and the currency. In
    // column 1 a number is cut and grouped, a number too large or malformed brings back the
    // earlier text, and an empty text is accepted as clearing the cell. Column 0 holds the name,
    // which passes unchanged with its spaces.
    EXPECT_EQ(FormatExpenseCellText(1, "", "1500000", yen), "1,500,000");
    EXPECT_EQ(FormatExpenseCellText(1, "7", "200000000000", yen), "7");
    EXPECT_EQ(FormatExpenseCellText(1, "7", "1-2", yen), "7");
    EXPECT_EQ(FormatExpenseCellText(1, "7", "", yen), "");
    EXPECT_EQ(FormatExpenseCellText(1, "", "12.349", TCurrency("x", 2)), "12.34");
    EXPECT_EQ(FormatExpenseCellText(0, "a", " name ", yen), " name ");
}

} // namespace

} // namespace economics_expenseitems_test_file
