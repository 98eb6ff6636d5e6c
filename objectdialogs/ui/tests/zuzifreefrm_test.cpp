/*
 * Drives the free-shape dialog through its widgets and handlers and checks what ends up in the
 * document. The fixture holds the document, the colours and a sink for messages; a test first
 * fills the document, then opens the dialog on it with a script that plays the user. Typed values
 * go from a field or grid cell into the dialog's current shape, and from there into the document
 * when OK closes the dialog. So the scripts check the working shape, and the code after the run
 * checks the stored one. The last tests also cover saving, reading back and a picture of the
 * dialog.
 */
#include "objectdialogs/ui/zuzifreefrm.h"

#include "core/colorsetting.h"
#include "core/inputcheck.h"
#include "core/tests/recordingsink.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "core/unitconverter.h"
#include "core/documentversion.h"
#include "document/documentfile.h"
#include "document/kage.h"
#include "objectdialogs/ui/installobjectdialogs.h"
#include "objectdialogs/ui/tests/dialogscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

namespace objectdialogs_ui_zuzifreefrm_test_file {

namespace {

using namespace ObjectDialogTest;

// The members are built anew for each test, so shapes, undo steps and recorded messages do not
// carry over. The unit converter is the exception, as it is global.
class FreeShapeDialog : public ::testing::Test {
protected:
    // The expected texts and numbers below are in metric units. The converter is shared by the
    // whole process, so TearDown must reset it or the setting would reach tests run afterwards.
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Gives the outline (-4, 0), (4, 0), (0, 10), which the grid shows in rows 1 to 3.
    // Expectations such as "-4.000" in the first row and "4.000" in the second rest on these
    // corners, so changing them breaks many tests.
    void AddTriangle(const std::string& name) {
        Tfree f;
        f.Name = name;
        f.Outline[0] = TPoint2(-4.0, 0.0);
        f.Outline[1] = TPoint2(4.0, 0.0);
        f.Outline[2] = TPoint2(0.0, 10.0);
        f.PointCount = 3;
        f.SetTilt(90.0);
        doc_.AddObject(&f);
    }
    // The index counts only objects of kind CAD_FREE. The result is cast and dereferenced without
    // a check, so assert the count first when the number of shapes is in doubt.
    const Tfree& Shape(unsigned i) const {
        return *static_cast<const Tfree*>(doc_.GetObjectOfKindInList(CAD_FREE, i));
    }
    // Blocks until the dialog is closed and returns its result: 1 after OK, as the tests below
    // expect. State inside the form must be checked in the script, since the form is out of reach
    // afterwards.
    int Run(const std::function<void(TZuzi_Free_frm&)>& script) {
        return RunScripted<TZuzi_Free_frm>(doc_, colors_, script);
    }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    // Setting the text does not move the focus, so the handler for leaving the field is passed in
    // and called by hand. Without that call the value would stay typed but not taken.
    static void Enter(QLineEdit* edit, const char* text, const std::function<void()>& leave) {
        edit->setText(QString::fromUtf8(text));
        leave();
    }
    // Grid cells are addressed as column, then row, while setCurrentCell takes row, then column.
    // Column 1 holds X, column 2 holds Y, and rows count from 1, so row 3 is normally Outline[2].
    static void Cell(TZuzi_Free_frm& form, int col, int row, const char* text) {
        form.StringGrid1->SetCells(col, row, text);
    }
    static bool IsYellow(const QWidget* edit) {
        return FromQColor(edit->palette().color(QPalette::Base)) == InputErrorColor;
    }

    // Declared first and therefore destroyed last, so the sink is still there while the document
    // and the colours are torn down.
    TRecordingSink messages_;
    TColorSetting colors_;
    Tkage doc_;
};

TEST_F(FreeShapeDialog, AnEmptyDocumentAsksForANameAndCancelShowsNothing) {
    InstallObjectDialogs(doc_, nullptr);
    // The chain has to exist before EditFreeShape is called, because that call does not return
    // until its dialogs are closed. Cancelling the name prompt gives 2 and leaves neither an
    // object nor an undo step.
    TModalChain cancel({[&](QWidget* modal) {
        auto* form = qobject_cast<TZuzi_Set_Name_frm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Text(), "Free Form-001");
        form->CancelBtn->click();
    }});
    EXPECT_EQ(doc_.EditFreeShape(0, &colors_), 2);
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(doc_.CountOfKind(CAD_FREE), 0u);
    EXPECT_EQ(doc_.GetUndoCount(), 0u);

