/*
 * Drives the cost dialog as a user would and checks both what it shows and what reaches the model.
 * The fixture fills a model with one initial cost, Open builds a dialog on it, and Stored reads
 * the record back from the model and not from the dialog. A test may open the dialog several times
 * on the same model, which shows that what OK wrote is read again. Messages the dialog raises are
 * collected by the sink, which also supplies prepared answers.
 */
#include "economics/ui/costaccountingfrm.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ttime.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "economics/econo.h"
#include "economics/tests/tarifffolders.h"
#include "economics/ui/frmcosttemplate.h"
#include "economics/ui/initialcosteditor.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace economics_ui_costaccountingfrm_test_file {

namespace {

using EconomicsTest::TTariffFolders;
using TestDriver::Key;
namespace fs = std::filesystem;

// The fields not named here keep their defaults.
TInitialCostItem Item(const std::string& name, const std::string& amount) {
    TInitialCostItem item;
    item.Name = name;
    item.Amount = amount;
    return item;
}

// Holds the model and the dialog under test. The dialog keeps working on econo_ through a pointer,
// so it is declared after the model and destroyed before it.
class CostDialog : public TTariffFolders {
protected:
    void SetUp() override {
        TTariffFolders::SetUp();
        // The separator is fixed because the tests compare formatted amounts such as "1,000,000"
        // as text.
        SetThousandSeparatorChar(',');
        econo_.GetCurrency(1) = TCurrency("円", 0);
        TSystemCost cost;
        // This single row makes the initial sum 1,000,000, the limit the loan test works against.
        cost.InitialCosts = {Item("工事", "1000000")};
        econo_.SetSystemCost(cost);
    }
    void TearDown() override {
        // The dialog goes first, while the separator and folders it was opened with are still in
        // place.
        form_.reset();
        ResetThousandSeparatorChar();
        TTariffFolders::TearDown();
    }
    // Replaces the dialog of an earlier call, so a reference returned before is dead once this
    // runs again.
    TCost_Accounting_frm& Open() {
        form_ = std::make_unique<TCost_Accounting_frm>(nullptr, &econo_, nullptr, nullptr, nullptr);
        TestDriver::Activate(form_.get());
        return *form_;
    }
    // Types the text into the field, as a user would, and leaves it.
    void Enter(QLineEdit* edit, const QString& text) {
        // A field on a hidden page cannot take the focus, so its page is brought up first. Moving
        // the focus to the Cancel button, without clicking it, is what makes the field commit.
        form_->PageControl->setCurrentWidget(form_->Sht_LoanAndTax);
        edit->setFocus();
        edit->setText(text);
        form_->BtnCancel->setFocus();
        QApplication::processEvents();
    }
    TSystemCost Stored() const {
        TSystemCost cost;
        econo_.GetSystemCost(cost);
        return cost;
    }

    TRecordingSink sink_;
    TEcono econo_;
    std::unique_ptr<TCost_Accounting_frm> form_;
};

// Opens on stored values that differ from the defaults, checks the three pages, and ends with an
// OK that must not alter what the user left alone.
TEST_F(CostDialog, OpensOnTheInitialCostsWithTheStoredLoanAndRates) {
    TSystemCost cost = Stored();
    cost.Loan.SetAmount(1000000);
    cost.StartYear = 1969;
    econo_.SetSystemCost(cost);
    econo_.SetPriceIncreaseRate(0.0123);
    TCost_Accounting_frm& form = Open();
    EXPECT_EQ(form.size(), QSize(599, 510));
    EXPECT_EQ(form.PageControl->currentWidget(), form.Sht_InitCost);
    EXPECT_EQ(form.PageControl->count(), 3);
    EXPECT_EQ(form.LEdtDuration->text(), QStringLiteral("10"));
    EXPECT_EQ(form.LEdtLoanMoney->text(), QStringLiteral("1,000,000"));
    EXPECT_EQ(form.LEdtLoanRate->text(), QStringLiteral("3.00"));
    // Ten years at 3 percent are 120 monthly payments at 0.25 percent a month, about 9,656 each,
    // which add up to this total.
    EXPECT_EQ(form.LEdtTotalPayment->text(), QStringLiteral("1,158,728"));
    EXPECT_EQ(form.LEdt_rate_increase_buy->text(), QStringLiteral("1.23"));
    EXPECT_EQ(form.LblLoanMoney->text(), QString::fromUtf8("円"));
    EXPECT_FALSE(form.GbxLoanGroup->isEnabled());
    EXPECT_FALSE(form.GroupBox3->isVisible());
    // The field shows the current year although 1969 is stored; the end of the test checks that OK
    // does not write the shown year.
    EXPECT_EQ(form.EdtStartYear->text().toInt(), Ttime(Ttime::Now()).GetYear());
    EXPECT_EQ(form.Sht_InitCost->SGrdInitSumCost->Cells(1, 0), "1,000,000");
    UiGrab::Save(form.grab(), "costaccountingfrm_initial.png");
    form.PageControl->setCurrentWidget(form.Sht_RunningCost);
    UiGrab::Save(form.grab(), "costaccountingfrm_running.png");
    form.ChkUseLoan->click();
    // Choosing an entry from code does not emit activated, the signal of a user's choice, so the
    // handler is called directly.
    form.CbxLoanKind->setCurrentIndex(2);
    form.CbxLoanKindChange();
    form.PageControl->setCurrentWidget(form.Sht_LoanAndTax);
    UiGrab::Save(form.grab(), "costaccountingfrm_loan.png");
    // OK writes the stored year back unchanged; the rise, not changed, stays
    // as it was stored.
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Stored().StartYear, 1969);
    EXPECT_EQ(econo_.GetPriceIncreaseRate(), 0.0123);
}

