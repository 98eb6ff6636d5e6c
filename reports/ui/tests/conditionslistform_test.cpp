// The conditions list window: its rows filled when shown, its height from the
// row count, and caption clicks that open the dialog of the row's condition
// (the header row opens nothing), in both editions.

#include "reports/ui/conditionslistform.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace reports_ui_conditionslistform_test_file {

namespace {

using Report::TConditionDialog;

class ConditionsListWindow : public ::testing::Test {
protected:
    ConditionsListWindow() : locale_(Platform::ActiveLocale()) {}
    ~ConditionsListWindow() override { Platform::SetActiveLocale(locale_); }

    std::vector<TConditionDialog> ClickAll(TConditionsListForm& list) {
        std::vector<TConditionDialog> opened;
        list.OpenDialog = [&](TConditionDialog d) { opened.push_back(d); };
        for (int row = 0; row <= list.ConditionsListFrame->rowCount() + 1; ++row) {
            list.SpinGridGridCaptionClick(row % 2, row);
        }
        return opened;
    }

    std::string locale_;
    Twatt watt;
    Tkage document;
    TIV iv;
};

TEST_F(ConditionsListWindow, TheJapaneseEditionListsTwentyOneConditions) {
    Platform::SetActiveLocale("JPN");
    TConditionsListForm list(nullptr, &watt, &document, &iv);
    list.show();
    EXPECT_EQ(list.ConditionsListFrame->rowCount(), 21);
    EXPECT_EQ(list.height(), 579);
    iv.ShadeDensity = 30;
    EXPECT_NE(list.ConditionsListFrame->item(20, 1)->text(), "30 %"); // read when shown
    list.hide();
    list.show();
    EXPECT_EQ(list.ConditionsListFrame->item(20, 1)->text(), "30 %");
    const std::vector<TConditionDialog> opened = ClickAll(list);
    ASSERT_EQ(opened.size(), 21u); // the header row and rows past the end open nothing
    EXPECT_EQ(opened[0], TConditionDialog::Site);
    EXPECT_EQ(opened[17], TConditionDialog::OutputControl);
    EXPECT_EQ(opened[18], TConditionDialog::Shadow);
}

TEST_F(ConditionsListWindow, OtherEditionsHaveNoOutputControlRow) {
    Platform::SetActiveLocale("USA");
    TConditionsListForm list(nullptr, &watt, &document, &iv);
    list.show();
    ASSERT_EQ(list.ConditionsListFrame->rowCount(), 20);
    EXPECT_EQ(list.height(), 554);
    EXPECT_EQ(list.RowList()[17], 18);
    const std::vector<TConditionDialog> opened = ClickAll(list);
    ASSERT_EQ(opened.size(), 20u);
    EXPECT_EQ(opened[16], TConditionDialog::PowerSettings);
    EXPECT_EQ(opened[17], TConditionDialog::Shadow);
}

} // namespace

} // namespace reports_ui_conditionslistform_test_file
