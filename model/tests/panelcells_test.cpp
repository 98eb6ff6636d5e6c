/*
 * Exercises the cells of a Tpanel and the Tmodule records they hold: grid numbering, half-module
 * positions, wiring counts, import of wiring stored top row first, and the binary record. For
 * rectangles and free rows, cell indices start in the lowest row, while FreeRowModules lists row
 * lengths from the top row down, so many expected values are that reversal worked out by hand. The
 * record test goes through the scratch file of PanelFile; the others work in memory.
 */
#include "model/panel.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace model_panelcells_test_file {

using namespace panel_test;

namespace {

// Row lengths are given top row first, the order FreeRowModules keeps. The horizontal and vertical
// module numbers are left alone here, because AssignModuleGrid derives them from the rows.
void SetFreeRows(Tpanel& p, std::vector<int> rows, TFreeJustification justification) {
    p.ArrayShape = PANEL_NINI;
    p.FreeArrayJustification = justification;
    p.FreeRowCount = static_cast<int32_t>(rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
        p.FreeRowModules[j] = rows[j];
    }
}

} // namespace

TEST(ModuleCells, RectangleGridStartsAtTheLowerLeft) {
    Tpanel p;
    MakeRectangle(p, 5, 3);
    p.AssignModuleGrid();
    // With 5 modules per row, index 7 is 1 * 5 + 2, so row 1 and column 2; index 14 is 2 * 5 + 4,
    // the last cell of the top row.
    EXPECT_EQ(p.Cell(7).Column, 2);
    EXPECT_EQ(p.Cell(7).Row, 1);
    EXPECT_EQ(p.Cell(14).Column, 4);
    EXPECT_EQ(p.Cell(14).Row, 2);
}

TEST(ModuleCells, FreeRowsAreNumberedFromTheLowestRow) {
    const struct {
        TFreeJustification justification;
        int lowest[2];
        int top[4];
    } cases[] = {
        {PANEL_CENTER, {2, 3}, {1, 2, 3, 4}},
        {PANEL_RIGHT, {4, 5}, {2, 3, 4, 5}},
        {PANEL_LEFT, {0, 1}, {0, 1, 2, 3}},
    };
    // The longest row, 6 modules, sets the grid width. The lowest row has 2 modules, so its first
    // column is (6 - 2) / 2 = 2 when centred, 6 - 2 = 4 at the right and 0 at the left.
    for (const auto& c : cases) {
        Tpanel p;
        SetFreeRows(p, {4, 6, 2}, c.justification);
        p.AssignModuleGrid();
        EXPECT_EQ(p.ModuleNumberHorizontal, 6);
        EXPECT_EQ(p.ModuleNumberVertical, 3);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(p.Cell(k).Row, 0);
            EXPECT_EQ(p.Cell(k).Column, c.lowest[k]) << c.justification;
        }
        // The two lower rows take 2 + 6 = 8 cells, so the top row starts at index 8.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p.Cell(8 + k).Row, 2);
            EXPECT_EQ(p.Cell(8 + k).Column, c.top[k]) << c.justification;
        }
    }
}

