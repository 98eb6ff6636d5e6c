/*
 * Checks the two dialogs for a house's roof: one for the eaves and slope of a wing, one for the
 * roof shape and eaves of the whole house. Both take over a field when the focus leaves it, limit
 * the value and refresh its twin in the other unit, so the tests type, move the focus and read
 * both fields. The dialogs hold their values until OK writes them to a working copy; the wing or
 * house passed in is left alone, and after Cancel the copy is as it was. The shape buttons and
 * their pictures are checked as well.
 */
#include "roofplan/ui/fsznokifrm.h"
#include "roofplan/ui/fszrooffrm.h"
#include "roofplan/ui/roofshapebuttons.h"

#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"
#include "roofplan/yane.h"
#include "core/unitconverter.h"
#include "roofplan/faceitemfields.h"
#include "roofplan/ui/tests/dialogfixture.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FszTest::ExecWith;
using FszTest::IsYellow;
using FszTest::Shown;
using FszTest::Type;

// Slopes are typed in degrees but stored in radians; the checks multiply by this.
constexpr double kHouseDegree = M_PI / 180.0;

// The shape buttons' pictures are the program folder's.
class HouseDialogs : public FszTest::TDialogTest {
protected:
    void SetUp() override {
        TDialogTest::SetUp();
        // Set before a test builds a dialog, since the pictures for the shape buttons are loaded
        // from below this folder.
        SetProgramFolder(VSM_SHARED_DATA_DIR);
    }
};

std::vector<bool> EnabledButtons(TRoofShapeButtons& shapes) {
    std::vector<bool> on;
    for (QToolButton* b : shapes.Buttons()) {
        on.push_back(b->isEnabled());
    }
    return on;
}