// OK stores only what was changed: a record without rows keeps none (the
// dialog shows the default list) and a rate its percent text does not give
// back exactly stays; a rate typed is stored as the dialog keeps it, a float.
TEST_F(CostDialog, OkStoresOnlyWhatWasChanged) {
    // An empty record is the starting point, so the ten rows seen below can come only from the
    // dialog.
    econo_.SetSystemCost(TSystemCost());
    econo_.SetPriceIncreaseRate(0.0123);
    econo_.SetDeteriorationRate(0.0047);
    TCost_Accounting_frm& first = Open();
    ASSERT_EQ(first.WorkingCost().InitialCosts.size(), 10U) << "the default list is shown";
    first.BtnOK->click();
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_TRUE(Stored() == TSystemCost()) << "no rows stored";
    EXPECT_EQ(econo_.GetPriceIncreaseRate(), 0.0123);
    EXPECT_EQ(econo_.GetDeteriorationRate(), 0.0047);
    TCost_Accounting_frm& second = Open();
    Enter(second.LEdt_Deterioration, QStringLiteral("0.8"));
    // Ticking the loan changes the record, and from then on OK writes it whole, with the ten
    // default rows.
    second.ChkUseLoan->click();
    second.BtnOK->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    // The expected value takes the same way through float: 0.8f is slightly more than 0.8, so an
    // exact comparison with 0.008 computed in double could fail.
    EXPECT_EQ(econo_.GetDeteriorationRate(), static_cast<double>(0.8f) * 0.01);
    EXPECT_EQ(econo_.GetPriceIncreaseRate(), 0.0123);
    EXPECT_TRUE(Stored().LoanUsed);
    EXPECT_EQ(Stored().InitialCosts.size(), 10U) << "a change stores the record as shown";
}

