// The polyline edit dialog driven as a user drives it, and the program's
// entity editor on a document.

#include "document/kage.h"
#include "document/ui/colorbutton.h"
#include "document/ui/entityeditor.h"
#include "document/ui/formpolylineedit.h"

#include "core/ui/spinedit.h"
#include "core/ui/spingrid.h"
#include "core/ui/tests/modalanswers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace document_ui_formpolylineedit_test_file {

namespace {

using Zuzi::TPolyLine;

// Width and point size differ, as do the two colours, so a control bound to the wrong field shows
// up. The coordinates are exact binary fractions, which lets the tests compare points with ==.
TPolyLine SampleLine() {
    TPolyLine line;
    line.Points = {{1.25, -2.5, 0}, {10, 20, 3.75}, {-4, 0.5, 12}};
    line.Pen.Width = 2;
    line.Pen.Color = 0x0000FF;
    line.Brush.Color = 0x00FF00;
    line.PointSize = 5;
    return line;
}

// Writes a picture of the form when VSM_UI_GRAB_DIR is set and does nothing otherwise. The result
// of save is not looked at, so the picture has no influence on a test's outcome.
void Grab(QWidget& form, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath(name));
    }
}


TEST(PolyLineForm, ShowsThePolyLineInItsControls) {
    const TPolyLine line = SampleLine();
    TFormPolyLineEdit form(nullptr, line);
    form.show();
    Grab(form, "formpolylineedit.png");
    EXPECT_EQ(form.size(), QSize(508, 253));
    TStringGrid* grid = form.SpinGrid->Grid;
    // Four rows are the heading and three points; four columns are the row number and X, Y, Z.
    // Cells takes the column first, so Cells(3, 0) is the heading "Z" while Cells(0, 3) is the
    // number of the third point.
    ASSERT_EQ(grid->RowCount(), 4);
    ASSERT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->Cells(1, 0), "X");
    EXPECT_EQ(grid->Cells(2, 0), "Y");
    EXPECT_EQ(grid->Cells(3, 0), "Z");
    EXPECT_EQ(grid->Cells(0, 3), "3");
    EXPECT_EQ(grid->columnWidth(0), 38);
    EXPECT_EQ(grid->columnWidth(3), 64);
    // Grid row r shows point r - 1 because of the heading row: column 3 of row 2 is the Z of the
    // second point, 3.75.
    EXPECT_DOUBLE_EQ(form.SpinGrid->GetCellValue(1, 1), 1.25);
    EXPECT_DOUBLE_EQ(form.SpinGrid->GetCellValue(2, 1), -2.5);
    EXPECT_DOUBLE_EQ(form.SpinGrid->GetCellValue(3, 2), 3.75);
    EXPECT_EQ(form.SpinGrid->Edit->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(form.SpinEditLineWidth->Value(), 2);
    EXPECT_EQ(form.SpinEditLineWidth->maximum(), 100);
    EXPECT_EQ(form.SpinEditPointSize->Value(), 5);
    EXPECT_EQ(form.SpinEditPointSize->minimum(), 0);
    EXPECT_EQ(form.ColorButtonLine->Color(), 0x0000FFu);
    // The point colour is kept in the polyline's Brush, the line colour in its Pen.
    EXPECT_EQ(form.ColorButtonPoint->Color(), 0x00FF00u);
    EXPECT_EQ(form.ButtonDelete->text(), "Delete");
    // Building the dialog changed nothing of the working copy.
    EXPECT_EQ(form.Working().Pen, line.Pen);
    EXPECT_EQ(form.Working().PointSize, 5);
}

TEST(PolyLineForm, ChangesGoToTheWorkingCopyAndGetEntityTakesTheGridsRows) {
    TFormPolyLineEdit form(nullptr, SampleLine());
    form.show();
    // 7.8 and 0.9 tell truncation from rounding: they must arrive as 7 and 0, where rounding would
    // give 8 and 1.
    form.SpinEditLineWidth->SetValue(7.8);
    form.SpinEditPointSize->SetValue(0.9);
    form.ColorButtonLine->ChooseColor(0x123456);
    // The callback takes the place of running the dialog: it picks the colour and returns true for
    // accepted, so the test needs no user.
    form.ColorButtonPoint->RunColorDialog = [](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(10, 20, 30));
        return true;
    };
    form.ColorButtonPoint->ChooseOtherColor();
    EXPECT_EQ(form.Working().Pen.Width, 7); // truncated
    EXPECT_EQ(form.Working().PointSize, 0);
    EXPECT_EQ(form.Working().Pen.Color, 0x123456u);
    EXPECT_EQ(form.Working().Brush.Color, ColorRGB(10, 20, 30));

    // A row removed and one added without numbers.
    TStringGrid* grid = form.SpinGrid->Grid;
    // Deleting row 1 leaves (10, 20, 3.75) in row 1 and (-4, 0.5, 12) in row 2. Inserting at row 2
    // puts the blank row there and moves the last point to row 3, which makes four rows again with
    // the heading.
    grid->SetRow(1);
    form.SpinGrid->ActionDeleteExecute();
    grid->SetRow(2);
    form.SpinGrid->ActionInsertExecute(); // before the last point
    ASSERT_EQ(grid->RowCount(), 4);
    auto* result = dynamic_cast<TPolyLine*>(form.GetEntity());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetPointCount(), 3);
    EXPECT_EQ(result->GetPoint(0), TPoint3(10, 20, 3.75));
    // The blank row's coordinate has to be tested with isnan, since a not-a-number value compares
    // unequal even to itself.
    EXPECT_TRUE(std::isnan(result->GetPoint(1).x));
    EXPECT_EQ(result->GetPoint(2), TPoint3(-4, 0.5, 12));

    // Delete closes the dialog with Accepted, just as a confirmed edit would; the null from
    // GetEntity is what tells the caller to remove the entity.
    form.ButtonDelete->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetEntity(), nullptr);
}

