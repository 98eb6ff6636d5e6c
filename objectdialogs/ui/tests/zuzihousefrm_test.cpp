/*
 * Drives the house dialog against a document held by the fixture, by typing into its edits and
 * clicking its buttons, then compares the stored houses, PV arrays, messages and undo count. Most
 * tests add a THouse to doc_, call Run with a script that acts on the open form, and read the
 * outcome back through House and GetPanel once the form has closed. Run returns 1 when the dialog
 * ended with OK and 2 when it ended with Cancel. Locale and program folder are process-wide state,
 * so the fixture sets both before a test and puts them back afterwards.
 */
#include "objectdialogs/ui/zuzihousefrm.h"

#include "core/colorsetting.h"
#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/documentfile.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogfixture.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "platform/locale.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace objectdialogs_ui_zuzihousefrm_test_file {

namespace {

using namespace ObjectDialogTest;

// Types the text into the edit and leaves it, as focus moving on would.
void Enter(QLineEdit* edit, const char* text) {
    // setText clears the modified flag, so it is set again afterwards to make the text look typed.
    // sendEvent delivers the focus-out before it returns, which lets a caller check the
    // reformatted text on its next line.
    edit->setText(QString::fromUtf8(text));
    edit->setModified(true);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// A 12 x 9 gable roof plan; with columns, a plan array of modules in row 0
// of its first face.
THouse PlanHouse(const std::string& name, const std::vector<int>& columns) {
    // The helper returns a value, so it can only use EXPECT here: an ASSERT needs a void function.
    THouse house;
    house.SetDefaultShape();
    house.Name = name;
    house.IsPlanMode = true;
    EXPECT_TRUE(AddRectangularRoof(house, 12, 9));
    if (!columns.empty()) {
        TF_Panel array(0);
        array.mdl_xw = 1.0;
        array.mdl_yw = 1.6;
        // The first column anchors the array on the face and the rest are added relative to it.
        // Columns advance by half a module: {0, 2} gives two 1 m modules side by side, so
        // neighbours differ by 2.
        array.Place(TPoint2(0.5, 0.5), columns.front(), 0,
                    house.Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(), true, 0, -1);
        for (std::size_t k = 1; k < columns.size(); ++k) {
            array.SetModule(-1, columns[k], 0, false);
        }
        house.Plan.AddItemCopy(array);
    }
    return house;
}

// Runs with the Japanese locale, because the expected messages are Japanese and the edits for the
// pitch in sun are visible only there. The program folder points at the shared data, from which
// the roof pictures are read.
class HouseDialog : public TDialogFixture {
protected:
    void SetUp() override {
        TDialogFixture::SetUp();
        Platform::SetActiveLocale("JPN");
        SetProgramFolder(VSM_SHARED_DATA_DIR);
    }
    void TearDown() override {
        TDialogFixture::TearDown();
        Platform::SetActiveLocale(locale_);
        SetProgramFolder(folder_);
    }

    int Run(const std::function<void(TZuzi_House_frm&)>& script, const std::string& newName = {}) {
        // doc_ is passed twice: first to the helper that runs the script, and again at the end
        // among the form's own arguments.
        return RunScriptedForm<TZuzi_House_frm>(doc_, script, newName, nullptr, &modules_, &colors_,
                                                doc_);
    }
    const THouse& House(int index) const {
        // The index counts houses only, not all objects of the document. A wrong type would throw
        // std::bad_cast, since the cast is to a reference.
        return dynamic_cast<const THouse&>(*doc_.GetObjectOfKind(CAD_HOUSE, index));
    }

    // These initialisers run when the fixture is constructed, before SetUp changes the two
    // settings, so they hold the values TearDown has to restore.
    std::string locale_ = Platform::ActiveLocale();
    std::string folder_ = ProgramFolder();
    Tpv modules_;
};

} // namespace

// The document has no house: the name comes first, then a new house with the
// defaults, which OK refuses until it has a width and a depth.
TEST_F(HouseDialog, ANewHouseStartsFromTheDefaultsAndNeedsAWidthAndADepth) {
    // This test opens the dialog through doc_.EditHouse instead of Run, so the document needs its
    // dialogs installed first.
    InstallObjectDialogs(doc_, nullptr);
    std::vector<std::string> shown;
    // The steps answer the modal windows in the order they open: the name prompt, then the house
    // form. Done() later proves that both came up.
    TModalChain chain({AcceptNamePrompt,
                       [&](QWidget* modal) {
                           auto* form = dynamic_cast<TZuzi_House_frm*>(modal);
                           ASSERT_NE(form, nullptr);
                           // The texts are captured before anything is typed, so they are the pure
                           // defaults.
                           shown = EditTexts(
                               {form->House_X_iti_edt, form->House_Y_iti_edt,
                                form->House_Bottom_edt, form->House_Muki_edt, form->House_W_edt,
                                form->House_H_edt, form->House_WHight_edt, form->House_Rof_w_edt,
                                form->House_Rof_l_edt, form->House_Keisha_edt,
                                form->House_Keisha_sun_edt});
                           EXPECT_TRUE(form->Simple_set_RB->isChecked());
                           EXPECT_EQ(form->House_Pattern_cmb->currentIndex(), 0);
                           EXPECT_FALSE(form->Panel_LR->isVisible());
                           EXPECT_FALSE(form->Fsz_set_btn->isEnabled());
                           EXPECT_EQ(form->House_roof_scolor_pnl->Color(), colors_.HouseRoof);
                           form->OKBtn->click();
                           EXPECT_TRUE(form->isVisible());
                           Enter(form->House_W_edt, "10");
                           Enter(form->House_H_edt, "0.0004"); // below a millimetre: refused
                           EXPECT_EQ(Text(form->House_H_edt), "0.000");
                           Enter(form->House_H_edt, "8");
                           form->OKBtn->click();
                       }});
    EXPECT_EQ(doc_.EditHouse(0, &colors_, &modules_), 1);
    EXPECT_TRUE(chain.Done());
    // The last two values are one tilt in two units: 10 * tan(30 degrees) = 5.77 sun.
    EXPECT_EQ(shown, (std::vector<std::string>{"0.000", "0.000", "0.000", "0.00", "0.000", "0.000",
                                               "6.000", "0.600", "0.600", "30.00", "5.77"}));
    // Width and depth were both zero at the first OK, yet only the width is reported. The refused
    // depth of 0.0004 adds no message either.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"幅の値が不正です"});
    ASSERT_EQ(doc_.CountOfKind(CAD_HOUSE), 1u);
    EXPECT_EQ(House(0).Name, "House-001");
    EXPECT_DOUBLE_EQ(House(0).GetHouseWidth(), 10.0);
    EXPECT_DOUBLE_EQ(House(0).GetHouseDepth(), 8.0);
    // Naming, creating and filling in the house count as a single undo step.
    EXPECT_EQ(doc_.GetUndoCount(), 1u);
}

TEST_F(HouseDialog, TiltsInDegreesAndInSunAndTheDirectionShowWhatIsStored) {
    THouse house = PlanHouse("H", {});
    // PlanHouse turns plan mode on; this test needs the simple mode, where width and depth are
    // given directly.
    house.IsPlanMode = false;
    house.SetHouseWidth(10);
    house.SetHouseDepth(8);
    doc_.AddObject(&house);
    EXPECT_EQ(Run([&](TZuzi_House_frm& form) {
                  // A pitch in sun is the rise over a run of 10, so 45 degrees is 10.00.
                  Enter(form.House_Keisha_edt, "45");
                  EXPECT_EQ(Text(form.House_Keisha_sun_edt), "10.00");
                  Enter(form.House_Keisha_sun_edt, "5");
                  // atan(5 / 10) is 26.565 degrees and the edit shows 26.56, not a rounded 26.57.
                  // The pitch of 26.56 degrees is 4.999, which still reads 5.00.
                  EXPECT_EQ(Text(form.House_Keisha_edt), "26.56");
                  EXPECT_EQ(Text(form.House_Keisha_sun_edt), "5.00");
                  // Not a pitch: the tilt stays.
                  Enter(form.House_Keisha_sun_edt, "5..");
                  EXPECT_EQ(Text(form.House_Keisha_sun_edt), "5.00");
                  // Unlike "5..", this entry does change the tilt, to 89.97 degrees; 10 *
                  // tan(89.97 degrees) is the 19098.59 shown beside it.
                  Enter(form.House_Keisha_sun_edt, "---");
                  EXPECT_EQ(Text(form.House_Keisha_edt), "89.97");
                  EXPECT_EQ(Text(form.House_Keisha_sun_edt), "19098.59");
                  // Sets a plain tilt again, as the check after OK expects exactly 30 degrees.
                  Enter(form.House_Keisha_edt, "30");
                  Enter(form.House_Muki_edt, "30");
                  EXPECT_EQ(Text(form.House_Muki_edt), "30.00");
                  // The direction is stored with the opposite sign to the one shown: 30 in the
                  // edit is -30 in the house.
                  EXPECT_EQ(form.Current()->Direction, -30.0);
                  Enter(form.House_Muki_edt, "abc");
                  EXPECT_EQ(Text(form.House_Muki_edt), "30.00");
                  form.OKBtn->click();
              }),
              1);
    EXPECT_EQ(House(0).Direction, -30.0);
    // The tilt is stored in radians, and acos(-1) is pi.
    EXPECT_NEAR(House(0).RoofTilt, 30.0 * std::acos(-1.0) / 180.0, 1e-12);
}

TEST_F(HouseDialog, AHipRoofWhoseEndsMeetBelowTheRidgeIsRefusedOnOk) {
    THouse house;
    house.SetDefaultShape();
    house.Name = "Hip";
    // Without eaves the roof covers just the 10 x 6 m plan, which keeps the geometry below simple.
    house.SetEaveWidth1(0);
    house.SetEaveWidth2(0);
    house.SetHouseWidth(10);
    house.SetHouseDepth(6);
    house.SetRoofShape(HUS_YOSEMUNE);
    doc_.AddObject(&house);
    EXPECT_EQ(Run([&](TZuzi_House_frm& form) {
                  EXPECT_TRUE(form.Panel_LR->isVisible());
                  // At 30 degrees the ridge is 3 * tan(30) = 1.73 m above the eaves. Ends at 10
                  // degrees have risen only 5 * tan(10) = 0.88 m where they meet in the middle, so
                  // no ridge can form. At 45 degrees each end reaches 1.73 m after 1.73 m, well
                  // short of the middle.
                  Enter(form.House_Keisha_edt, "30");
                  Enter(form.House_Keisha1_edt, "10");
                  Enter(form.House_Keisha2_edt, "10");
                  form.OKBtn->click();
                  EXPECT_TRUE(form.isVisible());
                  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"不可能な屋根形状です。"});
                  Enter(form.House_Keisha1_edt, "45");
                  Enter(form.House_Keisha2_edt, "45");
                  form.OKBtn->click();
              }),
              1);
    EXPECT_EQ(House(0).GetRoofShape(), HUS_YOSEMUNE);
}

