/*
 * Drives the monthly grid through real widgets, once as the bare frame and once inside its dialog,
 * and checks cell texts, pixel colours and the arrays behind the columns. Typing goes through
 * TypeInto, which uses the grid's own editor, so key filters and the checks on leaving a cell take
 * part. Row 0 holds the headings and row r shows element r - 1 of a column's array, so row 6 is
 * element 5. The values typed reach the arrays at OK.
 */
#include "yield/ui/framemonthlyinput.h"
#include "yield/ui/monthlyinputfrm.h"

#include "core/ui/stringgrid.h"
#include "yield/monthlyinput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace yield_ui_monthlyinput_ui_test_file {

namespace {

// The image comes back for pixel checks in any case; a file is written only when the environment
// variable names a folder, so a normal run leaves none behind.
void Grab(QWidget& w, const char* name, QImage& image) {
    image = w.grab().toImage();
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// Edits a cell as the user does: select it, type into the cell editor, leave.
void TypeInto(TStringGrid* grid, int col, int row, const QString& text, int leaveRow) {
    // Qt's calls take row before column, while the grid's own Cells and CellRect take column
    // before row.
    grid->setCurrentCell(row, col);
    // Editors closed before are deleted later; only the new one may remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->editItem(grid->item(row, col));
    auto* editor = grid->findChild<QLineEdit*>();
    // A failed assertion ends this helper alone, not the test that called it.
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->del();
    // Single key presses pass through the editor's key filter; setText would put the text in past
    // it.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &press);
    }
    // Row 0 is the heading row, so 0 serves as the sign to leave the editor open.
    if (leaveRow > 0) {
        grid->setCurrentCell(leaveRow, col);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

TEST(FrameMonthlyInput, LayoutMarkingAndOK) {
    std::array<double, 12> b1{}, b2{}, b3{}, d{};
    b1.fill(0.123456);
    TFrameMonthlyInput frame;
    EXPECT_EQ(frame.size(), QSize(205, 333));
    frame.Setup({b1.data(), b2.data(), b3.data()}, {d.data(), d.data(), d.data()},
                {-1000, -1000, -1000}, {1000, 1000, 1000}, {"b1", "b2", "b3"}, {2, 2, 0}, 2,
                true);
    // The bare frame is wide enough for one column; the two further ones add 76 each, the 152 in
    // the widths and in the button's place.
    EXPECT_EQ(frame.width(), 205 + 152);
    EXPECT_EQ(frame.StringGrid1->width(), 156 + 152);
    EXPECT_EQ(frame.StringGrid1->ColCount(), 4);
    EXPECT_EQ(frame.StringGrid1->Cells(2, 0), "b2");
    EXPECT_EQ(frame.StringGrid1->columnWidth(1), 75);
    EXPECT_EQ(frame.StringGrid1->rowHeight(3), 20);
    EXPECT_EQ(frame.StringGrid1->Cells(1, 1), ""); // blank start
    EXPECT_EQ(frame.OKBtn->x(), 26 + 152);
    for (QAction* a : frame.PopupMenu->actions()) {
        EXPECT_EQ(a->isVisible(), a == frame.PasteItem) << a->objectName().toStdString();
    }
    frame.show();

    // Before marking no cell is yellow; after it, the empty ones are.
    const QColor yellow(255, 255, 0);
    const QRect cell = frame.StringGrid1->CellRect(2, 5);
    const QPoint probe = frame.StringGrid1->mapTo(&frame, cell.center());
    QImage image;
    Grab(frame, "frame_monthly_unmarked.png", image);
    EXPECT_NE(image.pixelColor(probe), yellow);
    EXPECT_FALSE(frame.AllCellsFilled());
    frame.MarkEmptyCells();
    TypeInto(frame.StringGrid1, 2, 6, "12.5", 7);
    Grab(frame, "frame_monthly_marked.png", image);
    EXPECT_EQ(image.pixelColor(probe), yellow);
    const QRect filled = frame.StringGrid1->CellRect(2, 6);
    EXPECT_EQ(frame.StringGrid1->Cells(2, 6), "12.50");
    // The corner of the filled cell is probed, where the background shows rather than the digits.
    EXPECT_NE(image.pixelColor(frame.StringGrid1->mapTo(&frame, filled.topLeft() + QPoint(4, 4))),
              yellow);
    EXPECT_NE(image.pixelColor(frame.StringGrid1->mapTo(&frame, QPoint(4, 4))), yellow);

    // A minus typed into a key-kind-2 column is swallowed, in kind 0 kept.
    TypeInto(frame.StringGrid1, 1, 2, "-3", 0);
    EXPECT_EQ(frame.StringGrid1->findChild<QLineEdit*>()->text(), "3");
    frame.OKBtnClick(); // the open editor counts
    EXPECT_DOUBLE_EQ(b1[1], 3);
    EXPECT_DOUBLE_EQ(b2[5], 12.5);
    TypeInto(frame.StringGrid1, 3, 2, "-3", 0);
    EXPECT_EQ(frame.StringGrid1->findChild<QLineEdit*>()->text(), "-3");
}

TEST(FrameMonthlyInput, PasteFromTheMenu) {
    std::array<double, 12> a{}, b{}, d{};
    TFrameMonthlyInput frame;
    frame.Setup({a.data(), b.data()}, {d.data(), d.data()}, {-10, -10}, {10, 10}, {"x", "y"},
                {0, 0}, 1, false);
    frame.show();
    // The paste starts at the current cell, column 2 of row 11. The grid ends at column 2 and row
    // 12, so of the three rows and two columns only 1 and 3 fit; the rest is dropped.
    frame.StringGrid1->setCurrentCell(11, 2);
    QApplication::clipboard()->setText("1\t2\n3\t4\n5\t6\n");
    // A right click opens the menu and leaves the selection where it was.
    QWidget* port = frame.StringGrid1->viewport();
    // The pointer is over column 1 of row 3, away from the current cell, to show that the paste
    // does not follow it.
    const QPoint at = frame.StringGrid1->visualItemRect(frame.StringGrid1->item(3, 1)).center();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), QPointF(port->mapToGlobal(at)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(port, &right);
    EXPECT_TRUE(frame.PopupMenu->isVisible());
    EXPECT_EQ(frame.StringGrid1->Col(), 2);
    EXPECT_EQ(frame.StringGrid1->Row(), 11);
    frame.PasteItem->trigger();
    frame.PopupMenu->hide();
    EXPECT_EQ(frame.StringGrid1->Cells(2, 11), "1.0");
    EXPECT_EQ(frame.StringGrid1->Cells(2, 12), "3.0");
    EXPECT_EQ(frame.StringGrid1->Cells(1, 11), "0.0");
    frame.OKBtnClick();
    EXPECT_DOUBLE_EQ(b[11], 3);
}

TEST(MonthlyInputFrm, CorrectionFactorsAndAlbedo) {
    // Each case starts from 1.0 in all months and types into row 4. A limit itself is accepted (3
    // with high 3, 0 with low 0), while 3.5 above 3, 0 below 0.001 and 1.2 above 1 bring the start
    // value back.
    struct Case {
        double low;
        double high;
        int decimals;
        QString typed;
        std::string shown; // after leaving the cell that showed the start value
    };
    const Case cases[] = {
        {0, 3, 3, "3.5", "1.000"},    {0, 3, 3, "3", "3.000"},     {0, 3, 3, "0", "0.000"},
        {0.001, 3, 3, "0", "1.000"},  {0, 1, 2, "0.25", "0.25"},  {0, 1, 2, "1.2", "1.00"},
    };
    for (const Case& c : cases) {
        std::array<double, 12> t{}, d{};
        t.fill(1.0);
        TMonthlyInput_frm dialog(nullptr, {t.data()}, {d.data()}, {c.low}, {c.high}, {"Coeff"},
                                 {2}, c.decimals);
        dialog.show();
        EXPECT_EQ(dialog.StringGrid1->Cells(1, 12), c.decimals == 3 ? "1.000" : "1.00");
        TypeInto(dialog.StringGrid1, 1, 4, c.typed, 5);
        EXPECT_EQ(dialog.StringGrid1->Cells(1, 4), c.shown) << c.typed.toStdString();
        dialog.reject();
        EXPECT_DOUBLE_EQ(t[3], 1.0); // Cancel writes nothing
    }
}

TEST(MonthlyInputFrm, OKWritesCancelDoesNot) {
    std::array<double, 12> a{}, b{}, d{};
    a.fill(0.5);
    b.fill(0.1234);
    TMonthlyInput_frm dialog(nullptr, {a.data(), b.data()}, {d.data(), d.data()}, {0, 0}, {1, 1},
                             {"A", "B"}, {2, 2}, 2);
    // The second column adds 76 to the one-column dialog, and the Cancel button moves with the
    // edge.
    EXPECT_EQ(dialog.width(), 201 + 76);
    EXPECT_EQ(dialog.StringGrid1->width(), 156 + 76);
    EXPECT_EQ(dialog.CancelBtn->x(), 107 + 76);
    dialog.setWindowTitle(QString::fromUtf8("光照射効果"));
    dialog.show();
    TypeInto(dialog.StringGrid1, 1, 3, "0.75", 0); // still open at OK
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(a[2], 0.75);
    EXPECT_DOUBLE_EQ(b[6], 0.1234); // never current: unrounded
    QImage image;
    // Accepting has hidden the dialog, so it is shown again for the picture.
    dialog.show();
    Grab(dialog, "monthly_input_frm.png", image);
    EXPECT_FALSE(image.isNull());
}

TEST(MonthlyInputFrm, EnterClosesTheEditorThenPressesOK) {
    std::array<double, 12> a{}, d{};
    a.fill(0.5);
    TMonthlyInput_frm dialog(nullptr, {a.data()}, {d.data()}, {0}, {1}, {"A"}, {2}, 2);
    dialog.show();
    TypeInto(dialog.StringGrid1, 1, 2, "0.25", 0);
    auto* editor = dialog.StringGrid1->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(editor, &enter); // the grid closes its editor later
    // Closing takes two rounds: the queued close runs first, then the deletion it asked for, which
    // has to be named because no event loop is running.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog.StringGrid1->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(dialog.StringGrid1->Cells(1, 2), "0.25");
    // The first Enter went to the editor alone. OK was not pressed, so the array still holds 0.5.
    EXPECT_DOUBLE_EQ(a[1], 0.5);
    QApplication::sendEvent(dialog.StringGrid1, &enter); // the default button
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(a[1], 0.25);
}

}  // namespace yield_ui_monthlyinput_ui_test_file
