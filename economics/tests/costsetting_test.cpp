/*
 * Checks the rules behind the cost settings: the fallbacks of typed fields, the loan texts and the
 * table of running costs. A table takes stored lines through BuildLines, shows them with Fill, is
 * edited through SetCell, and turns its cells back into lines on Commit. Filled with an empty
 * list, it shows a template from the settings folder, else from the program folder, else built-in
 * names. The fixture pins the thousand separator, because the expected texts contain it.
 */
#include "economics/costsetting.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "economics/loan.h"
#include "economics/tests/tarifffolders.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace economics_costsetting_test_file {

namespace {

using namespace Economy::CostSetting;
using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

class CostSetting : public TTariffFolders {
protected:
    // The separator is state outside the fixture, so it is set after the base set-up and reset
    // before the base tear-down. Left to the environment, expectations such as "1,158,728" could
    // fail.
    void SetUp() override {
        TTariffFolders::SetUp();
        SetThousandSeparatorChar(',');
    }
    void TearDown() override {
        ResetThousandSeparatorChar();
        TTariffFolders::TearDown();
    }
    TCost Line(int number, const std::string& name, double amount, int interval) {
        TCost line;
        line.Number = number;
        line.Name = name;
        line.Amount = amount;
        line.Interval = interval;
        return line;
    }
    const TCurrency yen_{"円", 0};
    // The position in this list is the choice passed to SetInterval: 0 is monthly and 1 is yearly.
    const std::vector<std::string> names_{"毎月", "毎年"};
};

TEST_F(CostSetting, FieldsTakeTheirFallbacksOnLeavingAndColourWhileTyped) {
    // Two fallbacks differ here: a number outside 1 to 100 gives the fixed 10, while a text that
    // is no number keeps the current 15.
    EXPECT_EQ(DurationOnExit("0", 15), 10);
    EXPECT_EQ(DurationOnExit("101", 15), 10);
    EXPECT_EQ(DurationOnExit("100", 15), 100);
    EXPECT_EQ(DurationOnExit("abc", 15), 15);
    EXPECT_FALSE(CheckCostField(LoanDuration, "150"));
    EXPECT_FALSE(CheckCostField(LoanDuration, "0"));
    EXPECT_TRUE(CheckCostField(LoanDuration, "100"));
    EXPECT_DOUBLE_EQ(LoanRateOnExit("100", 0.03), 1.0);
    EXPECT_EQ(PercentText(LoanRateOnExit("100", 0.03)), "100.00");
    // The rate is typed in percent and kept as a fraction, so 100 becomes 1.0. Above 100 the
    // fallback is 0.02, shown as 2.00, and not the current 0.03.
    EXPECT_EQ(PercentText(LoanRateOnExit("100.5", 0.03)), "2.00");
    EXPECT_DOUBLE_EQ(LoanRateOnExit("x", 0.03), 0.03);
    EXPECT_DOUBLE_EQ(LoanAmountOnExit("-5", 100, 0), 0.0);
    EXPECT_DOUBLE_EQ(LoanAmountOnExit("1,234,567", 100, 0), 1234567.0);
    EXPECT_EQ(MoneyText(LoanAmountOnExit("1,234,567.89", 0, 2), 2), "1,234,567.89");
    EXPECT_DOUBLE_EQ(LoanAmountOnExit("abc", 100, 0), 100.0);
    // An amount above the limit falls to 0 just like a negative one; the current 100 comes back
    // only for a text that is no number.
    EXPECT_DOUBLE_EQ(LoanAmountOnExit("20000000000", 100, 0), 0.0);
    EXPECT_TRUE(CheckCostField(LoanAmount, "1,234,567"));
    EXPECT_FALSE(CheckCostField(LoanAmount, "-5"));
    // Unlike the loan rate, these percentages stay in percent: 1.23 remains 1.23. Out of range
    // gives 0.
    EXPECT_FLOAT_EQ(PercentOnExit("1.23", 0.0f), 1.23f);
    EXPECT_FLOAT_EQ(PercentOnExit("-101", 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(PercentOnExit("zz", 5.0f), 5.0f);
    EXPECT_TRUE(CheckCostField(PriceRise, "-100"));
    EXPECT_FALSE(CheckCostField(Deterioration, "100.1"));
    EXPECT_EQ(ShownStartYear(1969, 2026), 2026);
    EXPECT_EQ(ShownStartYear(2030, 2026), 2030);
    EXPECT_EQ(ShownStartMonth(13), 1);
    // A year that is too early gives the present year, 2026, and not the stored 2020.
    EXPECT_EQ(StartYearOnExit("1969", 2020, 2026), 2026);
    EXPECT_EQ(StartMonthOnExit("x", 7), 7);
}

// The three kinds against their closed forms for 1,000,000 yen, 10 years, 3 %.
TEST_F(CostSetting, LoanDisplaysMatchTheClosedForms) {
    TLoan loan;
    loan.SetAmount(1000000);
    loan.SetYears(10);
    loan.SetRate(0.03);
    const double r = 0.03 / 12;
    // Level payment: the monthly instalment at r = 0.0025, times 120. The product is about
    // 1,158,728.9, which the text cuts to 1,158,728.
    const double level = 1000000 * r / (1 - std::pow(1 + r, -120)) * 120;
    // Equal principal: interest falls with the remaining debt, so its sum is 1,000,000 x 0.0025 x
    // 121 / 2 = 151,250.
    const double equal = 1000000 + 1000000 * r * (120 + 1) / 2;
    EXPECT_EQ(TotalRepaymentText(loan, 0), FormatNumber(std::trunc(level), 0));
    EXPECT_EQ(TotalRepaymentText(loan, 0), "1,158,728");
    EXPECT_EQ(EffectiveRateText(loan), "0.00");
    loan.SetKind(TLoan::EqualPrincipal);
    EXPECT_EQ(TotalRepaymentText(loan, 0), FormatNumber(std::trunc(equal), 0));
    EXPECT_EQ(TotalRepaymentText(loan, 0), "1,151,250");
    loan.SetKind(TLoan::AddOn);
    // Add-on interest is charged on the full amount for the whole term: 1,000,000 x 0.03 x 10 =
    // 300,000. As the debt shrinks meanwhile, the effective rate of 5.46 lies well above the
    // nominal 3.
    EXPECT_EQ(TotalRepaymentText(loan, 0), "1,300,000");
    EXPECT_EQ(EffectiveRateText(loan), "5.46");
}

TEST_F(CostSetting, ThePreviewShowsTheTypedLoanAndLeavesTheRecordAlone) {
    TLoan loan;
    loan.SetAmount(1000000);
    const TLoan before = loan;
    // The marker text shows whether a call wrote its outputs: a refused preview has to leave them
    // as they were.
    std::string total = "kept";
    std::string effective = "kept";
    EXPECT_TRUE(PreviewLoan(loan, LoanDuration, "20", 0, total, effective));
    EXPECT_NE(total, "kept");
    EXPECT_EQ(loan, before);
    total = "kept";
    // The preview refuses 150 years instead of using the fallback of 10 that leaving the field
    // would apply.
    EXPECT_FALSE(PreviewLoan(loan, LoanDuration, "150", 0, total, effective));
    EXPECT_FALSE(PreviewLoan(loan, LoanRate, "abc", 0, total, effective));
    EXPECT_FALSE(PreviewLoan(loan, LoanAmount, "", 0, total, effective));
    EXPECT_EQ(total, "kept");
    EXPECT_TRUE(PreviewLoan(loan, LoanAmount, "2,000,000", 0, total, effective));
    // This is twice 1,158,728.9 cut at the end; doubling the already cut text would give
    // 2,317,456.
    EXPECT_EQ(total, "2,317,457");
    EXPECT_EQ(loan, before);
}

TEST_F(CostSetting, RunningTotalsCountMonthlyLinesTwelveTimesAndCutTheMonth) {
    TRunningCostTable table(yen_, names_);
    table.BuildLines({Line(1, "保守", 1000, TCost::Monthly), Line(2, "点検", 500, TCost::Yearly),
                      Line(3, "new", 7, TCost::NewLine)});
    // The NewLine entry is dropped, and BuildLines adds no placeholders by itself.
    ASSERT_EQ(table.Lines().size(), 2u);
    table.Fill({Line(1, "保守", 1000, TCost::Monthly), Line(2, "点検", 500, TCost::Yearly)});
    EXPECT_EQ(table.Cell(2, 1), "毎月");
    // The year is 12 x 1000 + 500 = 12,500; a twelfth of it is 1041.67, cut to 1,041.
    EXPECT_EQ(table.YearlyTotal(), "12,500");
    EXPECT_EQ(table.MonthlyTotal(), "1,041");
    // An amount beyond the limit brings the line's amount back.
    table.TakeNameSnapshot();
    table.SetCell(1, 1, "20000000000");
    table.Commit(1, 1);
    EXPECT_EQ(table.Cell(1, 1), "1000");
    // A row without a line falls back to 0.
    table.SetCell(0, 4, "x");
    table.SetCell(1, 4, "20000000000");
    table.Commit(1, 4);
    EXPECT_EQ(table.Cell(1, 4), "0");
    // A typed amount without interval makes the line monthly.
    table.SetCell(1, 4, "100");
    table.AmountTyped(4);
    table.Commit(1, 4);
    EXPECT_EQ(table.IntervalOf(4), TCost::Monthly);
    // The new monthly line adds 12 x 100 to the 12,500.
    EXPECT_EQ(table.YearlyTotal(), "13,700");
    table.SetInterval(4, 1);
    EXPECT_EQ(table.Cell(2, 4), "毎年");
    EXPECT_EQ(table.IntervalOf(4), TCost::Yearly);
}

TEST_F(CostSetting, RowsOneAndThreeStoreAsLinePlaceholderLineAndSevenPlaceholders) {
    TRunningCostTable table(yen_, names_);
    table.Fill({});
    // Filling with an empty list shows template rows, so they are cleared before the test enters
    // its own.
    table.Clear();
    table.SetCell(0, 1, "a");
    table.SetCell(1, 1, "10");
    table.SetCell(2, 1, "毎月");
    table.SetCell(0, 3, "c");
    table.SetCell(1, 3, "30");
    table.SetCell(2, 3, "毎年");
    table.SetCell(1, 2, "99"); // no name: no line
    table.Commit(0, 1);
    const std::vector<TCost> stored = table.Lines();
    // A line's place in the list is its table row, so the unnamed row 2 needs a placeholder to
    // keep row 3 in place, and the list is padded to ten. One Commit on row 1 stores row 3 as
    // well.
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[0].Number, 1);
    EXPECT_EQ(stored[0].Interval, TCost::Monthly);
    EXPECT_EQ(stored[1].Number, TCost::Placeholder);
    EXPECT_EQ(stored[1].Interval, TCost::Placeholder);
    EXPECT_EQ(stored[2].Number, 3);
    EXPECT_DOUBLE_EQ(stored[2].Amount, 30);
    for (std::size_t i = 3; i < 10; ++i) {
        EXPECT_EQ(stored[i], stored[1]);
    }
    TRunningCostTable again(yen_, names_);
    again.BuildLines(stored);
    again.Fill(stored);
    EXPECT_EQ(again.Cell(0, 1), "a");
    EXPECT_EQ(again.Cell(0, 2), "");
    EXPECT_EQ(again.Cell(0, 3), "c");
    // Placeholders add nothing: 12 x 10 + 30 = 150.
    EXPECT_EQ(again.YearlyTotal(), "150");
}

TEST_F(CostSetting, NamesAreLimitedByTheirBytesInTheCodePage) {
    TRunningCostTable table(yen_, names_);
    table.Fill({});
    table.Clear();
    table.SetCell(0, 1, "old");
    // The snapshot has to be taken before the edit, since a refused name is replaced by the one it
    // holds.
    table.TakeNameSnapshot();
    // 128 two-byte characters: 256 bytes in CP932, refused.
    std::string longName;
    for (int i = 0; i < 128; ++i) {
        longName += "費";
    }
    table.SetCell(0, 1, longName);
    table.Commit(0, 1);
    EXPECT_EQ(table.Cell(0, 1), "old");
    // The character takes three bytes in UTF-8, so this drops exactly one and leaves 127, which
    // are 254 bytes in the code page.
    longName.resize(longName.size() - 3);
    table.SetCell(0, 1, longName);
    table.SetCell(2, 1, "毎月");
    table.Commit(0, 1);
    EXPECT_EQ(table.Lines()[0].Name, longName);
    // A template name too long for the field is cut between characters.
    std::string templated = longName + "費費";
    table.SetCell(0, 2, templated);
    table.SetCell(2, 2, "毎月");
    // This commit leaves the amount column, so the long name is cut rather than refused. Its 129
    // characters are 258 bytes; 254 remain, because a cut at 255 would split a character.
    table.Commit(1, 1);
    EXPECT_EQ(Platform::Codec::EncodedLength(table.Lines()[1].Name), 254u);
}

TEST_F(CostSetting, TemplatesFillTenRowsWithMonthlyForOtherIntervalsAndTheSettingsFolderWins) {
    std::string lines;
    for (int i = 0; i < 12; ++i) {
        // The third field is the interval and runs through 0 to 7. Twelve lines are more than the
        // ten rows can take.
        lines += "n" + std::to_string(i) + ",," + std::to_string(i % 8) + "\r\n";
    }
    WriteText(ProgramDir() / "RunningCostListSpl.tpl", lines);
    TRunningCostTable table(yen_, names_);
    table.Fill({});
    EXPECT_EQ(table.Cell(0, 1), "n0");
    EXPECT_EQ(table.Cell(2, 1), "毎月"); // interval 0
    EXPECT_EQ(table.Cell(2, 3), "毎年");
    EXPECT_EQ(table.Cell(2, 8), "毎月"); // interval 7
    EXPECT_EQ(table.Cell(0, 10), "n9");
    EXPECT_EQ(table.Cell(1, 10), "0");
    // The settings file is used instead of the program file and not merged with it: row 2 stays
    // empty rather than showing n1. The text is written in the code page, not in UTF-8.
    WriteText(SettingsDir() / "RunningCostListSpl.tpl", Platform::Codec::FromUtf8("保守,,2\r\n"));
    TRunningCostTable user(yen_, names_);
    user.Fill({});
    EXPECT_EQ(user.Cell(0, 1), "保守");
    EXPECT_EQ(user.Cell(2, 1), "毎年");
    EXPECT_EQ(user.Cell(0, 2), "");
    // Both files have to go before the built-in names can appear.
    fs::remove(SettingsDir() / "RunningCostListSpl.tpl");
    fs::remove(ProgramDir() / "RunningCostListSpl.tpl");
    const TCurrency cents("x", 2);
    TRunningCostTable none(cents, names_);
    none.Fill({});
    EXPECT_EQ(none.Cell(0, 1), "機械装置等維持費");
    EXPECT_EQ(none.Cell(0, 2), "人件費");
    EXPECT_EQ(none.Cell(1, 2), "0.00");
    EXPECT_EQ(none.Cell(2, 2), "毎月");
}

} // namespace

} // namespace economics_costsetting_test_file
