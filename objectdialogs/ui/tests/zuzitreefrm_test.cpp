/*
 * Runs the real tree dialog from scripts and checks what the form shows, what reaches the
 * document, the undo count and the messages. The fixture adds trees to the document, and Run opens
 * the form, points it at a temporary template folder and passes it to the test's lambda. Inside
 * the lambda, Current() gives the tree being edited; checks placed after Run see what the document
 * was left with. Messages are compared as one ordered list, so a missing, extra or misplaced one
 * fails the test too.
 */
#include "objectdialogs/ui/zuzitreefrm.h"

#include "cadview/ui/frameinputtree.h"
#include "core/colorsetting.h"
#include "core/inputcheck.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/documentfile.h"
#include "document/kage.h"
#include "model/pvmodule.h"
#include "objectdialogs/treetemplate.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogfixture.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "platform/files.h"
#include "sitetools/ui/formtreesavename.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace objectdialogs_ui_zuzitreefrm_test_file {

namespace {

using namespace ObjectDialogTest;
namespace fs = std::filesystem;
using TPoints = std::vector<std::pair<double, double>>;

// Turns an outline into std::pair values, which can be compared as a whole with a brace list. The
// comparison is exact, so expected values must be ones the arithmetic reaches without rounding,
// such as 1 * 10 / 5 = 2.
TPoints Pairs(const std::vector<TPoint2>& points) {
    TPoints pairs;
    for (const TPoint2& p : points) {
        pairs.emplace_back(p.x, p.y);
    }
    return pairs;
}

// Gives each test its own template folder, besides the document, colours and messages it uses from
// the base fixture.
class TreeDialog : public TDialogFixture {
protected:
    void SetUp() override {
        TDialogFixture::SetUp();
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the name and rely on TearDown emptying it in between.
        folder_ = fs::temp_directory_path() / ("vsm-treeform-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        TDialogFixture::TearDown();
        // With an error_code the removal reports failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    // The outline has to be given from bottom to top, because the height of its last point becomes
    // the tree height: {{1, 2}, {2, 5}} gives 5. An empty outline gives 0.
    void AddTree(const std::string& name, const std::vector<TPoint2>& outline) {
        TTree t;
        t.Name = name;
        t.Profile = outline;
        t.TreeHeight = outline.empty() ? 0.0 : outline.back().y;
        doc_.AddObject(&t);
    }
    // Returns the dialog's result; the tests expect 1 after OK and 2 after Cancel. Anything the
    // script wants to check on the form must be checked or copied out inside the script.
    int Run(const std::function<void(TZuzi_Tree_frm&)>& script, const std::string& newName = {}) {
        return RunScripted<TZuzi_Tree_frm>(
            doc_, colors_,
            [&](TZuzi_Tree_frm& form) {
                // The folder is set before the list is filled, so a template file written before
                // Run is already in the list when the script starts.
                form.TemplatesFolder = Folder();
                form.UpdateTemplateList();
                script(form);
            },
            newName);
    }
    // The closing slash matters, since the tests append the file name directly, as in Folder() +
    // "Shape.xml".
    std::string Folder() const { return folder_.string() + "/"; }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    // setText does not emit textEdited, so this skips whatever is tied to typing. The leave
    // callback then does what losing the focus would do, without depending on real focus changes
    // in a test run.
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        leave();
    }
    // Column 1 holds X and column 2 holds Y. Row 0 is the heading, so the first point is in row 1.
    static std::string Cell(const TZuzi_Tree_frm& form, int col, int row) {
        return form.Grid->Cells(col, row);
    }
    // Both fields are entered for every point, because adding one resets them: the X field reads
    // 0.000 afterwards.
    static void AddPoint(TZuzi_Tree_frm& form, const char* x, const char* y) {
        Enter(form.Tree_PointX_edt, x, [&] { form.Tree_PointX_edtExit(); });
        Enter(form.Tree_PointY_edt, y, [&] { form.Tree_PointY_edtExit(); });
        form.Btn_AddClick();
    }
    // Answers the template name box with the name, as a user typing it and
    // pressing OK; a refused name cancels afterwards.
    void NameTemplates(TZuzi_Tree_frm& form, const std::string& name) {
        // The name is captured by value because the callback outlives this call. It stays
        // installed until replaced, so several saves in a row all get the same name.
        form.RunTemplateNamePrompt = [this, name](TFormTreeSaveName& box) -> std::string {
            promptCaption_ = box.windowTitle().toStdString();
            box.EditFileName->setText(QString::fromStdString(name));
            box.ButtonOkClick();
            // When the box refuses the name its result is not Accepted, and the empty string
            // returned then counts as a cancelled prompt.
            return box.result() == QDialog::Accepted ? box.Text() : std::string();
        };
    }
    fs::path folder_;
    // Filled when the name box runs, so that a test can compare the caption after the box has
    // gone.
    std::string promptCaption_;
};

TEST_F(TreeDialog, AnEmptyDocumentAsksForTree001AndShowsADefaultTree) {
    // This test goes through the document's own EditTree instead of Run, so the dialogs have to be
    // installed on the document first.
    InstallObjectDialogs(doc_, nullptr);
    std::string proposed;
    std::vector<std::string> shown;
    // Two modal windows are expected, one step for each: first the name prompt, then the tree
    // form. An ASSERT inside a step leaves only that lambda, so Done() is checked afterwards to
    // make sure both steps took place.
    TModalChain chain({[&](QWidget* modal) {
                           auto* prompt = qobject_cast<TZuzi_Set_Name_frm*>(modal);
                           ASSERT_NE(prompt, nullptr);
                           proposed = prompt->Text();
                           prompt->OKBtn->click();
                       },
                       [&](QWidget* modal) {
                           auto* form = dynamic_cast<TZuzi_Tree_frm*>(modal);
                           ASSERT_NE(form, nullptr);
                           for (const QLineEdit* e :
                                {form->Tree_pos_x_edt, form->Tree_pos_y_edt, form->Tree_pos_z0_edt,
                                 form->Tree_Height_edt, form->Tree_TrunkRadius_edt,
                                 form->Tree_Size_edt}) {
                               // The texts are copied out here because the form no longer exists
                               // when they are compared.
                               shown.push_back(Text(e));
                           }
                           shown.push_back(std::to_string(form->JvSEdt_LineNumber->value()));
                           shown.push_back(std::to_string(form->JvSEdt_ShedRate->value()));
                           EXPECT_EQ(form->Pnl_Sun_Leaves_Color->Color(), colors_.TreeLeaf);
                           EXPECT_EQ(form->Pnl_Shade_Trunk_Color->Color(), colors_.TreeTrunkShade);
                           // One heading row and 100 rows for points.
                           EXPECT_EQ(form->Grid->RowCount(), 101);
                           EXPECT_EQ(form->AddButton->text().toStdString(), "Add");
                           // No outline yet: OK is refused.
                           form->OKBtn->click();
                           EXPECT_TRUE(form->isVisible());
                           form->CancelBtn->click();
                       }});
    EXPECT_EQ(doc_.EditTree(0, &colors_), 2);
    EXPECT_TRUE(chain.Done());
    EXPECT_EQ(proposed, "Tree-001");
    // In the order pushed above: position x, y and z0 and the height at 0, trunk radius 0.3, frame
    // size 10, then the two spin boxes at 6 and 100.
    EXPECT_EQ(shown, (std::vector<std::string>{"0.000", "0.000", "0.000", "0.000", "0.300",
                                               "10.000", "6", "100"}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"2点以上入力してください"});
    // The name was confirmed, but cancelling the form must leave neither a tree nor an undo step
    // behind.
    EXPECT_EQ(doc_.GetTreeCount(), 0u);
    EXPECT_EQ(doc_.GetUndoCount(), 0u);
}

TEST_F(TreeDialog, PointsFromTheFieldsAreSortedByHeightAndSetTheTreeHeight) {
    AddTree("Oak", {});
    // Taken after AddTree, so that only steps made by the dialog are counted.
    const std::size_t steps = doc_.GetUndoCount();
    EXPECT_EQ(Run([&](TZuzi_Tree_frm& form) {
                  // The heights go in as 5, 2, 8 and must come out as 2, 5, 8, with each X staying
                  // with its own height.
                  AddPoint(form, "1", "5");
                  AddPoint(form, "2", "2");
                  EXPECT_EQ(Text(form.Tree_PointX_edt), "0.000");
                  AddPoint(form, "3", "8");
                  EXPECT_EQ(Cell(form, 2, 1), "2.000");
                  EXPECT_EQ(Cell(form, 2, 2), "5.000");
                  EXPECT_EQ(Cell(form, 2, 3), "8.000");
                  EXPECT_EQ(Text(form.Tree_Height_edt), "8.000");
                  // The frame is 1 larger than the tree, 8 + 1 = 9. Its width is centred on the
                  // axis, so the X labels read 9 / 2 = 4.5 on either side.
                  EXPECT_EQ(Text(form.Tree_Size_edt), "9.000");
                  EXPECT_EQ(form.Lbl_MaxX->text().toStdString(), "4.500");
                  EXPECT_EQ(form.Lbl_MinX->text().toStdString(), "-4.500");
                  form.OKBtn->click();
              }),
              1);
    EXPECT_EQ(Pairs(doc_.GetTree(0)->Profile), (TPoints{{2, 2}, {1, 5}, {3, 8}}));
    EXPECT_EQ(doc_.GetTree(0)->TreeHeight, 8.0);
    // Three added points and a changed height still make a single undo step for the whole dialog.
    EXPECT_EQ(doc_.GetUndoCount(), steps + 1);
}

TEST_F(TreeDialog, AHeightChangeRescalesTheCrownAndARightClickThenKeepsTheNewScale) {
    AddTree("Oak", {{1, 2}, {2, 5}});
    Run([&](TZuzi_Tree_frm& form) {
        // Going from 5 to 10 doubles both coordinates of each point, (2, 5) to (4, 10), and the
        // trunk radius with them, 0.3 to 0.6. The frame follows to 10 + 1 = 11.
        Enter(form.Tree_Height_edt, "10", [&] { form.Tree_Height_edtExit(); });
        EXPECT_EQ(Pairs(form.Current()->Profile), (TPoints{{2, 4}, {4, 10}}));
        EXPECT_EQ(Text(form.Tree_TrunkRadius_edt), "0.600");
        EXPECT_EQ(Text(form.Tree_Size_edt), "11.000");
        EXPECT_EQ(Cell(form, 1, 2), "4.000");
        // The list of clicked points has to be scaled along with the profile. A right click works
        // from that list, and old values in it would bring back the outline as it was before the
        // height change.
        EXPECT_EQ(Pairs(form.FClickedPoints), (TPoints{{2, 4}, {4, 10}}));
        form.FrameInputTreeMouseDown(mbRight, 10, 10);
        EXPECT_EQ(Pairs(form.Current()->Profile), (TPoints{{2, 4}}));
        EXPECT_EQ(Cell(form, 1, 2), "");
        // The single point left goes with the next right click; then nothing happens.
        form.FrameInputTreeMouseDown(mbRight, 10, 10);
        EXPECT_TRUE(form.Current()->Profile.empty());
        form.FrameInputTreeMouseDown(mbRight, 10, 10);
        EXPECT_TRUE(form.Current()->Profile.empty());
        // With no points left the height falls back to 0.
        EXPECT_EQ(Text(form.Tree_Height_edt), "0.000");
    });
}

TEST_F(TreeDialog, ClicksLeftOfTheAxisCountOnTheRightAndARightClickRemovesTheLast) {
    AddTree("Oak", {{1, 2}, {2, 5}});
    Run([&](TZuzi_Tree_frm& form) {
        const int w = form.FrameInputTree->width();
        // Pixel w - 40 is the mirror image of pixel 40 about the middle of the frame. A click at
        // 40 must therefore be stored with the X of w - 40, which is positive.
        const auto [mx, my] = form.FrameInputTree->PixelToModel(TPoint{w - 40, 30});
        form.FrameInputTreeMouseDown(mbLeft, 40, 30);
        EXPECT_GT(mx, 0.0f);
        // The clicked point is in row 3 because it lies above the two existing ones; pixel rows
        // count downwards, so 30 is near the top. The expected text comes from the converter, so
        // both sides are rounded alike.
        EXPECT_EQ(Cell(form, 1, 3), GlobalUnitConverter().LengthToString(mx));
        EXPECT_EQ(Cell(form, 2, 3), GlobalUnitConverter().LengthToString(my));
        form.FrameInputTreeMouseDown(mbLeft, 200, 200);
        // This last click lies below the one at pixel row 30, so it is not the top of the outline.
        // Removing it shows that a right click goes by the order of input and not by height.
        form.FrameInputTreeMouseDown(mbLeft, 150, 100);
        EXPECT_EQ(form.Current()->Profile.size(), 5u);
        form.FrameInputTreeMouseDown(mbRight, 0, 0);
        EXPECT_EQ(form.Current()->Profile.size(), 4u);
        EXPECT_EQ(form.FClickedPoints.size(), 4u);
        // The point of the click at (150, 100) is gone.
        const auto [gx, gy] = form.FrameInputTree->PixelToModel(TPoint{150, 100});
        for (const TPoint2& p : form.Current()->Profile) {
            EXPECT_FALSE(std::abs(p.y - gy) < 0.001 && std::abs(p.x - gx) < 0.001);
        }
    });
}

TEST_F(TreeDialog, PastingReplacesThePointsAndOutOfRangeValuesBecomeZero) {
    AddTree("Oak", {{1, 2}, {2, 5}, {3, 6}});
    Run([&](TZuzi_Tree_frm& form) {
        // The three lines cover a value out of range, a comma as separator and a line with one
        // number. 20000 becomes 0, the lone 7 gives no point, and sorting by height leaves (1.5,
        // 3) and (0, 5).
        QApplication::clipboard()->setText(QStringLiteral("20000 5\r\n1.5,3\r\n7\r\n"));
        form.ActionPasteExecute();
        EXPECT_EQ(Pairs(form.Current()->Profile), (TPoints{{1.5, 3}, {0, 5}}));
        EXPECT_EQ(Cell(form, 1, 2), "0.000");
        // The tree had three points and now has two, so the row of the third must be blank.
        EXPECT_EQ(Cell(form, 1, 3), "");
        EXPECT_EQ(Text(form.Tree_Height_edt), "5.000");
        EXPECT_EQ(Pairs(form.FClickedPoints), (TPoints{{1.5, 3}, {0, 5}}));

        std::string many;
        // 150 points exceed the 100 rows the grid starts with. The heights are already ascending,
        // so row i must show height i.
        for (int i = 1; i <= 150; ++i) {
            many += std::to_string(i % 7) + " " + std::to_string(i) + "\n";
        }
        QApplication::clipboard()->setText(QString::fromStdString(many));
        form.ActionPasteExecute();
        // The heading, 150 points and one empty row at the end: 1 + 150 + 1 = 152.
        EXPECT_EQ(form.Grid->RowCount(), 152);
        EXPECT_EQ(form.Current()->Profile.size(), 150u);
        EXPECT_EQ(Cell(form, 2, 150), "150.000");
        // Selecting a cell of the last row adds one.
        form.Grid->setCurrentCell(151, 1);
        EXPECT_EQ(form.Grid->RowCount(), 153);

        // Deleting a row takes its point.
        form.Grid->setCurrentCell(1, 1);
        form.ActionDeleteExecute();
        EXPECT_EQ(form.Current()->Profile.size(), 149u);
        // The point at height 1 is gone, so the one at height 2 has moved up into row 1.
        EXPECT_EQ(Cell(form, 2, 1), "2.000");
    });
}

TEST_F(TreeDialog, InvalidOutlinesBlockOkAndLeavingTheTree) {
    // A has too few points. B has two, but at the same height, which is refused with a different
    // message. C is valid.
    AddTree("A", {{1, 2}});
    AddTree("B", {{1, 2}, {2, 2}});
    AddTree("C", {{1, 2}, {2, 3}});
    Run([&](TZuzi_Tree_frm& form) {
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        form.CBox_TreeChange(1);
        // After a refused change both the form's index and the combo box must still be on A; if
        // only one went back, the fields and the list would name different trees.
        EXPECT_EQ(form.Index(), 0);
        EXPECT_EQ(form.ObjectList->currentIndex(), 0);
        // The second point makes A valid, and the change to B now succeeds although B itself is
        // invalid: the tree being left is checked, not the one being opened.
        AddPoint(form, "2", "3");
        form.CBox_TreeChange(1);
        EXPECT_EQ(form.Index(), 1);
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        // Three trees have the indices 0 to 2, so 3 is the first one out of range.
        EXPECT_THROW(form.ObjectAt(3), std::out_of_range);
        form.CancelBtn->click();
    });
    // The first two come from OK and from the refused change on A, the third from OK on B.
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"2点以上入力してください", "2点以上入力してください",
                                        "頂点座標が不正です"}));
}