TEST(ModuleCells, ScatteredHalfModulePositionsBecomeRowsAndColumns) {
    Tpanel p;
    p.ArrayShape = PANEL_BARA;
    p.ScatteredModuleCount = 4;
    p.ModuleWidth = 1.0;
    p.ModuleHeight = 1.6;
    // Columns count in half modules and rows in whole ones. The smallest of each, 3 and 5, becomes
    // the origin, so the column offsets are 0, 1, 4 and 0.
    const int columns[] = {3, 4, 7, 3};
    const int rows[] = {5, 5, 5, 6};
    for (int i = 0; i < 4; ++i) {
        p.Cell(i).Column = columns[i];
        p.Cell(i).Row = rows[i];
    }
    EXPECT_TRUE(p.NormalizeScatteredGrid());
    // The rightmost module starts at half 4 and covers two halves, so the array spans 6 halves, or
    // 3 full columns.
    EXPECT_EQ(p.ModuleNumberHorizontal, 3);
    EXPECT_EQ(p.ModuleNumberVertical, 2);
    EXPECT_EQ(p.FreeRowCount, 2);
    // The top row comes first again: one module at row 6, then three at row 5.
    EXPECT_EQ(p.FreeRowModules[0], 1);
    EXPECT_EQ(p.FreeRowModules[1], 3);
    // An offset of 1 splits into column 0 plus one half, and an offset of 4 into column 2 with no
    // half left over.
    EXPECT_EQ(p.Cell(1).Column, 0);
    EXPECT_EQ(p.Cell(1).HalfColumn, 1);
    EXPECT_EQ(p.Cell(2).Column, 2);
    EXPECT_EQ(p.Cell(3).Row, 1);
    EXPECT_NEAR(p.ArrayWidth, 3.0, 1e-12);
    EXPECT_NEAR(p.ArrayDepth, 3.2, 1e-12);
    EXPECT_EQ(p.GetModuleCount(), 4);

    // 41 occupied rows (with a gap): the first 40 are listed, and it is refused.
    Tpanel tall;
    tall.ArrayShape = PANEL_BARA;
    tall.ScatteredModuleCount = 41;
    for (int i = 0; i < 41; ++i) {
        // Indices 0 to 19 keep their row and 20 to 40 move up by one, which leaves row 20 empty
        // and makes row 41 the highest.
        tall.Cell(i).Row = i < 20 ? i : i + 1;
    }
    EXPECT_FALSE(tall.NormalizeScatteredGrid());
    EXPECT_EQ(tall.FreeRowCount, 40);
    // The height is the span from the lowest to the highest row, gap included, and it is set even
    // when the call returns false.
    EXPECT_EQ(tall.ModuleNumberVertical, 42);
}

TEST(ModuleCells, WiringCountsAndClearing) {
    Tpanel p;
    MakeRectangle(p, 2, 2);
    p.Cell(0).StringIndex = 0;
    p.Cell(0).StringPosition = 0; // circuit -1: still wired
    p.Cell(1).StringIndex = 1;    // no position
    p.Cell(3).StringIndex = 2;
    p.Cell(3).StringPosition = 4;
    p.Cell(3).Excluded = true;
    p.Cell(5).StringIndex = 2; // beyond the module count
    p.Cell(5).StringPosition = 1;
    // A module counts as wired when it has both a string and a position. That holds for cells 0
    // and 3, and being excluded does not take cell 3 out of the count.
    EXPECT_EQ(p.CountWiredModules(), 2);
    EXPECT_TRUE(p.HasWiredModules());
    // The result is the number of cells reset, all 4 of the 2 x 2 array, and not the 2 that were
    // wired. Cell 5 lies outside the array and keeps its values.
    EXPECT_EQ(p.ClearWiring(), 4);
    EXPECT_FALSE(p.HasWiredModules());
    EXPECT_EQ(p.Cell(3).WiringAux, -1);
    EXPECT_FALSE(p.Cell(3).Excluded);
    EXPECT_EQ(p.Cell(5).StringIndex, 2);
}

TEST(ModuleCells, AssignFollowsTheSampleGridOfTheSource) {
    Tmodule withGrid;
    withGrid.EnsureSampleGrid()[42] = 1;
    withGrid.CircuitIndex = 3;
    Tmodule target;
    target = withGrid;
    ASSERT_TRUE(target.SampleGrid);
    // The grid is copied, not shared: the target gets its own buffer with the same contents.
    EXPECT_NE(target.SampleGrid.get(), withGrid.SampleGrid.get());
    EXPECT_EQ(target.SampleGrid[42], 1);
    EXPECT_EQ(target.CircuitIndex, 3);
    // Assigning from a module without a grid must also drop the target's grid, or samples of the
    // earlier module would stay behind.
    target = Tmodule();
    EXPECT_FALSE(target.SampleGrid);
    EXPECT_EQ(target.CircuitIndex, -1);
    EXPECT_EQ(target.WiringAux, 1);
}