TEST_F(HouseDialogs, EavesFieldsFollowTheirTwinsAndOkWritesTheCopy) {
    auto house = FszTest::LHouse();
    ASSERT_FALSE(house->SubRoofs.empty());
    // A copy of the house's wing, so that it can be given values the house does not have. The
    // dialog then works on a copy of its own.
    THus_child wing = house->SubRoofs.front();
    wing.RoofShape = HUS_YOSEMUNE;
    wing.RoofTilt = 0.0;
    wing.OwnEaves = false;
    const THus_child before = wing;
    // The shape passed here is the plan's default. The wing has a shape of its own, so that one is
    // pressed instead.
    TFsz_Noki_frm dialog(nullptr, true, 0.91, HUS_HOGYO, wing);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "副屋根詳細設定");
    const int result = ExecWith<TFsz_Noki_frm>(dialog, "fsz_noki_jpn.png", [&](TFsz_Noki_frm& d) {
        EXPECT_TRUE(d.kobetu_keijo_CB->isChecked()) << "the wing has a shape of its own";
        EXPECT_EQ(d.Shapes().Pressed(), HUS_YOSEMUNE);
        EXPECT_FALSE(d.Edt_nokide_hira_m->isEnabled()) << "own eaves off";
        EXPECT_EQ(Shown(d.edt_keisha_deg), "0.02") << "a stored 0 shows the least slope";
        EXPECT_EQ(Shown(d.edt_keisha_sun), "0.00");
        d.kobetu_CB->click();
        EXPECT_TRUE(d.Edt_nokide_hira_m->isEnabled());
        EXPECT_FALSE(d.Edt_nokide_hira_p->isEnabled()) << "metres chosen";
        // Leaving a field for the OK button stores the field without accepting the dialog; that
        // takes a click.
        QWidget* away = d.Btn_OK;
        away->setFocusPolicy(Qt::StrongFocus);
        Type(d.edt_keisha_sun, "5", away);
        // 5 sun is a rise of 5 on 10: atan 0.5 = 26.565 degrees, cut to 26.56, not rounded to
        // 26.57. The slope kept is the 26.56 shown, and 10 x tan 26.56 = 4.999 shows as 5.00
        // again.
        EXPECT_EQ(Shown(d.edt_keisha_deg), "26.56");
        EXPECT_EQ(Shown(d.edt_keisha_sun), "5.00");
        EXPECT_NEAR(d.FlatSlope(), 26.56 * kHouseDegree, 1e-12);
        Type(d.edt_keisha2_deg, "30.0049", away);
        EXPECT_NEAR(d.GableSlope(), 30.0 * kHouseDegree, 1e-12);
        // The same 150 gives 99 here and 100 below: the two overhangs have different upper limits.
        Type(d.Edt_nokide_tuma_m, "150", away);
        EXPECT_EQ(d.GableOverhang(), 99.0);
        Type(d.Edt_nokide_hira_m, "150", away);
        EXPECT_EQ(d.FlatOverhang(), 100.0);
        d.mdl_p_RB->click();
        Type(d.Edt_nokide_hira_p, "2", away);
        // 2P x 0.91 = 1.82 m. The value is kept in metres, and the disabled metre field is
        // refreshed too.
        EXPECT_NEAR(d.FlatOverhang(), 1.82, 1e-12);
        EXPECT_EQ(Shown(d.Edt_nokide_hira_m), "1.820");
        d.edt_keisha_deg->setFocus();
        // The limits of the slope are tried key by key with the focus still in the field: 0.02 and
        // 89.97 are the last good values at either end. The colour changes at once; the value
        // would be corrected on leaving.
        for (const auto& [text, yellow] :
             {std::pair{"0", true}, {"0.02", false}, {"89.97", false}, {"89.98", true}}) {
            d.edt_keisha_deg->selectAll();
            QTest::keyClick(d.edt_keisha_deg, Qt::Key_Delete);
            QTest::keyClicks(d.edt_keisha_deg, text);
            EXPECT_EQ(IsYellow(d.edt_keisha_deg), yellow) << text;
        }
        Type(d.edt_keisha_deg, "45", away);
        d.Tlbt_10->click();
        FszTest::ShowActive(d);
        UiGrab::Save(d.grab().toImage(), "fsz_noki_jpn_typed.png");
        d.Btn_OK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The flat overhang lands in EaveWidth1, the gable one in EaveWidth2, and the second slope in
    // RoofTiltRight.
    const THus_child& c = dialog.WorkingCopy();
    EXPECT_EQ(c.RoofShape, HUS_IRIMOYA);
    EXPECT_NEAR(c.EaveWidth1, 1.82, 1e-12);
    EXPECT_EQ(c.EaveWidth2, 99.0);
    EXPECT_NEAR(c.RoofTilt, 45.0 * kHouseDegree, 1e-12);
    EXPECT_NEAR(c.RoofTiltRight, 30.0 * kHouseDegree, 1e-12);
    EXPECT_TRUE(c.OwnEaves);
    EXPECT_EQ(c.Parent, before.Parent) << "the copy keeps its link to its house";
    EXPECT_EQ(c.Offset, before.Offset);
    EXPECT_EQ(wing.RoofShape, before.RoofShape) << "the wing itself is untouched";
    EXPECT_EQ(wing.EaveWidth1, before.EaveWidth1);
}

TEST_F(HouseDialogs, EavesWithThePlansShapeAndCancel) {
    auto house = FszTest::LHouse();
    THus_child wing = house->SubRoofs.front();
    wing.RoofShape = 7; // no shape: the plan's default applies
    // 2 radians are about 114.6 degrees, more than a slope can be, so the field opens at its upper
    // end.
    wing.RoofTilt = 2.0;
    TFsz_Noki_frm dialog(nullptr, false, 0.91, HUS_KATANAGARE, wing);
    EXPECT_FALSE(dialog.kobetu_keijo_CB->isChecked());
    EXPECT_EQ(dialog.Shapes().Pressed(), HUS_KATANAGARE);
    // Without a shape of its own the wing shows the plan's, and the pressed button is the one left
    // enabled.
    EXPECT_EQ(EnabledButtons(dialog.Shapes()),
              (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(Shown(dialog.edt_keisha_deg), "89.98");
    dialog.kobetu_keijo_CB->click();
    EXPECT_EQ(EnabledButtons(dialog.Shapes()), std::vector<bool>(5, true));
    dialog.Tlbt_1->click();
    dialog.kobetu_keijo_CB->click();
    EXPECT_EQ(dialog.Shapes().Pressed(), HUS_KATANAGARE) << "back to the default";
    dialog.Btn_OK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK stores HUS_NONE, not the default that was pressed, so the wing goes on following the
    // plan. The 7 is replaced on the way.
    EXPECT_EQ(dialog.WorkingCopy().RoofShape, HUS_NONE);

    TFsz_Noki_frm cancelled(nullptr, true, 0.91, HUS_KIRITUMA, wing);
    const int result = ExecWith<TFsz_Noki_frm>(cancelled, "", [](TFsz_Noki_frm& d) {
        d.kobetu_CB->click();
        Type(d.Edt_nokide_hira_m, "3", d.Btn_OK);
        d.Btn_Cancel->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // The overhang typed before Cancel was held by the dialog alone, as the copy is filled at OK.
    EXPECT_EQ(cancelled.WorkingCopy().EaveWidth1, wing.EaveWidth1);
    EXPECT_EQ(cancelled.WorkingCopy().RoofShape, 7) << "Cancel writes nothing";
}

TEST_F(HouseDialogs, RoofShapeFieldsAndOk) {
    auto house = FszTest::LHouse();
    house->Plan.roof_shape = HUS_NONE;
    house->Plan.sub_roof_shape = HUS_HOGYO;
    const THouse before(*house);
    TFsz_roof_frm dialog(nullptr, *house, 0.91, true, true);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "屋根形状設定");
    const int result = ExecWith<TFsz_roof_frm>(dialog, "fsz_roof_jpn.png", [](TFsz_roof_frm& d) {
        EXPECT_EQ(d.MainShapes().Pressed(), HUS_KIRITUMA) << "-1 opens as gable";
        EXPECT_EQ(d.SubShapes().Pressed(), HUS_HOGYO);
        QWidget* away = d.Btn_OK;
        away->setFocusPolicy(Qt::StrongFocus);
        Type(d.edt_keisha_sun, "4", away);
        EXPECT_EQ(Shown(d.edt_keisha_deg), "21.80");
        Type(d.edt_keisha1_deg, "90", away);
        EXPECT_NEAR(d.LeftTilt(), 89.97 * kHouseDegree, 1e-12);
        // 90 is cut to 89.97 degrees, and 10 x tan 89.97 = 19098.59 sun.
        EXPECT_EQ(Shown(d.edt_keisha1_sun), "19098.59");
        d.edt_keisha2_deg->setFocus();
        d.edt_keisha2_deg->selectAll();
        QTest::keyClick(d.edt_keisha2_deg, Qt::Key_Delete);
        QTest::keyClicks(d.edt_keisha2_deg, "0");
        // Yellow while the 0 stands in the field; on leaving it becomes 0.02.
        EXPECT_TRUE(IsYellow(d.edt_keisha2_deg));
        away->setFocus();
        QApplication::processEvents();
        EXPECT_NEAR(d.RightTilt(), 0.02 * kHouseDegree, 1e-12);
        EXPECT_EQ(Shown(d.edt_keisha2_deg), "0.02");
        Type(d.Edt_nokide_tuma_m, "120", away);
        EXPECT_EQ(d.GableOverhang(), 99.0);
        Type(d.Edt_nokide_hira_m, "120", away);
        EXPECT_EQ(d.FlatOverhang(), 100.0);
        Type(d.Edt_nokidaka_m, "20000", away);
        // The eave height has a wide range of its own: 20000 is cut to 10000, 0 is out of range
        // and 0.001 is already accepted.
        EXPECT_EQ(d.EaveHeight(), 10000.0);
        d.Edt_nokidaka_m->setFocus();
        for (const auto& [text, yellow] : {std::pair{"0", true}, {"0.001", false}}) {
            d.Edt_nokidaka_m->selectAll();
            QTest::keyClick(d.Edt_nokidaka_m, Qt::Key_Delete);
            QTest::keyClicks(d.Edt_nokidaka_m, text);
            EXPECT_EQ(IsYellow(d.Edt_nokidaka_m), yellow) << text;
        }
        d.mdl_p_RB->click();
        EXPECT_FALSE(d.Edt_nokidaka_m->isEnabled());
        Type(d.Edt_nokidaka_p, "1", away);
        EXPECT_NEAR(d.EaveHeight(), 0.91, 1e-12);
        EXPECT_EQ(Shown(d.Edt_nokidaka_m), "0.910");
        d.Tlbt_4->click();
        d.Tlbt_5->click();
        d.Btn_OK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const THouse& c = dialog.WorkingCopy();
    EXPECT_EQ(c.GetRoofShape(), HUS_KATANAGARE);
    EXPECT_EQ(c.Plan.sub_roof_shape, HUS_IRIMOYA);
    EXPECT_NEAR(c.EaveHeight, 0.91, 1e-12);
    EXPECT_EQ(c.EaveWidth1, 100.0);
    EXPECT_EQ(c.EaveWidth2, 99.0);
    EXPECT_NEAR(c.RoofTilt, 21.80 * kHouseDegree, 1e-12);
    EXPECT_NEAR(c.RoofTiltLeft, 89.97 * kHouseDegree, 1e-12);
    // Compared with kMinTilt and not with the 0.02 degrees of the field, because the house applies
    // a lower bound of its own when OK writes the value.
    EXPECT_NEAR(c.RoofTiltRight, Thouse_base::kMinTilt, 1e-15) << "the setter's least tilt";
    EXPECT_EQ(house->Plan.roof_shape, before.Plan.roof_shape) << "the house is untouched";
    EXPECT_EQ(house->EaveHeight, before.EaveHeight);
}

TEST_F(HouseDialogs, RoofShapeEndFacesThatTheOutlineCannotHoldAreRefused) {
    // A roof deeper than wide: hip ends at the main tilt would run past each
    // other along its 6.825 m; as a hip-and-gable roof they fit.
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->IsPlanMode = true;
    house->Plan.roof_shape = HUS_KIRITUMA;
    // The first point is repeated at the end to close the outline, 6.825 m wide and 9.1 m deep. At
    // the main tilt a hip end reaches in by half the depth, 4.55 m; two of them need 9.1 m, more
    // than the 6.825 m there are.
    std::vector<TPoint2> outline = {{0, 0}, {0, 9.1}, {6.825, 9.1}, {6.825, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    house->Plan.AddItem(std::move(roof));
    ASSERT_TRUE(house->MakeFromRoofPlan());
    // Takes the message of the refused OK, so that it can be counted and compared.
    TRecordingSink messages;
    TFsz_roof_frm dialog(nullptr, *house, 0.91, true, false);
    bool stayedOpen = false;
    const int result = ExecWith<TFsz_roof_frm>(dialog, "", [&](TFsz_roof_frm& d) {
        d.Tlbt_2->click();
        d.Btn_OK->click();
        // Noted inside the callback, as the dialog is closed once ExecWith has returned.
        stayedOpen = d.isVisible();
        d.Tlbt_7->click();
        d.Btn_OK->click();
        // If the second OK were refused as well, the dialog would stay modal and the test would
        // never end; Cancel lets it fail on the result instead.
        if (d.isVisible()) {
            d.Btn_Cancel->click();
        }
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              Translation::TransString().GetVesmiraIni()->Zuzi_House_frm.ImpossibleRoof);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.WorkingCopy().GetRoofShape(), HUS_IRIMOYA);
}

TEST_F(HouseDialogs, RoofShapeFromTheCentreMarkKeepsTheWingsShape) {
    auto house = FszTest::LHouse();
    house->Plan.sub_roof_shape = HUS_YOSEMUNE;
    TFsz_roof_frm dialog(nullptr, *house, 0.91, false, false);
    // Opened with both flags false, the dialog offers the main shape alone: the wing buttons are
    // disabled and none is pressed, which Pressed() gives as -1. OK must then leave sub_roof_shape
    // as it is, not write that -1.
    EXPECT_FALSE(dialog.ToolBar1->isEnabled());
    EXPECT_EQ(dialog.SubShapes().Pressed(), -1);
    EXPECT_FALSE(dialog.Tlbt_5->isEnabled());
    ExecWith<TFsz_roof_frm>(dialog, "", [](TFsz_roof_frm& d) {
        d.Tlbt_3->click();
        d.Btn_OK->click();
    });
    EXPECT_EQ(dialog.WorkingCopy().GetRoofShape(), HUS_HOGYO);
    EXPECT_EQ(dialog.WorkingCopy().Plan.sub_roof_shape, HUS_YOSEMUNE);

    TFsz_roof_frm cancelled(nullptr, *house, 0.91, true, true);
    ExecWith<TFsz_roof_frm>(cancelled, "", [](TFsz_roof_frm& d) {
        Type(d.Edt_nokidaka_m, "3", d.Btn_OK);
        d.Tlbt2_c->click();
        d.Btn_Cancel->click();
    });
    EXPECT_EQ(cancelled.WorkingCopy().EaveHeight, house->EaveHeight);
}

// Every visible edit of both dialogs in both unit panels: typing 1 and leaving
// shows a value again, never empty or yellow.
template <class D> void TypeIntoEveryHouseField(D& d) {
    QWidget* away = d.Btn_OK;
    away->setFocusPolicy(Qt::StrongFocus);
    // The unit is chosen before the edits are visited, because it decides which of each metre and
    // P pair is enabled. Metres come first, so the values left at the end are those typed in P.
    for (QRadioButton* mode : {d.mdl_m_RB, d.mdl_p_RB}) {
        mode->click();
        // The template keyword is needed because the type of d depends on D.
        for (QLineEdit* edit : d.template findChildren<QLineEdit*>()) {
            if (!edit->isEnabled() || !edit->isVisible()) {
                continue;
            }
            Type(edit, "1", away);
            EXPECT_FALSE(edit->text().isEmpty()) << edit->objectName().toStdString();
            EXPECT_FALSE(IsYellow(edit)) << edit->objectName().toStdString();
        }
    }
}

TEST_F(HouseDialogs, TypingIntoEveryFieldAndTheEnglishEdition) {
    auto house = FszTest::LHouse();
    TFsz_Noki_frm eaves(nullptr, true, 0.91, HUS_KIRITUMA, house->SubRoofs.front());
    ExecWith<TFsz_Noki_frm>(eaves, "", [](TFsz_Noki_frm& d) {
        // The overhang edits are disabled while own eaves are off, and the helper passes over
        // disabled edits.
        d.kobetu_CB->click();
        TypeIntoEveryHouseField(d);
        d.Btn_OK->click();
    });
    // Typing in the sun field replaces the slope given in degrees: atan 0.1 = 5.7106, cut to 5.71
    // degrees.
    EXPECT_NEAR(eaves.WorkingCopy().RoofTilt, 5.71 * kHouseDegree, 1e-12) << "1 sun typed last";
    TFsz_roof_frm roof(nullptr, *house, 0.91, true, true);
    ExecWith<TFsz_roof_frm>(roof, "", [](TFsz_roof_frm& d) {
        TypeIntoEveryHouseField(d);
        d.Btn_OK->click();
    });
    EXPECT_NEAR(roof.WorkingCopy().EaveHeight, 0.91, 1e-12) << "1 P typed last";

    English();
    // The converter is global and set before the dialog is built, which then offers feet in place
    // of metres.
    GlobalUnitConverter().SetImperial();
    TFsz_Noki_frm english(nullptr, true, 0.91, HUS_KIRITUMA, house->SubRoofs.front());
    EXPECT_FALSE(english.edt_keisha_sun->isVisibleTo(&english)) << "sun only in JPN";
    EXPECT_FALSE(english.Label15->isVisibleTo(&english));
    EXPECT_EQ(english.mdl_m_RB->text().toStdString(), "Foot");
    ExecWith<TFsz_Noki_frm>(english, "fsz_noki_english_feet.png", [](TFsz_Noki_frm& d) {
        d.kobetu_CB->click();
        Type(d.Edt_nokide_hira_m, "3'", d.Btn_OK);
        // 3 feet x 0.3048 = 0.9144 m; lengths are kept in metres whatever unit is typed.
        EXPECT_NEAR(d.FlatOverhang(), 0.9144, 1e-4);
        Type(d.edt_keisha_deg, "20", d.Btn_OK);
        EXPECT_NEAR(d.FlatSlope(), 20.0 * kHouseDegree, 1e-12);
        d.Btn_Cancel->click();
    });
    TFsz_roof_frm englishRoof(nullptr, *house, 0.91, true, true);
    EXPECT_FALSE(englishRoof.edt_keisha1_sun->isVisibleTo(&englishRoof));
    EXPECT_TRUE(englishRoof.edt_keisha1_deg->isVisibleTo(&englishRoof));
    ExecWith<TFsz_roof_frm>(englishRoof, "fsz_roof_english_feet.png",
                            [](TFsz_roof_frm& d) { d.Btn_Cancel->click(); });
    // Back to metres while the texts stay English, so language and unit are seen to be
    // independent.
    GlobalUnitConverter().SetMetric();
    TFsz_roof_frm metric(nullptr, *house, 0.91, false, true);
    ExecWith<TFsz_roof_frm>(metric, "fsz_roof_english_m.png",
                            [](TFsz_roof_frm& d) { d.Btn_Cancel->click(); });
}

TEST_F(HouseDialogs, ShapePicturesFollowTheButtons) {
    const std::vector<QPixmap> pictures = LoadRoofShapePictures();
    ASSERT_EQ(pictures.size(), 20u) << "Images/RoofShapes.bmp of the program folder";
    auto house = FszTest::LHouse();
    TFsz_roof_frm dialog(nullptr, *house, 0.91, true, true);
    // Both sides are brought to RGB32, because QImage's comparison fails for images of different
    // formats even when they look the same.
    const auto image = [](const QToolButton* b) {
        return b->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto picture = [&](int i) {
        return pictures[static_cast<std::size_t>(i)].toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    dialog.Tlbt_3->click();
    // The pictures come in runs of five: main shapes from 0, wing shapes from 5, then the pressed
    // ones from 10 and 15. The pyramid is third in its run, so pressed it is 10 + 2 = 12; the wing
    // hip is second, 15 + 1 = 16, and the fifth wing shape unpressed is 5 + 4 = 9.
    EXPECT_EQ(image(dialog.Tlbt_3), picture(12)) << "pressed main pyramid";
    EXPECT_EQ(image(dialog.Tlbt_1), picture(0));
    dialog.Tlbt2_c->click();
    EXPECT_EQ(image(dialog.Tlbt2_c), picture(16)) << "pressed wing hip";
    EXPECT_EQ(image(dialog.Tlbt_5), picture(9));
}

} // namespace