TEST_F(TreeDialog, FieldsTakeTheirRangesAndTheTrunkRadiusClampsTo10000) {
    AddTree("Oak", {{1, 2}, {2, 5}});
    Run([&](TZuzi_Tree_frm& form) {
        Enter(form.Tree_pos_x_edt, "3", [&] { form.Tree_pos_x_edtExit(); });
        // A position out of range is dropped and the last good value returns, unlike the trunk
        // radius below, which is cut to its limit.
        Enter(form.Tree_pos_x_edt, "20000", [&] { form.Tree_pos_x_edtExit(); });
        EXPECT_EQ(Text(form.Tree_pos_x_edt), "3.000");
        Enter(form.Tree_pos_y_edt, "5", [&] { form.Tree_pos_y_edtExit(); });
        // Y is stored with the opposite sign to the one shown, so both sides are checked.
        EXPECT_EQ(form.Current()->Y, -5.0);
        EXPECT_EQ(Text(form.Tree_pos_y_edt), "5.000");
        Enter(form.Tree_TrunkRadius_edt, "20000", [&] { form.Tree_TrunkRadius_edtExit(); });
        EXPECT_EQ(form.Current()->TrunkRadius, 10000.0);
        EXPECT_EQ(form.FrameInputTree->TrunkRadius, 10000.0);
        form.Tree_TrunkRadius_edt->setText(QStringLiteral("0"));
        // setText does not emit textEdited, so the signal is sent by hand to act as typing. The
        // field is not left, so the 0 only colours it and is not stored.
        emit form.Tree_TrunkRadius_edt->textEdited(QStringLiteral("0"));
        EXPECT_EQ(FromQColor(form.Tree_TrunkRadius_edt->palette().color(QPalette::Base)),
                  InputErrorColor);
        EXPECT_EQ(Text(form.Tree_Size_edt), "6.000");
        // 0.01 is refused and the frame stays at 5 + 1 = 6, while 0.02 is taken, which places the
        // lower limit between the two.
        Enter(form.Tree_Size_edt, "0.01", [&] { form.Tree_Size_edtExit(); });
        EXPECT_EQ(Text(form.Tree_Size_edt), "6.000");
        Enter(form.Tree_Size_edt, "0.02", [&] { form.Tree_Size_edtExit(); });
        EXPECT_EQ(form.FFrameSize, 0.02);
        EXPECT_EQ(form.FrameInputTree->ScaleX, 0.02);
        form.Tree_Size_edt->setText(QStringLiteral("30"));
        emit form.Tree_Size_edt->textEdited(QStringLiteral("30"));
        // The label follows while the size is being typed, before the field is left.
        EXPECT_EQ(form.Lbl_MaxY->text().toStdString(), "30.000");
        form.JvSEdt_LineNumber->setValue(9);
        form.JvSEdt_ShedRate->setValue(40);
        form.OKBtn->click();
    });
    const TTree& t = *doc_.GetTree(0);
    EXPECT_EQ(t.X, 3.0);
    EXPECT_EQ(t.Kakusu, 9u);
    EXPECT_EQ(t.ShedRate, 40);
    // Still the cut value: the 0 typed later was never stored.
    EXPECT_EQ(t.TrunkRadius, 10000.0);
}