TEST(ModuleCells, OldTopRowFirstWiringIsReordered) {
    auto old = std::make_unique<Tpanel::TCells>();
    // Each old entry carries its own index as position, so the values found after the import tell
    // which entry went where.
    for (int k = 0; k < 12; ++k) {
        (*old)[static_cast<std::size_t>(k)].StringPosition = k;
    }
    Tpanel rectangle;
    MakeRectangle(rectangle, 3, 2);
    rectangle.ImportWiring(*old);
    // The lowest row was stored last.
    const int expectRectangle[] = {3, 4, 5, 0, 1, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rectangle.Cell(i).StringPosition, expectRectangle[i]) << i;
    }

    // Rows (top first) 2, 3, 1: old entries 0-1, 2-4, 5.
    Tpanel centred;
    SetFreeRows(centred, {2, 3, 1}, PANEL_CENTER);
    centred.ImportWiring(*old);
    const int expectCentred[] = {5, 2, 3, 4, 0, 1};
    Tpanel right;
    SetFreeRows(right, {2, 3, 1}, PANEL_RIGHT);
    right.ImportWiring(*old);
    // Right-justified rows were stored from right to left, so each row is reversed as well as the
    // row order: the middle row's entries 2-4 arrive as 4, 3, 2.
    const int expectRight[] = {5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(centred.Cell(i).StringPosition, expectCentred[i]) << i;
        EXPECT_EQ(right.Cell(i).StringPosition, expectRight[i]) << i;
    }

    Tpanel rhombus;
    rhombus.ArrayShape = PANEL_HISI;
    rhombus.ModuleNumberHorizontal = 3;
    rhombus.ModuleNumberVertical = 2;
    rhombus.ImportWiring(*old);
    // A rhombus keeps the stored order, so entry 4 stays in cell 4.
    EXPECT_EQ(rhombus.Cell(4).StringPosition, 4);
}

class ModuleCellRecord : public PanelFile {};

TEST_F(ModuleCellRecord, RoundTripAndSkippedSections) {
    Tmodule cell;
    cell.Excluded = true;
    cell.CircuitIndex = 2;
    cell.StringIndex = 3;
    cell.StringPosition = 4;
    cell.Column = 5;
    cell.Row = 6;
    cell.HalfColumn = 1;
    cell.WiringAux = 9;
    // Shaded is not part of the record: no section below holds it, and it reads back as false.
    cell.Shaded = true;
    int32_t written = 0;
    const std::string bytes = WriteWith([&](HBINFILE f) { written = cell.Write(f); });
    EXPECT_EQ(written, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(bytes, Section(2, Le32(1) + Le32(2) + Le32(3) + Le32(4)) +
                         Section(3, Le32(5) + Le32(6) + Le32(1)) + Section(4, Le32(9)) +
                         EndSection());

    // An unknown section between 2 and 3, and a longer section 4.
    WriteRaw(Section(2, Le32(7) + Le32(2) + Le32(3) + Le32(4)) + Section(40, "junk") +
             Section(3, Le32(5) + Le32(6) + Le32(0)) + Section(4, Le32(9) + Le32(77)) +
             EndSection() + "after");
    HBINFILE file = OpenForReading();
    Tmodule read;
    EXPECT_EQ(read.Read(file), TReadResult::Ok);
    EXPECT_TRUE(read.Excluded);
    EXPECT_EQ(read.Row, 6);
    EXPECT_EQ(read.WiringAux, 9);
    EXPECT_FALSE(read.Shaded);
    // Reading stops right behind the end section, leaving the 5 bytes of "after" for whatever
    // follows in the stream.
    EXPECT_EQ(BinRemaining(file), 5);
    BinClose(file);
}

}  // namespace model_panelcells_test_file