    // The second round accepts the proposed name, so two dialogs follow each other and the
    // handlers run in that order: first the name prompt, then the shape dialog with its starting
    // values.
    TModalChain chain({[&](QWidget* modal) { qobject_cast<TZuzi_Set_Name_frm*>(modal)->OKBtn->click(); },
                       [&](QWidget* modal) {
                           auto* form = dynamic_cast<TZuzi_Free_frm*>(modal);
                           ASSERT_NE(form, nullptr);
                           EXPECT_TRUE(form->RadioButton_Custom->isChecked());
                           EXPECT_EQ(Text(form->Free_muki_y_edt), "90.00");
                           EXPECT_EQ(Text(form->Free_hankei_edt), "0.500");
                           EXPECT_EQ(Text(form->Free_RefWidth_edt), "10.000");
                           EXPECT_EQ(form->MouseFrameSize(), 10.0);
                           // A new shape starts without usable corners, so three complete rows are
                           // entered: (0, 0), (2, 0) and (1, 3). The 3 in row 3 is the
                           // Outline[2].y checked below.
                           Cell(*form, 1, 1, "0");
                           Cell(*form, 2, 1, "0");
                           Cell(*form, 1, 2, "2");
                           Cell(*form, 2, 2, "0");
                           Cell(*form, 1, 3, "1");
                           Cell(*form, 2, 3, "3");
                           form->OKBtn->click();
                       }});
    EXPECT_EQ(doc_.EditFreeShape(0, &colors_), 1);
    EXPECT_TRUE(chain.Done());
    ASSERT_EQ(doc_.CountOfKind(CAD_FREE), 1u);
    EXPECT_EQ(Shape(0).Name, "Free Form-001");
    EXPECT_EQ(Shape(0).PointCount, 3);
    EXPECT_EQ(Shape(0).Outline[2].y, 3.0);
    // Naming the shape and editing six cells count as a single undo step, and the cancelled first
    // round has added none.
    EXPECT_EQ(doc_.GetUndoNames(), (std::vector<std::string>{"[編集]Free Form"}));
}

// Digits typed into outline cells arrive whole, the first key included.
TEST_F(FreeShapeDialog, DigitsTypedIntoTheOutlineArriveWhole) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        TestDriver::TypeIntoCell(form.StringGrid1, 1, 1, QStringLiteral("-12"));
        TestDriver::TypeIntoCell(form.StringGrid1, 2, 2, QStringLiteral("7.5"));
        form.StringGrid1->setCurrentCell(1, 1); // leaving the cell commits it
        EXPECT_EQ(form.StringGrid1->Cells(1, 1), "-12.000");
        EXPECT_EQ(form.StringGrid1->Cells(2, 2), "7.500");
    });
}

TEST_F(FreeShapeDialog, AnIndexOutOfRangeShowsTheFirstEntry) {
    AddTriangle("A");
    AddTriangle("B");
    // Two shapes have the indices 0 and 1, so 7 points past the end. The dialog falls back to 0
    // and fills the list, the grid and the frame size from shape A.
    doc_.SetEditedIndex(TObjectDialogKind::FreeShape, 7);
    Run([&](TZuzi_Free_frm& form) {
        EXPECT_EQ(form.Index(), 0);
        EXPECT_EQ(form.ObjectList->currentText().toStdString(), "A");
        EXPECT_EQ(form.StringGrid1->Cells(1, 1), "-4.000");
        EXPECT_EQ(form.MouseFrameSize(), 15.0);
    });
}

