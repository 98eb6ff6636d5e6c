/*
 * Drives the yearly price dialog through its real widgets: cells are set, the current cell is
 * moved and buttons are clicked, then the grid text or the target price list is compared. The
 * fixture supplies a currency, a message sink that collects the warnings, and a helper that enters
 * one price. The row number equals the year while the table is expanded.
 */
#include "economics/ui/yearlyinputfrm.h"

#include "core/currency.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace economics_ui_yearlyinputfrm_test_file {

namespace {

class YearlyDialog : public ::testing::Test {
protected:
    // Types the text into the price cell of the row and moves to the next row.
    static std::string Commit(TYearlyInput_frm& form, int row, const std::string& typed) {
        // Selecting the cell first makes the form remember the text it holds before the typing;
        // without that the form could not tell that the text changed, or what to fall back on.
        form.SGrid_SellValue->setCurrentCell(row, 1);
        form.SGrid_SellValue->SetCells(1, row, typed);
        // Leaving the cell is what makes the form check and rewrite the typed text, so the cell is
        // read only after this move.
        form.SGrid_SellValue->setCurrentCell(row + 1, 1);
        return form.SGrid_SellValue->Cells(1, row);
    }
    TRecordingSink sink_;
    // The form keeps the currency it is given: one that outlives it.
    const TCurrency yen{"円", 0};
};

TEST_F(YearlyDialog, TheExpandedGridShowsTheHundredYearsUnderTheCurrencyHeader) {
    TSellValue target;
    target.SetValue(1, 48.0);
    target.SetValue(11, 40.125);
    TYearlyInput_frm form(nullptr, yen, &target);
    form.show();
    TStringGrid* grid = form.SGrid_SellValue;
    EXPECT_EQ(grid->RowCount(), 101);
    EXPECT_EQ(grid->Cells(1, 0), "円/kWh");
    EXPECT_EQ(grid->Cells(0, 100), "100");
    EXPECT_EQ(grid->Cells(1, 1), "48.00");
    EXPECT_EQ(grid->Cells(1, 2), "");
    // Prices from the list are shown rounded to two decimals, so 40.125 appears as 40.13; typed
    // prices are cut instead.
    EXPECT_EQ(grid->Cells(1, 11), "40.13");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(form.OpenTable->isChecked());
    UiGrab::Save(form.grab(), "yearlyinputfrm.png");
}

TEST_F(YearlyDialog, TypedPricesAreCutToTwoDecimalsMoreThanMoney) {
    struct TCase {
        int decimals;
        const char* typed;
        const char* kept;
    };
    // Decimals kept are the currency's plus two: 0 gives 12.34 from 12.3456, and 2 gives 12.3456
    // from 12.345678. A negative or empty entry leaves the cell blank, while text that is no
    // number brings back the earlier 7.00.
    const TCase cases[] = {{0, "12.3456", "12.34"},   {2, "12.345678", "12.3456"},
                           {0, "1,234.5", "1234.50"}, {0, "-5", ""},
                           {0, "abc", "7.00"},        {0, "", ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const TCurrency currency("x", c.decimals);
        TSellValue target;
        target.SetValue(2, 7.0);
        TYearlyInput_frm form(nullptr, currency, &target);
        form.show();
        EXPECT_EQ(Commit(form, 2, c.typed), c.kept);
    }
}

TEST_F(YearlyDialog, OkStoresTheGridAndAFreshGridShowsTwoDecimals) {
    const TCurrency cents("dollars", 2);
    TSellValue target;
    {
        TYearlyInput_frm form(nullptr, cents, &target);
        form.show();
        Commit(form, 1, "12.345678");
        Commit(form, 3, "0.5");
        form.Btn_OK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // Only the two typed years become entries; the blank rows add none.
    ASSERT_EQ(target.Prices().size(), 2u);
    EXPECT_DOUBLE_EQ(target.GetValue(1), 12.3456);
    // Year 4 has no entry of its own and takes the price of year 3.
    EXPECT_DOUBLE_EQ(target.GetValue(4), 0.5);
    TYearlyInput_frm again(nullptr, cents, &target);
    again.show();
    // The stored 12.3456 is rounded for showing, which does not change the list.
    EXPECT_EQ(again.SGrid_SellValue->Cells(1, 1), "12.35");
}

TEST_F(YearlyDialog, CancelLeavesTheTarget) {
    TSellValue target;
    target.SetValue(1, 5.0);
    TYearlyInput_frm form(nullptr, yen, &target);
    form.show();
    Commit(form, 1, "9");
    form.Btn_Cancel->click();
    // The form edits its own copy, so the committed 9 never reaches the target.
    EXPECT_EQ(target.GetValue(1), 5.0);
}

TEST_F(YearlyDialog, CollapsingShowsOneRowPerEntry) {
    TSellValue target;
    TYearlyInput_frm form(nullptr, yen, &target);
    form.show();
    Commit(form, 1, "30");
    Commit(form, 3, "20");
    Commit(form, 10, "10");
    form.OpenTable->click();
    TStringGrid* grid = form.SGrid_SellValue;
    // Three entries and the header row. The row number no longer equals the year: row 3 now holds
    // year 10.
    ASSERT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 1), "1");
    EXPECT_EQ(grid->Cells(0, 2), "3");
    EXPECT_EQ(grid->Cells(0, 3), "10");
    EXPECT_EQ(grid->Cells(1, 3), "10.00");
    form.OpenTable->click();
    EXPECT_EQ(grid->RowCount(), 101);
    EXPECT_EQ(grid->Cells(1, 10), "10.00");
    // Expanding again leaves the years between entries blank instead of filling in the price they
    // inherit.
    EXPECT_EQ(grid->Cells(1, 9), "");
}

TEST_F(YearlyDialog, AMissingFirstPriceWarnsOncePerShowing) {
    TSellValue target;
    TYearlyInput_frm form(nullptr, yen, &target);
    form.show();
    form.SGrid_SellValueExit();
    form.SGrid_SellValueExit();
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown()[0].text, "1年目の売電単価が設定されていません。");
    EXPECT_EQ(sink_.Shown()[0].type, Message::mtWarning);
    // Showing the form again rearms the warning, so the next exit adds a second message.
    form.hide();
    form.show();
    form.SGrid_SellValueExit();
    EXPECT_EQ(sink_.Shown().size(), 2u);