TEST_F(TreeDialog, MonthPanelsFollowTheChosenBrushAndTheModelMonthAtEveryStore) {
    AddTree("Oak", {{1, 2}, {2, 5}});
    // Months are set from 1 but the panels and GetShedMonth count from 0, so December is 12 here
    // and 11 below.
    doc_.GetTime().SetMonth(12);
    Run([&](TZuzi_Tree_frm& form) {
        TColorPanel* december = form.FMonthPanels[11];
        const TColor keeps = december->Color();
        // No brush has been chosen yet, so clicking a month must change nothing.
        form.SwitchDeciduousMonth(december);
        EXPECT_EQ(december->Color(), keeps);
        form.SwitchDeciduousTree(form.Pnl_ShedMonth);
        form.SwitchDeciduousMonth(december);
        EXPECT_EQ(december->Color(), 0xF0FBFFu);
        EXPECT_EQ(form.Current()->GetShedMonth(11), 1);
        // The state follows from the month just changed because the document is set to that same
        // month.
        EXPECT_EQ(form.Current()->ShedState, 1);
        // Checked before OK: the document's tree must show the new state while the dialog is still
        // open.
        EXPECT_EQ(doc_.GetTree(0)->ShedState, 1);
        form.Btn_ShadeColorAutoSetClick();
        EXPECT_EQ(form.Current()->ColorMainShade, ColorRGB(0, 64, 0));
        EXPECT_EQ(form.Current()->ColorSubShade, ColorRGB(64, 0, 0));
        form.OKBtn->click();
    });
    EXPECT_EQ(doc_.GetTree(0)->GetShedMonth(11), 1);
}

