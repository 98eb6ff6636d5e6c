// The view settings dialog over a document, a yield engine and an I-V calculator.

#include "cadview/ui/formviewsetting.h"
#include "core/inputcheck.h"
#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "localisation/ui/stdcontrols.h"
#include "model/sun.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace cadview_ui_formviewsetting_test_file {

namespace {

// Each test gets its own document, yield engine and calculator. The locale and the unit converter
// are shared by the process, so they are set before and restored after each test.
class ViewSettingForm : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Platform::ActiveLocale();
        // Any edition but the Japanese one would need to show the unit group, which several tests
        // use; the test for the Japanese edition sets its own locale.
        Platform::SetActiveLocale("ENG");
        GlobalUnitConverter().SetMetric();
    }
    void TearDown() override {
        ResetGlobalUnitConverter();
        Platform::SetActiveLocale(saved_);
    }
    static void TypeAndLeave(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        // Emitted by hand so that handlers connected to editingFinished run here whether or not
        // the focus event made the edit emit it.
        emit edit->editingFinished();
    }
    static QColor Base(QWidget* w) { return w->palette().color(QPalette::Base); }

    std::string saved_;
    Tkage doc;
    Twatt watt;
    TIV iv;
};

TEST_F(ViewSettingForm, OkStoresEverySetting) {
    TViewSetting_frm form(nullptr, watt, iv, doc);
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "画面設定");
    EXPECT_EQ(form.mdl_col_CB->count(), 3);
    EXPECT_EQ(form.mdl_col_CB->itemText(1).toStdString(), "ストリング別表示");
    EXPECT_FALSE(form.Sky_r_edt->isEnabled()); // the sun starts hidden
    EXPECT_TRUE(form.InputLengthMode->isVisible());

    form.Panel_line_chk->setChecked(false);
    form.Sikiti_line_chk->setChecked(false);
    form.mdl_col_CB->setCurrentIndex(2);
    // A click emits clicked as well as toggled, as a user's click would; setChecked would emit
    // toggled alone.
    form.Disp_Sun_chk->click();
    EXPECT_TRUE(form.Sky_r_edt->isEnabled());
    TypeAndLeave(form.Sky_r_edt, "300");
    TypeAndLeave(form.Sun_r_edt, "12.5");
    // Both options are set to the opposite of their current value, so the checks after OK can't
    // pass just because a default happened to match.
    form.Watt_anime_CB->setChecked(!watt.showCadWindow);
    form.Watt_IV_CB->setChecked(!iv.GlobalCurveOption);
    // The expected values are kept before OK is clicked, because OK changes the very fields they
    // were derived from.
    const bool anime = form.Watt_anime_CB->isChecked();
    const bool curve = form.Watt_IV_CB->isChecked();
    form.CheckBoxVisibleButtaiFocus->setChecked(false);
    form.CheckBoxUseOverlayForm->setChecked(false);
    form.OKBtn->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Panel_line_chk comes back as IsModuleVisible and Sikiti_line_chk as
    // IsSiteCoordinatesVisible.
    EXPECT_FALSE(doc.IsModuleVisible());
    EXPECT_FALSE(doc.GetViewSetting().IsSiteCoordinatesVisible());
    EXPECT_EQ(doc.GetModuleColorMode(), 2);
    EXPECT_TRUE(doc.IsSunVisible());
    EXPECT_DOUBLE_EQ(doc.GetSkyRadius(), 300.0);
    EXPECT_DOUBLE_EQ(doc.GetSun().Radius, 12.5);
    EXPECT_EQ(watt.showCadWindow, anime);
    EXPECT_EQ(iv.GlobalCurveOption, curve);
    EXPECT_FALSE(doc.GetViewSetting().UseOverlayForm);
    EXPECT_FALSE(doc.GetViewSetting().ObjectFocus);
}