// Separates two stages of an edit: typing updates the colour and the total, leaving the field
// checks the value and commits it to the working cost.
TEST_F(CostDialog, LoanFieldsPreviewWhileTypedAndTakeTheirFallbacksOnLeaving) {
    TSystemCost cost = Stored();
    cost.Loan.SetAmount(1000000);
    econo_.SetSystemCost(cost);
    TCost_Accounting_frm& form = Open();
    form.ChkUseLoan->click();
    const QString total = form.LEdtTotalPayment->text();
    // The text is set without leaving the field. 150 years is out of range, so the field turns
    // yellow and the total stays at its last valid value.
    form.LEdtDuration->setText(QStringLiteral("150"));
    EXPECT_EQ(form.LEdtDuration->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(form.LEdtTotalPayment->text(), total);
    form.LEdtDuration->setText(QStringLiteral("20"));
    EXPECT_EQ(form.LEdtDuration->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_NE(form.LEdtTotalPayment->text(), total);
    // The preview used 20 years, yet the working cost still holds 10, because the field has not
    // been left.
    EXPECT_EQ(form.WorkingCost().Loan.GetYears(), 10);
    struct TCase {
        QLineEdit* edit;
        const char* typed;
        const char* shown;
    };
    // The cases run in order on one dialog, and the limits are tried from both sides: 100 years is
    // kept, 101 falls back to 10; a rate of 100 is kept, 100.5 falls back to 2.00. Negative
    // entries become zero.
    const TCase cases[] = {
        {form.LEdtDuration, "0", "10"},        {form.LEdtDuration, "101", "10"},
        {form.LEdtDuration, "100", "100"},     {form.LEdtLoanRate, "100", "100.00"},
        {form.LEdtLoanRate, "100.5", "2.00"},  {form.LEdtLoanMoney, "-5", "0"},
        {form.LEdtLoanMoney, "1,234,567", "1,234,567"},
        {form.LEdt_Deterioration, "-100.5", "0.00"},
        {form.LEdt_rate_increase_buy, "1.23", "1.23"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.shown));
    }
    // The last entries accepted in the table for duration, amount and price rise are what the
    // working cost must hold now.
    EXPECT_EQ(form.WorkingCost().Loan.GetYears(), 100);
    EXPECT_DOUBLE_EQ(form.WorkingCost().Loan.GetAmount(), 1234567);
    EXPECT_FLOAT_EQ(form.PriceRise(), 1.23f);
    // The add-on kind shows its panel and relabels the rate.
    form.CbxLoanKind->setCurrentIndex(2);
    form.CbxLoanKindChange();
    EXPECT_TRUE(form.effective_pnl->isVisible());
    EXPECT_EQ(form.LblLoanRate->text(), QString::fromUtf8("アドオン率"));
    // Going back to the first kind must undo both the panel and the label.
    form.CbxLoanKind->setCurrentIndex(0);
    form.CbxLoanKindChange();
    EXPECT_FALSE(form.effective_pnl->isVisible());
    EXPECT_EQ(form.LblLoanRate->text(), QString::fromUtf8("利率"));
}

// The initial cost is 1,000,000, so 1,000,001 is the smallest whole amount over the limit and
// 1,000,000 itself must pass.
TEST_F(CostDialog, ALoanAboveTheSumBeforeTaxIsRefusedAndCancelWritesNothing) {
    TCost_Accounting_frm& form = Open();
    form.ChkUseLoan->click();
    Enter(form.LEdtLoanMoney, QStringLiteral("1000001"));
    // The field being edited commits when OK takes the focus.
    form.LEdtLoanMoney->setFocus();
    form.LEdtLoanMoney->setText(QStringLiteral("1000001"));
    form.BtnOK->click();
    // A refused OK leaves the dialog usable: the test corrects the amount in the same dialog and
    // presses OK again.
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().text, "ローン金額が初期コスト金額を上回っています");
    EXPECT_FALSE(Stored().LoanUsed);
    Enter(form.LEdtLoanMoney, QStringLiteral("1000000"));
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Stored().LoanUsed);
    EXPECT_DOUBLE_EQ(Stored().Loan.GetAmount(), 1000000);

    // Unchecked, the amount passes and is written.
    Open();
    // The tick stored by the last OK must be back. The test goes on through form_, since the
    // reference from the first Open ended with that dialog.
    ASSERT_TRUE(form_->ChkUseLoan->isChecked());
    Enter(form_->LEdtLoanMoney, QStringLiteral("5000000"));
    form_->ChkUseLoan->click();
    form_->BtnOK->click();
    EXPECT_EQ(form_->result(), QDialog::Accepted);
    EXPECT_FALSE(Stored().LoanUsed);
    EXPECT_DOUBLE_EQ(Stored().Loan.GetAmount(), 5000000);

    // Cancel leaves the model as it was.
    const TSystemCost before = Stored();
    // Changes a tick, a number and a row before cancelling, so the loan, its terms and the cost
    // list are all covered by the comparison.
    Open();
    form_->ChkUseLoan->click();
    Enter(form_->LEdtDuration, QStringLiteral("30"));
    form_->Sht_InitCost->ButtonInsertRow->click();
    form_->BtnCancel->click();
    EXPECT_EQ(Stored(), before);
}