TEST_F(TreeDialog, ATemplateSavedFromOneTreeShapesAnotherAndBothReopenEqual) {
    AddTree("A", {{0.5, 1}, {2.34, 3}, {1, 6}});
    AddTree("B", {{1, 1}, {1, 2}});
    EXPECT_EQ(Run([&](TZuzi_Tree_frm& form) {
                  Enter(form.Tree_TrunkRadius_edt, "0.25",
                        [&] { form.Tree_TrunkRadius_edtExit(); });
                  form.JvSEdt_LineNumber->setValue(8);
                  form.SwitchDeciduousTree(form.Pnl_ShedMonth);
                  form.SwitchDeciduousMonth(form.FMonthPanels[0]);
                  form.OwnColorBox->click();
                  // Replaces the colour picker, so no further window opens. The digits reach the
                  // template file in the same order, as #0000FF.
                  form.ChooseColor = [](TColor) { return TColor(0x0000FF); };
                  form.ColorPanelClick(form.Pnl_Sun_Leaves_Color);
                  NameTemplates(form, "Shape");
                  form.ButtonSaveClick();
                  EXPECT_EQ(promptCaption_, form.windowTitle().toStdString());
                  EXPECT_EQ(form.CBoxTreeFile->count(), 1);
                  // Saving fills the list but selects nothing, so the test has to pick the entry
                  // before loading.
                  EXPECT_EQ(form.CBoxTreeFile->currentIndex(), -1);

                  form.CBox_TreeChange(1);
                  ASSERT_EQ(form.Index(), 1);
                  form.CBoxTreeFile->setCurrentIndex(0);
                  // The answer is set before the click, since the question comes up inside that
                  // call.
                  messages_.Answer(Message::mrYes);
                  form.Btn_LoadClick();
                  EXPECT_EQ(Text(form.Tree_TrunkRadius_edt), "0.250");
                  EXPECT_EQ(form.JvSEdt_LineNumber->value(), 8);
                  EXPECT_TRUE(form.OwnColorBox->isChecked());
                  EXPECT_EQ(Cell(form, 1, 2), "2.340");
                  form.OKBtn->click();
              }),
              1);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"保存しました", "樹木テンプレートを読み込みますか？"}));
    std::string saved;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(Folder() + "Shape.xml", saved));
    // 2.34 has no exact binary form, so this also checks that it is written in its short form and
    // not with a tail of digits.
    EXPECT_NE(saved.find("<x type=\"double\">2.34</x>"), std::string::npos);
    EXPECT_NE(saved.find("<leaves>#0000FF</leaves>"), std::string::npos);
    EXPECT_NE(saved.find("<jan>OFF</jan>"), std::string::npos);

    const std::string path = (folder_ / "trees.vsm").string();
    // Writing the document and reading it into a new one checks that the template's values survive
    // in the file too, not just in memory.
    ASSERT_TRUE(DocumentFile::Write(path, doc_, {}));
    Tkage reopened;
    Tpv modules;
    std::vector<Tpvmodule> extra;
    DocumentFile::TContents contents;
    ASSERT_TRUE(DocumentFile::Read(path, reopened, modules, extra, contents));
    ASSERT_EQ(reopened.GetTreeCount(), 2u);
    const TTree& a = *reopened.GetTree(0);
    const TTree& b = *reopened.GetTree(1);
    // B began with two points, so three show that the outline came from the template. Without
    // this, the comparison below would also pass for two empty outlines.
    EXPECT_EQ(Pairs(a.Profile).size(), 3u);
    EXPECT_EQ(Pairs(a.Profile), Pairs(b.Profile));
    EXPECT_EQ(a.TrunkRadius, b.TrunkRadius);
    EXPECT_EQ(a.Kakusu, b.Kakusu);
    EXPECT_EQ(a.ShedMonths, b.ShedMonths);
    EXPECT_EQ(a.ColorMain, b.ColorMain);
    EXPECT_TRUE(b.IsOwnColor);
    // Loading a template must not take over the name.
    EXPECT_EQ(b.Name, "B");
}

