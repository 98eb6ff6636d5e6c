/*
 * Runs the detail dialog of a no-installation area against a real plan and checks what reaches the
 * plan. TAreaPlan builds the plan with one placed area, and RunArea opens the dialog modally while
 * a lambda types, pastes and clicks in it as a user would. Inside the lambda the tests look at the
 * grid, the fields and the working copy; after RunArea returns they look at the stored area and
 * the undo list. The texts expected are Japanese until a test calls English(), and the unit
 * converter is global, so the test that turns it imperial also turns it back.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszshogaifrm.h"

#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/tests/dialogfixture.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>


namespace {

using FszTest::IsYellow;
using FszTest::Shown;
using FszTest::Type;

// A 2 x 1 m area at (1, 1) of the first face of the gable house, in the
// editor's plan.
struct TAreaPlan {
    // The order of these members matters: editor takes the house and the database, plan refers
    // into editor, and face refers into plan, so each must be built after the one it uses.
    std::unique_ptr<THouse> house = FszTest::GableHouse();
    Tpv database = FszTest::Database();
    TFszEditor editor{*house, &database, FszTest::Defaults()};
    TFusezu& plan = editor.Plan();
    TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    TShogai* area = nullptr;
    explicit TAreaPlan(std::vector<TPoint2> points = {{1, 1}, {1, 2}, {3, 2}, {3, 1}}) {
        // The outline is handed over closed, the first point repeated at the end: four corners
        // make five points here. The stored area still reports four points, as the tests below
        // check.
        points.push_back(points.front());
        auto made = std::make_unique<TShogai>();
        EXPECT_TRUE(made->Place(points, face, true));
        plan.AddItem(std::move(made));
        // The pointer is fetched from the plan because made was moved from on the line before.
        area = plan.GetShogai(0);
        // Emptying the undo list after the set-up lets the tests count from zero: 0 after Cancel,
        // 1 after OK.
        plan.com_manager->Clear();
    }
};

// Types into a grid cell as the user does: the cell made current, the text
// typed (the first key opens the cell's editor) and Enter, then another cell.
void TypeCell(TFsz_Shogai_frm& d, int col, int row, const char* text, int nextRow) {
    // The text must not be empty and its first character must be Latin-1, since it is sent as a
    // single key. nextRow has to differ from row, otherwise the cell is not left at the end.
    d.SGrid->setFocus();
    d.SGrid->setCurrentCell(row, col);
    const QString typed = QString::fromUtf8(text);
    QTest::keyClick(d.SGrid, typed.at(0).toLatin1());
    // The first key has opened an editor that holds the focus, so the remaining keys and Enter go
    // to the focused widget and not to the grid.
    QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    d.SGrid->setCurrentCell(nextRow, col);
    QApplication::processEvents();
}

// An empty subclass gives these tests a suite name of their own on the shared fixture.
class AreaDialog : public FszTest::TDialogTest {};

// Returns the dialog's result. The answer is set up before the dialog runs, because
// RunFaceItemDialog does not come back until the dialog has closed; for that reason the act
// functions below finish by clicking OK, Cancel or Delete.
int RunArea(TFsz_Shogai_frm& dialog, TFusezu& plan, const std::string& grab,
            const std::function<void(TFsz_Shogai_frm&)>& act) {
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        FszTest::ShowActive(dialog);
        // The picture is taken before act, so it shows the dialog as it opened. An empty name
        // saves none.
        if (!grab.empty()) {
            UiGrab::Save(dialog.grab().toImage(), QString::fromStdString(grab));
        }
        act(dialog);
    }});
    return RunFaceItemDialog(dialog, plan);
}

// Follows one long edit through the grid, the metre and P modes and the clearance fields, then
// checks that all of it is stored as a single undo step. The steps build on each other, so
// changing a typed value shifts the numbers expected further down.
TEST_F(AreaDialog, GridCellsAreTakenAndOkIsOneNamedStep) {
    TAreaPlan fixture;
    TFsz_Shogai_frm dialog(nullptr, &fixture.plan, fixture.area, fixture.face, 0.91, true);
    ASSERT_TRUE(dialog.IsUsable());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "設置禁止エリア詳細設定");
    // One heading row and 30 rows for vertices.
    EXPECT_EQ(dialog.SGrid->RowCount(), 31);
    const double faceWidth = dialog.WorkingCopy().FaceWidth;
    const int result = RunArea(dialog, fixture.plan, "fsz_shogai_jpn.png", [&](TFsz_Shogai_frm& d) {
        // Cells takes the column first and then the row, while setCurrentCell takes the row first.
        // Column 0 numbers the rows in use: the area has four vertices, so row 4 shows 4 and row 5
        // shows dashes.
        EXPECT_EQ(d.SGrid->Cells(0, 0), "No.");
        EXPECT_EQ(d.SGrid->Cells(1, 0), "X(m)");
        EXPECT_EQ(d.SGrid->Cells(0, 4), "4");
        EXPECT_EQ(d.SGrid->Cells(0, 5), "--");
        EXPECT_EQ(Shown(d.edt_xw), "2.000");
        EXPECT_FALSE(d.edt_xw->isEnabled()) << "the sizes are shown only";
        // A refused entry leaves the former value in the cell: -1 lies below the face and 99
        // beyond its width, so both fall back to 1.000.
        TypeCell(d, 1, 1, "-1", 2);
        EXPECT_EQ(d.SGrid->Cells(1, 1), "1.000");
        TypeCell(d, 1, 1, "99", 2);
        EXPECT_EQ(d.SGrid->Cells(1, 1), "1.000") << "beyond FaceWidth " << faceWidth;
        TypeCell(d, 1, 1, "0.5", 2);
        EXPECT_EQ(d.SGrid->Cells(1, 1), "0.500");
        // The left clearance follows the leftmost vertex, now row 1 at 0.5.
        EXPECT_EQ(Shown(d.edt_xl1), "0.500");
        d.mdl_p_RB->click();
        EXPECT_EQ(d.SGrid->Cells(1, 0), "X(P)");
        // 0.5 m divided by 0.91 m per P is 0.5494, shown as 0.549.
        EXPECT_EQ(d.SGrid->Cells(1, 1), "0.549");
        TypeCell(d, 1, 1, "1.23456", 2);
        EXPECT_EQ(d.SGrid->Cells(1, 1), "1.235");
        EXPECT_NEAR(d.WorkingCopy().Area.GetMinX(), 1.0, 1e-12) << "row 2 is still at 1";
        // The rounded value is what gets stored: 1.235 P times 0.91 is 1.12385 m, not the 1.12347
        // m of the digits typed. Rows() counts from 0, so grid row 1 is Rows()[0].
        EXPECT_NEAR(d.Edit().Rows()[0].x, 1.235 * 0.91, 1e-12);
        // The clearances move the area; the P edits are the active ones.
        QWidget* away = d.OK_Button;
        // The button must be able to take the focus, because a field applies its value when the
        // focus moves away from it.
        away->setFocusPolicy(Qt::StrongFocus);
        Type(d.edt_yl1_p, "100", away);
        // 100 P would be 91 m, far more than the face has room for, so the area stops with no
        // ridge clearance left instead of a negative one.
        EXPECT_NEAR(d.WorkingCopy().RidgeClearance, 0.0, 1e-9);
        d.mdl_m_RB->click();
        Type(d.edt_xl1, "2", away);
        EXPECT_NEAR(d.WorkingCopy().Area.GetMinX(), 2.0, 1e-12);
        // The whole outline moves with the clearance: row 2 was the leftmost vertex at 1, the new
        // left edge is 2, and so row 2 moves by 1 as well.
        EXPECT_EQ(d.SGrid->Cells(1, 2), "2.000");
        d.edt_xl2->setFocus();
        d.edt_xl2->selectAll();
        // This field is typed in but not left, so 500 has only turned it yellow. The click() below
        // does not move the focus either, which makes OK itself responsible for taking the pending
        // text.
        QTest::keyClick(d.edt_xl2, Qt::Key_Delete);
        QTest::keyClicks(d.edt_xl2, "500");
        EXPECT_TRUE(IsYellow(d.edt_xl2));
        EXPECT_FALSE(IsYellow(d.edt_xl1));
        EXPECT_EQ(d.edt_xl1_p->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0))
            << "the P panel is off";
        UiGrab::Save(d.grab().toImage(), "fsz_shogai_jpn_typed.png");
        d.OK_Button->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const TShogai& stored = *fixture.plan.GetShogai(0);
    EXPECT_NEAR(stored.LeftClearance, 0.0, 1e-9) << "500 clamped to the room left";
    // With no left clearance, all the width the area does not cover lies on its right.
    EXPECT_NEAR(stored.RightClearance, faceWidth - stored.Width, 1e-9);
    EXPECT_EQ(stored.Area.GetPointCount(), 4);
    ASSERT_EQ(fixture.plan.com_manager->GetUndoCount(), 1u);
    // The step's name is the edit prefix followed by the window title checked above.
    EXPECT_EQ(fixture.plan.com_manager->GetUndoNames().front(), "[編集]設置禁止エリア詳細設定");
    fixture.plan.com_manager->Undo();
    // Back to the left edge at x = 1 that TAreaPlan placed, so one Undo reverts the whole session.
    EXPECT_NEAR(fixture.plan.GetShogai(0)->LeftClearance, 1.0, 1e-12);
}

TEST_F(AreaDialog, PasteInsertAndDeleteRows) {
    TAreaPlan fixture;
    TFsz_Shogai_frm dialog(nullptr, &fixture.plan, fixture.area, fixture.face, 0.91, true);
    RunArea(dialog, fixture.plan, "", [&](TFsz_Shogai_frm& d) {
        d.SGrid->setCurrentCell(1, 1);
        // Commas and spaces both separate X from Y, and Windows line ends are accepted.
        QApplication::clipboard()->setText(QStringLiteral("1,2\r\n3 4\r\n"));
        d.PasteItemClick();
        EXPECT_EQ(d.SGrid->Cells(1, 1), "1.000");
        EXPECT_EQ(d.SGrid->Cells(2, 1), "2.000");
        EXPECT_EQ(d.SGrid->Cells(1, 2), "3.000");
        EXPECT_EQ(d.SGrid->Cells(2, 2), "4.000");
        EXPECT_NEAR(d.Edit().Rows()[1].y, 4.0, 1e-12);

        // Ctrl+V in the grid pastes too: 30 full rows.
        std::string rows;
        for (int i = 0; i < 30; ++i) {
            // X runs from 0.0 to 0.2 * 29 = 5.8, so each row can be recognised by its X after rows
            // have been shifted.
            rows += std::to_string(0.2 * i) + " 1\n";
        }
        QApplication::clipboard()->setText(QString::fromStdString(rows));
        d.SGrid->setFocus();
        d.SGrid->setCurrentCell(1, 1);
        QTest::keyClick(d.SGrid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.SGrid->Cells(1, 30), "5.800");
        EXPECT_EQ(d.SGrid->Cells(0, 30), "30");
        d.SGrid->setCurrentCell(3, 1);
        // The blank row goes in at the current row 3. The old row 3 (0.2 * 2 = 0.400) moves to row
        // 4 and the last one from 30 to 31, for which the grid needs one more row.
        d.InsertItemClick();
        EXPECT_EQ(d.SGrid->RowCount(), 32);
        EXPECT_EQ(d.SGrid->Cells(1, 3), "");
        EXPECT_EQ(d.SGrid->Cells(1, 4), "0.400");
        EXPECT_EQ(d.SGrid->Cells(1, 31), "5.800");
        EXPECT_EQ(d.SGrid->Cells(0, 3), "--");
        d.InsertItemClick();
        EXPECT_EQ(d.SGrid->RowCount(), 33) << "the last row was in use again";
        // Two deletions at row 3 take out the two blank rows, so 0.400 returns to row 3 and 5.800
        // to row 30, leaving row 31 empty.
        d.DeleteItemClick();
        d.DeleteItemClick();
        EXPECT_EQ(d.SGrid->RowCount(), 33) << "deleting keeps the rows";
        EXPECT_EQ(d.SGrid->Cells(1, 3), "0.400");
        EXPECT_EQ(d.SGrid->Cells(1, 31), "");
        d.Cancel_Button->click();
    });
    EXPECT_EQ(fixture.plan.com_manager->GetUndoCount(), 0u);
    EXPECT_NEAR(fixture.plan.GetShogai(0)->Width, 2.0, 1e-12) << "Cancel changes nothing";
}

TEST_F(AreaDialog, OkWithoutThreeVerticesOnTheFaceStaysOpen) {
    TAreaPlan fixture;
    TFsz_Shogai_frm dialog(nullptr, &fixture.plan, fixture.area, fixture.face, 0.91, true);
    const int result = RunArea(dialog, fixture.plan, "", [&](TFsz_Shogai_frm& d) {
        d.SGrid->setCurrentCell(1, 1);
        QApplication::clipboard()->setText(QStringLiteral("1 1\n1 90\n90 1\n90 90\n"));
        d.PasteItemClick();
        // Only the first vertex takes its X and Y; enter points off the face.
        for (std::size_t i = 0; i < 4; ++i) {
            // Writing to Rows() goes round the cell checks, which would refuse such an X. All four
            // vertices lie one metre beyond the face's right edge.
            d.Edit().Rows()[i] = {d.WorkingCopy().FaceWidth + 1.0, 1.0};
        }
        d.OK_Button->click();
        EXPECT_TRUE(d.isVisible()) << "refused: the dialog stays open";
        EXPECT_EQ(fixture.plan.com_manager->GetUndoCount(), 0u);
        d.Cancel_Button->click();
    });
    // Rejected comes from the Cancel click, since OK left the dialog open.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(fixture.plan.GetShogai(0)->RoofNumber, 0);
    EXPECT_EQ(fixture.plan.GetShogai(0)->Area.GetPointCount(), 4);
}

// An outline that crosses itself: pointer input refuses it with its message,
// and so does OK, the dialog open, the plan as it was.
TEST_F(AreaDialog, OkRefusesAnOutlineThatCrossesItselfAsPointerInputDoes) {
    // The same four corners as the default area in another order: the side from (1, 1) to (3, 2)
    // meets the side from (3, 1) to (1, 2) at (2, 1.5).
    const std::vector<TPoint2> bowTie = {{1, 1}, {3, 2}, {3, 1}, {1, 2}};
    TAreaPlan fixture;
    std::vector<TPoint2> closed = bowTie;
    closed.push_back(closed.front());
    TShogai drawn;
    EXPECT_FALSE(drawn.Place(closed, fixture.face, true)) << "what the pointer input places";
    // Created after the direct Place call, so the one message expected below is the one OK gives.
    TRecordingSink messages;
    TFsz_Shogai_frm dialog(nullptr, &fixture.plan, fixture.area, fixture.face, 0.91, true);
    const int result = RunArea(dialog, fixture.plan, "", [&](TFsz_Shogai_frm& d) {
        for (std::size_t i = 0; i < d.Edit().Rows().size(); ++i) {
            // The rows after the fourth are emptied in both coordinates, so that only the bow tie
            // counts as the outline.
            d.Edit().Rows()[i] = i < bowTie.size() ? bowTie[i] : TPoint2{TShogaiEdit::kEmpty, TShogaiEdit::kEmpty};
        }
        d.FillFields();
        d.OK_Button->click();
        EXPECT_TRUE(d.isVisible()) << "refused: the dialog stays open";
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{Translation::Texts().Fusezu.Msg0});
        EXPECT_EQ(fixture.plan.com_manager->GetUndoCount(), 0u);
        d.Cancel_Button->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(fixture.plan.GetShogai(0)->Area.GetPointCount(), 4);
    EXPECT_NEAR(fixture.plan.GetShogai(0)->Width, 2.0, 1e-12);
}

TEST_F(AreaDialog, DeleteAndAnUnplacedArea) {
    TAreaPlan fixture;
    // The last argument false opens the dialog in P mode, which the first two checks confirm.
    TFsz_Shogai_frm dialog(nullptr, &fixture.plan, fixture.area, fixture.face, 0.91, false);
    RunArea(dialog, fixture.plan, "", [](TFsz_Shogai_frm& d) {
        EXPECT_TRUE(d.mdl_p_RB->isChecked());
        EXPECT_EQ(d.SGrid->Cells(2, 0), "Y(P)");
        d.Del_Button->click();
    });
    EXPECT_EQ(fixture.plan.GetShogaiCount(), 0);
    fixture.plan.com_manager->Undo();
    EXPECT_EQ(fixture.plan.GetShogaiCount(), 1);

    TShogai unplaced;
    TFsz_Shogai_frm none(nullptr, &fixture.plan, &unplaced, fixture.face, 0.91, true);
    EXPECT_FALSE(none.IsUsable());
    // No answer is prepared for this run: a dialog that is not usable has to return Rejected
    // without waiting for a user.
    EXPECT_EQ(RunFaceItemDialog(none, fixture.plan), QDialog::Rejected);
}

TEST_F(AreaDialog, EveryFieldAndTheEnglishEdition) {
    TAreaPlan fixture;
    TFsz_Shogai_frm dialog(nullptr, &fixture.plan, fixture.area, fixture.face, 0.91, true);
    RunArea(dialog, fixture.plan, "", [](TFsz_Shogai_frm& d) {
        QWidget* away = d.OK_Button;
        away->setFocusPolicy(Qt::StrongFocus);
        // Metres first, then P. The order decides the final check, where the last 1 typed means 1
        // P = 0.91 m.
        for (QRadioButton* mode : {d.mdl_m_RB, d.mdl_p_RB}) {
            mode->click();
            for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
                // Skips the panel that is switched off and the size fields, which can never be
                // typed in.
                if (!edit->isEnabled() || !edit->isVisible()) {
                    continue;
                }
                Type(edit, "1", away);
                EXPECT_FALSE(edit->text().isEmpty()) << edit->objectName().toStdString();
                EXPECT_FALSE(IsYellow(edit)) << edit->objectName().toStdString();
            }
        }
        d.OK_Button->click();
    });
    EXPECT_NEAR(fixture.plan.GetShogai(0)->RidgeClearance, 0.91, 1e-9) << "1 P typed last";

    English();
    // The units are set before the dialog is built, because the button's caption is checked before
    // the dialog runs.
    GlobalUnitConverter().SetImperial();
    // The area is fetched from the plan again, as OK has stored an edit since fixture.area was
    // set.
    TFsz_Shogai_frm english(nullptr, &fixture.plan, fixture.plan.GetShogai(0), fixture.face, 0.91,
                            true);
    EXPECT_EQ(english.mdl_m_RB->text().toStdString(), "Foot");
    RunArea(english, fixture.plan, "fsz_shogai_english_feet.png", [](TFsz_Shogai_frm& d) {
        EXPECT_EQ(d.SGrid->Cells(1, 0), "X(ft)");
        d.Cancel_Button->click();
    });
    GlobalUnitConverter().SetMetric();
    TFsz_Shogai_frm metric(nullptr, &fixture.plan, fixture.plan.GetShogai(0), fixture.face, 0.91,
                           true);
    RunArea(metric, fixture.plan, "fsz_shogai_english_m.png",
            [](TFsz_Shogai_frm& d) { d.Cancel_Button->click(); });
}

} // namespace
