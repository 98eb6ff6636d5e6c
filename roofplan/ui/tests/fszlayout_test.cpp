/*
 * Drives the module, rack and array dialogs and the automatic module placement through their
 * widgets and editor commands, then checks the stored settings, the written plan and the undo
 * list. LayoutDialogs fixes locale and units for the dialog tests, while TPlacementFixture and the
 * derived TArrayFixture build a gable house with an editor around it. A field's value is stored
 * when the focus leaves it, so the tests move the focus to a neighbouring field before they read
 * Param() or WorkingCopy(). Plans are compared as written bytes, taken before an action and again
 * after it or its undo.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszmoduleautosetfrm.h"
#include "roofplan/ui/fszpanelautosetfrm.h"
#include "roofplan/ui/fszpanelfrm.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/locale.h"
#include "roofplan/fusezu.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputfrm.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"
#include "roofplan/ui/tests/laidonfaces.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

using FszTest::IsYellow;
using FszTest::Shown;
using FszTest::ShowActive;
using FszTest::Type;

// Pins the Japanese locale and metric units, because the tests compare formatted numbers and
// captions. Both are process-wide settings, so TearDown puts them back for the tests that follow.
class LayoutDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetActiveLocale("JPN");
        GlobalUnitConverter().SetMetric();
    }
    void TearDown() override {
        // Drops the texts English() may have loaded before the directory they came from is
        // removed.
        Translation::ResetTransString();
        Platform::SetActiveLocale(locale_);
        GlobalUnitConverter().SetMetric();
        std::error_code error;
        // root_ stays empty unless English() ran, so the other tests delete nothing. The
        // error_code overload keeps a failed removal from throwing out of TearDown.
        if (!root_.empty()) {
            std::filesystem::remove_all(root_, error);
        }
    }
    // The English edition: its locale and the shipped language file.
    void English() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory. Within one process the path repeats, which is why the copy below may
        // overwrite.
        root_ = std::filesystem::temp_directory_path() /
                ("vsm_layoutdlg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Lang");
        std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini",
                                   root_ / "Lang" / "default.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        Platform::SetActiveLocale("ENU");
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_.string()));
    }
    // Read while the fixture is constructed, so before SetUp() switches to JPN; reading it in
    // SetUp() after the switch would restore the wrong locale.
    std::string locale_ = Platform::ActiveLocale();
    std::filesystem::path root_;
};

// A landscape module: mdl_hoko 1 goes with the long side, 1.65 m, across and 0.99 m up the slope.
// The tests rely on these two sizes when they count modules and check swapped sides.
Tmdl_set_param LaidParams() {
    Tmdl_set_param p;
    p.maker = "Vesmira Solar";
    p.kata = "VS-300";
    p.mdl_hoko = 1;
    p.mdl_xw = 1.65;
    p.mdl_yw = 0.99;
    p.ksha = 20.0;
    return p;
}

TEST_F(LayoutDialogs, ModuleSettingsStoreClampedGapsAndMargins) {
    const Tpv database = FszTest::Database();
    const Tmdl_set_param standard;
    TFsz_Module_autoset_frm dialog(nullptr, false, &standard, &database, LaidParams());
    ShowActive(dialog);
    UiGrab::Save(dialog.grab(), "fsz_module_autoset.png");
    EXPECT_EQ(dialog.Panel_Maker_cmb->currentText().toStdString(), "Vesmira Solar");
    EXPECT_EQ(dialog.Panel_Kata_cmb->currentText().toStdString(), "VS-300");
    // Gaps in millimetres, within 0 and 10 m; margins within 0 and 100 m.
    const struct {
        const char* typed;
        double stored;
        const char* shown;
    } gaps[] = {{"12", 0.012, "12"}, {"20000", 10.0, "10000"}, {"0", 0.0, "0"}};
    // Fields take millimetres and the set holds metres: 12 is stored as 0.012, while 20000 would
    // be 20 m, is cut to 10.0 and shown again as 10000.
    for (const auto& g : gaps) {
        Type(dialog.Edt_pitch_LR, g.typed, dialog.Edt_pitch_UD);
        EXPECT_NEAR(dialog.Param().pitch_LR, g.stored, 1e-12) << g.typed;
        EXPECT_EQ(Shown(dialog.Edt_pitch_LR), g.shown) << g.typed;
    }
    dialog.Edt_pitch_LR->setFocus();
    dialog.Edt_pitch_LR->setText(QStringLiteral("20000"));
    EXPECT_TRUE(IsYellow(dialog.Edt_pitch_LR)) << "yellow while typed";
    // The colour is checked while the field still has the focus, since leaving it cuts the value
    // to the limit. Processing events lets the focus change take effect before the next field is
    // typed in.
    dialog.Edt_pitch_UD->setFocus();
    QApplication::processEvents();
    Type(dialog.Edt_y_haba_up, "150", dialog.Edt_y_haba_LR);
    EXPECT_DOUBLE_EQ(dialog.Param().y_haba_up, 100.0);
    Type(dialog.Edt_s_haba_down, "0.35", dialog.Edt_y_haba_LR);
    EXPECT_DOUBLE_EQ(dialog.Param().s_haba_down, 0.35);
    // A minus sign is dropped; a pasted negative number stores 0.
    Type(dialog.Edt_y_haba_LR, "-2", dialog.Edt_y_haba_up);
    EXPECT_DOUBLE_EQ(dialog.Param().y_haba_LR, 2.0);
    dialog.Edt_y_haba_LR->setFocus();
    // setText() puts the text in without key presses, so the minus sign gets as far as the check
    // on leaving the field, where -2 is raised to the lower limit 0. Typed key by key, the same
    // text gave 2.
    dialog.Edt_y_haba_LR->setText(QStringLiteral("-2"));
    dialog.Edt_y_haba_up->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(dialog.Param().y_haba_LR, 0.0);

    // Portrait swaps the sides, looked up in the database.
    dialog.mdl_hoko_RB->Button(1)->click();
    // Button index and stored value run in opposite directions: the second button, index 1, stores
    // mdl_hoko 0. The sides follow at once, without OK.
    EXPECT_EQ(dialog.Param().mdl_hoko, 0);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_xw, 0.99);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_yw, 1.65);
    EXPECT_EQ(Shown(dialog.edt_mdl_xw), "0.990");

    // Default keeps the module and resets the rest, rack members included.
    dialog.Default_Btn->click();
    // Built the same way as the standard set handed to the dialog, so it gives the expected values
    // for whatever Default resets.
    const Tmdl_set_param defaults;
    EXPECT_EQ(dialog.Param().maker, "Vesmira Solar");
    EXPECT_EQ(dialog.Param().kata, "VS-300");
    EXPECT_EQ(dialog.Param().ksha, defaults.ksha);
    EXPECT_EQ(dialog.Param().y_haba_up, defaults.y_haba_up);
    EXPECT_EQ(dialog.Param().mdl_hoko, 1);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_xw, 1.65) << "laid landscape again";

    // The alignment reaches the set only on OK.
    dialog.RB_yoko->Button(2)->click();
    dialog.RB_kosi_chdr->Button(1)->click();
    EXPECT_EQ(dialog.Param().yoko, defaults.yoko);
    dialog.OK_Button->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Param().yoko, 2);
    EXPECT_EQ(dialog.Param().kosi_chdr, 1);
}

// The second constructor argument, true, selects the main window's form of the dialog. It gets no
// database, so nothing here may depend on a module lookup.
TEST_F(LayoutDialogs, TheMainWindowsModuleSettingsHaveNoModuleChoice) {
    const Tmdl_set_param standard;
    TFsz_Module_autoset_frm dialog(nullptr, true, &standard, nullptr, LaidParams());
    ShowActive(dialog);
    UiGrab::Save(dialog.grab(), "fsz_module_autoset_main.png");
    EXPECT_FALSE(dialog.Panel_module->isVisible());
    EXPECT_FALSE(dialog.Panel2->isVisible());
    EXPECT_FALSE(dialog.Standard_Btn->isVisible());
    // isVisible() is false for every child of a hidden window, so the three checks above would
    // also pass if the dialog had not appeared. This field being visible rules that out.
    EXPECT_TRUE(dialog.Edt_pitch_LR->isVisible());
    Type(dialog.Edt_pitch_UD, "25", dialog.Edt_pitch_LR);
    dialog.OK_Button->click();
    EXPECT_DOUBLE_EQ(dialog.Param().pitch_UD, 0.025);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_xw, 1.65) << "no database: the size stays";
}

// Without a database the lists stay empty: turning the module keeps the
// module the set names and swaps its sides, as the rack settings do.
TEST_F(LayoutDialogs, TheMainWindowsModuleSettingsKeepTheModuleWhenItIsTurned) {
    const Tmdl_set_param standard;
    TFsz_Module_autoset_frm dialog(nullptr, true, &standard, nullptr, LaidParams());
    ShowActive(dialog);
    // No size can be looked up here, so the result must come from exchanging the set's own sides:
    // 1.65 x 0.99 becomes 0.99 x 1.65.
    dialog.mdl_hoko_RB->Button(1)->click();
    dialog.OK_Button->click();
    EXPECT_EQ(dialog.Param().maker, "Vesmira Solar");
    EXPECT_EQ(dialog.Param().kata, "VS-300");
    EXPECT_EQ(dialog.Param().mdl_hoko, 0);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_xw, 0.99);
    EXPECT_DOUBLE_EQ(dialog.Param().mdl_yw, 1.65);
}

// A set whose module the database does not hold (a project from another
// machine): the lists show no module, and turning it keeps the set's module
// and swaps its sides, in the module and in the rack settings.
TEST_F(LayoutDialogs, AModuleTheDatabaseLacksIsKeptWhenItIsTurned) {
    const Tpv database = FszTest::Database();
    const Tmdl_set_param standard;
    // Only the names differ from LaidParams(). The sizes stay 1.65 x 0.99, so a swap is
    // recognisable by its numbers and cannot be mistaken for a database value of another module.
    Tmdl_set_param elsewhere = LaidParams();
    elsewhere.maker = "Other Solar";
    elsewhere.kata = "OS-1";
    TFsz_Module_autoset_frm modules(nullptr, false, &standard, &database, elsewhere);
    TFsz_Panel_autoset_frm racks(nullptr, elsewhere, &database, nullptr, 3, &standard, 1);
    // Both dialogs derive from TLayoutSettingsDialog, which holds the widgets used here, so one
    // loop covers them. The casts give the list a single element type.
    for (TLayoutSettingsDialog* dialog : {static_cast<TLayoutSettingsDialog*>(&modules),
                                          static_cast<TLayoutSettingsDialog*>(&racks)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        ShowActive(*dialog);
        // -1 is Qt's index for no selection. Had the list fallen back to its first entry, OK could
        // have written that maker over Other Solar.
        EXPECT_EQ(dialog->Panel_Maker_cmb->currentIndex(), -1);
        dialog->mdl_hoko_RB->Button(1)->click();
        dialog->OK_Button->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->Param().maker, "Other Solar");
        EXPECT_EQ(dialog->Param().kata, "OS-1");
        EXPECT_DOUBLE_EQ(dialog->Param().mdl_xw, 0.99);
        EXPECT_DOUBLE_EQ(dialog->Param().mdl_yw, 1.65);
    }
}

// A house whose plan has a gable roof and a layout module that fits it.
struct TPlacementFixture {
    // The order of these members matters: the editor is built with a reference to the house and
    // the address of the database, so both must be constructed before it and destroyed after it.
    std::unique_ptr<THouse> house = FszTest::GableHouse();
    Tpv database = FszTest::Database();
    TFszEditor editor{*house, &database, FszTest::Defaults()};
    TRecordingSink messages;
    TPlacementFixture() {
        editor.Plan().mdl_set_param = LaidParams();
        // The caption names the undo step of an automatic placement; the undo list shows it in
        // square brackets.
        editor.AutoPlaceCaption = "自動モジュール配置";
    }
    // Serialises the whole plan, so equal strings mean that everything the plan writes is the
    // same, without comparing arrays field by field.
    std::string PlanBytes() const {
        return RoofplanTest::Written([&](HBINFILE file) { editor.Plan().Write(file); });
    }
};

TEST(FszPlacement, EveryFaceGetsOneArrayInOneStep) {
    TPlacementFixture f;
    // An array already on the first face gives the placement something to replace, so the undo at
    // the end must bring it back as well as remove the new ones.
    f.editor.Plan().AddItemCopy(FszTest::ModuleRow(f.editor.House(), 0, 2));
    const std::string before = f.PlanBytes();
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    // Switched off first, so that the check after the command proves the command turned the module
    // display on.
    f.editor.Plan().info.disp_module = false;
    f.editor.AutoPlaceCommand();
    EXPECT_TRUE(f.editor.Plan().info.disp_module);
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(), "[自動モジュール配置]");
    const std::vector<TF_Panel*> arrays = f.editor.Plan().GetPanelList();
    ASSERT_EQ(arrays.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Array number and face index both follow the face order, so list position i stands for
        // face i.
        EXPECT_EQ(arrays[static_cast<std::size_t>(i)]->array_no, i);
        EXPECT_EQ(arrays[static_cast<std::size_t>(i)]->face_index, i);
        // 1.65 m modules across the 12 m eaves inside 0.26 m margins: 6;
        // 0.99 m rows up the slope of a 4.5 m wide half: 4.
        EXPECT_EQ(arrays[static_cast<std::size_t>(i)]->maisu, 24) << i;
    }
    // Counts over both faces: 6 across times 4 up is 24 on each, 48 together.
    EXPECT_EQ(FszTest::ExpectLaidOnFaces(f.editor.Plan()).modules, 48);
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.PlanBytes(), before) << "the old arrays back in one step";
}

TEST(FszPlacement, OnlyTheFaceThatHoldsModulesGetsAnArray) {
    TPlacementFixture f;
    // The first face covered by a no-install area.
    TYanemen& first = *f.editor.Plan().GetYane(0)->GetYanemen(0);
    // Traces the face's own outline as the no-install polygon. The first point is repeated at the
    // end to close it, so the area covers the whole face.
    f.editor.points.clear();
    for (int i = 0; i < first.outline->GetPointCount(); ++i) {
        const TPoint3& v = first.outline->GetViewPoint(i);
        f.editor.points.emplace_back(v.x, v.y);
    }
    f.editor.points.push_back(f.editor.points.front());
    ASSERT_TRUE(f.editor.AddNoInstallArea());
    ASSERT_TRUE(f.editor.AutoPlaceModules());
    const std::vector<TF_Panel*> arrays = f.editor.Plan().GetPanelList();
    ASSERT_EQ(arrays.size(), 1u);
    // The remaining array keeps number 1, that of its face. Numbers are not closed up when an
    // earlier face gets no array, although the array is first in the list.
    EXPECT_EQ(arrays[0]->array_no, 1);
    EXPECT_EQ(arrays[0]->face_index, 1);
    EXPECT_EQ(FszTest::ExpectLaidOnFaces(f.editor.Plan()).modules, 24);
}

TEST(FszPlacement, NothingPlaceableOrNoRoofChangesNothing) {
    TPlacementFixture f;
    f.editor.Plan().AddItemCopy(FszTest::ModuleRow(f.editor.House(), 0, 2));
    Tmdl_set_param huge = LaidParams();
    huge.mdl_xw = huge.mdl_yw = 30.0; // larger than any face
    f.editor.Plan().mdl_set_param = huge;
    // Taken after the oversized set is in the plan, so the comparison covers just what the
    // placement attempt does. The row added above shows that old arrays are not cleared before a
    // fit is found.
    const std::string before = f.PlanBytes();
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    EXPECT_FALSE(f.editor.AutoPlaceModules());
    EXPECT_EQ(f.PlanBytes(), before) << "the old arrays stay";
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);

    THouse bare;
    bare.SetDefaultShape();
    bare.IsPlanMode = true;
    TFszEditor empty(bare, &f.database, FszTest::Defaults());
    // The command turns the display on after a successful placement, so starting from false shows
    // that a run without a roof leaves it alone.
    empty.Plan().info.disp_module = false;
    empty.AutoPlaceCommand();
    EXPECT_FALSE(empty.AutoPlaceModules());
    EXPECT_FALSE(empty.Plan().info.disp_module) << "the display stays as it was";
    EXPECT_EQ(empty.com_manager->GetUndoCount(), 0u);
}

TEST(FszPlacement, TheParameterEditIsOneStepAndEnablesTheModuleCommands) {
    TPlacementFixture f;
    f.editor.Plan().mdl_set_param = Tmdl_set_param();
    // A module size of zero is what disables the placement button. The fields are set directly
    // here, so UpdateControls() has to be called before the button state is read.
    f.editor.Plan().mdl_set_param.mdl_xw = f.editor.Plan().mdl_set_param.mdl_yw = 0.0;
    f.editor.UpdateControls();
    EXPECT_FALSE(f.editor.Controls().IsEnabled("Btn_auto_set_module"));
    // Cancelled: nothing changes.
    f.editor.OnEditLayoutParam = [](const Tmdl_set_param&, Tmdl_set_param&, std::string&) {
        return false;
    };
    EXPECT_FALSE(f.editor.EditLayoutParam());
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), 0u);
    f.editor.OnEditLayoutParam = [](const Tmdl_set_param&, Tmdl_set_param& edited,
                                    std::string& caption) {
        edited = LaidParams();
        caption = "太陽電池モジュール設定";
        return true;
    };
    EXPECT_TRUE(f.editor.EditLayoutParam());
    ASSERT_EQ(f.editor.com_manager->GetUndoCount(), 1u);
    // The caption returned by the callback becomes part of the undo name, after the translated
    // word for an edit.
    EXPECT_EQ(f.editor.com_manager->GetUndoNames().front(),
              Translation::Texts().Undo.Edit + "太陽電池モジュール設定");
    EXPECT_TRUE(f.editor.Controls().IsEnabled("Btn_auto_set_module"));
    EXPECT_TRUE(f.editor.Controls().IsEnabled("tbt_module"));
    // Undo restores the earlier set as a whole, shown by the width going from 1.65 back to 0.0.
    f.editor.com_manager->Undo();
    EXPECT_DOUBLE_EQ(f.editor.Plan().mdl_set_param.mdl_xw, 0.0);
}

// The array dialog on the first array of a placed plan.
struct TArrayFixture : TPlacementFixture {
    TArrayFixture() {
        // Two modules with room all round.
        editor.Plan().AddItemCopy(FszTest::ModuleRow(editor.House(), 0, 2));
        array = editor.Plan().GetPanel(0);
        face = editor.Plan().GetYane(0)->GetYanemen(array->face_index);
    }
    // Both pointers refer to objects inside the plan. After a delete or undo, array may no longer
    // be the plan's array and has to be fetched again.
    TF_Panel* array = nullptr;
    TYanemen* face = nullptr;
};

// An array of a module the database lacks keeps its maker, model and size:
// the lists show them, disabled, and OK writes them back unchanged.
TEST_F(LayoutDialogs, AnArrayOfAModuleTheDatabaseLacksKeepsItsModule) {
    TArrayFixture f;
    ASSERT_NE(f.array, nullptr);
    f.array->maker = "Other Solar";
    f.array->kata = "OS-1";
    // The width is remembered from the array itself, since the database has no size for OS-1 to
    // compare with.
    const double across = f.array->mdl_xw;
    TFsz_Panel_frm dialog(nullptr, &f.database, true, 0.91, *f.face, f.array, &f.editor.Plan());
    ASSERT_TRUE(dialog.IsUsable());
    ShowActive(dialog);
    EXPECT_EQ(dialog.Panel_Maker_cmb->currentText().toStdString(), "Other Solar");
    EXPECT_EQ(dialog.Panel_Kata_cmb->currentText().toStdString(), "OS-1");
    EXPECT_FALSE(dialog.Panel_Kata_cmb->isEnabled());
    dialog.OK_Button->click();
    EXPECT_EQ(f.editor.Plan().GetPanel(0)->maker, "Other Solar");
    EXPECT_EQ(f.editor.Plan().GetPanel(0)->kata, "OS-1");
    EXPECT_DOUBLE_EQ(f.editor.Plan().GetPanel(0)->mdl_xw, across);
}

TEST_F(LayoutDialogs, ArrayDistancesMoveTheArrayWithinTheFace) {
    TArrayFixture f;
    ASSERT_NE(f.array, nullptr);
    TFsz_Panel_frm dialog(nullptr, &f.database, true, 0.91, *f.face, f.array, &f.editor.Plan());
    ASSERT_TRUE(dialog.IsUsable());
    ShowActive(dialog);
    UiGrab::Save(dialog.grab(), "fsz_panel.png");
    // A reference to the array the dialog edits, so each check below sees the latest value without
    // asking again.
    const TF_Panel& c = dialog.WorkingCopy();
    const double slope = c.face_slope;
    // Along the slope: 2 m is 2 cos(slope) across.
    Type(dialog.edt_yl1_2, "2", dialog.edt_xl1);
    EXPECT_NEAR(c.yl1, 2.0 * std::cos(slope), 1e-9);
    EXPECT_EQ(Shown(dialog.edt_yl1), GlobalUnitConverter().LengthToString(2.0 * std::cos(slope)));
    // Beyond the room: flush with the right end.
    Type(dialog.edt_xl1, "99", dialog.edt_yl1);
    EXPECT_NEAR(c.xl2, 0.0, 1e-9);
    // Emptied: 0, at the left end.
    Type(dialog.edt_xl1, "", dialog.edt_yl1);
    EXPECT_NEAR(c.xl1, 0.0, 1e-9);
    EXPECT_EQ(Shown(dialog.edt_xl1), "0.000");
    // In P.
    dialog.mdl_p_RB->click();
    // One P is the 0.91 m given to the constructor, so 2 P is 1.82 m. The working copy stays in
    // metres whichever unit is chosen.
    Type(dialog.edt_xl1_p, "2", dialog.edt_yl1_p);
    EXPECT_NEAR(c.xl1, 1.82, 1e-9);
    // Gaps within 10 m, yellow while typed beyond.
    dialog.Edt_pitch_LR->setFocus();
    dialog.Edt_pitch_LR->setText(QStringLiteral("20000"));
    EXPECT_TRUE(IsYellow(dialog.Edt_pitch_LR));
    dialog.Edt_pitch_UD->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(c.pitch_LR, 10.0);
}

TEST_F(LayoutDialogs, ArrayOrientationOkAndDelete) {
    TArrayFixture f;
    const std::string before = f.PlanBytes();
    {
        // The inner scope destroys this dialog before the plan is compared and the next dialog is
        // built on the same array.
        TFsz_Panel_frm dialog(nullptr, &f.database, true, 0.91, *f.face, f.array,
                              &f.editor.Plan());
        // Landscape lays the long side across, portrait along the slope.
        dialog.mdl_hoko_RB->Button(0)->click();
        EXPECT_DOUBLE_EQ(dialog.WorkingCopy().mdl_xw, 1.6);
        EXPECT_DOUBLE_EQ(dialog.WorkingCopy().mdl_yw, 1.0);
        EXPECT_EQ(Shown(dialog.edt_mdl_xw), "1.600");
        dialog.mdl_hoko_RB->Button(1)->click();
        EXPECT_DOUBLE_EQ(dialog.WorkingCopy().mdl_xw, 1.0);
        EXPECT_DOUBLE_EQ(dialog.WorkingCopy().mdl_yw, 1.6);
        // ExecWith runs the dialog modally and calls the lambda while it is open; the button click
        // inside ends it. The orientation clicks above changed the working copy, so Cancel has
        // edits to discard.
        EXPECT_EQ(FszTest::ExecWith<TFsz_Panel_frm>(dialog, "", [](TFsz_Panel_frm& d) {
                      d.Cancel_Button->click();
                  }),
                  QDialog::Rejected);
    }
    EXPECT_EQ(f.PlanBytes(), before) << "Cancel leaves the plan";
    const std::size_t arrays = f.editor.Plan().GetPanelList().size();
    {
        TFsz_Panel_frm dialog(nullptr, &f.database, true, 0.91, *f.face, f.array,
                              &f.editor.Plan());
        FszTest::ExecWith<TFsz_Panel_frm>(dialog, "", [](TFsz_Panel_frm& d) {
            // Deleting from the dialog goes through the undo list: the plan has one array fewer,
            // and a single Undo brings back the same bytes.
            d.Del_Button->click();
        });
    }
    EXPECT_EQ(f.editor.Plan().GetPanelList().size(), arrays - 1);
    f.editor.com_manager->Undo();
    EXPECT_EQ(f.PlanBytes(), before);
    // OK on an array no longer in the plan changes nothing.
    f.array = f.editor.Plan().GetPanel(0);
    TFsz_Panel_frm dialog(nullptr, &f.database, true, 0.91, *f.face, f.array, &f.editor.Plan());
    // The array is removed while the dialog already exists, so OK has a working copy but no array
    // in the plan to write it to. The bytes are taken after this removal, so they show whether OK
    // put anything back.
    f.editor.Plan().DeleteItem(f.array);
    const std::string gone = f.PlanBytes();
    FszTest::ExecWith<TFsz_Panel_frm>(dialog, "", [](TFsz_Panel_frm& d) {
        FszTest::Type(d.edt_xl1, "0.5", d.edt_yl1);
        d.OK_Button->click();
    });
    EXPECT_EQ(f.PlanBytes(), gone);
}

// Does what PlanBytes() does, for a plan that belongs to a form and not to the placement fixture.
std::string WrittenPlan(const TFusezu& plan) {
    return RoofplanTest::Written([&](HBINFILE file) { plan.Write(file); });
}

TEST_F(LayoutDialogs, TheEditorFillsTheRoofMovesAnArrayInItsDialogAndUndoesBoth) {
    TRecordingSink sink;
    const Tpv database = FszTest::Database();
    auto house = FszTest::GableHouse();
    house->Plan.mdl_set_param = LaidParams();
    TFsz_Input_frm form(nullptr, *house, &database, FszTest::Defaults());
    // The lambda is only stored here; it runs when answers.Exec() opens the form further down.
    // Everything it captures by reference must therefore outlive that call.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        TFszEditor& editor = form.Editor();
        const std::string start = WrittenPlan(editor.Plan());
        auto* place = form.findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"));
        ASSERT_TRUE(place->isEnabled());
        place->click();
        const std::vector<TF_Panel*> arrays = editor.Plan().GetPanelList();
        ASSERT_EQ(arrays.size(), 2u);
        const std::string filled = WrittenPlan(editor.Plan());
        UiGrab::Save(form.grab(), "fsz_input_filled.png");

        // A double click on a module of the first array: its dialog, the
        // array moved halfway to the left end.
        const Tplate& cell = *arrays[0]->cells[0].plan_plate;
        // The centre of the first module, converted from plan to screen coordinates, so the double
        // click lands inside the module and not on an edge shared with a neighbour.
        const TPoint at = editor.PlanToScreen(
            {(cell.GetMinX() + cell.GetMaxX()) / 2, (cell.GetMinY() + cell.GetMaxY()) / 2});
        // Copied before the dialog moves the array, because both the typed value and the final
        // check are half of the old distance.
        const double left = arrays[0]->xl1;
        // Set up before the double click, because the click opens a modal dialog and does not
        // return until that dialog has been answered.
        TestDriver::TModalAnswers panel({[left](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_Panel_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            ShowActive(*dialog);
            // Metres are chosen first because the typed text is a length in metres; with P active,
            // the m field may not be the one in use.
            dialog->mdl_m_RB->click();
            const std::string moved = GlobalUnitConverter().LengthToString(left / 2);
            Type(dialog->edt_xl1, moved.c_str(), dialog->edt_yl1);
            UiGrab::Save(dialog->grab(), "fsz_panel_from_editor.png");
            dialog->OK_Button->click();
        }});
        auto* box = form.findChild<QWidget*>(QStringLiteral("Zumen"));
        int calls = 0;
        // The original handler is copied before it is replaced, and the wrapper calls that copy.
        // The dialog still opens as usual while calls counts how often it is asked for.
        auto inner = editor.OnEditItem;
        editor.OnEditItem = [&](TPlanItem& item, const TYanemen& face, std::string& caption) {
            ++calls;
            return inner(item, face, caption);
        };
        QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
        EXPECT_TRUE(panel.Done());
        EXPECT_NE(WrittenPlan(editor.Plan()), filled) << "the array moved";
        // A double click also delivers ordinary press and release events, so this makes sure the
        // dialog is opened once and not again for one of those.
        EXPECT_EQ(calls, 1);
        ASSERT_GT(left, 0.01) << "a centred array has room to move";
        // The distance was typed as rounded text, hence a tolerance of 1 mm. The check above keeps
        // left well over that, so half of it cannot pass for an unmoved array.
        EXPECT_NEAR(editor.Plan().GetPanel(0)->xl1, left / 2, 1e-3);
        EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
                  Translation::Texts().Undo.Edit + "太陽電池アレイ詳細設定");
        auto* undo = form.findChild<QToolButton*>(QStringLiteral("tbt_undo"));
        // The first click takes back the move, the second the filling of the roof. The button is
        // then disabled, so the two actions left exactly two steps.
        undo->click();
        EXPECT_EQ(WrittenPlan(editor.Plan()), filled);
        undo->click();
        EXPECT_EQ(WrittenPlan(editor.Plan()), start);
        EXPECT_FALSE(undo->isEnabled());
        form.findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
    }});
    answers.Exec(form);
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(LayoutDialogs, EnglishEditionOfBothDialogs) {
    // Called before the dialogs are built, so that their captions are made from the English texts.
    English();
    const Tpv database = FszTest::Database();
    const Tmdl_set_param standard;
    TFsz_Module_autoset_frm settings(nullptr, false, &standard, &database, LaidParams());
    ShowActive(settings);
    UiGrab::Save(settings.grab(), "fsz_module_autoset_english.png");
    EXPECT_EQ(settings.windowTitle().toStdString(), "PV module settings");
    EXPECT_EQ(settings.RB_kosi_chdr->Item(1).toStdString(), "Staggered");
    TArrayFixture f;
    TFsz_Panel_frm array(nullptr, &f.database, true, 0.91, *f.face, f.array, &f.editor.Plan());
    ShowActive(array);
    UiGrab::Save(array.grab(), "fsz_panel_english.png");
    EXPECT_EQ(array.windowTitle().toStdString(), "PV array details");
    for (QWidget* form : {static_cast<QWidget*>(&settings), static_cast<QWidget*>(&array)}) {
        for (auto* label : form->findChildren<QLabel*>()) {
            if (label->isVisibleTo(form) && !label->text().isEmpty()) {
                // A label narrower than its size hint would cut off its text. Hidden and empty
                // labels are skipped, as their width says nothing about readable text.
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << label->objectName().toStdString();
            }
        }
    }
}

} // namespace
