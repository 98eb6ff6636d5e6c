/*
 * Drives the building dialog TZuzi_Bill_frm through real document commands and checks the form and
 * the stored building. An outline can come from the grid, from clicks in the input frame or from
 * the file, and the tests follow it from each source into the current building and, after OK, into
 * the document. Grid values are relative to the building's position with y northwards, stored
 * vertices are absolute with y southwards, and the fixture converts between them. Scripts run
 * inside the modal call and end with OK or Cancel, where Cancel must restore the document byte for
 * byte.
 */
#include "objectdialogs/ui/zuzibillfrm.h"

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogfixture.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace objectdialogs_ui_zuzibillfrm_test_file {

namespace {

using namespace ObjectDialogTest;
using TCorners = std::vector<std::pair<double, double>>;

// Adds building helpers to the shared dialog fixture, from which the document, the colours and the
// recorded messages come. AddBuilding and Corners are inverses of each other, so a test can state
// its input and its expected result in the same relative coordinates.
class BuildingDialog : public TDialogFixture {
protected:
    // A building at (x, y) with corners relative to it, y northwards.
    void AddBuilding(const std::string& name, double x, double y, const TCorners& corners) {
        Tbuild b;
        b.Name = name;
        b.SetPosition(TPoint3(x, y, 0.0));
        b.VertexCount = static_cast<int>(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // Vertices are stored as absolute points with y turned over: at position (5, 5) the
            // corner (10, 8) becomes (15, -13).
            b.Vertices[i] = TPoint2(x + corners[i].first, -y - corners[i].second);
        }
        doc_.AddObject(&b);
    }
    // Tests that start with an empty document pass a newName, the name the new building gets
    // before its form opens. With a building present it stays empty.
    int Run(const std::function<void(TZuzi_Bill_frm&)>& script, const std::string& newName = {}) {
        return RunScripted<TZuzi_Bill_frm>(doc_, colors_, script, newName);
    }
    // The document building's corners relative to its position, y northwards.
    TCorners Corners(unsigned index) const {
        const Tbuild& b = *doc_.GetBuilding(index);
        TCorners corners;
        for (int i = 0; i < b.VertexCount; ++i) {
            const TPoint2& v = b.Vertices[static_cast<std::size_t>(i)];
            // Takes the position off again and turns y back to north, so the list can be compared
            // directly with the one given to AddBuilding.
            corners.emplace_back(v.x - b.BasePoint.x, -(v.y - b.BasePoint.y));
        }
        return corners;
    }
    // Column 1 is x and column 2 is y, both as text. Setting the cells is only the typing: the
    // outline follows when the grid is committed, by RecommitGrid or by OK.
    static void Type(TZuzi_Bill_frm& form, int row, const char* x, const char* y) {
        form.StringGrid1->SetCells(1, row, x);
        form.StringGrid1->SetCells(2, row, y);
    }
    static std::vector<std::string> Column(const TZuzi_Bill_frm& form, int col) {
        std::vector<std::string> cells;
        // Row 0 holds the headings. Rows without a corner come back as empty strings, so a full
        // column has ten entries.
        for (int row = 1; row <= 10; ++row) {
            cells.push_back(form.StringGrid1->Cells(col, row));
        }
        return cells;
    }
};

TEST_F(BuildingDialog, ANewBuildingIsTwentyMetresHighWithEveryEdgeAndNoParapetHeight) {
    InstallObjectDialogs(doc_, nullptr);
    std::vector<std::string> shown;
    // Two modals open one after the other here, the name prompt and then the form, so the chain is
    // written out instead of using Run.
    TModalChain chain({AcceptNamePrompt,
                       [&](QWidget* modal) {
                           auto* form = dynamic_cast<TZuzi_Bill_frm*>(modal);
                           ASSERT_NE(form, nullptr);
                           // The texts are copied out of the form because they are compared after
                           // EditBuilding has returned.
                           shown = EditTexts({form->Bil_iti_x_edt, form->Bil_iti_y_edt,
                                              form->Bil_B_edt, form->Bil_H_edt,
                                              form->Bill_parapet_h_edt, form->Bil_bairitu_edt});
                           for (const QCheckBox* box : form->FEdgeChecks) {
                               EXPECT_TRUE(box->isChecked());
                           }
                           EXPECT_TRUE(form->Bill_kanni_rb->isChecked());
                           EXPECT_FALSE(form->Bill_fusezu_btn->isEnabled());
                           EXPECT_EQ(form->Current()->Height, 20.0);
                           EXPECT_EQ(form->Bil_roof_scolor_pnl->Color(), colors_.BuildRoof);
                           EXPECT_EQ(form->Bil_wall_kcolor_pnl->Color(), colors_.BuildWallShade);
                           // No outline yet: OK is refused.
                           form->OKBtn->click();
                           // A refused OK leaves the form open, so the script has to cancel it,
                           // which gives the result 2.
                           EXPECT_TRUE(form->isVisible());
                           form->CancelBtn->click();
                       }});
    EXPECT_EQ(doc_.EditBuilding(0, &colors_, nullptr), 2);
    EXPECT_TRUE(chain.Done());
    // The height starts at 20 and the parapet height at zero even though the edge boxes are
    // ticked. The last value is the frame size used while there is no outline to fit.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"0.000", "0.000", "0.000", "20.000", "0.000", "50.000"}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"3点以上入力してください"});
    EXPECT_EQ(doc_.GetBuildingCount(), 0u);
    EXPECT_EQ(doc_.GetUndoCount(), 0u);
}

// Each colour panel takes its own colour of the building, and only while the
// building has its own colours.
TEST_F(BuildingDialog, EachColourPanelChoosesItsOwnColourWhileOwnColoursAreOn) {
    AddBuilding("House", 0, 0, {{0, 0}, {10, 0}, {10, 8}});
    const Tbuild before = *doc_.GetBuilding(0);
    EXPECT_EQ(Run([&](TZuzi_Bill_frm& form) {
                  // Each choice returns the next number, so the four panels get 0x10 to 0x13 in
                  // click order and a colour stored in the wrong field shows up by its value.
                  TColor next = 0x000010;
                  form.ChooseColor = [&](TColor) { return next++; };
                  // Disabled panels choose nothing.
                  ASSERT_FALSE(form.OwnColorBox->isChecked());
                  for (TColorPanel* panel : {form.Bil_roof_scolor_pnl, form.Bil_roof_kcolor_pnl,
                                             form.Bil_wall_scolor_pnl, form.Bil_wall_kcolor_pnl}) {
                      form.ColorPanelClick(panel);
                  }
                  // The counter has not moved, so the disabled panels did not even ask for a
                  // colour.
                  EXPECT_EQ(next, 0x000010u);
                  form.OwnColorBox->click();
                  for (TColorPanel* panel : {form.Bil_roof_scolor_pnl, form.Bil_roof_kcolor_pnl,
                                             form.Bil_wall_scolor_pnl, form.Bil_wall_kcolor_pnl}) {
                      form.ColorPanelClick(panel);
                  }
                  EXPECT_EQ(form.Bil_wall_kcolor_pnl->Color(), 0x000013u);
                  form.OKBtn->click();
              }),
              1);
    const Tbuild& b = *doc_.GetBuilding(0);
    // Makes sure the colour was different before; otherwise the check after it would prove
    // nothing.
    EXPECT_NE(before.ColorSub, 0x000010u);
    // The roof panels write the ColorSub pair and the wall panels the ColorMain pair, in each case
    // the plain colour before its shade.
    EXPECT_EQ(b.ColorSub, 0x000010u);
    EXPECT_EQ(b.ColorSubShade, 0x000011u);
    EXPECT_EQ(b.ColorMain, 0x000012u);
    EXPECT_EQ(b.ColorMainShade, 0x000013u);
}

TEST_F(BuildingDialog, RowsOneTwoAndFourBecomeThreeCornersShownInRowsOneToThree) {
    Run(
        [&](TZuzi_Bill_frm& form) {
            Type(form, 1, "0", "0");
            Type(form, 2, "10", "0");
            // Row 3 stays empty on purpose. Gaps are closed when the outline is read, so row 4
            // becomes the third corner.
            Type(form, 4, "10", "8");
            form.RecommitGrid();
            form.Bill_parapet_chk->setChecked(true);
            form.Bill_parapet_h_edt->setText("1.5");
            // setText does not leave the edit, so the exit handler that takes the value is called
            // by hand.
            form.Bill_parapet_h_edtExit();
            form.OKBtn->click();
        },
        "Office");
    ASSERT_EQ(doc_.GetBuildingCount(), 1u);
    EXPECT_EQ(Corners(0), (TCorners{{0, 0}, {10, 0}, {10, 8}}));
    EXPECT_TRUE(doc_.GetBuilding(0)->ParapetChecked);
    EXPECT_EQ(doc_.GetBuilding(0)->ParapetHeight, 1.5);
    Run([&](TZuzi_Bill_frm& form) {
        EXPECT_EQ(Column(form, 1), (std::vector<std::string>{"0.000", "10.000", "10.000", "", "",
                                                             "", "", "", "", ""}));
        EXPECT_EQ(Column(form, 2), (std::vector<std::string>{"0.000", "0.000", "8.000", "", "", "",
                                                             "", "", "", ""}));
        // The frame shows the stored outline closed: the next click starts anew.
        EXPECT_TRUE(form.FrameInputCommon->Closed);
        // Being closed is a state of its own: the start point is not repeated as a fourth point.
        EXPECT_EQ(form.FrameInputCommon->Points.size(), 3u);
    });
}

TEST_F(BuildingDialog, OkRefusesTooFewAndCoincidentCornersNamingTheRows) {
    AddBuilding("A", 0, 0, {{0, 0}, {10, 0}, {10, 8}});
    const std::string before = ObjectBytes(doc_);
    struct TCase {
        std::vector<std::pair<const char*, const char*>> rows;
        std::string message;
    };
    // Corners count as the same when they lie very close, not only when equal: 10 and 10.01 are
    // refused in the second case. The third case does it with the last row and the first, since
    // the outline is closed by that edge.
    const std::vector<TCase> cases = {
        {{{"0", "0"}, {"10", "0"}}, "3点以上入力してください"},
        {{{"0", "0"}, {"10", "0"}, {"10.01", "0"}, {"0", "8"}}, "2番目と3番目の座標が同じです"},
        {{{"0", "0"}, {"10", "0"}, {"10", "8"}, {"0", "8"}, {"0.01", "0"}},
         "5番目と1番目の座標が同じです"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        const std::size_t shownBefore = messages_.Shown().size();
        const int result = Run([&](TZuzi_Bill_frm& form) {
            // The form opens with the three stored corners. Without emptying the ten rows the case
            // with two rows would still have a third corner and pass.
            for (int row = 1; row <= 10; ++row) {
                Type(form, row, "", "");
            }
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                Type(form, static_cast<int>(i) + 1, c.rows[i].first, c.rows[i].second);
            }
            form.RecommitGrid();
            form.OKBtn->click();
            EXPECT_TRUE(form.isVisible());
        });
        EXPECT_EQ(result, 2);
        // One message for each attempt, and the form stays open, so Run ends it with Cancel and
        // the document keeps its bytes.
        ASSERT_EQ(messages_.Shown().size(), shownBefore + 1);
        EXPECT_EQ(messages_.Shown().back().text, c.message);
        EXPECT_EQ(ObjectBytes(doc_), before);
    }
}

TEST_F(BuildingDialog, GridCellsTakeUpTo1000MetresAndRestoreTheirValueOtherwise) {
    AddBuilding("A", 5, 5, {{0, 0}, {10, 0}, {10, 8}});
    Run([&](TZuzi_Bill_frm& form) {
        // Swaps the arguments, as setCurrentCell wants the row first while Cells and SetCells want
        // the column first. Moving to another cell is what commits the one being left.
        const auto select = [&](int col, int row) { form.StringGrid1->setCurrentCell(row, col); };
        select(1, 2);
        form.StringGrid1->SetCells(1, 2, "1000");
        select(1, 1);
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "1000.000");
        // The cell is relative and the vertex absolute: 5 for the position plus 1000 gives 1005.
        EXPECT_EQ(form.Current()->Vertices[1].x, 1005.0);
        // One value just over the limit and one that is no number. Both must bring back 1000.000,
        // the last value taken.
        for (const char* refused : {"1000.001", "abc"}) {
            select(1, 2);
            form.StringGrid1->SetCells(1, 2, refused);
            select(1, 1);
            EXPECT_EQ(form.StringGrid1->Cells(1, 2), "1000.000") << refused;
        }
        // The position moves the outline with it; the grid stays relative.
        form.Bil_iti_x_edt->setText("10000");
        form.Bil_iti_x_edtExit();
        // Too small for a height, so leaving the edit brings back 20.000 and OK stores 20.
        form.Bil_H_edt->setText("0.005");
        form.Bil_H_edtExit();
        EXPECT_EQ(form.Bil_H_edt->text().toStdString(), "20.000");
        form.Bil_Muki_edt->setText("90");
        form.Bil_Muki_edtExit();
        form.OKBtn->click();
    });
    const Tbuild& b = *doc_.GetBuilding(0);
    EXPECT_EQ(b.BasePoint.x, 10000.0);
    // The outline moved with the building: 10000 for the new position plus the relative 1000.
    EXPECT_EQ(b.Vertices[1].x, 11000.0);
    EXPECT_EQ(b.Height, 20.0);
    // The direction is stored with the opposite sign of the one typed, 90 becoming -90.
    EXPECT_EQ(b.Direction, -90.0);
}

// Digits typed into outline cells arrive whole, the first key included, and
// replace what the cell held.
TEST_F(BuildingDialog, DigitsTypedIntoTheOutlineArriveWhole) {
    AddBuilding("A", 5, 5, {{0, 0}, {10, 0}, {10, 8}});
    Run([&](TZuzi_Bill_frm& form) {
        // The key strokes go through the cell's editor, unlike SetCells, which puts the finished
        // text in place. The arguments are column and row: first the x of corner 2, then the y of
        // corner 3.
        TestDriver::TypeIntoCell(form.StringGrid1, 1, 2, QStringLiteral("12"));
        TestDriver::TypeIntoCell(form.StringGrid1, 2, 3, QStringLiteral("78"));
        form.StringGrid1->setCurrentCell(1, 1); // leaving the cell commits it
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "12.000");
        EXPECT_EQ(form.StringGrid1->Cells(2, 3), "78.000");
        form.OKBtn->click();
    });
    // Only the two typed values differ from the start: 10 became 12 and 8 became 78.
    EXPECT_EQ(Corners(0), (TCorners{{0, 0}, {12, 0}, {10, 78}}));
}