TEST_F(TreeDialog, TemplateNamesThatLeaveTheFolderAreRefusedAndOverwritingAsks) {
    AddTree("A", {{1, 2}, {2, 5}});
    Run([&](TZuzi_Tree_frm& form) {
        // Joined to the folder, this name would point to x.xml one level up, which is where the
        // next check looks.
        NameTemplates(form, "../x");
        form.ButtonSaveClick();
        EXPECT_FALSE(fs::exists(folder_.parent_path() / "x.xml"));
        EXPECT_EQ(form.CBoxTreeFile->count(), 0);

        NameTemplates(form, "Oak");
        form.ButtonSaveClick();
        // The radius changes from 0.3 to 0.5 between the saves, so the file itself tells which
        // save wrote it last.
        Enter(form.Tree_TrunkRadius_edt, "0.5", [&] { form.Tree_TrunkRadius_edtExit(); });
        messages_.Answer(Message::mrNo);
        form.ButtonSaveClick();
        TTree kept;
        // The result is true on an error, so EXPECT_FALSE means that the template was read.
        EXPECT_FALSE(ObjectDialogs::ReadTreeTemplate(Folder() + "Oak.xml", kept));
        EXPECT_EQ(kept.TrunkRadius, 0.3);
        messages_.Answer(Message::mrYes);
        form.ButtonSaveClick();
        EXPECT_FALSE(ObjectDialogs::ReadTreeTemplate(Folder() + "Oak.xml", kept));
        EXPECT_EQ(kept.TrunkRadius, 0.5);

        // Cancelling the name box writes nothing and says nothing.
        form.RunTemplateNamePrompt = [](TFormTreeSaveName&) { return std::string(); };
        form.ButtonSaveClick();
    });
    // The first message belongs to the refused name. The question appears twice, but the
    // confirmation follows only the one answered with yes.
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{
                  "テンプレート名を入力してください。", "保存しました",
                  "指定されたテンプレート名は既に存在します。上書きしますか？",
                  "指定されたテンプレート名は既に存在します。上書きしますか？", "保存しました"}));
}

