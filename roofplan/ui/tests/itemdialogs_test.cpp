/*
 * Runs the detail dialogs for dormers, chimneys and structures by typing into their real fields,
 * and checks what reaches the plan. A fixture lays one item on a roof face and empties the undo
 * list; RunModal then opens the dialog and performs the test's action inside the modal loop.
 * During the action the tests read the dialog's working copy; after it they read the plan, the
 * dialog result and the undo count. Each action has to end by closing its dialog, through OK,
 * Cancel or Delete. Language and units are global settings, so they are switched before a dialog
 * is built.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszdemadofrm.h"
#include "roofplan/ui/fszentotufrm.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/fusezu.h"
#include "roofplan/tests/roofface.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/tests/dialogfixture.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>


namespace {

using FszTest::IsYellow;
using FszTest::Shown;
using FszTest::ShowActive;
using FszTest::Type;

class ItemDialogs : public FszTest::TDialogTest {};

// A dormer 2 m wide and 3 m deep at (1, 1) on the first face of the house.
struct TDormerPlan {
    // Members are initialised in this order: the editor holds on to the house and the database,
    // and the plan and face references are reached through the editor, so none of them can move
    // up.
    std::unique_ptr<THouse> house = FszTest::GableHouse();
    Tpv database = FszTest::Database();
    TFszEditor editor{*house, &database, FszTest::Defaults()};
    TFusezu& plan = editor.Plan();
    TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    // Not owned: the plan owns the dormer, and this points to it there.
    TDemado* dormer = nullptr;
    TDormerPlan() {
        auto made = std::make_unique<TDemado>();
        made->Place(TPoint2(1, 1), TPoint2(3, 4), face, true);
        made->SetFace(&face);
        // The move leaves the local pointer empty, so the dormer is fetched back from the plan
        // afterwards.
        plan.AddItem(std::move(made));
        dormer = plan.GetDemado(0);
        // The undo list starts empty, so a test can read a count of 1 as exactly one step made by
        // the dialog.
        plan.com_manager->Clear();
    }
};

// The same arrangement with a chimney of 1 m by 1 m at (1, 1); the order of the members matters
// here too, and the plan owns the chimney.
struct TChimneyPlan {
    std::unique_ptr<THouse> house = FszTest::GableHouse();
    Tpv database = FszTest::Database();
    TFszEditor editor{*house, &database, FszTest::Defaults()};
    TFusezu& plan = editor.Plan();
    TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    TEntotu* chimney = nullptr;
    TChimneyPlan() {
        auto made = std::make_unique<TEntotu>();
        made->Place(TPoint2(1, 1), TPoint2(2, 2), face, true, 0, 0.0);
        made->SetFace(&face);
        plan.AddItem(std::move(made));
        chimney = plan.GetEntotu(0);
        plan.com_manager->Clear();
    }
};

// Runs the dialog as the editor does, the action inside its modal loop.
template <class D>
int RunModal(D& dialog, TFusezu& plan, const std::string& grab, const std::function<void(D&)>& act) {
    // The action has to be registered before the dialog runs, because the call below does not
    // return until the dialog is closed.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        ShowActive(dialog);
        // Grabbed before the action, so the picture shows the dialog as it opens, not as the test
        // leaves it.
        UiGrab::Save(dialog.grab(), QString::fromStdString(grab));
        act(dialog);
    }});
    return RunFaceItemDialog(dialog, plan);
}

TEST_F(ItemDialogs, DormerFieldsFollowTheirTwinsAndOkIsOneNamedStep) {
    TDormerPlan fixture;
    // The 2 m from the fixture, kept to compare with after the undo.
    const double width = fixture.dormer->Width;
    // The second argument picks the unit panel the dialog opens with: true for metres, false for
    // modules. The third is the length of a module in metres, by which the fields ending in _p
    // count.
    TFsz_Demado_frm dialog(nullptr, true, 0.91, fixture.face, fixture.dormer, &fixture.plan);
    ASSERT_TRUE(dialog.IsUsable());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "ドーマー(屋根窓)詳細設定");
    const int result = RunModal<TFsz_Demado_frm>(
        dialog, fixture.plan, "fsz_demado_jpn.png", [&](TFsz_Demado_frm& d) {
            const TDemado& c = d.WorkingCopy();
            EXPECT_FALSE(d.edt_xw_p->isEnabled()) << "metres chosen";
            EXPECT_TRUE(d.Edt_kobai_sun->isVisible());
            EXPECT_FALSE(d.Edt_rof_w->isEnabled()) << "own settings off";
            EXPECT_EQ(Shown(d.Edt_kobai_deg), "30.00") << "the face's slope";
            QWidget* away = d.OK_Button;
            // The button must be able to take the focus, since a field's text is taken over when
            // the focus leaves it.
            away->setFocusPolicy(Qt::StrongFocus);
            // The left side stays 1 m from the edge, so 500 is cut to the face's width less that 1
            // m, and nothing remains on the right.
            Type(d.edt_xw, "500", away);
            EXPECT_NEAR(c.Width, c.FaceWidth - 1.0, 1e-9);
            EXPECT_EQ(Shown(d.edt_xl2), "0.000");
            Type(d.edt_xl1, "-1", away); // the minus is no key of this field
            EXPECT_EQ(c.LeftClearance, 1.0);
            Type(d.edt_xw, "", away);
            EXPECT_NEAR(c.Width, c.FaceWidth - 1.0, 1e-9) << "an empty text restores";
            d.mdl_p_RB->click();
            EXPECT_TRUE(d.edt_xw_p->isEnabled());
            EXPECT_FALSE(d.edt_xw->isEnabled());
            // 2 modules x 0.91 m = 1.82 m. The left clearance is still 1 m, which is 1 / 0.91 =
            // 1.099 modules.
            Type(d.edt_xw_p, "2", away);
            EXPECT_NEAR(c.Width, 1.82, 1e-12);
            EXPECT_EQ(Shown(d.edt_xw), "1.820");
            EXPECT_EQ(Shown(d.edt_xl1_p), "1.099");
            // The 0 is then raised to the least depth of 1 mm.
            Type(d.edt_yw_p, ".", away);
            EXPECT_NEAR(c.Depth, 0.001, 1e-12) << "no number counts 0";
            Type(d.edt_yw_p, "3.3", away);
            // Own settings: 8 to 10 editable, nothing changed yet.
            d.kobetu_CB->click();
            // The module panel is still chosen, so the own settings enable the module field and
            // not its twin in metres.
            EXPECT_TRUE(d.Edt_rof_w_p->isEnabled());
            EXPECT_FALSE(d.Edt_rof_w->isEnabled());
            d.mdl_m_RB->click();
            // 5 m is cut to 0.909 m. In this test 0.91 is both the module length and half of the
            // 1.82 m width, so a change to either number means looking at this limit again.
            Type(d.Edt_rof_w, "5", away);
            EXPECT_NEAR(c.SideOverhang, 0.91 - 0.001, 1e-12);
            // 4 sun is a rise of 4 on a run of 10: atan(0.4) = 21.80 degrees.
            Type(d.Edt_kobai_sun, "4", away);
            EXPECT_EQ(Shown(d.Edt_kobai_deg), "21.80");
            EXPECT_EQ(Shown(d.Edt_kobai_sun), "4.00");
            // A flat roof is not taken: 0 is raised to a least slope, shown as 0.02.
            Type(d.Edt_kobai_deg, "0", away);
            EXPECT_EQ(Shown(d.Edt_kobai_deg), "0.02");
            // Typed by hand instead of through Type, which would leave the field: the 95 must
            // still be uncommitted, and yellow as out of range, when OK is clicked.
            d.Edt_kobai_deg->setFocus();
            d.Edt_kobai_deg->selectAll();
            QTest::keyClicks(d.Edt_kobai_deg, "95");
            EXPECT_TRUE(IsYellow(d.Edt_kobai_deg));
            UiGrab::Save(d.grab(), "fsz_demado_jpn_typed.png");
            // OK takes the field being typed in.
            d.OK_Button->click();
        });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_NEAR(fixture.dormer->Width, 1.82, 1e-12);
    // The slope is kept in radians. The 95 typed last arrives as 89.97 degrees, so OK limits a
    // pending text as leaving the field does.
    EXPECT_NEAR(fixture.dormer->RoofSlope * 180 / M_PI, 89.97, 1e-9);
    // All the edits above, in both panels, make one undo step together.
    ASSERT_EQ(fixture.plan.com_manager->GetUndoCount(), 1u);
    EXPECT_EQ(fixture.plan.com_manager->GetUndoNames().front(),
              "[編集]ドーマー(屋根窓)詳細設定");
    // The dormer is fetched from the plan again after the undo instead of through the fixture's
    // pointer.
    fixture.plan.com_manager->Undo();
    EXPECT_NEAR(fixture.plan.GetDemado(0)->Width, width, 1e-12);
}

// The dialog takes the dormers pointer input takes: widened beside a
// chimney it is kept, widened onto it OK refuses with the pointer input's
// message and the plan stays as it was, as drawing the same corners does.
TEST_F(ItemDialogs, DormerDialogRefusesADormerOnAChimneyAsPointerInputDoes) {
    struct TCase {
        const char* what;
        const char* width; // metres, from the dormer's left side at x = 1
        // When false, OK leaves the dialog open, the message is shown and the plan keeps its 2 m
        // dormer.
        bool taken;
    };
    const TCase cases[] = {
        {"beside the chimney", "3", true},
        {"onto the chimney", "5", false},
    };
    // The chimney covers x 5 to 6 and y 1 to 2 on the face. The dormer starts at x = 1 and spans y
    // 1 to 4, so a width of 3 ends at x = 4, clear of it, and a width of 5 ends at x = 6, over it.
    const auto addChimney = [](TFusezu& plan, TYanemen& face) {
        auto chimney = std::make_unique<TEntotu>();
        chimney->Place(TPoint2(5, 1), TPoint2(6, 2), face, true, 0, 0.0);
        chimney->SetFace(&face);
        plan.AddItem(std::move(chimney));
        plan.com_manager->Clear();
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TDormerPlan fixture;
        addChimney(fixture.plan, fixture.face);
        // Must exist before OK is clicked, to catch the refusal's message.
        TRecordingSink messages;
        TFsz_Demado_frm dialog(nullptr, true, 0.91, fixture.face, fixture.dormer, &fixture.plan);
        TPoint2 cornerA;
        TPoint2 cornerB;
        const int result = RunModal<TFsz_Demado_frm>(dialog, fixture.plan, "", [&](TFsz_Demado_frm& d) {
            QWidget* away = d.OK_Button;
            away->setFocusPolicy(Qt::StrongFocus);
            Type(d.edt_xw, c.width, away);
            // Copied out before OK, so that the pointer input below gets the very corners the
            // dialog judged, in the refused case too.
            cornerA = d.WorkingCopy().CornerA;
            cornerB = d.WorkingCopy().CornerB;
            d.OK_Button->click();
            EXPECT_EQ(d.isVisible(), !c.taken);
            // A refused dialog is still open and has to be cancelled, or the modal loop would not
            // end.
            if (d.isVisible()) {
                d.Cancel_Button->click();
            }
        });
        // Makes sure the typed width was not cut to some limit, which would turn the case into a
        // different one.
        EXPECT_NEAR(cornerB.x - cornerA.x, std::stod(c.width), 1e-9);
        EXPECT_EQ(result == QDialog::Accepted, c.taken);
        EXPECT_EQ(fixture.plan.com_manager->GetUndoCount(), c.taken ? 1u : 0u);
        EXPECT_NEAR(fixture.plan.GetDemado(0)->Width, c.taken ? std::stod(c.width) : 2.0, 1e-9);
        EXPECT_EQ(messages.Texts(), c.taken ? std::vector<std::string>{}
                                            : std::vector<std::string>{Translation::Texts().Fusezu.Msg0});

        // Pointer input with the same corners, on the plan without the dormer.
        std::unique_ptr<THouse> house = FszTest::GableHouse();
        const Tpv database = FszTest::Database();
        TFszEditor editor{*house, &database, FszTest::Defaults()};
        TYanemen& face = *editor.Plan().GetYane(0)->GetYanemen(0);
        addChimney(editor.Plan(), face);
        // The corners are in the face's own coordinates, while the editor takes plan points, so
        // they are turned first.
        EXPECT_EQ(editor.AddDormer(face.TurnedToPlan(cornerA), face.TurnedToPlan(cornerB)), c.taken);
        EXPECT_EQ(editor.Plan().GetDemadoCount(), c.taken ? 1 : 0);
    }
}

TEST_F(ItemDialogs, CancelChangesNothingAndAnUnplacedItemDoesNotOpen) {
    TDormerPlan fixture;
    // Opened with the module panel, so that the module field typed into below is enabled.
    TFsz_Demado_frm dialog(nullptr, false, 0.91, fixture.face, fixture.dormer, &fixture.plan);
    const int result = RunModal<TFsz_Demado_frm>(dialog, fixture.plan, "",
                                                 [](TFsz_Demado_frm& d) {
        // Leaving for the next field commits the 1 to the working copy; Cancel then has a real
        // change to throw away.
        Type(d.edt_xw_p, "1", d.edt_yw_p);
        d.Cancel_Button->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_NEAR(fixture.dormer->Width, 2.0, 1e-12);
    EXPECT_EQ(fixture.plan.com_manager->GetUndoCount(), 0u);

    // Never placed on a face, so the dialogs have nothing to edit. The run is called directly,
    // without an action to close the dialog: it has to return by itself.
    TDemado unplaced;
    TFsz_Demado_frm none(nullptr, true, 0.91, fixture.face, &unplaced, &fixture.plan);
    EXPECT_FALSE(none.IsUsable());
    EXPECT_EQ(RunFaceItemDialog(none, fixture.plan), QDialog::Rejected);
    TEntotu nothing;
    TFsz_Entotu_frm chimney(nullptr, true, 0.91, fixture.face, &nothing, &fixture.plan);
    EXPECT_FALSE(chimney.IsUsable());
}

TEST_F(ItemDialogs, ChimneyHeightsAndDeleteUndone) {
    TChimneyPlan fixture;
    TFsz_Entotu_frm dialog(nullptr, true, 0.91, fixture.face, fixture.chimney, &fixture.plan);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "煙突詳細設定");
    RunModal<TFsz_Entotu_frm>(dialog, fixture.plan, "fsz_entotu_jpn.png", [](TFsz_Entotu_frm& d) {
        const TEntotu& c = d.WorkingCopy();
        QWidget* away = d.OK_Button;
        away->setFocusPolicy(Qt::StrongFocus);
        // The height is held between 1 mm and 100 m: 0 gives 0.001 and 500 gives 100.
        Type(d.edt_height2, "0", away);
        EXPECT_EQ(c.RidgeHeight, 0.001);
        Type(d.edt_height2, "500", away);
        EXPECT_EQ(c.RidgeHeight, 100.0);
        // This field moves the same ridge height, which drops from 100 to its least value.
        Type(d.edt_height0, "0", away);
        EXPECT_EQ(c.RidgeHeight, 0.001) << "below the roof";
        Type(d.edt_height1, "1.5", away);
        EXPECT_NEAR(c.EavesHeight, 1.5, 1e-9);
        // Cut at the face's edge, which leaves no clearance on the right.
        Type(d.edt_xw, "200", away);
        EXPECT_NEAR(c.RightClearance, 0.0, 1e-9);
        Type(d.edt_yl2, "1", away);
        EXPECT_EQ(Shown(d.edt_yl2), "1.000");
        // Delete closes the dialog as well, and the removal can be undone like an edit.
        d.Del_Button->click();
    });
    EXPECT_EQ(fixture.plan.GetEntotuCount(), 0);
    fixture.plan.com_manager->Undo();
    EXPECT_EQ(fixture.plan.GetEntotuCount(), 1);
}

TEST_F(ItemDialogs, StructureRoomAngleAndHeightHints) {
    // A bare plan without an editor, so the test sets the length of the undo list itself.
    TFusezu plan;
    plan.com_manager->SetMaxCount(Dvk::Command::TComExecutor::kDefaultMaxCount);
    const TYanemen roof = RoofplanTest::TurnedRectangleFace(10.0, 8.0, 0.0);
    auto made = std::make_unique<TEntotu>();
    made->Place(TPoint2(7, 4), TPoint2(9, 5), roof, true, 1, 0.0);
    made->FitToFace(roof);
    plan.AddItem(std::move(made));
    TEntotu* structure = plan.GetEntotu(0);
    plan.com_manager->Clear();
    TFsz_Entotu_Bil_frm dialog(nullptr, true, 0.91, roof, structure, &plan);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "建屋詳細設定");
    // The template argument is the base dialog: the structure dialog derives from it, and one
    // action type serves both.
    const int result =
        RunModal<TFsz_Entotu_frm>(dialog, plan, "fsz_entotu_bil_jpn.png", [](TFsz_Entotu_frm& d) {
            const TEntotu& c = d.WorkingCopy();
            QWidget* away = d.OK_Button;
            away->setFocusPolicy(Qt::StrongFocus);
            // In the structure dialog this field holds the angle in degrees, not a height.
            EXPECT_EQ(d.edt_height2_unit->text().toStdString(), "°");
            Type(d.edt_xw, "200", away);
            EXPECT_NEAR(c.Width, 7.0, 1e-9);
            Type(d.edt_xw, "0", away);
            EXPECT_NEAR(c.Width, 0.001, 1e-12);
            // Back to 2 m before turning, so the checks below can show that the turn changes
            // neither the width nor the first corner.
            Type(d.edt_xw, "2", away);
            // The angle stops at 90 degrees.
            Type(d.edt_height2, "120", away);
            EXPECT_EQ(c.Angle, 90.0);
            EXPECT_EQ(Shown(d.edt_height2), "90.00");
            EXPECT_NEAR(c.CornerA.x, 7.0, 1e-12);
            EXPECT_NEAR(c.Width, 2.0, 1e-9);
            d.edt_height1->setFocus();
            // Both ends of the range, 0.001 and 100, are valid; half a millimetre is not. The
            // focus stays in the field, so the colour is judged while typing. The 100 typed last
            // is what OK takes.
            for (const auto& [text, yellow] :
                 {std::pair{"0.0005", true}, {"0.001", false}, {"100", false}}) {
                d.edt_height1->selectAll();
                QTest::keyClick(d.edt_height1, Qt::Key_Delete);
                QTest::keyClicks(d.edt_height1, text);
                EXPECT_EQ(IsYellow(d.edt_height1), yellow) << text;
            }
            UiGrab::Save(d.grab(), "fsz_entotu_bil_jpn_typed.png");
            d.OK_Button->click();
        });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(plan.GetEntotu(0)->Angle, 90.0);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[編集]建屋詳細設定");
}

// Every edit of each dialog, in both unit panels: typing 1 and leaving shows a
// value again; none is left empty or yellow.
void TypeIntoEveryField(TFaceItemDialog& d) {
    QWidget* away = d.OK_Button;
    away->setFocusPolicy(Qt::StrongFocus);
    for (QRadioButton* mode : {d.mdl_m_RB, d.mdl_p_RB}) {
        mode->click();
        for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
            // The search finds the fields of both panels. Those of the panel not chosen are
            // disabled, and some are hidden by the edition, so neither could be typed into.
            if (!edit->isEnabled() || !edit->isVisible()) {
                continue;
            }
            Type(edit, "1", away);
            EXPECT_FALSE(edit->text().isEmpty()) << edit->objectName().toStdString();
            EXPECT_FALSE(IsYellow(edit)) << edit->objectName().toStdString();
        }
    }
}

TEST_F(ItemDialogs, TypingIntoEveryFieldOfEachDialog) {
    TDormerPlan dormers;
    TFsz_Demado_frm dormer(nullptr, true, 0.91, dormers.face, dormers.dormer, &dormers.plan);
    RunModal<TFsz_Demado_frm>(dormer, dormers.plan, "", [](TFsz_Demado_frm& d) {
        // Turns on the own settings, as the roof fields would otherwise be disabled and skipped.
        d.kobetu_CB->click();
        TypeIntoEveryField(d);
        d.Cancel_Button->click();
    });
    TChimneyPlan chimneys;
    TFsz_Entotu_frm chimney(nullptr, true, 0.91, chimneys.face, chimneys.chimney, &chimneys.plan);
    RunModal<TFsz_Entotu_frm>(chimney, chimneys.plan, "", [](TFsz_Entotu_frm& d) {
        TypeIntoEveryField(d);
        d.OK_Button->click();
    });
    // However many fields were typed into, OK makes one step.
    EXPECT_EQ(chimneys.plan.com_manager->GetUndoCount(), 1u);
    // Fetched from the plan again, since OK has edited it in between.
    TFsz_Entotu_Bil_frm building(nullptr, false, 0.91, chimneys.face, chimneys.plan.GetEntotu(0),
                                 &chimneys.plan);
    RunModal<TFsz_Entotu_frm>(building, chimneys.plan, "", [](TFsz_Entotu_frm& d) {
        TypeIntoEveryField(d);
        d.Cancel_Button->click();
    });
}

TEST_F(ItemDialogs, EnglishEditionInFeet) {
    English();
    // The converter is global, so feet apply to the dialogs built from here until it is set back
    // to metric below.
    GlobalUnitConverter().SetImperial();
    TDormerPlan dormers;
    TFsz_Demado_frm dormer(nullptr, true, 0.91, dormers.face, dormers.dormer, &dormers.plan);
    // The dialog is not open yet, so isVisible would be false for every field; isVisibleTo tells
    // whether the field will show once the dialog does.
    EXPECT_FALSE(dormer.Edt_kobai_sun->isVisibleTo(&dormer)) << "sun only in JPN";
    EXPECT_FALSE(dormer.findChild<QLabel*>(QStringLiteral("Label5"))->isVisibleTo(&dormer))
        << "the sun field's unit goes with it";
    EXPECT_EQ(dormer.mdl_m_RB->text().toStdString(), "Foot");
    RunModal<TFsz_Demado_frm>(dormer, dormers.plan, "fsz_demado_english_feet.png",
                              [](TFsz_Demado_frm& d) {
        // 3 feet x 0.3048 m = 0.9144 m.
        Type(d.edt_xw, "3'", d.edt_yw);
        EXPECT_NEAR(d.WorkingCopy().Width, 0.9144, 1e-4);
        d.Cancel_Button->click();
    });
    TChimneyPlan chimneys;
    TFsz_Entotu_frm chimney(nullptr, false, 0.91, chimneys.face, chimneys.chimney, &chimneys.plan);
    RunModal<TFsz_Entotu_frm>(chimney, chimneys.plan, "fsz_entotu_english_feet.png",
                              [](TFsz_Entotu_frm& d) { d.Cancel_Button->click(); });
    TFsz_Entotu_Bil_frm building(nullptr, true, 0.91, chimneys.face, chimneys.chimney,
                                 &chimneys.plan);
    RunModal<TFsz_Entotu_frm>(building, chimneys.plan, "fsz_entotu_bil_english_feet.png",
                              [](TFsz_Entotu_frm& d) { d.Cancel_Button->click(); });
    // Switched before the next dialog is built, which then shows the English edition in metres.
    GlobalUnitConverter().SetMetric();
    TFsz_Demado_frm metric(nullptr, true, 0.91, dormers.face, dormers.dormer, &dormers.plan);
    RunModal<TFsz_Demado_frm>(metric, dormers.plan, "fsz_demado_english_m.png",
                              [](TFsz_Demado_frm& d) { d.Cancel_Button->click(); });
}

} // namespace