// Cells and TypeIntoCell take the column first, while setCurrentCell takes the row first. Much of
// the test leaves a cell through setCurrentCell, because that ends the edit and lets the grid
// check the row.
TEST_F(CostDialog, RunningCostsAreTypedInTheGridAndStoredOneLinePerRow) {
    TCost_Accounting_frm& form = Open();
    form.PageControl->setCurrentWidget(form.Sht_RunningCost);
    TStringGrid* grid = form.SGrdRunningCost;
    // Without templates: the two standard lines.
    EXPECT_EQ(grid->Cells(0, 1), "機械装置等維持費");
    EXPECT_EQ(grid->Cells(2, 2), "毎月");
    TestDriver::TypeIntoCell(grid, 1, 1, QStringLiteral("1000"));
    grid->setCurrentCell(2, 0);
    TestDriver::TypeIntoCell(grid, 1, 2, QStringLiteral("500"));
    // The interval selector over row 2 makes it yearly.
    grid->setCurrentCell(2, 2);
    ASSERT_NE(form.PaymentSelector(), nullptr);
    EXPECT_EQ(form.PaymentSelector()->currentIndex(), 0);
    // As with the loan kind, the signal of a user's choice has to be emitted by hand after the
    // index is set.
    form.PaymentSelector()->setCurrentIndex(1);
    emit form.PaymentSelector()->activated(1);
    EXPECT_EQ(grid->Cells(2, 2), "毎年");
    grid->setCurrentCell(3, 0);
    // The selector exists while an interval cell is current and is gone once the current cell
    // moves to the name column.
    EXPECT_EQ(form.PaymentSelector(), nullptr);
    // 1,000 a month makes 12,000 a year, plus 500 once a year: 12,500. Divided by 12 that is
    // 1,041.67, and the row below shows it without the fraction.
    EXPECT_EQ(form.SGrdRunningSumCost->Cells(1, 0), "12,500");
    EXPECT_EQ(form.SGrdRunningSumCost->Cells(1, 1), "1,041");
    // Letters never reach the amount, nothing reaches the interval column.
    TestDriver::TypeIntoCell(grid, 1, 4, QStringLiteral("x7"));
    EXPECT_EQ(grid->Cells(1, 4), "7");
    grid->setCurrentCell(5, 0);
    EXPECT_EQ(grid->Cells(1, 4), ""); // no name, no amount
    TestDriver::TypeIntoCell(grid, 2, 1, QStringLiteral("abc"));
    EXPECT_EQ(grid->Cells(2, 1), "毎月");
    // An amount beyond the limit brings the previous one back.
    TestDriver::TypeIntoCell(grid, 1, 1, QStringLiteral("20000000000"));
    grid->setCurrentCell(5, 0);
    EXPECT_EQ(grid->Cells(1, 1), "1000");
    // A named row without interval becomes monthly when its amount is typed.
    TestDriver::TypeIntoCell(grid, 0, 3, QStringLiteral("c"));
    // Leaving the name cell commits the name first, so the amount typed next belongs to a named
    // row and is kept.
    grid->setCurrentCell(3, 1);
    TestDriver::TypeIntoCell(grid, 1, 3, QStringLiteral("10"));
    EXPECT_EQ(grid->Cells(2, 3), "毎月");
    UiGrab::Save(form.grab(), "costaccountingfrm_running_typed.png");
    form.BtnOK->click();
    const TSystemCost stored = Stored();
    // The ten grid rows are stored as ten lines, empty ones included, which is how a row finds its
    // place again on reopening.
    ASSERT_EQ(stored.RunningCosts.size(), 10u);
    EXPECT_EQ(stored.RunningCosts[0].Number, 1);
    EXPECT_DOUBLE_EQ(stored.RunningCosts[0].Amount, 1000);
    EXPECT_EQ(stored.RunningCosts[1].Interval, TCost::Yearly);
    EXPECT_EQ(stored.RunningCosts[2].Name, "c");
    // Index 3 is grid row 4, whose amount was dropped for want of a name; it is stored as a
    // placeholder.
    EXPECT_EQ(stored.RunningCosts[3].Number, TCost::Placeholder);

    // Reopened, the rows stand in place.
    Open();
    EXPECT_EQ(form_->SGrdRunningCost->Cells(0, 3), "c");
    // The new row adds 10 a month, so 12,500 becomes 12,620.
    EXPECT_EQ(form_->SGrdRunningSumCost->Cells(1, 0), "12,620");
}