TEST_F(TreeDialog, AFailedLoadNamesTheElementAndLeavesTheTreeAsItWas) {
    AddTree("A", {{1, 2}, {2, 5}});
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the dialog reads it. The radius of 2 is valid and comes before the bad month; it
    // would show up in the tree if values were applied while reading.
    std::ofstream(folder_ / "Bad.xml", std::ios::binary)
        << "<Tree><trunkRadius>2</trunkRadius><shedLeaves><jan>off</jan></shedLeaves></Tree>";
    Run([&](TZuzi_Tree_frm& form) {
        form.Btn_LoadClick(); // nothing chosen
        form.CBoxTreeFile->setCurrentIndex(0);
        messages_.Answer(Message::mrYes);
        form.Btn_LoadClick();
        EXPECT_EQ(form.Current()->TrunkRadius, 0.3);
        EXPECT_EQ(Text(form.Tree_TrunkRadius_edt), "0.300");
        // The list is not refilled after a failed read.
        EXPECT_EQ(form.CBoxTreeFile->currentIndex(), 0);
        // The file disappears while its name is still listed. Loading then reports it without
        // asking first and refills the list, which ends up empty.
        fs::remove(folder_ / "Bad.xml");
        form.Btn_LoadClick();
        EXPECT_EQ(form.CBoxTreeFile->count(), 0);
    });
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"樹木テンプレートを選択してください",
                                        "樹木テンプレートを読み込みますか？",
                                        "テンプレート「Bad」の1行目:\njan\"の値が不正です",
                                        "指定されたテンプレートは存在しません。"}));
}