TEST_F(ViewSettingForm, RadiiThatDoNotFitKeepTheDialogOpen) {
    // With the sun shown, the orbit must not be smaller than the sun: 5 against 8 is refused, 8
    // against 8 passes. A radius of 0 has a message of its own, and with both at 0 only the orbit
    // is reported, so it is checked first.
    const struct {
        bool sunShown;
        double storedOrbit, storedSun; // the document's radii (a file may hold 0)
        const char* orbit;             // typed, nullptr: left as shown
        const char* sun;
        const char* message; // nullptr: OK closes
    } cases[] = {
        {true, 200, 20, "5", "8", "値が不正です"},
        {true, 200, 20, "8", "8", nullptr},
        {false, 200, 20, "5", "8", nullptr}, // a hidden sun is not checked
        {false, 0, 20, nullptr, nullptr, nullptr},
        {true, 0, 0, nullptr, nullptr, "太陽軌道の半径の値が不正です"},
        {true, 30, 0, nullptr, nullptr, "太陽の半径の値が不正です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedOrbit) + " / " + std::to_string(c.storedSun));
        // A document for each case, so a radius stored by an accepted case doesn't reach the next;
        // watt and iv are shared by all cases.
        Tkage document;
        document.SetSunVisible(true); // the edits are enabled to type into
        document.SetSkyRadius(c.storedOrbit);
        document.GetSun().Radius = c.storedSun;
        TRecordingSink sink;
        TViewSetting_frm form(nullptr, watt, iv, document);
        form.show();
        if (c.orbit) {
            TypeAndLeave(form.Sky_r_edt, QString::fromLatin1(c.orbit));
            TypeAndLeave(form.Sun_r_edt, QString::fromLatin1(c.sun));
        }
        // Set after the typing, since the edits are disabled while the sun is hidden.
        form.Disp_Sun_chk->setChecked(c.sunShown);
        // Read after the typing and just before OK, so the comparison below shows what OK alone
        // did to the document.
        const double skyBefore = document.GetSkyRadius();
        form.OKBtn->click();
        if (c.message) {
            ASSERT_EQ(sink.Shown().size(), 1u);
            EXPECT_EQ(sink.Shown()[0].text, c.message);
            EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
            // A refused OK leaves the dialog open, so the user can correct the radius.
            EXPECT_TRUE(form.isVisible());
            EXPECT_DOUBLE_EQ(document.GetSkyRadius(), skyBefore); // nothing stored
        } else {
            EXPECT_TRUE(sink.Shown().empty());
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
    }
}

TEST_F(ViewSettingForm, AnOutOfRangeRadiusIsYellowAndFallsBack) {
    doc.SetSunVisible(true);
    doc.SetSkyRadius(150.0);
    TViewSetting_frm form(nullptr, watt, iv, doc);
    form.show();
    EXPECT_EQ(form.Sky_r_edt->text().toStdString(), GlobalUnitConverter().LengthToString(150));
    // The accepted range is above 0 and up to 10000, and the colour follows the text at once,
    // before the field is left.
    form.Sky_r_edt->setText("20000");
    EXPECT_EQ(Base(form.Sky_r_edt), QColor(255, 255, 0));
    form.Sky_r_edt->setText("10000"); // upper bound included
    EXPECT_EQ(Base(form.Sky_r_edt), QColor(255, 255, 255));
    form.Sky_r_edt->setText("0"); // lower bound excluded
    EXPECT_EQ(Base(form.Sky_r_edt), QColor(255, 255, 0));
    TypeAndLeave(form.Sky_r_edt, "20000");
    // The fallback is the 150 the dialog opened with, not 10000: that text was in range, but the
    // field was never left while it held it, so it was not taken as the accepted value.
    EXPECT_EQ(form.Sky_r_edt->text().toStdString(), GlobalUnitConverter().LengthToString(150));
    EXPECT_DOUBLE_EQ(form.OrbitRadius(), 150.0);
    EXPECT_EQ(Base(form.Sky_r_edt), QColor(255, 255, 255));
}

TEST_F(ViewSettingForm, UnitAndCaptionModeAreLiveAndCancelRestoresThem) {
    TViewSetting_frm form(nullptr, watt, iv, doc);
    form.show();
    ASSERT_EQ(form.Sky_r_edt->EditLabel()->text(), "m");
    // The choice acts on the global converter at once, without waiting for OK, and the radius
    // field follows: its unit label is emptied and the same 200 m is written in feet and inches.
    form.InputLengthMode->Button(1)->click();
    EXPECT_FALSE(GlobalUnitConverter().IsMetric());
    EXPECT_EQ(form.Sky_r_edt->EditLabel()->text(), "");
    EXPECT_EQ(form.Sky_r_edt->text().toStdString(), GlobalUnitConverter().LengthToString(200));
    form.RadioGroup_PlaceTime->Button(3)->click();
    // The caption mode goes into the document at the click, so Cancel has to put the old value
    // back and can't just drop the form.
    EXPECT_EQ(doc.GetViewSetting().PlaceTimeMode, 3);

    form.CancelBtn->click();
    EXPECT_TRUE(GlobalUnitConverter().IsMetric());
    // Cancel also refreshes the field, so its label agrees with the restored unit again.
    EXPECT_EQ(form.Sky_r_edt->EditLabel()->text(), "m");
    EXPECT_EQ(doc.GetViewSetting().PlaceTimeMode, 0);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(ViewSettingForm, JapaneseEditionHidesTheUnitGroup) {
    Platform::SetActiveLocale("JPN");
    TViewSetting_frm form(nullptr, watt, iv, doc);
    form.show();
    EXPECT_FALSE(form.InputLengthMode->isVisible());
}

TEST_F(ViewSettingForm, F10OnOkSwitchesTheSunPattern) {
    TRecordingSink sink;
    doc.GetSun().PolyPattern = PTN_SOCCER;
    TViewSetting_frm form(nullptr, watt, iv, doc);
    form.show();
    // The pattern starts as PTN_SOCCER, so the first press gives the globe and the second leads
    // back. The document changes at each press, before OK or Cancel.
    for (const TPolyPattern expected : {PTN_GLOBE, PTN_SOCCER}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        // Sent straight to the button, so the test doesn't depend on which control has the focus.
        QApplication::sendEvent(form.OKBtn, &press);
        EXPECT_EQ(doc.GetSun().PolyPattern, expected);
    }
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0].text, "太陽を地球儀型に変更しました");
    EXPECT_EQ(sink.Shown()[1].text, "太陽をサッカーボール型に変更しました");
    form.CancelBtn->click();
    EXPECT_EQ(doc.GetSun().PolyPattern, PTN_SOCCER); // not undone by Cancel (back at soccer anyway)
    EXPECT_TRUE(form.isHidden());
}

TEST_F(ViewSettingForm, Picture) {
    doc.SetSunVisible(true);
    TViewSetting_frm form(nullptr, watt, iv, doc);
    form.show();
    // 20000 is above the range, so the picture includes a field in its warning colour.
    form.Sun_r_edt->setText("20000");
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath("viewsetting.png"));
    }
    // Checked whether or not a folder is set, so the test still proves that the dialog can be
    // drawn.
    EXPECT_FALSE(form.grab().isNull());
}

} // namespace

}  // namespace cadview_ui_formviewsetting_test_file