    // With a price in year 1 the exit stays silent and the count remains at 2.
    target.SetValue(1, 3.0);
    TYearlyInput_frm priced(nullptr, yen, &target);
    priced.show();
    priced.SGrid_SellValueExit();
    EXPECT_EQ(sink_.Shown().size(), 2u);
}

TEST_F(YearlyDialog, EnterMovesDownAndSettlesTheLastRowInPlace) {
    TSellValue target;
    TYearlyInput_frm form(nullptr, yen, &target);
    form.show();
    form.SGrid_SellValue->SetCells(1, 1, "4.567");
    form.SGrid_SellValueKeyDown(Qt::Key_Return);
    EXPECT_EQ(form.SGrid_SellValue->Row(), 2);
    EXPECT_EQ(form.SGrid_SellValue->Cells(1, 1), "4.56");
    form.SGrid_SellValue->setCurrentCell(100, 1);
    // Row 100 is the last, so Enter has nowhere to go and must settle the text without a move; the
    // negative price is blanked.
    form.SGrid_SellValue->SetCells(1, 100, "-1");
    form.SGrid_SellValueKeyDown(Qt::Key_Enter);
    EXPECT_EQ(form.SGrid_SellValue->Row(), 100);
    EXPECT_EQ(form.SGrid_SellValue->Cells(1, 100), "");
    EXPECT_FALSE(form.IsEditableCell(0, 5));
    EXPECT_FALSE(form.IsEditableCell(1, 0));
}

} // namespace

} // namespace economics_ui_yearlyinputfrm_test_file