TEST_F(BuildingDialog, CancelAfterAnAddAndAnOutlineEditLeavesTheDocumentAsItWas) {
    AddBuilding("A", 0, 0, {{0, 0}, {10, 0}, {10, 8}});
    const std::string before = ObjectBytes(doc_);
    const std::size_t undo = doc_.GetUndoCount();
    TScriptedNames names;
    names.answers = {"B"};
    const int result = Run([&](TZuzi_Bill_frm& form) {
        // Adding a building asks for a name in the middle of the script, so the prompt gets its
        // scripted answer here.
        form.RunNamePrompt = names.Prompt();
        Type(form, 2, "20", "0");
        form.RecommitGrid();
        form.Bill_Add_btnClick();
        EXPECT_EQ(form.ObjectCount(), 2);
        // The added building is in the document while the dialog is still open, so Cancel has to
        // remove it again and not merely drop the form's copy.
        EXPECT_EQ(doc_.GetBuildingCount(), 2u);
        // Added buildings carry the dialog's next id into the document.
        EXPECT_EQ(doc_.GetBuilding(1)->Id, form.Current()->Id);
        Type(form, 1, "0", "0");
        Type(form, 2, "5", "0");
        Type(form, 3, "5", "5");
        form.RecommitGrid();
        form.CancelBtn->click();
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(ObjectBytes(doc_), before);
    // The bytes do not show an undo step left over by the cancelled work, so the count is compared
    // separately.
    EXPECT_EQ(doc_.GetUndoCount(), undo);
}

TEST_F(BuildingDialog, PlaceMovesTheEditedBuildingAndCancelKeepsTheDocument) {
    AddBuilding("A", 0, 0, {{0, 0}, {10, 0}, {10, 8}});
    AddBuilding("B", -30, -20, {{0, 0}, {6, 0}, {6, 6}});
    const std::string before = ObjectBytes(doc_);
    const std::size_t count = doc_.GetCadManager().Count();
    // The cancelled pass comes first, so the second one starts from the same place and the move is
    // not added twice.
    for (const bool ok : {false, true}) {
        const int result = Run([&](TZuzi_Bill_frm& form) {
            ASSERT_TRUE(form.PlaceButton->isEnabled());
            const TPoint3 was = form.Current()->GetPosition();
            // Queued before the click, which blocks until the placement dialog closes. The drop is
            // 12 to the east and 5 to the north.
            TModalChain chain({LocateDropBy(12, 5)});
            form.PlaceButton->click();
            EXPECT_TRUE(chain.Done());
            // Within a pixel of the drop, in the dialog and in the document.
            const TPoint3 now = form.Current()->GetPosition();
            EXPECT_NEAR(now.x - was.x, 12, 0.2);
            EXPECT_NEAR(now.y - was.y, 5, 0.2);
            // The pixel tolerance applies to the drop alone. The dialog and the document must
            // agree on the resulting position, so this check is tight.
            EXPECT_NEAR(doc_.GetBuilding(0)->GetPosition().x, now.x, 1e-9);
            // The scratch document's copy never reaches this one.
            EXPECT_EQ(doc_.GetCadManager().Count(), count);
            (ok ? form.OKBtn : form.CancelBtn)->click();
        });
        EXPECT_EQ(result, ok ? 1 : 2);
        if (!ok) {
            EXPECT_EQ(ObjectBytes(doc_), before);
        }
    }
    // The building started at 0 and moved by about 12, once.
    EXPECT_GT(doc_.GetBuilding(0)->GetPosition().x, 10);
}

TEST_F(BuildingDialog, AWiringChangeThenOkClearsTheWiringOfEveryArray) {
    AddBuilding("A", 0, 0, {{0, 0}, {10, 0}, {10, 8}});
    for (int i = 0; i < 2; ++i) {
        Tpanel panel;
        panel.ArrayShape = PANEL_KUKEI;
        panel.ModuleNumberHorizontal = 2;
        panel.ModuleNumberVertical = 2;
        // One module of the four gets a place in a string, so each array counts one wired module
        // and the dialog starts with two in total.
        panel.Cell(0).StringIndex = 0;
        panel.Cell(0).StringPosition = 0;
        doc_.AddObject(&panel);
    }
    ASSERT_EQ(doc_.GetPanel(1)->CountWiredModules(), 1);
    Run([&](TZuzi_Bill_frm& form) {
        EXPECT_EQ(form.BuildingEntries().InitialWiredModules(), 2);
        // Only the first array is cleared by hand. The second still has its wired module when OK
        // is pressed and must lose it there.
        form.BuildingEntries().PanelAt(0).ClearWiring();
        form.OKBtn->click();
    });
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 0);
    EXPECT_EQ(doc_.GetPanel(1)->CountWiredModules(), 0);
}

TEST_F(BuildingDialog, TheFrameSizeFitsTheBuildingAndTypedSizesFloorToTheCentimetre) {
    AddBuilding("A", 3, 4, {{-5, -3}, {5, -3}, {5, 3}, {-5, 3}});
    Run([&](TZuzi_Bill_frm& form) {
        // The outline spans 10 by 6 around its position, and the frame is made larger than either
        // side so that the corners lie inside it.
        EXPECT_EQ(form.Bil_bairitu_edt->text().toStdString(), "15.000");
        form.Bil_bairitu_edt->setText("12.345");
        form.Bil_bairitu_edtExit();
        // The value is cut and not rounded, 12.345 giving 12.34. The frame is centred on the
        // position, so its axis labels show half of that, 6.170 and -6.170.
        EXPECT_DOUBLE_EQ(form.FFrameSize, 12.34);
        EXPECT_EQ(form.Bil_bairitu_edt->text().toStdString(), "12.340");
        EXPECT_EQ(form.Bil_lbl_x->text().toStdString(), "6.170");
        EXPECT_EQ(form.Lbl_MinusY->text().toStdString(), "-6.170");
        // Beyond 1000 m nothing is taken.
        form.Bil_bairitu_edt->setText("1000.5");
        form.Bil_bairitu_edtExit();
        EXPECT_EQ(form.Bil_bairitu_edt->text().toStdString(), "12.340");
    });
}

TEST_F(BuildingDialog, ClicksDrawAnOutlineThatIsSavedAndReopenedWithTheSameCorners) {
    Run(
        [&](TZuzi_Bill_frm& form) {
            form.Bill_Mouse_btnClick();
            ASSERT_TRUE(form.Sub_pnl->isVisible());
            // The drawing panel is added beside the main one, so the form grows by its width and
            // does not cover the other fields.
            EXPECT_EQ(form.width(), form.Panel1->width() + form.Sub_pnl->width());
            for (const auto& [x, y] :
                 std::vector<std::pair<int, int>>{{50, 50}, {200, 50}, {200, 200}, {50, 200}}) {
                // The points are pixels of the frame. The first and the fourth click share x = 50,
                // so their grid cells must show the same text.
                form.FrameInputCommonMouseDown(mbLeft, x, y);
            }
            EXPECT_EQ(form.StringGrid1->Cells(1, 4), form.StringGrid1->Cells(1, 1));
            // A right click removes the fourth; back at the start closes it.
            form.FrameInputCommonMouseDown(mbRight, 0, 0);
            EXPECT_EQ(form.Current()->VertexCount, 3);
            form.FrameInputCommonMouseDown(mbLeft, 50, 200);
            // One pixel away from the start at (50, 50) still counts as the start. The click
            // closes the outline instead of adding a fifth corner, so the count stays at 4.
            form.FrameInputCommonMouseDown(mbLeft, 51, 49);
            EXPECT_TRUE(form.FrameInputCommon->Closed);
            EXPECT_EQ(form.Current()->VertexCount, 4);
            // A right click on the closed outline reopens it with every corner.
            form.FrameInputCommonMouseDown(mbRight, 0, 0);
            EXPECT_FALSE(form.FrameInputCommon->Closed);
            EXPECT_EQ(form.FrameInputCommon->Points.size(), 4u);
            // The right click before this reopened the outline, so it is closed again at its start
            // before OK.
            form.FrameInputCommonMouseDown(mbLeft, 50, 50);
            form.OKBtn->click();
        },
        "Drawn");
    ASSERT_EQ(doc_.GetBuildingCount(), 1u);
    const TCorners drawn = Corners(0);
    ASSERT_EQ(drawn.size(), 4u);
    // North is up on the frame.
    EXPECT_GT(drawn[0].second, 0.0);
    // Pixel rows grow downwards: the first corner at y = 50 lies north of the position and the
    // third at y = 200 south of it.
    EXPECT_LT(drawn[2].second, 0.0);
    Run([&](TZuzi_Bill_frm& form) {
        EXPECT_EQ(form.Current()->VertexCount, 4);
        form.OKBtn->click();
    });
    // The corners are compared exactly, so opening and saving a drawn building again must not
    // shift them, not even by rounding.
    EXPECT_EQ(Corners(0), drawn);
}

TEST_F(BuildingDialog, TheEleventhClickStartsANewOutline) {
    Run(
        [&](TZuzi_Bill_frm& form) {
            for (int i = 0; i < 10; ++i) {
                // The clicks zigzag between y = 30 and y = 130 while x grows by 20, so no click
                // comes near the first point and closes the outline early.
                form.FrameInputCommonMouseDown(mbLeft, 20 + 20 * i, 30 + (i % 2) * 100);
            }
            EXPECT_EQ(form.Current()->VertexCount, 10);
            EXPECT_FALSE(form.StringGrid1->Cells(1, 10).empty());
            // Ten corners are the most an outline holds. The next click drops them, becomes corner
            // 1 of a new outline and empties the rows below.
            form.FrameInputCommonMouseDown(mbLeft, 100, 100);
            EXPECT_EQ(form.Current()->VertexCount, 1);
            EXPECT_TRUE(form.StringGrid1->Cells(1, 2).empty());
            // Typed corners keep their exact values when more are drawn.
            Type(form, 1, "1.234", "2.345");
            form.RecommitGrid();
            // A click must append its own corner and leave the others alone. If the first were
            // worked out again from its pixel, 1.234 would change.
            form.FrameInputCommonMouseDown(mbLeft, 200, 100);
            EXPECT_EQ(form.StringGrid1->Cells(1, 1), "1.234");
            EXPECT_EQ(form.Current()->Vertices[0].x, 1.234);
        },
        "Many");
}

TEST_F(BuildingDialog, RoofPlanInputHidesTheOutlineAndKeepsTheRoofPlanButtonDisabled) {
    AddBuilding("A", 0, 0, {{0, 0}, {10, 0}, {10, 8}});
    Run([&](TZuzi_Bill_frm& form) {
        // The drawing panel is opened first to show that switching to roof plan input hides it as
        // well.
        form.Bill_Mouse_btnClick();
        form.Bill_fusezu_rb->click();
        EXPECT_TRUE(form.Current()->PlanChecked);
        EXPECT_FALSE(form.Pnl_keijo2->isVisible());
        EXPECT_FALSE(form.Bill_Mouse_btn->isEnabled());
        EXPECT_FALSE(form.Sub_pnl->isVisible());
        // The form has no roof plan editor here, so the button stays off and its tool tip is
        // filled. The next test sets an editor and finds the opposite.
        EXPECT_FALSE(form.Bill_fusezu_btn->isEnabled());
        EXPECT_FALSE(form.Bill_fusezu_btn->toolTip().isEmpty());
        // Without a roof plan the building cannot be left in this mode.
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        // Going back to simple input shows the outline fields again; the form was still open
        // because OK had been refused.
        form.Bill_kanni_rb->click();
        EXPECT_TRUE(form.Pnl_keijo2->isVisible());
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ビルが作成されていません"});
}

// "伏図設定" in roof-plan input: the editor gets the building with a layout
// module the database does not know as none; the racks it lays become PV
// arrays named after the building; Cancel takes everything back.
TEST_F(BuildingDialog, TheRoofPlanEditorsRacksBecomePvArraysAndCancelTakesThemBack) {
    Tbuild hall;
    hall.SetDefaultShape();
    hall.Name = "Hall";
    hall.PlanChecked = true;
    ASSERT_TRUE(AddRectangularRoof(hall, 20, 10));
    // A maker and type that the module database does not contain, to see what the editor is given
    // in their place.
    hall.Plan.mdl_set_param.maker = "Nobody";
    hall.Plan.mdl_set_param.kata = "X-1";
    doc_.AddObject(&hall);
    const std::string before = ObjectBytes(doc_);
    std::vector<std::string> layouts;
    const auto editor = [&](Tbuild& edited) {
        // Noted on each call, once in the cancelled and once in the accepted run. Both must read
        // "0/0", which stands for no layout module.
        layouts.push_back(edited.Plan.mdl_set_param.maker + "/" + edited.Plan.mdl_set_param.kata);
        // A rack of two modules side by side: 2 across times 1 down equals the count of 2, with
        // one cell for each column. The links of -1 join the cells to nothing.
        TF_Panel rack(0);
        rack.type = 1;
        rack.mdl_xw = 1.6;
        rack.mdl_yw = 0.8;
        rack.keijo_LR = 2;
        rack.keijo_UD = 1;
        rack.maisu = 2;
        rack.cells[0].col = 0;
        rack.cells[1].col = 1;
        rack.cells[0].link = rack.cells[1].link = -1;
        rack.is_new = true;
        edited.Plan.AddItemCopy(rack);
        // Returning true tells the form that the plan was accepted, and only then are the arrays
        // made from its racks.
        return true;
    };
    for (const bool ok : {false, true}) {
        const int result = Run([&](TZuzi_Bill_frm& form) {
            EXPECT_FALSE(form.Bill_fusezu_btn->isEnabled());
            // Setting the editor is what switches the button on; the checks before and after it
            // show both states.
            form.SetPlanEditor(editor);
            EXPECT_TRUE(form.Bill_fusezu_rb->isChecked());
            ASSERT_TRUE(form.Bill_fusezu_btn->isEnabled());
            EXPECT_TRUE(form.Bill_fusezu_btn->toolTip().isEmpty());
            form.Bill_fusezu_btn->click();
            // The array is in the document as soon as the editor returns, before OK, so the
            // cancelled run has something to take back.
            ASSERT_EQ(doc_.GetPanelCount(), 1u);
            EXPECT_EQ(doc_.GetPanel(0)->Name, "Hall_PV1");
            EXPECT_EQ(doc_.GetPanel(0)->HostKind, 0);
            // The array points to its building by kind and id. Kind 0 is used for a building, here
            // and in the preview test.
            EXPECT_EQ(doc_.GetPanel(0)->HostId, form.Current()->Id);
            EXPECT_EQ(doc_.GetPanel(0)->GetModuleCount(), 2);
            // In simple input the button is off again.
            form.Bill_kanni_rb->click();
            EXPECT_FALSE(form.Bill_fusezu_btn->isEnabled());
            // Returns to roof plan input, because OK in simple input would judge the building by
            // its outline.
            form.Bill_fusezu_rb->click();
            (ok ? form.OKBtn : form.CancelBtn)->click();
        });
        EXPECT_EQ(result, ok ? 1 : 2);
        if (!ok) {
            EXPECT_EQ(ObjectBytes(doc_), before);
        }
    }
    EXPECT_EQ(layouts, (std::vector<std::string>{"0/0", "0/0"}));
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    // The cancelled run left no rack behind, so the plan holds one from the accepted run and not
    // two.
    EXPECT_EQ(doc_.GetBuilding(0)->Plan.GetPanelCount(), 1);
    // Switched to simple input with an outline, the building loses its racks.
    Run([&](TZuzi_Bill_frm& form) {
        form.Bill_kanni_rb->click();
        Type(form, 1, "0", "0");
        Type(form, 2, "10", "0");
        Type(form, 3, "10", "8");
        // OK takes the typed rows by itself; RecommitGrid is not called before it here.
        form.OKBtn->click();
    });
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
    // The racks have to go from the plan as well as from the document's arrays, or the two would
    // no longer match.
    EXPECT_EQ(doc_.GetBuilding(0)->Plan.GetPanelCount(), 0);
}

TEST_F(BuildingDialog, InsertingARowAsksBeforeDroppingRowTenAndDeletingMovesRowsUp) {
    AddBuilding("A", 0, 0,
                {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 5}});
    Run([&](TZuzi_Bill_frm& form) {
        // The call takes row and column, so this selects row 2, where the new row is to go.
        form.StringGrid1->setCurrentCell(2, 1);
        // Row 10 is in use, so inserting would lose the corner (9, 5). Answering no must leave the
        // ten corners and their rows as they are.
        messages_.Answer(Message::mrNo);
        form.InsertItemClick();
        EXPECT_EQ(form.Current()->VertexCount, 10);
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "1.000");
        messages_.Answer(Message::mrYes);
        form.InsertItemClick();
        // The new row is empty and the old rows 2 to 9 have moved down one, so 8.000 is now in row
        // 10 and nine corners remain.
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "");
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), "1.000");
        EXPECT_EQ(form.StringGrid1->Cells(1, 10), "8.000");
        EXPECT_EQ(form.Current()->VertexCount, 9);
        // Row 3 holds the corner (1, 0) after the insertion. Deleting it moves the rows below up
        // and leaves eight corners.
        form.StringGrid1->setCurrentCell(3, 1);
        form.DeleteItemClick();
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), "2.000");
        EXPECT_EQ(form.StringGrid1->Cells(1, 10), "");
        EXPECT_EQ(form.Current()->VertexCount, 8);
        form.OKBtn->click();
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "挿入操作で最終行のデータは破棄されます。\r\nよろしいですか？",
                                  "挿入操作で最終行のデータは破棄されます。\r\nよろしいですか？"}));
    // The empty row 2 is left out on saving, so the outline runs from (0, 0) straight to (2, 0).
    // The corners (1, 0) and (9, 5) are gone.
    EXPECT_EQ(Corners(0),
              (TCorners{{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}));
}

