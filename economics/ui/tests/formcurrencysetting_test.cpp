/*
 * Checks how the currency dialog shows the project's currency and what OK does to the project.
 * Each form is built on the fixture's econo_, gets new texts or decimals and is closed through its
 * OK button, after which the tests read the currencies, plans, prices and costs back. Changing the
 * name or the decimals counts as a change, and leaving yen also drops the electricity plan, after
 * a warning if a project is open. Messages are caught by a TRecordingSink, which must exist before
 * the button is clicked.
 */
#include "economics/ui/formcurrencysetting.h"

#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "economics/econo.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace economics_ui_formcurrencysetting_test_file {

namespace {

class CurrencyDialog : public ::testing::Test {
protected:
    // The thousand separator is fixed to a comma, so the expected samples do not depend on the
    // machine's settings, and TearDown undoes it. No currency is set, because a new TEcono already
    // uses yen. The prices and costs have more decimals than yen keeps, so that cutting them can
    // be seen.
    void SetUp() override {
        SetThousandSeparatorChar(',');
        // A yen project with a residential plan, prices and costs.
        econo_.Tariff.ResidentialPlanId = 3;
        econo_.Tariff.SellPrice = 24.1234;
        econo_.Tariff.ResidentialSellPrices.SetValue(1, 12.3456);
        TCost running;
        running.Amount = 10.56;
        running.Interval = TCost::Monthly;
        econo_.SystemCost.RunningCosts = {running};
        TInitialCostItem item;
        item.Name = "module";
        item.Price = "123.45";
        item.Quantity = "2";
        item.Amount = "246.9";
        econo_.SystemCost.InitialCosts = {item};
    }
    void TearDown() override { ResetThousandSeparatorChar(); }
    // Both currencies are replaced as a pair, since OK writes both. The suffix stays at its
    // default.
    void SetCurrency(const std::string& name, const std::string& prefix, int decimals) {
        for (int index : {0, 1}) {
            econo_.Currencies[index] = TCurrency(name, decimals);
            econo_.Currencies[index].SymbolPrefix = prefix;
        }
    }
    TEcono econo_;
};

TEST_F(CurrencyDialog, ShowsTheProjectCurrencyWithTheSample) {
    SetCurrency("dollars", "$", 2);
    econo_.Currencies[1].SymbolSuffix = "-";
    TFormCurrencySetting form(nullptr, true, &econo_);
    EXPECT_EQ(form.EditCurrencyName->text().toStdString(), "dollars");
    EXPECT_EQ(form.EditSymbolPrefix->text().toStdString(), "$");
    EXPECT_EQ(form.LabeledEditSymbolSuffix->text().toStdString(), "-");
    // The sample number is the caption of the suffix edit, so it shows the decimals of the current
    // choice.
    EXPECT_EQ(form.LabeledEditSymbolSuffix->EditLabel()->text().toStdString(), "123,456,789.00");
    EXPECT_EQ(form.ComboBoxDecimalPlaces->currentText().toStdString(), "2");
    EXPECT_TRUE(form.ComboBoxDecimalPlaces->isEnabled());
    EXPECT_EQ(TFormCurrencySetting::FormatSample(0), "123,456,789");
    // The list starts at 0, so the item's index equals its number of decimals. Changing the index
    // is enough to refresh the sample, without an activated() signal.
    form.ComboBoxDecimalPlaces->setCurrentIndex(1);
    EXPECT_EQ(form.LabeledEditSymbolSuffix->EditLabel()->text().toStdString(), "123,456,789.0");
    UiGrab::Save(form.grab(), "formcurrencysetting.png");
}

TEST_F(CurrencyDialog, YenLocksTheDecimalsAtZero) {
    SetCurrency("dollars", "$", 2);
    TFormCurrencySetting form(nullptr, true, &econo_);
    // Setting the text from code must trigger the lock too, so the dialog has to react to any text
    // change, not only to typing.
    form.EditCurrencyName->setText(QString::fromUtf8("円"));
    EXPECT_EQ(form.ComboBoxDecimalPlaces->currentText().toStdString(), "0");
    EXPECT_FALSE(form.ComboBoxDecimalPlaces->isEnabled());
    EXPECT_EQ(form.LabeledEditSymbolSuffix->EditLabel()->text().toStdString(), "123,456,789");
    form.EditCurrencyName->setText(QStringLiteral("EUR"));
    EXPECT_TRUE(form.ComboBoxDecimalPlaces->isEnabled());
    // Leaving yen unlocks the list but does not bring back the two decimals chosen earlier.
    EXPECT_EQ(form.ComboBoxDecimalPlaces->currentText().toStdString(), "0");

    TEcono yen;
    TFormCurrencySetting yenForm(nullptr, true, &yen);
    EXPECT_FALSE(yenForm.ComboBoxDecimalPlaces->isEnabled());
}

TEST_F(CurrencyDialog, LeavingYenWithAPlanAsksOnceAndCancelChangesNothing) {
    TRecordingSink sink;
    // Only the first question is answered with Cancel. The second click gets the sink's usual
    // answer, OK.
    sink.Answer(Message::mrCancel);
    TFormCurrencySetting form(nullptr, true, &econo_);
    form.EditCurrencyName->setText(QStringLiteral("dollars"));
    form.ComboBoxDecimalPlaces->setCurrentIndex(2);
    // Without this condition no warning would be due, and the checks below would say nothing about
    // it.
    ASSERT_TRUE(form.IsLeavingYen());
    form.ButtonOK->click();
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtWarning);
    EXPECT_TRUE(sink.Shown()[0].buttons.Contains(Message::mbCancel));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(econo_.GetCurrency(1).CurrencyName, "円");
    EXPECT_EQ(econo_.Tariff.ResidentialPlanId, 3);
    // After Cancel the dialog stays open with its typed texts and the project is untouched, which
    // is why the same form can be confirmed again below.
    EXPECT_FALSE(form.Changed());