// A running cost's name is saved in the edition's code page: a character it
// cannot hold is refused where it is typed, saying which, and the row keeps
// its name; what it holds is stored as typed. Both editions.
TEST_F(CostDialog, ARunningCostNameTheCodePageCannotHoldIsRefusedWhereItIsTyped) {
    using Platform::Codec::TCodePage;
    // Each page is tried with one text it cannot hold and one it can. The escapes spell the
    // characters as UTF-8 text, and the third field is the character the message has to name.
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: the page holds the whole text
    } texts[] = {
        {TCodePage::Cp1252, "\u592a\u967d a", "\u592a"},
        {TCodePage::Cp1252, "R\u00e9sum\u00e9", nullptr},
        {TCodePage::Cp932, "M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "\u592a\u967d a", nullptr},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(std::string(t.typed) + (t.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        // The page is set before the dialog opens and stays in force to the end of the round, so
        // typing and storing both see it.
        const PlatformTest::TCodePageScope page(t.page);
        TCost_Accounting_frm& form = Open();
        form.PageControl->setCurrentWidget(form.Sht_RunningCost);
        TStringGrid* grid = form.SGrdRunningCost;
        // Read afresh in each round, since a name accepted in one round stays in the model for the
        // next.
        const std::string before = grid->Cells(0, 1);
        const TSystemCost unchanged = Stored();
        // The sink keeps the messages of earlier rounds, so the test counts from here.
        const std::size_t shown = sink_.Shown().size();
        TestDriver::TypeIntoCell(grid, 0, 1, QString::fromUtf8(t.typed));
        grid->setCurrentCell(5, 0);
        // Taken before OK is pressed: the refusal must come when the cell is left, not when the
        // dialog is closed.
        const auto said = sink_.Shown();
        form.BtnOK->click();
        const TSystemCost stored = Stored();
        if (t.named) {
            EXPECT_EQ(said.size(), shown + 1);
            if (said.size() > shown) {
                EXPECT_EQ(said.back().type, Message::mtError);
                EXPECT_NE(said.back().text.find(t.named), std::string::npos) << said.back().text;
            }
            EXPECT_EQ(grid->Cells(0, 1), before);
            // Nothing changed: OK stores nothing.
            EXPECT_TRUE(stored == unchanged);
        } else {
            EXPECT_EQ(said.size(), shown);
            ASSERT_FALSE(stored.RunningCosts.empty());
            EXPECT_EQ(stored.RunningCosts[0].Name, t.typed);
        }
    }
}

TEST_F(CostDialog, TheTemplateButtonLoadsTheChosenTemplateFromTheSettingsFolderFirst) {
    // The two files differ in folder, in name and in content, so the name in the first row tells
    // which one was loaded. The last field sets the interval: 1 shows as monthly, 2 as yearly.
    WriteText(ProgramDir() / "RunningCostListDtl.tpl",
              Platform::Codec::FromUtf8("program,,1\r\n"));
    WriteText(SettingsDir() / "RunningCostListSpl.tpl",
              Platform::Codec::FromUtf8("user,,2\r\n"));
    TCost_Accounting_frm& form = Open();
    EXPECT_EQ(form.SGrdRunningCost->Cells(0, 1), "user");
    EXPECT_EQ(form.SGrdRunningCost->Cells(2, 1), "毎年");
    // The answer is queued beforehand because the click below does not return until its windows
    // are closed.
    sink_.Answer(Message::mrYes);
    // Installed before the click for the same reason: the chooser runs modally, and this callback
    // picks the detailed template and confirms while the click is still waiting.
    TestDriver::TModalDriver driver([](QWidget* modal) {
        auto* chooser = static_cast<Economy::InitialCost::TFrmCostTemplate*>(modal);
        chooser->RBtnDetail->click();
        chooser->BtnOK->click();
    });
    form.BtnRunningCostTemplateClick();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(form.SGrdRunningCost->Cells(0, 1), "program");
    EXPECT_EQ(form.SGrdRunningCost->Cells(2, 1), "毎月");
    // A template of one line leaves the second row empty, without the standard lines.
    EXPECT_EQ(form.SGrdRunningCost->Cells(0, 2), "");
}

// The document is checked before the dialog is closed, which shows that it does not wait for OK,
// and again after Cancel, which must not take it back.
TEST_F(CostDialog, AQuotationKeptInTheEditorReachesTheProjectAtOnce) {
    TCost_Accounting_frm& form = Open();
    form.StoreQuotationDocument({'q', 'd'});
    ASSERT_TRUE(Stored().Quotation.has_value());
    EXPECT_EQ(*Stored().Quotation, (std::vector<char>{'q', 'd'}));
    form.BtnCancel->click();
    EXPECT_TRUE(Stored().Quotation.has_value());
}

} // namespace

} // namespace economics_ui_costaccountingfrm_test_file