TEST_F(BuildingDialog, ThePreviewDrawsTheModuleGridsOfTheHostedArraysWhileModulesShow) {
    AddBuilding("Host", 0, 0, {{-10, -8}, {10, -8}, {10, 8}, {-10, 8}});
    Tpanel panel;
    // Eight by four modules of 1.0 by 1.6 give a grid that fits on the 20 by 16 roof. The Z of 20
    // puts it at the height of a default building.
    panel.ArrayShape = PANEL_KUKEI;
    panel.ModuleWidth = 1.0;
    panel.ModuleHeight = 1.6;
    panel.ModuleNumberHorizontal = 8;
    panel.ModuleNumberVertical = 4;
    panel.Position = TPoint2(-5.0, 5.0);
    panel.Z = 20.0;
    panel.HostKind = 0;
    panel.HostId = doc_.GetBuilding(0)->Id;
    doc_.AddObject(&panel);
    doc_.SetViewAzimuth(0);
    // Looking straight down shows the roof face on, so no wall can hide the grid lines.
    doc_.SetViewElevation(90);
    // The grid lines get a colour of their own, because the test finds them by counting pixels of
    // exactly this colour.
    colors_.PanelFrame = 0x0000FF;
    const auto gridPixels = [&](bool visible) {
        doc_.ViewSetting.ModulesVisible = visible;
        int count = 0;
        Run([&](TZuzi_Bill_frm& form) {
            const QImage preview = form.PreviewBox->grab().toImage();
            if (visible) {
                UiGrab::Save(preview, QStringLiteral("zuzibillfrm_preview.png"));
            }
            for (int y = 0; y < preview.height(); ++y) {
                for (int x = 0; x < preview.width(); ++x) {
                    // Pixels blended by smoothing do not match and are not counted, so the count
                    // is a lower bound for the lines drawn.
                    count += preview.pixelColor(x, y) == ToQColor(colors_.PanelFrame) ? 1 : 0;
                }
            }
        });
        return count;
    };
    // The threshold is kept low because the exact number depends on the preview's size. With
    // modules hidden there must be no such pixel at all.
    EXPECT_GT(gridPixels(true), 50);
    EXPECT_EQ(gridPixels(false), 0);
}

