/*
 * Checks the rack settings dialog: how its fields limit what is typed, how the recommended row
 * spacing follows from the rack and the site, and when OK refuses. The tests type into a field,
 * move the focus on so that the value is stored, and then read Param() or the text shown. Refusals
 * are read from a recording sink, and the dialog must stay open after each one. Expected spacings
 * come from Tsun::FormatRowSpacing, called with a rack length worked out in the test.
 */
#include "roofplan/ui/fszpanelautosetfrm.h"

#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "platform/locale.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using FszTest::IsYellow;
using FszTest::ShowActive;
using FszTest::Shown;
using FszTest::Type;

// Racks of 4 modules across and 2 up, tilted by 20 degrees. With 0.99 m modules and no gaps, a
// rack is 1.98 m long up its slope.
Tmdl_set_param Racks() {
    Tmdl_set_param p;
    p.maker = "Vesmira Solar";
    p.kata = "VS-300";
    p.mdl_hoko = 1;
    p.mdl_xw = 1.65;
    p.mdl_yw = 0.99;
    p.keijo_LR = 4;
    p.keijo_UD = 2;
    p.ksha = 20.0;
    return p;
}

class RackSettings : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetActiveLocale("JPN");
        GlobalUnitConverter().SetMetric();
    }
    void TearDown() override { Platform::SetActiveLocale(locale_); }
    // Captured at construction, before SetUp() changes the locale, so TearDown() can restore the
    // one the process had.
    std::string locale_ = Platform::ActiveLocale();
};

TEST_F(RackSettings, FieldsClampAndTheRowSpacingFollows) {
    const Tpv database = FszTest::Database();
    Tsetubi site;
    site.siteLatitude = 35.0;
    const Tmdl_set_param standard;
    // The 3 is the number of hours before noon the spacing starts with. The last argument, 1,
    // selects the full form with module and sizes; 0 is the main window's.
    TFsz_Panel_autoset_frm dialog(nullptr, Racks(), &database, &site, 3, &standard, 1);
    ShowActive(dialog);
    UiGrab::Save(dialog.grab(), "fsz_panel_autoset.png");
    Type(dialog.LEdit_ksha, "95", dialog.LEdit_Z0);
    EXPECT_DOUBLE_EQ(dialog.Param().ksha, 90.0);
    EXPECT_EQ(Shown(dialog.LEdit_ksha), "90.00");
    Type(dialog.LEdit_ksha, "30", dialog.LEdit_Z0);
    dialog.LEdit_p_pitch_LR->setFocus();
    dialog.LEdit_p_pitch_LR->setText(QStringLiteral("0"));
    // The colour check and the limit differ for 0: the field is not marked while it holds 0, yet
    // leaving it stores the minimum of 0.1.
    EXPECT_FALSE(IsYellow(dialog.LEdit_p_pitch_LR)) << "0 passes the check";
    dialog.LEdit_Z0->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(dialog.Param().p_pitch_LR, 0.1);
    Type(dialog.LEdit_keijo_LR, "500", dialog.LEdit_Z0);
    EXPECT_EQ(dialog.Param().keijo_LR, 400);
    // The row spacing for the hours before noon, and at noon.
    const double rackLength = 2 * (0.0 + 0.99);
    // Uses the 30 degrees typed earlier, not the 20 of Racks(). The 400 modules across do not
    // matter, because the spacing depends on the length up the slope.
    EXPECT_EQ(Shown(dialog.LEdit_kankaku_B), Tsun::FormatRowSpacing(site, rackLength, 30.0, 3));
    // Changing the hours refreshes the spacing at once, without leaving a field.
    dialog.B_jikan->setValue(0);
    EXPECT_EQ(dialog.Hours(), 0);
    EXPECT_EQ(Shown(dialog.LEdit_kankaku_B), Tsun::FormatRowSpacing(site, rackLength, 30.0, 0));
}

// Racks whose modules have gaps between them up the slope: the rack's length
// and depth and the recommended row spacing B take the modules with their
// gaps, as the design wizard's stands do.
TEST_F(RackSettings, TheRowSpacingOfRacksWithGapsTakesTheGaps) {
    const Tpv database = FszTest::Database();
    Tsetubi site;
    site.siteLatitude = 35.0;
    const Tmdl_set_param standard;
    Tmdl_set_param racks = Racks();
    racks.pitch_UD = 0.1;
    TFsz_Panel_autoset_frm dialog(nullptr, racks, &database, &site, 3, &standard, 1);
    ShowActive(dialog);
    // Each module counts with its gap, the last one included: 2 x 1.09 is 2.18 m, not 2.08 m.
    const double rackLength = 2 * (0.99 + 0.1);
    EXPECT_EQ(Shown(dialog.LEdit_length), GlobalUnitConverter().LengthToString(rackLength));
    EXPECT_EQ(Shown(dialog.LEdit_kankaku_B), Tsun::FormatRowSpacing(site, rackLength, 20.0, 3));
    // Guards against a pass by rounding: the length without gaps, 1.98 m, must give a visibly
    // different spacing.
    EXPECT_NE(Shown(dialog.LEdit_kankaku_B), Tsun::FormatRowSpacing(site, 2 * 0.99, 20.0, 3));
}