    form.ButtonOK->click(); // answered OK this time
    EXPECT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Changed());
    EXPECT_EQ(econo_.Tariff.ResidentialPlanId, -1);
    for (int index : {0, 1}) {
        EXPECT_EQ(econo_.GetCurrency(index).CurrencyName, "dollars");
        EXPECT_EQ(econo_.GetCurrency(index).DecimalPlaces, 2);
    }
}

TEST_F(CurrencyDialog, WithoutAProjectNothingIsAskedButThePlansAreDropped) {
    TRecordingSink sink;
    econo_.Tariff.CustomerKind = 1;
    econo_.Tariff.IndustryPlanIndex = 2;
    econo_.Tariff.IndustrySellPrice = 31.0;
    econo_.Tariff.IndustrySellPrices.SetValue(2, 9.0);
    // The second argument is false when no project is open. The warning is then left out, but the
    // plans are still dropped.
    TFormCurrencySetting form(nullptr, false, &econo_);
    form.EditCurrencyName->setText(QStringLiteral("EUR"));
    form.ButtonOK->click();
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(econo_.Tariff.CustomerKind, 0);
    EXPECT_EQ(econo_.Tariff.IndustryPlanIndex, -1);
    EXPECT_EQ(econo_.Tariff.ResidentialPlanId, -1);
    // The customer kind goes back to residential, and the industrial prices move along with it:
    // 31.0 replaces the residential 24.1234, and the 9.0 set at 2 is also read at 5.
    EXPECT_EQ(econo_.Tariff.SellPrice, 31.0);
    EXPECT_EQ(econo_.Tariff.ResidentialSellPrices.GetValue(5), 9.0);
}

TEST_F(CurrencyDialog, AnEmptyNameIsRefusedAndAPrefixChangeIsNoChange) {
    TRecordingSink sink;
    TFormCurrencySetting form(nullptr, true, &econo_);
    // The refusal must leave the dialog open, as the second half of the test goes on with the same
    // form.
    form.EditCurrencyName->clear();
    form.ButtonOK->click();
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_EQ(sink.Shown()[0].text, "通貨単位が入力されていません。");
    EXPECT_NE(form.result(), QDialog::Accepted);

    form.EditCurrencyName->setText(QString::fromUtf8("円"));
    form.EditSymbolPrefix->setText(QStringLiteral("JPY"));
    form.LabeledEditSymbolSuffix->setText(QStringLiteral("yen"));
    form.ButtonOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Prefix and suffix are written to both currencies, yet Changed() stays false because name and
    // decimals are the same.
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(econo_.GetCurrency(1).SymbolPrefix, "JPY");
    EXPECT_EQ(econo_.GetCurrency(0).SymbolSuffix, "yen");
    EXPECT_EQ(econo_.Tariff.ResidentialPlanId, 3); // yen keeps its plan
}