TEST_F(HouseDialog, DeletingTheLastHouseClosesWithOkAndTakesItsArrays) {
    THouse house = PlanHouse("Only", {0, 2});
    doc_.AddObject(&house);
    // OK on an unchanged house is what turns its plan array into a PV array of the document,
    // giving the deletion something to take along.
    Run([&](TZuzi_House_frm& form) { form.OKBtn->click(); });
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    // The answer is queued before the dialog runs, because the question appears while the delete
    // click is still being handled.
    messages_.Answer(Message::mrOk);
    EXPECT_EQ(Run([&](TZuzi_House_frm& form) { form.DeleteButton->click(); }), 1);
    EXPECT_EQ(doc_.CountOfKind(CAD_HOUSE), 0u);
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
}

TEST_F(HouseDialog, OutsideTheJapaneseEditionNoPitchInSunAndTheEnglishPictures) {
    THouse house;
    house.SetDefaultShape();
    // The edits for the end tilts sit with the hip roof. isVisible() is false for a child of a
    // hidden parent, so another shape could hide them in both editions.
    house.SetRoofShape(HUS_YOSEMUNE);
    doc_.AddObject(&house);
    for (const char* edition : {"JPN", "USA"}) {
        Platform::SetActiveLocale(edition);
        const bool japanese = std::string(edition) == "JPN";
        Run([&](TZuzi_House_frm& form) {
            for (const QLineEdit* sun : {form.House_Keisha_sun_edt, form.House_Keisha1_sun_edt,
                                         form.House_Keisha2_sun_edt}) {
                EXPECT_EQ(sun->isVisible(), japanese) << edition;
            }
            const QImage shown = form.House_Pattern_img->pixmap().toImage();
            const QImage file(QString::fromStdString(ProgramFolder() + "/Images/house2" +
                                                     (japanese ? "" : "_E") + ".bmp"));
            // Two null images compare equal, so a picture missing from disk must fail here and not
            // pass the comparison below.
            ASSERT_FALSE(file.isNull());
            // QImage equality also takes the pixel format into account, hence the conversion of
            // both sides.
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                      file.convertToFormat(QImage::Format_RGB32))
                << edition;
        });
    }
}