TEST_F(FreeShapeDialog, TheFieldsTakeFoldAndRevertTheirValues) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        // Angles are folded by full turns rather than refused: 270 - 360 gives -90 here, and 400 -
        // 360 gives 40 in the next field.
        Enter(form.Free_muki_y_edt, "270", [&] { form.Free_muki_y_edtExit(); });
        EXPECT_EQ(Text(form.Free_muki_y_edt), "-90.00");
        EXPECT_EQ(form.Current()->GetTilt(), -90.0);
        Enter(form.Free_muki_x_edt, "400", [&] { form.Free_muki_x_edtExit(); });
        EXPECT_EQ(Text(form.Free_muki_x_edt), "40.00");
        Enter(form.Free_iti_x_edt, "12", [&] { form.Free_iti_x_edtExit(); });
        // Set without leaving the field, to show that a value just over the accepted range turns
        // yellow while it is still being typed. Leaving then brings back the last accepted value,
        // 12.000.
        form.Free_iti_x_edt->setText(QStringLiteral("10000.001"));
        EXPECT_TRUE(IsYellow(form.Free_iti_x_edt));
        form.Free_iti_x_edtExit();
        EXPECT_EQ(Text(form.Free_iti_x_edt), "12.000");
        Enter(form.Free_b_edt, "-3", [&] { form.Free_b_edtExit(); });
        EXPECT_EQ(Text(form.Free_b_edt), "0.000");
        // The sign of Y is reversed between the field and the shape: 5 in the field is stored as
        // -5. X keeps its sign, as the 12 above shows.
        Enter(form.Free_iti_y_edt, "5", [&] { form.Free_iti_y_edtExit(); });
        EXPECT_EQ(form.Current()->OriginY, -5.0);
        // A width this small is not taken, and the field returns to its former 10.000.
        Enter(form.Free_RefWidth_edt, "0.0005", [&] { form.Free_RefWidth_edtExit(); });
        EXPECT_EQ(Text(form.Free_RefWidth_edt), "10.000");
        form.OKBtn->click();
    });
    EXPECT_EQ(Shape(0).OriginX, 12.0);
    EXPECT_EQ(Shape(0).GetTilt(), -90.0);
    EXPECT_EQ(Shape(0).DirectionAngle, 40.0);
}

TEST_F(FreeShapeDialog, AStoredRadiusBelowTheMinimumIsShownAndStoredAsTheMinimum) {
    Tfree disc;
    disc.Name = "disc";
    disc.ShapeType = FREE_PARABOLA;
    // Radius is a float, so the expectations use 0.2f; the double 0.2 would not compare equal. The
    // value is raised from 0.1 to 0.2 as soon as the shape is loaded, before OK stores it.
    disc.Radius = 0.1f;
    doc_.AddObject(&disc);
    Run([&](TZuzi_Free_frm& form) {
        EXPECT_TRUE(form.RadioButton_Parabola->isChecked());
        EXPECT_TRUE(form.Panel_Parabola->isVisibleTo(&form));
        EXPECT_FALSE(form.Panel_CustomShape->isVisibleTo(&form));
        EXPECT_FALSE(form.Free_Mouse_btn->isEnabled());
        EXPECT_EQ(Text(form.Free_hankei_edt), "0.200");
        EXPECT_EQ(form.Current()->Radius, 0.2f);
        form.OKBtn->click();
    });
    EXPECT_EQ(Shape(0).Radius, 0.2f);
}

TEST_F(FreeShapeDialog, TheReflectionScreenSwitchesToTheRectangleAndClosesTheMousePanel) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        // The mouse panel is opened first so that its closing can be seen. It belongs to custom
        // outlines, and ticking the reflection screen changes the shape to a rectangle without a
        // click on that radio button.
        form.Free_Mouse_btn->click();
        EXPECT_TRUE(form.Sub_pnl->isVisibleTo(&form));
        form.CheckBox_RefScreen->click();
        EXPECT_TRUE(form.RadioButton_Rectangle->isChecked());
        EXPECT_FALSE(form.Sub_pnl->isVisibleTo(&form));
        EXPECT_TRUE(form.Panel_Rectangle->isVisibleTo(&form));
        form.OKBtn->click();
    });
    EXPECT_EQ(Shape(0).ShapeType, FREE_RECTANGLE);
    EXPECT_TRUE(Shape(0).RefScreen);
    EXPECT_FALSE(Shape(0).CastsShadow());
}