TEST_F(RackSettings, OkRefusesRacksOfMoreThan400Modules) {
    TRecordingSink sink;
    const Tmdl_set_param standard;
    TFsz_Panel_autoset_frm dialog(nullptr, Racks(), nullptr, nullptr, 3, &standard, 1);
    ShowActive(dialog);
    // Spacings that fit racks of 20 x 20 modules, so only the count is refused.
    Type(dialog.LEdit_p_pitch_LR, "40", dialog.LEdit_Z0);
    Type(dialog.LEdit_p_pitch_UD, "40", dialog.LEdit_Z0);
    Type(dialog.LEdit_keijo_LR, "20", dialog.LEdit_Z0);
    // 20 x 21 is 420 modules and is refused; 20 x 20 is exactly 400 and is accepted below, so the
    // limit itself is allowed.
    Type(dialog.LEdit_keijo_UD, "21", dialog.LEdit_Z0);
    dialog.OK_Button->click();
    EXPECT_EQ(sink.Shown().size(), 1u);
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "stays open";
    Type(dialog.LEdit_keijo_UD, "20", dialog.LEdit_Z0);
    Type(dialog.Edt_y_haba_up, "0.5", dialog.LEdit_Z0);
    dialog.OK_Button->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Param().y_haba_down, 0.5) << "one margin on every side";
    EXPECT_DOUBLE_EQ(dialog.Param().y_haba_LR, 0.5);
}

TEST_F(RackSettings, TheMainWindowsModeHidesTheModuleAndSizes) {
    const Tmdl_set_param standard;
    TFsz_Panel_autoset_frm dialog(nullptr, Racks(), nullptr, nullptr, 3, &standard, 0);
    ShowActive(dialog);
    UiGrab::Save(dialog.grab(), "fsz_panel_autoset_main.png");
    for (QWidget* w :
         {static_cast<QWidget*>(dialog.Standard_Btn), dialog.Panel_module, dialog.Panel2,
          static_cast<QWidget*>(dialog.GroupBox_size), dialog.Panel_B_kankaku}) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(dialog.Label8->text().toStdString(), "屋根/区画外周");
    // Default after portrait: landscape again.
    dialog.mdl_hoko_RB->Button(1)->click();
    dialog.Default_Btn->click();
    EXPECT_EQ(dialog.Param().mdl_hoko, 1);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_xw, 1.65);
}

} // namespace

// Spacing runs from rack origin to rack origin: 4 x 2 racks of 1.46 m modules
// are 5.84 m wide and 1.8606 m deep at 20 degrees, so the default spacings of
// 2 m overlap in the row. OK refuses with the least spacing that fits, and
// takes that spacing once typed.
TEST_F(RackSettings, OkRefusesASpacingBelowTheRacksExtent) {
    TRecordingSink sink;
    const Tmdl_set_param standard;
    Tmdl_set_param racks = Racks();
    // Chosen so that the width comes to 4 x 1.46 = 5.84 m, which three decimals show without
    // rounding.
    racks.mdl_xw = 1.46;
    TFsz_Panel_autoset_frm dialog(nullptr, racks, nullptr, nullptr, 3, &standard, 1);
    ShowActive(dialog);
    EXPECT_EQ(Shown(dialog.LEdit_width), "5.840");
    dialog.OK_Button->click();
    // An assertion that ends the test, because the next lines index the first message.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(
        sink.Shown()[0].text,
        "間隔A(2.000)がアレイの幅より狭く、アレイが重なります。間隔Aは5.840以上にしてください");
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "stays open";

    // Between rows: 1.8606 m deep, 1.861 m as a length shows it.
    Type(dialog.LEdit_p_pitch_LR, "5.84", dialog.LEdit_Z0);
    Type(dialog.LEdit_p_pitch_UD, "1.5", dialog.LEdit_Z0);
    dialog.OK_Button->click();
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(
        sink.Shown()[1].text,
        "間隔B(1.500)がアレイの奥行より狭く、アレイが重なります。間隔Bは1.861以上にしてください");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // The figure named in the message lies just above the exact 1.8606, so typing it as shown is
    // enough. The message count stays at 2 when OK accepts.
    Type(dialog.LEdit_p_pitch_UD, "1.861", dialog.LEdit_Z0);
    dialog.OK_Button->click();
    EXPECT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Param().p_pitch_LR, 5.84);
    EXPECT_DOUBLE_EQ(dialog.Param().p_pitch_UD, 1.861);
}
