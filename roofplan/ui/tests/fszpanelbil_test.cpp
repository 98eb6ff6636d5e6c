/*
 * Drives the rack array dialog through its widgets and checks the result in the plan. A fixture
 * builds a plan with four racks in two groups and one roof array, and opens the dialog on one of
 * them. The dialog edits copies: a field is stored when the focus leaves it, for the range chosen
 * by the radio buttons, and the plan changes when OK or delete is clicked. The tests therefore
 * read WorkPanels() before OK and the plan's panels after it. The last test reaches the dialog
 * through the building editor, one modal dialog inside another.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszpanelbilfrm.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "roofplan/ui/tests/buildingfixture.h"
#include "roofplan/ui/tests/dialogfixture.h"
#include "roofplan/ui/tests/dialogtyping.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using FszTest::IsYellow;
using FszTest::Shown;
using FszTest::ShowActive;
using FszTest::Type;

// A rack of across x up modules of 1 x 1.5 m at a face-frame point.
TF_Panel Rack(const TPanelFace& face, TPoint2 at, int32_t group, TPoint2 reference,
              int across = 2, int up = 1) {
    // Two modules across make the rack 2 x 1.65 = 3.3 m wide; tilted by 20 degrees, its 0.99 m
    // covers 0.99 x cos 20 = 0.930 m of plan.
    TF_Panel rack(0);
    rack.maker = "Vesmira Solar";
    rack.kata = "VS-300";
    rack.mdl_hoko = 1;
    rack.mdl_xw = 1.65;
    rack.mdl_yw = 0.99;
    rack.keijo_LR = across;
    rack.keijo_UD = up;
    rack.ksha = 20.0;
    rack.Z0 = 0.5;
    rack.p_pitch.Set(2.0, 2.0);
    // The point the group scales and turns about. Each rack stores its own copy, so racks of one
    // group must be given the same one.
    rack.group_origin = reference;
    rack.Place(at, 0, 0, face, true, 1, group);
    return rack;
}

// The flat building with a group of three racks 2 m apart from (1, 1), one
// rack of a second group and one roof array (type 0), in the plan editor.
struct TRackFixture {
    // Members are initialised in this order, and the editor takes references and pointers to the
    // three before it, so it has to stay below them.
    std::unique_ptr<Tbuild> building = FszTest::FlatBuilding();
    Tpv database = FszTest::Database();
    int hours = 2;
    TFszBuildingEditor editor{*building, &database, FszTest::BuildingInfo(), &hours};
    TYanemen* face = nullptr;
    TRackFixture() {
        face = editor.Plan().GetYane(0)->GetYanemen(0);
        const TPanelFace on = face->GetPanelFace();
        for (int i = 0; i < 3; ++i) {
            // Racks 0 to 2 stand at x = 1, 3 and 5, as far apart as their stored pitch of 2 m. The
            // pitch test needs the two to agree.
            editor.Plan().AddItemCopy(Rack(on, {1.0 + 2.0 * i, 1.0}, 1, {1.0, 1.0}));
        }
        editor.Plan().AddItemCopy(Rack(on, {2.0, 6.0}, 2, {2.0, 6.0}));
        TF_Panel roofArray(0);
        roofArray.mdl_xw = 1.0;
        roofArray.mdl_yw = 1.6;
        roofArray.Place(TPoint2(12.0, 6.0), 0, 0, on, true, 0, -1);
        editor.Plan().AddItemCopy(roofArray);
    }
    // Looked up at each call, because OK and delete change the plan's panels: once group 1 is
    // deleted, index 0 is the rack of group 2.
    TF_Panel* Panel(int i) const { return editor.Plan().GetPanel(i); }
    std::unique_ptr<TFsz_Panel_Bil_frm> Dialog(int i, bool metres = true) {
        // 0.91 is the length of 1P in metres. The dialog is shown as the active window because Qt
        // gives the keyboard focus there, and the fields store on losing it.
        auto dialog = std::make_unique<TFsz_Panel_Bil_frm>(nullptr, &database, metres ? 1 : 0,
                                                           0.91, *face, Panel(i), &editor.Plan());
        ShowActive(*dialog);
        return dialog;
    }
};

// What a user may paste into an edit whose keys are filtered.
void Paste(QLineEdit* edit, const char* text, QWidget* next) {
    // setText goes past an edit's validator but also clears its modified flag. The flag is set by
    // hand, or the dialog would take the field as untouched and store nothing.
    edit->setFocus();
    edit->setText(QString::fromUtf8(text));
    edit->setModified(true);
    next->setFocus();
    QApplication::processEvents();
}

class RackArrayDialog : public FszTest::TDialogTest {};

TEST_F(RackArrayDialog, ListsTheRacksOnlyAndShowsTheEditedOne) {
    TRackFixture f;
    auto d = f.Dialog(1);
    UiGrab::Save(d->grab(), "fsz_panel_bil.png");
    ASSERT_EQ(d->OrgPanels().size(), 4u) << "the roof array is not listed";
    // Both lists have the same order: OrgPanels() points to the plan's racks, WorkPanels() to
    // their copies.
    EXPECT_EQ(d->OrgPanels()[1], f.Panel(1));
    EXPECT_EQ(d->WorkPanels()[1], &d->WorkingCopy());
    const double X = d->WorkingCopy().face_xw;
    // Rack 1 stands at x = 1 + 2 = 3 m. Distance 1 counts from the left edge, distance 2 is the
    // rest of the face width, and 3 / 0.91 = 3.297P.
    EXPECT_EQ(Shown(d->edt_xl1), "3.000");
    EXPECT_EQ(Shown(d->edt_xl2), GlobalUnitConverter().LengthToString(X - 3.0));
    EXPECT_EQ(Shown(d->edt_xl1_p), "3.297");
    EXPECT_EQ(Shown(d->LabeledEdit_x_su), "2");
    EXPECT_EQ(Shown(d->Edt_maisu), "2");
    EXPECT_EQ(Shown(d->LabeledEdit_ksha), "20.00");
    EXPECT_EQ(Shown(d->LabeledEdit_pnl_width), "3.300");
    EXPECT_EQ(Shown(d->LabeledEdit_pnl_depth),
              GlobalUnitConverter().LengthToString(0.99 * std::cos(20.0 * std::numbers::pi / 180)));
    EXPECT_FALSE(d->edt_xw->isVisibleTo(d.get()));
    EXPECT_FALSE(d->edt_yl1_2->isVisibleTo(d.get()));
    EXPECT_FALSE(d->GroupBox_size->isEnabled());
    // The single range has no array pitch.
    d->RadioGroup_target->Button(TFsz_Panel_Bil_frm::kSingle)->click();
    EXPECT_FALSE(d->LabeledEdit_pnl_pitch_LR->isEnabled());
    d->RadioGroup_target->Button(TFsz_Panel_Bil_frm::kAll)->click();
    EXPECT_TRUE(d->LabeledEdit_pnl_pitch_UD->isEnabled());
}

TEST_F(RackArrayDialog, DistancesMoveTheGroupOrTheRackAlone) {
    TRackFixture f;
    auto d = f.Dialog(0);
    const auto& w = d->WorkPanels();
    // Distance 1 from 1 m to 2 m: the group and its reference 1 m right.
    Type(d->edt_xl1, "2", d->edt_yl1);
    // The group is the range the dialog opens with. The change of +1 m, not the typed 2, is
    // applied to each of its racks, so x = 1, 3, 5 becomes 2, 4, 6.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(w[i]->origin.x, 2.0 + 2.0 * i, 1e-12) << i;
        EXPECT_NEAR(w[i]->group_origin.x, 2.0, 1e-12) << i;
    }
    EXPECT_NEAR(w[3]->origin.x, 2.0, 1e-12) << "the other group stays";
    EXPECT_EQ(Shown(d->edt_xl1), "2.000");
    // The rack alone: the reference stays.
    d->RadioGroup_target->Button(TFsz_Panel_Bil_frm::kSingle)->click();
    Type(d->edt_yl1, "3", d->edt_xl1);
    EXPECT_NEAR(w[0]->origin.y, 3.0, 1e-12);
    EXPECT_NEAR(w[0]->group_origin.y, 1.0, 1e-12);
    EXPECT_NEAR(w[1]->origin.y, 1.0, 1e-12);
    // Distance 2 of 0: at the right end; beyond the face: the left end.
    const double X = w[0]->face_xw;
    // Distance 2 gives x = X - typed value: 0 puts the rack at X, while X - 999 is below 0 and is
    // raised to 0, so the field then shows the full X.
    Type(d->edt_xl2, "0", d->edt_xl1);
    EXPECT_NEAR(w[0]->origin.x, X, 1e-12);
    Type(d->edt_xl2, "999", d->edt_xl1);
    EXPECT_NEAR(w[0]->origin.x, 0.0, 1e-12);
    EXPECT_EQ(Shown(d->edt_xl2), GlobalUnitConverter().LengthToString(X));
    // In P: 2P from the eaves; a text that is no number leaves the rack.
    d->mdl_p_RB->click();
    Type(d->edt_yl1_p, "2", d->edt_xl1_p);
    EXPECT_NEAR(w[0]->origin.y, 1.82, 1e-12);
    // A position drops unreadable text and shows the stored value again, unlike the count fields
    // in the next test, which take it as 0.
    Paste(d->edt_yl1_p, "x", d->edt_xl1_p);
    EXPECT_NEAR(w[0]->origin.y, 1.82, 1e-12);
    EXPECT_EQ(Shown(d->edt_yl1_p), "2.000");
    // Yellow while out of the face.
    d->edt_xl1_p->setFocus();
    d->edt_xl1_p->setText(QStringLiteral("99"));
    EXPECT_TRUE(IsYellow(d->edt_xl1_p));
    d->edt_xl1_p->setText(QStringLiteral("1"));
    EXPECT_FALSE(IsYellow(d->edt_xl1_p));
}

TEST_F(RackArrayDialog, ValuesAreLimitedAndUnreadableTextsCountZero) {
    TRackFixture f;
    auto d = f.Dialog(0);
    const TF_Panel& w = d->WorkingCopy();
    // Counts are held within 1 to 400, so 0 and the unreadable abc become 1 and 500 becomes 400.
    // With one row, maisu equals keijo_LR.
    const struct {
        const char* text;
        int32_t stored;
    } counts[] = {{"0", 1}, {"abc", 1}, {"500", 400}, {"3", 3}};
    for (const auto& c : counts) {
        Paste(d->LabeledEdit_x_su, c.text, d->LabeledEdit_y_su);
        EXPECT_EQ(w.keijo_LR, c.stored) << c.text;
        EXPECT_EQ(w.maisu, c.stored) << c.text;
        EXPECT_EQ(Shown(d->LabeledEdit_x_su), std::to_string(c.stored));
    }
    EXPECT_EQ(d->WorkPanels()[1]->keijo_LR, 3) << "the group follows";
    EXPECT_EQ(d->WorkPanels()[3]->keijo_LR, 2);
    // The upper limit of Z0 depends on the range: 1000 for the group, 100 for a single rack. That
    // is why 250 is kept here and cut to 100 further down.
    Type(d->LabeledEdit_Z0, "250", d->LabeledEdit_ksha);
    EXPECT_DOUBLE_EQ(w.Z0, 250.0);
    Type(d->LabeledEdit_Z0, "1500", d->LabeledEdit_ksha);
    EXPECT_DOUBLE_EQ(w.Z0, 1000.0);
    d->RadioGroup_target->Button(TFsz_Panel_Bil_frm::kSingle)->click();
    Type(d->LabeledEdit_Z0, "250", d->LabeledEdit_ksha);
    EXPECT_DOUBLE_EQ(w.Z0, 100.0);
    EXPECT_DOUBLE_EQ(d->WorkPanels()[1]->Z0, 1000.0);
    // The tilt is cut to 0 to 90 degrees, whereas the azimuth in the next loop is wrapped round.
    for (auto [text, stored] : {std::pair{"-5", 0.0}, std::pair{"95", 90.0}}) {
        Type(d->LabeledEdit_ksha, text, d->LabeledEdit_Z0);
        EXPECT_DOUBLE_EQ(w.ksha, stored) << text;
    }
    // The azimuth ends up above -180 and up to 180: 190 - 360 = -170, and -180 becomes 180.
    // group_muki follows even in the single range.
    for (auto [text, stored] : {std::pair{"190", -170.0}, std::pair{"-180", 180.0}}) {
        Type(d->LabeledEdit_muki, text, d->LabeledEdit_Z0);
        EXPECT_DOUBLE_EQ(w.muki, stored) << text;
        EXPECT_DOUBLE_EQ(w.group_muki, stored) << text;
    }
    // The module gaps in millimetres, within 10 m.
    Type(d->Edt_pitch_LR, "20000", d->LabeledEdit_Z0);
    EXPECT_DOUBLE_EQ(w.pitch_LR, 10.0);
    d->LabeledEdit_muki->setFocus();
    d->LabeledEdit_muki->setText(QStringLiteral("400"));
    EXPECT_TRUE(IsYellow(d->LabeledEdit_muki));
    // Leaving an unchanged edit stores nothing, even a rounded value.
    d->WorkPanels()[0]->origin.x = 1.23456;
    // The focus passes through the field without a key typed. Storing its text would replace
    // 1.23456 by the three decimals it can show.
    d->edt_xl1->setFocus();
    d->edt_yl1->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w.origin.x, 1.23456);
}

TEST_F(RackArrayDialog, PitchAndAzimuthScaleAndTurnTheGroupAboutItsReference) {
    TRackFixture f;
    auto d = f.Dialog(0);
    const auto& w = d->WorkPanels();
    Type(d->LabeledEdit_pnl_pitch_LR, "4", d->LabeledEdit_Z0);
    // The factor is new / stored pitch = 4 / 2 = 2, applied to the offsets from group_origin: 0, 2
    // and 4 m become 0, 4 and 8 m.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(w[i]->origin.x, 1.0 + 4.0 * i, 1e-12) << "offsets doubled";
        EXPECT_NEAR(w[i]->p_pitch.x, 4.0, 1e-12);
    }
    // A stored pitch of 0 leaves the offsets on its axis.
    w[1]->p_pitch.y = 0.0;
    // An offset of 1 m from the reference, to see whether the rack moves. A stored pitch of 0
    // gives no factor to scale by, yet the new pitch is still stored.
    w[1]->origin.y = 2.0;
    Type(d->LabeledEdit_pnl_pitch_UD, "3", d->LabeledEdit_Z0);
    EXPECT_NEAR(w[1]->origin.y, 2.0, 1e-12);
    EXPECT_NEAR(w[1]->p_pitch.y, 3.0, 1e-12);
    // Back in line with the other two, so that the turn below starts from a straight row.
    w[1]->origin.y = 1.0;
    Paste(d->LabeledEdit_pnl_pitch_UD, "0", d->LabeledEdit_Z0);
    EXPECT_NEAR(w[0]->p_pitch.y, 0.1, 1e-12) << "at least 0.1 m";
    // 30 degrees: clockwise about the reference (1, 1).
    Type(d->LabeledEdit_muki, "30", d->LabeledEdit_Z0);
    const double a = 30.0 * std::numbers::pi / 180.0;
    // A rack r metres right of the reference goes to (1 + r cos a, 1 - r sin a); for r = 4 that is
    // (4.464, -1). The negative y is expected: turning does not hold racks to the face.
    for (int i = 0; i < 3; ++i) {
        const double r = 4.0 * i;
        EXPECT_NEAR(w[i]->origin.x, 1.0 + r * std::cos(a), 1e-9) << i;
        EXPECT_NEAR(w[i]->origin.y, 1.0 - r * std::sin(a), 1e-9) << i;
        EXPECT_DOUBLE_EQ(w[i]->muki, 30.0);
        EXPECT_DOUBLE_EQ(w[i]->group_muki, 30.0);
    }
    EXPECT_DOUBLE_EQ(w[3]->muki, 0.0);
    // The pitch now scales along the turned axes.
    Type(d->LabeledEdit_pnl_pitch_LR, "2", d->LabeledEdit_Z0);
    // The factor 2 / 4 halves the 8 m of rack 2 along the turned row. Scaling x alone would leave
    // its y at -3 instead of -1.
    EXPECT_NEAR(w[2]->origin.x, 1.0 + 4.0 * std::cos(a), 1e-9);
    EXPECT_NEAR(w[2]->origin.y, 1.0 - 4.0 * std::sin(a), 1e-9);
}

TEST_F(RackArrayDialog, OkReplacesEveryRackOnceAndKeepsTheWiring) {
    TRackFixture f;
    // Rack 0 of 2 x 2 modules wired to 5, 6, 7 and 8.
    TF_Panel& rack = *f.Panel(0);
    // The rack was built with one row, so it is placed again before its cells get their links: 5
    // and 6 in the first row, 7 and 8 in the second.
    rack.keijo_UD = 2;
    rack.Place(rack.origin, 0, 0, f.face->GetPanelFace(), true, 1, 1);
    for (int j = 0; j < 4; ++j) {
        rack.cells[static_cast<std::size_t>(j)].link = 5 + j;
    }
    {
        // Unchanged: one replacement per rack, none for the roof array.
        auto d = f.Dialog(3);
        const std::size_t steps = f.editor.com_manager->GetUndoCount();
        FszTest::ExecWith<TFsz_Panel_Bil_frm>(*d, "", [](TFsz_Panel_Bil_frm& dialog) {
            dialog.OK_Button->click();
        });
        EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps + 4);
    }
    TRecordingSink sink;
    auto d = f.Dialog(0);
    d->RadioGroup_target->Button(TFsz_Panel_Bil_frm::kSingle)->click();
    // Each count is within 400, but 20 x 21 = 420 modules are too many. The total is refused at
    // OK, not while typing.
    Type(d->LabeledEdit_x_su, "20", d->LabeledEdit_y_su);
    Type(d->LabeledEdit_y_su, "21", d->LabeledEdit_x_su);
    const std::size_t steps = f.editor.com_manager->GetUndoCount();
    d->OK_Button->click();
    EXPECT_EQ(sink.Shown().size(), 1u) << "20 x 21 refused";
    EXPECT_EQ(sink.Shown().front().text, Translation::Texts().Fusezu.msg_ModuleOfArray);
    EXPECT_EQ(f.editor.com_manager->GetUndoCount(), steps);
    // The copy passes through 20 x 2, 20 x 21 and 3 x 21 before it is 3 x 2, and must still end
    // with the links of the original 2 x 2.
    Type(d->LabeledEdit_x_su, "3", d->LabeledEdit_y_su);
    Type(d->LabeledEdit_y_su, "2", d->LabeledEdit_x_su);
    EXPECT_EQ(FszTest::ExecWith<TFsz_Panel_Bil_frm>(*d, "", [](TFsz_Panel_Bil_frm& dialog) {
                  dialog.OK_Button->click();
              }),
              QDialog::Accepted);
    // Fetched again by index, because OK has since replaced the panel that rack was bound to.
    const TF_Panel& grown = *f.Panel(0);
    EXPECT_EQ(grown.maisu, 6);
    // Links follow a module's row and column, not its index: link 7 sat in cell 2 (row 1, column
    // 0), which is cell 3 with three columns. The added column has no wiring and gets
    // kNotConverted.
    const int32_t links[] = {5, 6, TPlanModule::kNotConverted, 7, 8, TPlanModule::kNotConverted};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(grown.cells[static_cast<std::size_t>(j)].link, links[j]) << j;
        EXPECT_EQ(grown.cells[static_cast<std::size_t>(j)].col, j % 3);
        EXPECT_EQ(grown.cells[static_cast<std::size_t>(j)].row, j / 3);
    }
    EXPECT_EQ(grown.cells[6].link, TPlanModule::kEmpty);
}

TEST_F(RackArrayDialog, DeleteByRangeAndCancelLeavesThePlan) {
    TRackFixture f;
    {
        auto d = f.Dialog(0);
        Type(d->edt_xl1, "4", d->edt_yl1);
        FszTest::ExecWith<TFsz_Panel_Bil_frm>(*d, "", [](TFsz_Panel_Bil_frm& dialog) {
            dialog.Cancel_Button->click();
        });
        EXPECT_DOUBLE_EQ(f.Panel(0)->origin.x, 1.0);
    }
    {
        auto d = f.Dialog(0);
        FszTest::ExecWith<TFsz_Panel_Bil_frm>(*d, "", [](TFsz_Panel_Bil_frm& dialog) {
            // No range is chosen, so the group goes: five panels less three leave the rack of
            // group 2 and the roof array.
            dialog.Del_Button->click();
        });
        ASSERT_EQ(f.editor.Plan().GetPanelCount(), 2) << "the group went";
        EXPECT_EQ(f.Panel(0)->group_no, 2);
    }
    // Each deleted rack is an undo step of its own, so the group takes three.
    f.editor.com_manager->Undo();
    f.editor.com_manager->Undo();
    f.editor.com_manager->Undo();
    ASSERT_EQ(f.editor.Plan().GetPanelCount(), 5);
    auto d = f.Dialog(0);
    FszTest::ExecWith<TFsz_Panel_Bil_frm>(*d, "", [](TFsz_Panel_Bil_frm& dialog) {
        dialog.RadioGroup_target->Button(TFsz_Panel_Bil_frm::kAll)->click();
        dialog.Del_Button->click();
    });
    ASSERT_EQ(f.editor.Plan().GetPanelCount(), 1);
    EXPECT_EQ(f.Panel(0)->type, 0) << "the roof array stays";
}

TEST_F(RackArrayDialog, EnglishEdition) {
    English();
    TRackFixture f;
    auto d = f.Dialog(0, false);
    UiGrab::Save(d->grab(), "fsz_panel_bil_english.png");
    EXPECT_EQ(d->windowTitle().toStdString(), "Rack array details");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label2"))->text().toStdString(),
              "1: From the roof's left edge");
    // A label narrower than its size hint would cut off its text.
    for (auto* label : d->findChildren<QLabel*>()) {
        if (label->isVisibleTo(d.get()) && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << label->objectName().toStdString();
        }
    }
}

// In the building editor: a double click on a rack opens its dialog; the
// group turned there is one undo step.
TEST_F(RackArrayDialog, TheEditorTurnsAGroupInOneStep) {
    TRecordingSink sink;
    auto building = FszTest::FlatBuilding();
    const Tpv database = FszTest::Database();
    int hours = 2;
    TFsz_Input_Bil_frm form(nullptr, *building, &database, FszTest::BuildingInfo(), &hours);
    // The callbacks nest: this one runs while the form is modal. The one for the rack dialog must
    // exist before the double click, which returns only after that dialog has closed.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        TFszBuildingEditor& editor = form.BuildingEditor();
        form.findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"))->click();
        const std::vector<TF_Panel*> racks = editor.Plan().GetPanelList();
        ASSERT_GT(racks.size(), 2u);
        const int32_t group = racks[0]->group_no;
        std::vector<TPoint2> before;
        for (const TF_Panel* rack : racks) {
            before.push_back(rack->origin);
        }
        const std::size_t steps = editor.com_manager->GetUndoCount();
        // The double click has to hit a module, so it aims at the middle of the first cell,
        // converted from plan to screen coordinates.
        const Tplate& cell = *racks[0]->cells[0].plan_plate;
        const TPoint at = editor.PlanToScreen(
            {(cell.GetMinX() + cell.GetMaxX()) / 2, (cell.GetMinY() + cell.GetMaxY()) / 2});
        TestDriver::TModalAnswers panel({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_Panel_Bil_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            ShowActive(*dialog);
            Type(dialog->LabeledEdit_muki, "30", dialog->LabeledEdit_Z0);
            UiGrab::Save(dialog->grab(), "fsz_panel_bil_from_editor.png");
            dialog->OK_Button->click();
        }});
        QTest::mouseDClick(form.findChild<QWidget*>(QStringLiteral("Zumen")), Qt::LeftButton,
                           Qt::NoModifier, QPoint(at.x, at.y));
        EXPECT_TRUE(panel.Done());
        // Opened from the editor, the change of the whole group is one step; the dialog run on its
        // own adds one per rack.
        EXPECT_EQ(editor.com_manager->GetUndoCount(), steps + 1);
        EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
                  Translation::Texts().Undo.Edit + "架台アレイ詳細設定");
        // Read from the plan again, as the pointers in racks date from before OK.
        for (const TF_Panel* rack : editor.Plan().GetPanelList()) {
            if (rack->group_no == group) {
                EXPECT_DOUBLE_EQ(rack->muki, 30.0);
            }
        }
        form.findChild<QToolButton*>(QStringLiteral("tbt_undo"))->click();
        const std::vector<TF_Panel*> undone = editor.Plan().GetPanelList();
        ASSERT_EQ(undone.size(), before.size());
        // Compared index by index, so undo has to restore the order of the racks as well as their
        // places.
        for (std::size_t i = 0; i < undone.size(); ++i) {
            EXPECT_DOUBLE_EQ(undone[i]->muki, 0.0);
            EXPECT_NEAR(undone[i]->origin.x, before[i].x, 1e-12);
            EXPECT_NEAR(undone[i]->origin.y, before[i].y, 1e-12);
        }
        form.findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
    }});
    answers.Exec(form);
}

} // namespace
