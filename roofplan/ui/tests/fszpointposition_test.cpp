/*
 * Checks the vertex table dialog in its two layouts: a polygon grid with free rows, and a
 * rectangle given by a base point, a size and an angle. Keys, menu entries and the clipboard
 * change the grid, and the tests compare the cell texts with Points(), which stays in metres
 * whichever unit is shown. Grid row 0 is the heading, so row n belongs to Points()[n - 1] in the
 * polygon layout.
 */
#include "roofplan/ui/fszpointpositionfrm.h"

#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/ui/tests/dialogfixture.h"
#include "roofplan/ui/tests/dialogtyping.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using FszTest::Shown;
using FszTest::ShowActive;
using FszTest::Type;

// input_type 0 opens the dialog in P, 1 in metres; choko is the initial state of the corner check
// box.
TFusezu_info Settings(bool modules, bool choko = false) {
    TFusezu_info info;
    info.SetDefault();
    info.input_type = modules ? 0 : 1;
    info.choko = choko;
    return info;
}

// Types into a cell as the user does: the first key opens its editor, Tab
// moves on.
void TypeCell(TFsz_Point_Position_frm& d, int col, int row, const char* text) {
    TStringGrid* grid = d.Grid();
    grid->setFocus();
    // The row comes first here, as in Qt's item(), while Cells() takes the column first.
    grid->setCurrentCell(row, col);
    const QString typed = QString::fromUtf8(text);
    // There is no first key to open the editor with, so the cell is cleared, opened with F2 and
    // left empty.
    if (typed.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    } else {
        QTest::keyClick(grid, typed.at(0).toLatin1());
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // Return closes the editor; going to the other coordinate of the same row then leaves the
    // typed cell.
    grid->setCurrentCell(row, col == 1 ? 2 : 1);
    QApplication::processEvents();
}

class VertexTable : public FszTest::TDialogTest {};

TEST_F(VertexTable, PolygonLayoutTypingAndTheCheck) {
    std::vector<TPoint2> forty;
    for (int i = 0; i < 40; ++i) {
        forty.emplace_back(0.5 * i, 0.0);
    }
    {
        TFsz_Point_Position_frm d(nullptr, TPlanCommandState::kNoInstallArea, true,
                                  Settings(false), nullptr, forty);
        ShowActive(d);
        // The heading, 40 vertices and two empty rows make 43. The cursor waits in row 41, the
        // first empty one.
        EXPECT_EQ(d.SGrid1->RowCount(), 43);
        EXPECT_EQ(d.Grid()->currentRow(), 41);
        EXPECT_EQ(d.Grid()->currentColumn(), 1);
        EXPECT_TRUE(d.Panel_multi->isVisible());
        EXPECT_FALSE(d.Panel_rect->isVisible());
    }
    // A roof of the house: no check box.
    TFsz_Point_Position_frm roof(nullptr, TPlanCommandState::kRoof, true, Settings(true), nullptr,
                                 {});
    EXPECT_FALSE(roof.CheckBox_choko->isEnabled());

    Tplate outline;
    outline.SetPoints({TPoint3(-1, -1, 0), TPoint3(-1, 6, 0), TPoint3(8, 6, 0), TPoint3(8, -1, 0)});
    outline.CopyPointsToView(false);
    TFsz_Point_Position_frm d(nullptr, TPlanCommandState::kNoInstallArea, true,
                              Settings(true, true), &outline, {});
    ShowActive(d);
    EXPECT_TRUE(d.CheckBox_choko->isChecked());
    EXPECT_EQ(d.SGrid1->Cells(1, 0), "X(P)");
    // 2P with 1P = 0.91 m.
    TypeCell(d, 1, 1, "2");
    EXPECT_NEAR(d.Points()[0].x, 1.82, 1e-12);
    EXPECT_EQ(d.SGrid1->Cells(1, 1), "2.000");
    // A value out of range is dropped, not cut to the limit, so the earlier 2P = 1.82 m stays.
    TypeCell(d, 1, 1, "20000");
    EXPECT_NEAR(d.Points()[0].x, 1.82, 1e-12) << "beyond 10000 P: kept";
    d.mdl_m_RB->click();
    EXPECT_EQ(d.SGrid1->Cells(1, 0), "X(m)");
    EXPECT_EQ(d.SGrid1->Cells(1, 1), "1.820");
    // The edges (5,3)-(1,4) and (1,4)-(0,0) run aslant, and the rows they touch, 3, 4 and 1, turn
    // yellow. Row 4 does so although its corner is square: (4,-1) and (-1,-4) have a product of 0.
    // Row 2 lies between two edges along the axes.
    const char* vertices[][2] = {{"0", "0"}, {"5", "0"}, {"5", "3"}, {"1", "4"}};
    for (int i = 0; i < 4; ++i) {
        TypeCell(d, 1, i + 1, vertices[i][0]);
        TypeCell(d, 2, i + 1, vertices[i][1]);
    }
    EXPECT_EQ(d.SGrid1->Cells(0, 4), "4");
    EXPECT_FALSE(d.Button_OK->isEnabled());
    const auto yellow = [&d](int row) {
        return d.SGrid1->item(row, 1)->background().color() == QColor(255, 255, 0);
    };
    EXPECT_TRUE(yellow(1));
    EXPECT_FALSE(yellow(2));
    EXPECT_TRUE(yellow(3));
    EXPECT_TRUE(yellow(4));
    UiGrab::Save(d.grab(), "fsz_point_position.png");
    // Off: every row fine.
    d.CheckBox_choko->click();
    EXPECT_TRUE(d.Button_OK->isEnabled());
    EXPECT_FALSE(yellow(3));
    // A cleared Y: the row's number goes, the next rows close up.
    TypeCell(d, 2, 2, "");
    // Row 2 still has its X, but a row needs both coordinates to get a number, so the vertex in
    // row 3 becomes number 2.
    EXPECT_EQ(d.SGrid1->Cells(0, 2), "--");
    EXPECT_EQ(d.SGrid1->Cells(0, 3), "2");
}

TEST_F(VertexTable, PasteInsertAndDeleteThroughTheMenu) {
    TFsz_Point_Position_frm d(nullptr, TPlanCommandState::kNoInstallArea, true, Settings(false),
                              nullptr, {});
    ShowActive(d);
    // Commas part the columns and line ends the rows; filling starts at the current cell.
    QApplication::clipboard()->setText(QStringLiteral("1,2\r\n3,4\r\n"));
    d.SGrid1->setCurrentCell(1, 1);
    d.PasteItem->trigger();
    EXPECT_EQ(d.Points()[0], TPoint2(1, 2));
    EXPECT_EQ(d.Points()[1], TPoint2(3, 4));
    EXPECT_EQ(d.SGrid1->Cells(2, 2), "4.000");
    // Insert at row 1: the vertices move down, row 1 is empty.
    d.SGrid1->setCurrentCell(1, 1);
    d.InsertItem->trigger();
    EXPECT_EQ(d.Points()[0].x, TPointTable::kEmpty);
    EXPECT_EQ(d.Points()[1], TPoint2(1, 2));
    EXPECT_EQ(d.Points()[2], TPoint2(3, 4));
    EXPECT_EQ(d.SGrid1->Cells(0, 2), "1");
    // Delete row 1 again.
    d.DeleteItem->trigger();
    EXPECT_EQ(d.Points()[0], TPoint2(1, 2));
    // A Y alone in the last row: insert adds a row first.
    const int rows = d.SGrid1->RowCount();
    // With a value in the last row, shifting down would push it out of the table. The added row
    // keeps the 7, now in Points().back().
    TypeCell(d, 2, rows - 1, "7");
    d.SGrid1->setCurrentCell(3, 1);
    d.InsertItem->trigger();
    EXPECT_EQ(d.SGrid1->RowCount(), rows + 1);
    EXPECT_EQ(d.Points().back().y, 7.0);
    // Ctrl+V pastes at column 2: only the Y values.
    QApplication::clipboard()->setText(QStringLiteral("8,9\r\n"));
    d.SGrid1->setFocus();
    d.SGrid1->setCurrentCell(1, 2);
    QTest::keyClick(d.SGrid1, Qt::Key_V, Qt::ControlModifier);
    // The 8 goes to column 2, the current one, the 9 has no column left, and X keeps its 1.
    EXPECT_EQ(d.Points()[0], TPoint2(1, 8));
}

TEST_F(VertexTable, RectangleLayoutSizeAndAngle) {
    TFusezu_info info = Settings(false);
    info.muki = 90.0;
    // Not the building editor: no angle, the insert and delete entries hidden.
    TFsz_Point_Position_frm d(nullptr, TPlanCommandState::kChimney, false, info, nullptr,
                              {{0, 0}});
    ShowActive(d);
    UiGrab::Save(d.grab(), "fsz_point_position_rect.png");
    EXPECT_FALSE(d.Panel_multi->isVisible());
    EXPECT_FALSE(d.LabeledEdit_muki->isVisible());
    EXPECT_FALSE(d.InsertItem->isVisible());
    EXPECT_TRUE(d.PasteItem->isVisible());
    EXPECT_EQ(d.SGrid2->Cells(0, 2), "3");
    EXPECT_FALSE(d.edt_xw_p->isEnabled()) << "metres";
    Type(d.edt_xw, "4", d.edt_yw);
    Type(d.edt_yw, "2", d.edt_xw);
    // The angle of the settings applies though its field is hidden. The far corner (4, 2) turned
    // 90 degrees clockwise is (y, -x) = (2, -4), shown in row 2 as vertex 3.
    EXPECT_NEAR(d.Points()[1].x, 2.0, 1e-12);
    EXPECT_NEAR(d.Points()[1].y, -4.0, 1e-12);
    EXPECT_EQ(d.SGrid2->Cells(2, 2), "-4.000");
    d.mdl_p_RB->click();
    // 4 / 0.91 = 4.396P. The size itself stays exactly 4 m, as the last check shows; reading the
    // rounded text back would give 4.00036.
    EXPECT_EQ(Shown(d.edt_xw_p), "4.396");
    EXPECT_TRUE(d.edt_xw_p->isEnabled());
    d.edt_xw_p->setFocus();
    d.edt_xw_p->setText(QStringLiteral("20000"));
    EXPECT_TRUE(FszTest::IsYellow(d.edt_xw_p));
    d.edt_yw_p->setFocus();
    QApplication::processEvents();
    EXPECT_NEAR(d.Table().RectSize.x, 4.0, 1e-12) << "beyond 10000: kept";
}

TEST_F(VertexTable, EnglishEdition) {
    English();
    // The converter is global, so it is switched before the dialog is built and its headings are
    // written.
    GlobalUnitConverter().SetImperial();
    TFsz_Point_Position_frm d(nullptr, TPlanCommandState::kNoInstallArea, true, Settings(false),
                              nullptr, {{0, 0}, {3, 0}, {3, 2}});
    ShowActive(d);
    UiGrab::Save(d.grab(), "fsz_point_position_english.png");
    EXPECT_EQ(d.windowTitle().toStdString(), "Vertex input");
    EXPECT_EQ(d.mdl_m_RB->text().toStdString(), "Foot");
    EXPECT_EQ(d.SGrid1->Cells(1, 0), "X(ft)");
    for (auto* label : d.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&d) && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        }
    }
}

} // namespace