TEST_F(CurrencyDialog, DollarsWithTwoDecimalsAndBackReRoundsPricesAndCosts) {
    // The yen typed back is the Japanese edition's: its code page holds it.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    // Starts from yen without decimals. The first form goes to two decimals and the second goes
    // back, each with its own dialog, as Changed() is judged per form.
    SetCurrency("円", "\\", 0);
    {
        TFormCurrencySetting form(nullptr, false, &econo_);
        form.EditCurrencyName->setText(QStringLiteral("dollars"));
        form.EditSymbolPrefix->setText(QStringLiteral("$"));
        form.ComboBoxDecimalPlaces->setCurrentIndex(2);
        form.ButtonOK->click();
        EXPECT_TRUE(form.Changed());
    }
    EXPECT_EQ(econo_.GetCurrency(1).DecimalPlaces, 2);
    EXPECT_EQ(econo_.Tariff.SellPrice, 24.1234); // more decimals lose nothing
    {
        TFormCurrencySetting form(nullptr, false, &econo_);
        // Typing yen sets the decimals to 0 by itself, so this form does not touch the list.
        form.EditCurrencyName->setText(QString::fromUtf8("円"));
        form.EditSymbolPrefix->setText(QStringLiteral("\\"));
        form.ButtonOK->click();
        EXPECT_TRUE(form.Changed());
    }
    EXPECT_EQ(econo_.GetCurrency(0).DecimalPlaces, 0);
    EXPECT_EQ(econo_.GetCurrency(1).DecimalPlaces, 0);
    // Unit prices keep two decimals in yen, while costs keep none. Both are cut, not rounded:
    // 12.3456 gives 12.34 rather than 12.35, and the cost of 10.56 gives 10 rather than 11.
    EXPECT_DOUBLE_EQ(econo_.Tariff.SellPrice, 24.12);
    EXPECT_DOUBLE_EQ(econo_.Tariff.ResidentialSellPrices.GetValue(1), 12.34);
    EXPECT_EQ(econo_.SystemCost.RunningCosts[0].Amount, 10.0);
    // Initial cost items hold their price as text, so the cut has to rewrite the string from
    // "123.45" to "123".
    EXPECT_EQ(econo_.SystemCost.InitialCosts[0].Price, "123");
}

TEST_F(CurrencyDialog, StoredDecimalsOutsideTheListAreShownAtTheNearestItem) {
    SetCurrency("EUR", "", 2);
    // Only one of the two currencies gets the value outside the list, and it is the one the dialog
    // reads.
    econo_.Currencies[1].DecimalPlaces = 7;
    TFormCurrencySetting form(nullptr, false, &econo_);
    EXPECT_EQ(form.ComboBoxDecimalPlaces->currentText().toStdString(), "2");
    form.ButtonOK->click();
    EXPECT_EQ(econo_.GetCurrency(1).DecimalPlaces, 2);
    // Nothing was edited, but confirming replaces the stored 7 with the shown 2, and that counts
    // as a change.
    EXPECT_TRUE(form.Changed());
}

TEST_F(CurrencyDialog, TypedTextsStayWithinTheirByteLimits) {
    const Platform::Codec::TCodePage page = Platform::Codec::AnsiCodePage();
    // The limits count bytes in the ANSI code page, which is set for the whole process. In code
    // page 932 the character 円 takes two bytes.
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    TFormCurrencySetting form(nullptr, false, &econo_);
    form.EditCurrencyName->clear();
    for (int i = 0; i < 12; ++i) {
        // Real key events are sent because the limit is applied as keys arrive. Twelve are sent
        // and ten characters remain.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(form.EditCurrencyName, &press);
    }
    EXPECT_EQ(form.EditCurrencyName->text().toStdString(), "aaaaaaaaaa");
    // Pasted: cut at the limit, never inside a character (two bytes each).
    form.EditSymbolPrefix->clear();
    // insert() adds text at the cursor as a paste does. The limit has room for one two-byte
    // character but not for two, so the second is dropped whole.
    form.EditSymbolPrefix->insert(QString::fromUtf8("円円"));
    EXPECT_EQ(form.EditSymbolPrefix->text().toStdString(), "円");
    // The former code page is put back for the tests that follow. The checks above are EXPECTs,
    // which do not return early, so this line is reached even when one fails.
    Platform::Codec::SetAnsiCodePage(page);
}

} // namespace

} // namespace economics_ui_formcurrencysetting_test_file