TEST_F(FreeShapeDialog, TheGridKeepsCompleteRowsRevertsOutOfRangeAndChecksNeighbours) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        // A row counts as a point only when both X and Y are filled, so the number of points stays
        // at 3.
        Cell(form, 1, 4, "7"); // X only
        EXPECT_EQ(form.Current()->PointCount, 3);
        // Out of range, so the cell goes back to the 4.000 it held before, the X of the triangle's
        // second corner.
        Cell(form, 1, 2, "25000");
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "4.000");
        // Row 4 still has only its X and is skipped. Row 5 therefore becomes the fourth point,
        // Outline[3], and grid rows and outline indices no longer run in step.
        Cell(form, 1, 5, "1");
        Cell(form, 2, 5, "1");
        EXPECT_EQ(form.Current()->PointCount, 4);
        EXPECT_EQ(form.Current()->Outline[3].x, 1.0);
        // Row 5 becomes (-4, 0), the same as row 1. The outline is closed, so the last and the
        // first point are neighbours and OK is refused. The message names the grid rows 5 and 1,
        // not the point numbers 4 and 1.
        Cell(form, 1, 5, "-4");
        Cell(form, 2, 5, "0");
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        ASSERT_FALSE(messages_.Shown().empty());
        EXPECT_EQ(messages_.Shown().back().text, "5番目と1番目の座標が同じです");
        // Without its X, row 5 is incomplete and drops out. The three corners left pass the check,
        // and OK closes the dialog.
        Cell(form, 1, 5, "");
        form.OKBtn->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Shape(0).PointCount, 3);
}

TEST_F(FreeShapeDialog, GridCellsTakeSignedLengthKeysOnly) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        form.StringGrid1->setCurrentCell(5, 1);
        form.ShowCellEditor(1, 5);
        Settle();
        QLineEdit* editor = nullptr;
        // The cell editor is a line edit inside the grid's viewport. Hidden ones may be found
        // there too, so the visible one is picked.
        for (QLineEdit* e : form.StringGrid1->viewport()->findChildren<QLineEdit*>()) {
            if (e->isVisible()) {
                editor = e;
            }
        }
        ASSERT_NE(editor, nullptr);
        editor->clear();
        // The letters are dropped key by key and the rest is kept: "-1a2.5x" leaves "-12.5".
        QTest::keyClicks(editor, QStringLiteral("-1a2.5x"));
        EXPECT_EQ(editor->text().toStdString(), "-12.5");
    });
}

TEST_F(FreeShapeDialog, InsertingWhenTheLastRowHoldsTextAsksFirst) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        // Row 30 is the last row, and inserting moves the rows down, which would push this text
        // out of the grid. A single X is enough to bring up the question, although the row is no
        // complete point.
        Cell(form, 1, 30, "5");
        form.StringGrid1->setCurrentCell(1, 1);
        messages_.Answer(Message::mrNo);
        form.InsertItemClick();
        ASSERT_FALSE(messages_.Shown().empty());
        EXPECT_EQ(messages_.Shown().back().text,
                  "挿入操作で最終行のデータは破棄されます。\r\nよろしいですか？");
        EXPECT_EQ(form.StringGrid1->Cells(1, 1), "-4.000");
        EXPECT_EQ(form.StringGrid1->Cells(1, 30), "5.000");
        // The answer must be set before the click, because the question is asked inside the
        // handler. With Yes, the triangle moves to rows 2 to 4 and row 1 is blank; blank rows are
        // skipped, so there are still 3 points.
        messages_.Answer(Message::mrYes);
        form.InsertItemClick();
        EXPECT_EQ(form.StringGrid1->Cells(1, 1), "");
        EXPECT_EQ(form.StringGrid1->Cells(1, 30), "");
        EXPECT_EQ(form.Current()->PointCount, 3);
    });
}

