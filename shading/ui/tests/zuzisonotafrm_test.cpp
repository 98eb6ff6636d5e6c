/*
 * Tests the dialog for the base time: standard time given by longitude or by UTC offset, local
 * time, or automatic. Each test fills a TTimeConfig, opens the dialog on it, edits fields as a
 * user leaving them would, and checks that the configuration changes on OK alone. Longitude and
 * UTC offset are two views of one value, so editing one updates the other.
 */
#include "shading/ui/zuzisonotafrm.h"

#include "localisation/ui/stdcontrols.h"
#include "platform/locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shading_ui_zuzisonotafrm_test_file {

namespace {

void GrabSonota(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

// setText() does not emit editingFinished(), so the signal is sent by hand to run the field's
// leave rule.
void Leave(QLineEdit* edit, const char* text) {
    edit->setText(QString::fromUtf8(text));
    emit edit->editingFinished();
}

} // namespace

TEST(SonotaForm, StandardTimeInputsAndOk) {
    // The locale is global to the process; it is kept here and put back on the last line.
    const std::string locale = Platform::ActiveLocale();
    Platform::SetActiveLocale("JPN");
    TTimeConfig config;
    config.Mode = TTimeConfig::kStandardTime;
    TZuzi_Sonota_frm form(nullptr, config);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("基準時間選択"));
    EXPECT_EQ(
        form.Sonota_kijun_time_rdg->Items(),
        (QStringList{"Base Time", QString::fromUtf8("地方時"), QString::fromUtf8("自動設定")}));
    EXPECT_EQ(form.CbxKeido->currentText(), "E.L.");
    EXPECT_EQ(form.EdtKeidoDeg->text(), "135");
    EXPECT_EQ(form.CbxJisa->currentText(), "+");
    EXPECT_EQ(form.EdtUTCHour->text(), "9");
    EXPECT_EQ(form.EdtUTCMin->text(), "0");
    EXPECT_EQ(form.CbxStartSummer->itemText(3), QString::fromUtf8("4月"));
    EXPECT_EQ(form.CbxStartSummer->currentIndex(), 3);
    EXPECT_EQ(form.EdtTimeDifference->text(), "0.00");
    // Only the inputs of the chosen way are open: longitude at first, the UTC fields after the
    // click on their button.
    EXPECT_TRUE(form.EdtKeidoDeg->isEnabled());
    EXPECT_FALSE(form.EdtUTCHour->isEnabled());
    form.show();
    GrabSonota(form, "zuzi_sonota_frm_standard.png");

    form.RBtnUTC->click();
    EXPECT_TRUE(form.EdtUTCHour->isEnabled());
    form.CbxJisa->setCurrentIndex(1);
    Leave(form.EdtUTCHour, "5");
    Leave(form.EdtUTCMin, "30");
    Leave(form.EdtTimeDifference, "25.5");
    // Whole days drop out of the difference: 25.5 - 24 = 1.5, shown with two decimals.
    EXPECT_EQ(form.EdtTimeDifference->text(), "1.50");
    Leave(form.EdtSummerTimeStartDay, "31"); // April has 30 days
    EXPECT_EQ(form.EdtSummerTimeStartDay->text(), "1");
    form.CheckBoxSummerTime->click();
    EXPECT_FALSE(form.EdtSummerTimeStartDay->isEnabled());
    EXPECT_EQ(form.CbxKeido->currentText(), "W.L.");
    // An hour is 15 degrees, so 5 h 30 min behind UTC is 5.5 * 15 = 82.5, or 82 degrees 30 minutes
    // west.
    EXPECT_EQ(form.EdtKeidoDeg->text(), "82");
    EXPECT_EQ(form.EdtKeidoMin->text(), "30");
    EXPECT_FLOAT_EQ(config.Longitude, 135.0f); // only OK writes
    form.OKBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // West is stored as a negative longitude.
    EXPECT_FLOAT_EQ(config.Longitude, -82.5f);
    EXPECT_FLOAT_EQ(config.TimeOffset, 1.5f);
    EXPECT_FALSE(config.ByLongitude);
    EXPECT_FALSE(config.UseSummerTime);
    Platform::SetActiveLocale(locale);
}

TEST(SonotaForm, OkRunsTheLeaveRuleOfTheFocusedInput) {
    TTimeConfig config;
    config.Mode = TTimeConfig::kStandardTime;
    TZuzi_Sonota_frm form(nullptr, config);
    form.show();
    form.activateWindow();
    form.EdtTimeDifference->setFocus();
    // The text is set without leaving the field, so the rule has not run yet; OK must run it
    // before storing.
    form.EdtTimeDifference->setText("-1");
    form.OKBtnClick();
    EXPECT_FLOAT_EQ(config.TimeOffset, -1.0f);
    EXPECT_EQ(form.EdtTimeDifference->text(), "-1.00");
}

TEST(SonotaForm, AutomaticDisablesAndCancelKeepsTheConfiguration) {
    const std::string locale = Platform::ActiveLocale();
    Platform::SetActiveLocale("USA");
    TTimeConfig config;
    TZuzi_Sonota_frm form(nullptr, config);
    // The month lists count from 0, so item 10 is November.
    EXPECT_EQ(form.CbxEndSummer->itemText(10), "Nov");
    // A fresh configuration is automatic, which leaves nothing to enter.
    EXPECT_FALSE(form.RBtnKeido->isEnabled());
    EXPECT_FALSE(form.EdtKeidoDeg->isEnabled());
    EXPECT_FALSE(form.GroupBoxSummerTime->isEnabled());
    EXPECT_FALSE(form.CheckBoxSummerTime->isEnabled());
    form.show();
    GrabSonota(form, "zuzi_sonota_frm_auto_usa.png");
    form.Sonota_kijun_time_rdg->SetItemIndex(0);
    // The handler is called explicitly after the index is set, to have the inputs follow the new
    // choice.
    form.Sonota_kijun_time_rdg->OnClick();
    EXPECT_TRUE(form.EdtKeidoDeg->isEnabled());
    Leave(form.EdtKeidoDeg, "400");
    // The entry stays in the field, and Cancel discards it together with the changed mode.
    EXPECT_EQ(form.EdtKeidoDeg->text(), "400");
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FLOAT_EQ(config.Longitude, 135.0f);
    EXPECT_EQ(config.Mode, TTimeConfig::kAutomatic);
    Platform::SetActiveLocale(locale);
}

}  // namespace shading_ui_zuzisonotafrm_test_file