TEST_F(TreeDialog, CancelAfterEditsLeavesTheDocumentAsItWas) {
    AddTree("A", {{1, 2}, {2, 5}});
    AddTree("B", {{1, 1}, {2, 3}});
    // Comparing all object bytes catches a change to either tree, including fields this test does
    // not name.
    const std::string before = ObjectBytes(doc_);
    const std::size_t steps = doc_.GetUndoCount();
    TScriptedNames names;
    // Two names are needed, one for the copy and one for the added tree.
    names.answers = {"C", "D"};
    EXPECT_EQ(Run([&](TZuzi_Tree_frm& form) {
                  form.RunNamePrompt = names.Prompt();
                  Enter(form.Tree_Height_edt, "7", [&] { form.Tree_Height_edtExit(); });
                  AddPoint(form, "3", "9");
                  form.Btn_Tree_CopyClick();
                  form.Btn_Tree_AddClick();
                  messages_.Answer(Message::mrOk);
                  form.Btn_Tree_DeleteClick();
                  form.CancelBtn->click();
              }),
              2);
    EXPECT_EQ(ObjectBytes(doc_), before);
    EXPECT_EQ(doc_.GetUndoCount(), steps);
}

TEST_F(TreeDialog, InFeetTheLengthFieldsLoseTheirUnitAndTheGridSaysFeet) {
    AddTree("Oak", {{1, 2}, {2, 5}});
    // The converter is global and must be switched before Run creates the form, which takes its
    // headings and units from it.
    GlobalUnitConverter().SetImperial();
    Run([&](TZuzi_Tree_frm& form) {
        EXPECT_EQ(Cell(form, 1, 0), "X[ft]");
        EXPECT_EQ(Cell(form, 2, 0), "Y[ft]");
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label_height_unit"))->text(), QString());
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label_size_unit"))->text(), QString());
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label_point_x_unit"))->text(),
                  QStringLiteral("m"));
        EXPECT_EQ(Text(form.Tree_Height_edt), GlobalUnitConverter().LengthToString(5.0));
    });
}