// Covers two ways of choosing that must not count as a change: a dialog answered with false,
// although red was set in it, and a pick of the colour already shown. OnChange is attached after
// SetColor, so the counter sees just these two.
TEST(PolyLineForm, ACancelledColourDialogKeepsTheColour) {
    TColorButton button;
    button.SetColor(0x445566);
    int changes = 0;
    button.OnChange = [&] { ++changes; };
    button.RunColorDialog = [](QColorDialog* dialog) {
        dialog->setCurrentColor(Qt::red);
        return false;
    };
    button.ChooseOtherColor();
    button.ChooseColor(0x445566); // the colour shown already
    EXPECT_EQ(button.Color(), 0x445566u);
    EXPECT_EQ(changes, 0);
}

// A document with the dialog-based editor and one sample polyline. The document owns the entity;
// line is a plain pointer into it and is no longer usable once the entity is deleted. A test
// registers its answer with WhenModal first and then calls EditEntity, which does not return until
// the dialog is closed.
class EntityEditorOnDocument : public ::testing::Test {
protected:
    EntityEditorOnDocument() {
        doc.EntityEditor = Zuzi::MakeEntityEditor(nullptr);
        doc.Entities->AppendPolyLine(std::make_unique<TPolyLine>(SampleLine()));
        line = doc.Entities->GetEntities().front().get();
    }
    // Runs the action on the dialog when it opens modally; from the first
    // call on, a modal dialog no action answers fails the test.
    void WhenModal(const std::function<void(TFormPolyLineEdit&)>& action) {
        if (!answers_) {
            answers_ = std::make_unique<TestDriver::TModalAnswers>();
        }
        // The action is captured by value because it runs later, inside EditEntity, when the
        // argument of WhenModal may already be gone.
        answers_->Add([action](QWidget* modal) {
            auto* form = qobject_cast<TFormPolyLineEdit*>(modal);
            ASSERT_NE(form, nullptr);
            action(*form);
        });
    }

    Tkage doc;
    Zuzi::TEntity* line = nullptr;

private:
    std::unique_ptr<TestDriver::TModalAnswers> answers_;
};

TEST_F(EntityEditorOnDocument, CancelLeavesTheEntity) {
    WhenModal([](TFormPolyLineEdit& form) {
        form.SpinEditPointSize->SetValue(9);
        form.ButtonCancel->click();
    });
    // EditEntity returns 2 for a cancelled dialog and 1 for OK as well as Delete. The point size
    // of 9 went to the dialog's copy, so the document still has 5.
    EXPECT_EQ(doc.EditEntity(line), 2);
    EXPECT_EQ(dynamic_cast<TPolyLine&>(*line).PointSize, 5);
}

TEST_F(EntityEditorOnDocument, OkAssignsTheDialogsPolyLine) {
    WhenModal([](TFormPolyLineEdit& form) {
        form.SpinEditPointSize->SetValue(9);
        // Column 3 of row 1 is the Z of the first point, which goes from 0 to 4.5.
        form.SpinGrid->SetCellValue(3, 1, 4.5);
        form.ButtonOk->click();
    });
    EXPECT_EQ(doc.EditEntity(line), 1);
    // The result is read through the pointer taken before the edit: OK assigns into the existing
    // entity and does not put a new one in its place.
    const auto& edited = dynamic_cast<TPolyLine&>(*line);
    EXPECT_EQ(edited.PointSize, 9);
    EXPECT_EQ(edited.GetPoint(0), TPoint3(1.25, -2.5, 4.5));
    EXPECT_EQ(edited.GetPointCount(), 3);
}

TEST_F(EntityEditorOnDocument, DeleteRemovesTheEntity) {
    WhenModal([](TFormPolyLineEdit& form) { form.ButtonDelete->click(); });
    EXPECT_EQ(doc.EditEntity(line), 1);
    EXPECT_TRUE(doc.Entities->GetEntities().empty());
}

} // namespace

}  // namespace document_ui_formpolylineedit_test_file