TEST_F(FreeShapeDialog, AnOutlineFailingTheCheckPreviewsOnlyTheBackground) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        const auto centre = [&] {
            const QImage image = form.PreviewBox->grab().toImage();
            return FromQColor(QColor(image.pixel(image.width() / 2, image.height() / 2)));
        };
        // Proves that the intact triangle covers the centre pixel. Without this check, the later
        // match with the background colour would say nothing.
        EXPECT_NE(centre(), colors_.CadBack);
        // Moves the third corner to (-4, 0), on top of the first. In a closed outline of three
        // points these two are neighbours, so the check fails and nothing but the background is
        // drawn.
        Cell(form, 1, 3, "-4");
        Cell(form, 2, 3, "0");
        EXPECT_EQ(centre(), colors_.CadBack);
    });
}

TEST_F(FreeShapeDialog, PastingTwoPairsFillsTwoRows) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        QApplication::clipboard()->setText(QStringLiteral("1,2\r\n3,4\r\n"));
        // Row 4, column 1 is the first free row under the triangle. The pair 1,2 goes into row 4
        // and 3,4 into row 5, which makes five points with Outline[4].x at 3.
        form.StringGrid1->setCurrentCell(4, 1);
        form.PasteItemClick();
        EXPECT_EQ(form.StringGrid1->Cells(1, 4), "1.000");
        EXPECT_EQ(form.StringGrid1->Cells(2, 5), "4.000");
        EXPECT_EQ(form.Current()->PointCount, 5);
        EXPECT_EQ(form.Current()->Outline[4].x, 3.0);
        // Inserting at row 1 moves all five points down by one and leaves a blank row, which is
        // not counted. Row 30 is empty, so no question is asked. Deleting the blank row moves the
        // points back up.
        form.StringGrid1->setCurrentCell(1, 1);
        form.InsertItemClick();
        EXPECT_EQ(form.StringGrid1->Cells(1, 1), "");
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "-4.000");
        EXPECT_EQ(form.Current()->PointCount, 5);
        form.DeleteItemClick();
        EXPECT_EQ(form.StringGrid1->Cells(1, 1), "-4.000");
        form.OKBtn->click();
    });
    EXPECT_EQ(Shape(0).PointCount, 5);
}

TEST_F(FreeShapeDialog, MouseClicksAddCloseReopenAndRestart) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        form.Free_Mouse_btn->click();
        Settle();
        TFrameInputCommon& frame = *form.FrameInputCommon;
        EXPECT_TRUE(frame.Closed);
        form.FrameClick(50, 50, true); // a closed outline: a new one begins
        EXPECT_EQ(frame.Points.size(), 1u);
        EXPECT_EQ(form.Current()->PointCount, 1);
        // The third argument tells the two kinds of click apart: true adds a point, false takes a
        // step back. Each added point is also written to the grid, and the rows of the old outline
        // are cleared.
        form.FrameClick(200, 50, true);
        form.FrameClick(120, 200, true);
        EXPECT_EQ(form.Current()->PointCount, 3);
        EXPECT_EQ(form.StringGrid1->Cells(1, 4), "");
        EXPECT_NE(form.StringGrid1->Cells(1, 3), "");
        // Two pixels across and one down from the first point at (50, 50) is close enough to close
        // the outline. No fourth point is added, and no rubber band follows the mouse while the
        // outline is closed.
        form.FrameClick(52, 51, true); // near the first point
        EXPECT_TRUE(frame.Closed);
        form.FrameMove(90, 90);
        EXPECT_FALSE(form.RubberBandShown());
        EXPECT_EQ(frame.Points.size(), 3u);
        // Stepping back from a closed outline only opens it again and keeps its 3 points. The next
        // step back removes the last point and leaves 2.
        form.FrameClick(0, 0, false);
        EXPECT_FALSE(frame.Closed);
        EXPECT_EQ(frame.Points.size(), 3u);
        form.FrameClick(0, 0, false);
        EXPECT_EQ(frame.Points.size(), 2u);
        EXPECT_EQ(form.Current()->PointCount, 2);
        // Two points are left, so 28 more fill the limit of 30. Their Y runs through 250, 242 and
        // 234, far from the first point at (50, 50), so none of them closes the outline by
        // accident.
        for (int i = 0; i < 28; ++i) {
            form.FrameClick(10 + 9 * i, 250 - 8 * (i % 3), true);
        }
        EXPECT_EQ(frame.Points.size(), 30u);
        form.FrameClick(140, 140, true); // the 31st starts again
        EXPECT_EQ(frame.Points.size(), 1u);
        EXPECT_EQ(form.Current()->PointCount, 1);
        // The mouse is exactly on the point just set, so the distance shown is zero, yet the
        // rubber band is on because the outline is open.
        form.FrameMove(140, 140);
        EXPECT_EQ(form.LabelPosDeltaX->text().toStdString(), "ΔX = 0.000");
        EXPECT_TRUE(form.RubberBandShown());
        form.FrameLeave();
        EXPECT_FALSE(form.RubberBandShown());
        EXPECT_EQ(form.LabelPosX->text().toStdString(), "");
    });
}