TEST_F(TreeDialog, Grab) {
    AddTree("Tree-001", {{0.63, 1.75}, {1.44, 3.22}, {1.53, 5.25}, {0.78, 7.13}, {0.31, 7.78}});
    doc_.SetViewAzimuth(30);
    doc_.SetViewElevation(20);
    Run([&](TZuzi_Tree_frm& form) {
        form.Btn_Tree_MouseInputClick();
        EXPECT_TRUE(form.Sub_pnl->isVisible());
        // Opening the mouse input widens the form by exactly the width of the side panel; the end
        // of the test checks that closing it takes the width back.
        EXPECT_EQ(form.width(), form.Panel1->width() + form.Sub_pnl->width());
        // A crown drawn with the mouse on top of the typed one.
        form.FrameInputTreeMouseDown(mbLeft, 200, 40);
        Settle();
        UiGrab::Save(form.grab(), QStringLiteral("zuzitreefrm.png"));
        const QImage preview = form.PreviewBox->grab().toImage();
        // A centre pixel that differs from the background shows that the preview drew something
        // there.
        EXPECT_NE(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                  ToQColor(colors_.CadBack));
        const QImage frame = form.FrameInputTree->grab().toImage();
        // Inside the crown at 4 m, and on the trunk at 1 m.
        const auto [cx, cy] = std::pair{frame.width() / 2 + 20, 139};
        EXPECT_EQ(frame.pixelColor(cx, cy), ToQColor(colors_.TreeLeaf));
        EXPECT_EQ(frame.pixelColor(frame.width() / 2 + 4, frame.height() - 30),
                  ToQColor(colors_.TreeTrunk));
        form.Btn_Tree_MouseInputClick();
        EXPECT_EQ(form.width(), form.Panel1->width());
    });
}

} // namespace

} // namespace objectdialogs_ui_zuzitreefrm_test_file