TEST_F(BuildingDialog, Grab) {
    AddBuilding("L-shape", 0, 0, {{-10, -8}, {10, -8}, {10, 0}, {0, 0}, {0, 8}, {-10, 8}});
    doc_.SetViewAzimuth(30);
    doc_.SetViewElevation(30);
    Run([&](TZuzi_Bill_frm& form) {
        form.Bill_parapet_chk->click();
        form.Bill_parapet_h_edt->setText("1.2");
        form.Bill_parapet_h_edtExit();
        // Switches off one edge only. Its index must arrive unchanged in EdgeParapet, which is
        // checked after OK.
        form.FEdgeChecks[2]->setChecked(false);
        form.Bill_Mouse_btnClick();
        // Moves the mouse over the open drawing frame so that the saved picture shows it in use.
        form.FrameInputCommonMouseMove(150, 150);
        Settle();
        UiGrab::Save(form.grab().toImage(), QStringLiteral("zuzibillfrm.png"));
        EXPECT_TRUE(form.FEdgeChecks[0]->isVisible());
        const QImage preview = form.PreviewBox->grab().toImage();
        // The middle of the preview differs from the background colour, which shows that the
        // building was drawn there and the picture is not blank.
        EXPECT_NE(preview.pixelColor(preview.width() / 2, preview.height() / 2),
                  ToQColor(colors_.CadBack));
        form.OKBtn->click();
    });
    EXPECT_TRUE(doc_.GetBuilding(0)->ParapetChecked);
    EXPECT_FALSE(doc_.GetBuilding(0)->EdgeParapet[2]);
}

} // namespace

} // namespace objectdialogs_ui_zuzibillfrm_test_file