TEST_F(FreeShapeDialog, TheFrameSizeIsPreviewedWhileTypingAndTakenWhenLeft) {
    AddTriangle("A");
    Run([&](TZuzi_Free_frm& form) {
        EXPECT_EQ(Text(form.Free_Bairitu_edt), "15.000");
        form.Free_Bairitu_edt->setText(QStringLiteral("20001"));
        form.Free_Bairitu_edtChange();
        EXPECT_TRUE(IsYellow(form.Free_Bairitu_edt));
        form.Free_Bairitu_edtExit();
        EXPECT_EQ(Text(form.Free_Bairitu_edt), "15.000");
        // While typing, only the labels follow: half of 30 is the 15.000 in the label. The frame
        // size itself is still the old 15 and becomes 30 when the field is left.
        form.Free_Bairitu_edt->setText(QStringLiteral("30"));
        form.Free_Bairitu_edtChange();
        EXPECT_FALSE(IsYellow(form.Free_Bairitu_edt));
        EXPECT_EQ(form.Free_lbl_x->text().toStdString(), "15.000");
        EXPECT_EQ(form.MouseFrameSize(), 15.0);
        form.Free_Bairitu_edtExit();
        EXPECT_EQ(form.MouseFrameSize(), 30.0);
        EXPECT_EQ(form.Free_lbl_xi->text().toStdString(), "-15.000");
    });
}

TEST_F(FreeShapeDialog, CancelLeavesTheDocumentAsItWas) {
    AddTriangle("A");
    AddTriangle("B");
    const std::string bytes = ObjectBytes(doc_);
    const std::size_t steps = doc_.GetUndoCount();
    TScriptedNames names;
    names.answers = {"C", "D"};
    Run([&](TZuzi_Free_frm& form) {
        // Replaces the name prompt with scripted answers, so that adding, copying and renaming
        // open no second dialog that would block the script.
        form.RunNamePrompt = names.Prompt();
        Enter(form.Free_muki_x_edt, "33", [&] { form.Free_muki_x_edtExit(); });
        form.AddNewObject();
        form.RadioButton_Parabola->click();
        form.CopyObject();
        form.RenameObject();
        form.SelectionChange(0);
        form.DeleteObject();
        form.CancelBtn->click();
    });
    // Compares the objects byte by byte after every kind of change in the script. Plain == is used
    // so that a failure does not print the raw bytes.
    EXPECT_TRUE(ObjectBytes(doc_) == bytes);
    EXPECT_EQ(doc_.GetUndoCount(), steps);
}

TEST_F(FreeShapeDialog, DeletingTheOnlyEntryClosesWithOk) {
    AddTriangle("A");
    const std::size_t steps = doc_.GetUndoCount();
    // The script clicks neither OK nor Cancel. With nothing left to edit the dialog closes itself
    // with 1, and the deletion is kept as one undo step.
    EXPECT_EQ(Run([&](TZuzi_Free_frm& form) { form.DeleteObject(); }), 1);
    EXPECT_EQ(doc_.CountOfKind(CAD_FREE), 0u);
    EXPECT_EQ(doc_.GetUndoCount(), steps + 1);
}

