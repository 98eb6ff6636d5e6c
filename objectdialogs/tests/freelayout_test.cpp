/*
 * Checks the grid of texts in which each cell gives the module count of one row of a free array.
 * Cells fills such a grid, Read turns it into a Tpanel, and the tests compare the panel's counts
 * and rows with the verdict of CheckFreeLayout. Rows may be entered from the top or from below, so
 * the way back from panel to cells is tested for both. Inserting, deleting and cleaning work on
 * the texts alone.
 */
#include "objectdialogs/freelayout.h"

#include <gtest/gtest.h>

#include <string>

namespace objectdialogs_freelayout_test_file {

namespace {

using namespace ObjectDialogs;

// Cells beyond the given texts stay empty. The index is not checked, so the list must not be
// longer than the grid.
TFreeCells Cells(std::initializer_list<const char*> texts) {
    TFreeCells cells;
    int i = 0;
    for (const char* text : texts) {
        cells[i++] = text;
    }
    return cells;
}

Tpanel Read(const TFreeCells& cells, bool fromLower = false) {
    Tpanel p;
    p.SetArrayShape(PANEL_NINI);
    ReadFreeCells(cells, fromLower, PANEL_CENTER, YOKO, p);
    return p;
}

TEST(FreeLayout, CellValuesAreWholeNumbersOrZero) {
    EXPECT_EQ(FreeCellValue("12"), 12);
    EXPECT_EQ(FreeCellValue(""), 0);
    EXPECT_EQ(FreeCellValue("x"), 0);
    EXPECT_EQ(FreeCellValue("1.5"), 0);
    // Reading applies no upper limit: 401 comes back as 401, and it is CleanFreeCells that empties
    // it.
    EXPECT_EQ(FreeCellValue("401"), 401);
}

TEST(FreeLayout, CleaningEmptiesZeroAndMoreThan400) {
    TFreeCells cells = Cells({"401", "0", "400", "abc", "1"});
    CleanFreeCells(cells);
    EXPECT_EQ(cells[0], "");
    EXPECT_EQ(cells[1], "");
    EXPECT_EQ(cells[2], "400");
    EXPECT_EQ(cells[3], "");
    EXPECT_EQ(cells[4], "1");
}

TEST(FreeLayout, AnEmptyGridGivesNoRowsAndNoModules) {
    const TFreeCells cells;
    const Tpanel p = Read(cells);
    EXPECT_EQ(p.FreeRowCount, 0);
    EXPECT_EQ(p.ModuleNumberHorizontal, 0);
    EXPECT_EQ(p.ModuleNumberVertical, 0);
    EXPECT_EQ(p.GetFreeModuleCount(), 0);
    EXPECT_EQ(CheckFreeLayout(cells, p), TFreeLayoutFault::None);
}

TEST(FreeLayout, MoreThan400ModulesAreRefused) {
    // Every cell is within 400 by itself; the sum 400 + 1 + 1 = 402 is what gets refused.
    TFreeCells cells = Cells({"400", "1", "1"});
    EXPECT_EQ(CheckFreeLayout(cells, Read(cells)), TFreeLayoutFault::TooMany);
    cells = Cells({"200", "200"});
    const Tpanel p = Read(cells);
    EXPECT_EQ(CheckFreeLayout(cells, p), TFreeLayoutFault::None);
    EXPECT_EQ(p.GetFreeModuleCount(), 400);
    // The horizontal count is the widest row, not the total; the vertical count is the number of
    // rows.
    EXPECT_EQ(p.ModuleNumberHorizontal, 200);
    EXPECT_EQ(p.ModuleNumberVertical, 2);
}

TEST(FreeLayout, AGapIsRefusedAndTheRowsStopAtIt) {
    const TFreeCells cells = Cells({"4", "5", "", "6"});
    EXPECT_EQ(FreeCellRows(cells), 2);
    // Only the rows before the gap count: 4 + 5 = 9, without the 6 below it.
    EXPECT_EQ(FreeCellTotal(cells), 9);
    const Tpanel p = Read(cells);
    EXPECT_EQ(p.FreeRowCount, 2);
    // The check needs the cells too, since the panel holds just the two rows above the gap and
    // knows nothing of the 6.
    EXPECT_EQ(CheckFreeLayout(cells, p), TFreeLayoutFault::Gap);
}

TEST(FreeLayout, RowsEnteredFromBelowAreStoredFromTheUpperRowDown) {
    const TFreeCells cells = Cells({"10", "20", "30"});
    const Tpanel p = Read(cells, true);
    EXPECT_EQ(p.FreeArrayModuleOrder, moBottom);
    // The first cell is the lowest row here, so 10, 20, 30 is stored as 30, 20, 10.
    EXPECT_EQ(p.FreeRowModules[0], 30);
    EXPECT_EQ(p.FreeRowModules[1], 20);
    EXPECT_EQ(p.FreeRowModules[2], 10);
    EXPECT_EQ(p.ModuleNumberHorizontal, 30);
    EXPECT_EQ(p.ModuleNumberVertical, 3);
    EXPECT_EQ(FreeCellsOf(p), cells);
    const Tpanel top = Read(cells, false);
    EXPECT_EQ(top.FreeRowModules[0], 10);
    EXPECT_EQ(FreeCellsOf(top), cells);
}

TEST(FreeLayout, InsertAndDeleteMoveTheRows) {
    TFreeCells cells = Cells({"1", "2", "3"});
    // Index 39 is the last cell; the insert pushes its text out of the grid.
    cells[39] = "9";
    InsertFreeCell(cells, 1);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[1], "");
    EXPECT_EQ(cells[2], "2");
    EXPECT_EQ(cells[3], "3");
    EXPECT_EQ(cells[39], "");
    DeleteFreeCell(cells, 1);
    EXPECT_EQ(cells[1], "2");
    EXPECT_EQ(cells[2], "3");
    EXPECT_EQ(cells[39], "");
    // At the last cell no row is left to move up or down, so inserting and deleting both just
    // empty it.
    cells[39] = "7";
    InsertFreeCell(cells, 39);
    EXPECT_EQ(cells[39], "");
    cells[39] = "7";
    DeleteFreeCell(cells, 39);
    EXPECT_EQ(cells[39], "");
    EXPECT_EQ(cells[0], "1");
}

} // namespace

} // namespace objectdialogs_freelayout_test_file