// Roof-plan mode: the editor's house comes back and its module arrays become
// PV arrays of the document; a tilt change moves them with the roof; Cancel
// takes everything back.
TEST_F(HouseDialog, ThePlanEditorsArraysBecomePvArraysAndFollowTheRoof) {
    // The house sample, and a roof-plan house beside its building.
    DocumentFile::TContents contents;
    std::vector<Tpvmodule> extra;
    ASSERT_TRUE(DocumentFile::Read(std::string(VSM_SHARED_DATA_DIR) + "/samples/house.vsm", doc_,
                                   modules_, extra, contents));
    THouse house = PlanHouse("Roof", {});
    // Moved 30 m along negative x to keep it clear of the sample's building.
    house.SetPosition(TPoint3(-30, 0, 0));
    doc_.AddObject(&house);
    // The count before the edit is also the index the next PV array will get.
    const unsigned arrays = doc_.GetPanelCount();
    const std::string before = ObjectBytes(doc_);
    int edits = 0;
    // Stands in for the roof-plan editor: it puts modules at columns 0, 2, 4 and 6, four in all,
    // and returns true to have the change taken. The counter shows that each run called it once.
    const auto editor = [&](THouse& edited) {
        ++edits;
        TF_Panel array(0);
        array.mdl_xw = 1.0;
        array.mdl_yw = 1.6;
        array.Place(TPoint2(0.5, 0.5), 0, 0,
                    edited.Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(), true, 0, -1);
        for (int column : {2, 4, 6}) {
            array.SetModule(-1, column, 0, false);
        }
        edited.Plan.AddItemCopy(array);
        return true;
    };
    // Cancel goes first: both runs use the same document, so the OK run finds the expected count
    // only if Cancel has removed the array again.
    for (const bool ok : {false, true}) {
        const int result = Run([&](TZuzi_House_frm& form) {
            form.SetPlanEditor(editor);
            EXPECT_TRUE(form.Fsz_set_RB->isChecked());
            EXPECT_FALSE(form.Panel_size->isVisible());
            ASSERT_TRUE(form.Fsz_set_btn->isEnabled());
            form.Fsz_set_btn->click();
            // The array is in the document while the dialog is still open, before OK or Cancel.
            ASSERT_EQ(doc_.GetPanelCount(), arrays + 1);
            const Tpanel& made = *doc_.GetPanel(arrays);
            EXPECT_EQ(made.Name, "Roof_PV1");
            EXPECT_EQ(made.GetModuleCount(), 4);
            EXPECT_NEAR(made.Tilt, 30.0, 1e-9);
            // Typed after the array exists, so the later check of 20 degrees shows that the array
            // followed the roof.
            Enter(form.House_Keisha_edt, "20");
            UiGrab::Save(form.grab().toImage(), QStringLiteral("zuzihousefrm_plan.png"));
            (ok ? form.OKBtn : form.CancelBtn)->click();
        });
        EXPECT_EQ(result, ok ? 1 : 2);
        if (!ok) {
            EXPECT_EQ(ObjectBytes(doc_), before);
        }
    }
    EXPECT_EQ(edits, 2);
    ASSERT_EQ(doc_.GetPanelCount(), arrays + 1);
    EXPECT_NEAR(doc_.GetPanel(arrays)->Tilt, 20.0, 1e-9);
    EXPECT_TRUE(House(0).IsPlanMode);
    // Switched to simple mode, the house loses its arrays.
    Run([&](TZuzi_House_frm& form) {
        // A simple-mode house needs a width and a depth before OK accepts it, so both are typed
        // after the switch.
        form.Simple_set_RB->click();
        Enter(form.House_W_edt, "8");
        Enter(form.House_H_edt, "6");
        form.OKBtn->click();
    });
    EXPECT_EQ(doc_.GetPanelCount(), arrays);
    EXPECT_EQ(House(0).Plan.GetPanelCount(), 0);
}