// Reads in binary mode so that line ends are compared as they were written. A file that cannot be
// opened gives an empty string, so callers must check first that it was written.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The done-when of the dialog: a disc and a reflection screen made in it are
// saved, read back unchanged and drawn.
TEST_F(FreeShapeDialog, ADiscAndAScreenMadeHereAreSavedAndReadBackUnchanged) {
    AddTriangle("A");
    TScriptedNames names;
    names.answers = {"dish", "screen"};
    EXPECT_EQ(Run([&](TZuzi_Free_frm& form) {
                  form.RunNamePrompt = names.Prompt();
                  form.AddNewObject();
                  form.RadioButton_Parabola->click();
                  Enter(form.Free_hankei_edt, "1.5", [&] { form.Free_hankei_edtExit(); });
                  Enter(form.Free_iti_x_edt, "14", [&] { form.Free_iti_x_edtExit(); });
                  // The current fields are taken over before the second shape is added, so the
                  // dish keeps its radius 1.5 and X 14. The list then holds A at 0, dish at 1 and
                  // screen at 2, the indices used below.
                  form.AddNewObject();
                  form.CheckBox_RefScreen->click();
                  Enter(form.Free_RefWidth_edt, "8", [&] { form.Free_RefWidth_edtExit(); });
                  Enter(form.Free_RefLength_edt, "3", [&] { form.Free_RefLength_edtExit(); });
                  Enter(form.Free_muki_x_edt, "90", [&] { form.Free_muki_x_edtExit(); });
                  form.OKBtn->click();
              }),
              1);
    ASSERT_EQ(doc_.CountOfKind(CAD_FREE), 3u);
    // The process number in the name keeps test processes running side by side from overwriting
    // each other's files.
    const std::string base = (std::filesystem::temp_directory_path() /
                              ("zuzifreefrm_" + std::to_string(::getpid())))
                                 .string();
    ASSERT_TRUE(DocumentFile::Write(base + "_1.vsm", doc_, {}));
    Tkage read;
    Tpv modules;
    std::vector<Tpvmodule> extra;
    DocumentFile::TContents contents;
    ASSERT_TRUE(DocumentFile::Read(base + "_1.vsm", read, modules, extra, contents));
    ASSERT_EQ(read.CountOfKind(CAD_FREE), 3u);
    const auto* dish = static_cast<const Tfree*>(read.GetObjectOfKindInList(CAD_FREE, 1));
    const auto* screen = static_cast<const Tfree*>(read.GetObjectOfKindInList(CAD_FREE, 2));
    EXPECT_EQ(dish->Name, "dish");
    EXPECT_EQ(dish->ShapeType, FREE_PARABOLA);
    EXPECT_EQ(dish->Radius, 1.5f);
    EXPECT_EQ(dish->OriginX, 14.0);
    EXPECT_EQ(screen->ShapeType, FREE_RECTANGLE);
    EXPECT_TRUE(screen->RefScreen);
    EXPECT_EQ(screen->Width, 8.0);
    EXPECT_EQ(screen->DirectionAngle, 90.0);
    // Whatever else was read from the first file is passed back to the writer, so the two files
    // can be compared byte for byte.
    ASSERT_TRUE(DocumentFile::Write(base + "_2.vsm", read, contents.Others));
    EXPECT_TRUE(FileBytes(base + "_1.vsm") == FileBytes(base + "_2.vsm"));
    // Starts at 1 to leave out the triangle; the dish and the screen must each produce at least
    // one plate.
    for (unsigned i = 1; i < 3; ++i) {
        Tbuttai* shape = read.GetObjectOfKindInList(CAD_FREE, i);
        EXPECT_GT(shape->MakePlates(static_cast<int>(i), &colors_), 0) << i;
    }
    std::filesystem::remove(base + "_1.vsm");
    std::filesystem::remove(base + "_2.vsm");
    // The format version is held outside the document objects, so it is put back to 0 for the
    // tests that follow.
    SetDocumentFormatVersion(0);
}

// Checks no value; it only saves a picture of the dialog with the mouse panel open.
TEST_F(FreeShapeDialog, Grab) {
    AddTriangle("Free Form-001");
    doc_.SetViewAzimuth(30);
    doc_.SetViewElevation(20);
    Run([&](TZuzi_Free_frm& form) {
        form.Free_Mouse_btn->click();
        Settle();
        UiGrab::Save(form.grab(), QStringLiteral("zuzifreefrm.png"));
    });
}

} // namespace

} // namespace objectdialogs_ui_zuzifreefrm_test_file