// In roof-plan input a flatter tilt typed for the hip ends moves the hips
// inwards: the plan's modules that the long face no longer holds go when the
// dialog takes the entries, the dialog says how many from which face, and
// the PV array made on OK holds the others.
TEST_F(HouseDialog, AFlatterHipEndTakesTheModulesPastTheNewHips) {
    THouse house;
    house.SetDefaultShape();
    house.Name = "Hip";
    house.IsPlanMode = true;
    house.Plan.roof_shape = HUS_YOSEMUNE;
    ASSERT_TRUE(AddRectangularRoof(house, 20, 9));
    // The long face along the eaves at y = 0: its turned outline is 20 m wide.
    int face = -1;
    const TYane& roof = *house.Plan.GetYane(0);
    for (int k = 0; k < roof.GetYanemenCount(); ++k) {
        // Both long faces are 20 m wide, and the face < 0 test keeps the first one found. The hip
        // ends are only 9 m wide at the eaves.
        if (std::fabs(roof.GetYanemen(k)->GetPanelFace().xw - 20.0) < 1e-6 && face < 0) {
            face = k;
        }
    }
    // Stops the test before -1 could be used as a face index.
    ASSERT_GE(face, 0);
    // Seven 1 m modules from 2.5 m along the eaves, 1.6 m up the slope: at
    // 30 degrees both ways the hips pass 1.89 m from the ends at the row's top.
    TF_Panel array(0);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.6;
    array.Place(TPoint2(2.5, 0.5), 0, 0, roof.GetYanemen(face)->GetPanelFace(), true, 0, -1);
    for (int column = 2; column <= 12; column += 2) {
        array.SetModule(-1, column, 0, false);
    }
    house.Plan.AddItemCopy(array);
    doc_.AddObject(&house);
    const unsigned arrays = doc_.GetPanelCount();
    const int result = Run([&](TZuzi_House_frm& form) {
        // Messages are counted from here, so the check below proves that the two tilt entries and
        // OK together raise exactly one.
        const std::size_t shown = messages_.Shown().size();
        // 15 degrees at both ends: the hips pass 4.07 m from the ends there,
        // past the first two modules.
        Enter(form.House_Keisha1_edt, "15");
        // The hip's distance from the end grows by tan(30) / tan(15) = 2.15, from 1.89 to 4.07 m.
        // The modules at 2.5 to 3.5 m and 3.5 to 4.5 m are cut, while the third starts at 4.5 m
        // and stays. The row ends at 9.5 m, far from the other hip at 15.93 m, so five of seven
        // remain.
        Enter(form.House_Keisha2_edt, "15");
        form.OKBtn->click();
        ASSERT_EQ(messages_.Shown().size(), shown + 1);
        // The message numbers faces from 1, the plan from 0.
        EXPECT_EQ(messages_.Shown().back().text,
                  Localisation::FormatText(Translation::Texts().Fusezu.msg_ModulesOffFace, 2,
                                           face + 1));
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(House(0).Plan.GetPanelCount(), 1);
    EXPECT_EQ(House(0).Plan.GetPanel(0)->maisu, 5);
    ASSERT_EQ(doc_.GetPanelCount(), arrays + 1);
    EXPECT_EQ(doc_.GetPanel(arrays)->GetModuleCount(), 5);
}

TEST_F(HouseDialog, Grab) {
    THouse house;
    house.SetDefaultShape();
    house.Name = "Hip";
    house.SetHouseWidth(10);
    house.SetHouseDepth(7);
    house.SetRoofShape(HUS_YOSEMUNE);
    doc_.AddObject(&house);
    doc_.SetViewAzimuth(30);
    doc_.SetViewElevation(30);
    for (const char* edition : {"JPN", "USA"}) {
        Platform::SetActiveLocale(edition);
        Run([&](TZuzi_House_frm& form) {
            Settle();
            UiGrab::Save(form.grab().toImage(),
                         QStringLiteral("zuzihousefrm_%1.png").arg(QString::fromUtf8(edition)));
            const QImage preview = form.PreviewBox->grab().toImage();
            // Only the centre pixel is tested: anything but the background colour there means the
            // preview drew the house.
            EXPECT_NE(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                      ToQColor(colors_.CadBack));
        });
    }
}

} // namespace objectdialogs_ui_zuzihousefrm_test_file
