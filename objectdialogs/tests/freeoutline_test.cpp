/*
 * Checks the way between the text grid of a free outline and the points stored in a Tfree.
 * FreeGridToOutline reads the complete rows into the shape, FreeOutlineToGrid shows them again,
 * and CommitFreeOutlineCell takes over a single edited cell or puts the stored value back. The
 * grid is a map of texts held in memory, so no window is needed. The fixture sets metric units
 * before each test, because the expected texts and coordinates are metres.
 */
#include "objectdialogs/freeoutline.h"

#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace objectdialogs_freeoutline_test_file {

namespace {

using namespace ObjectDialogs;

// The outline grid: 3 columns, 31 rows, one fixed row and column.
class TCells : public IGridCells {
public:
    int ColCount() const override { return 3; }
    int RowCount() const override { return 31; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    // A cell never written reads as empty, so a new grid starts out blank and reads past its last
    // row are harmless to the tests.
    std::string Cell(int col, int row) const override {
        const auto it = cells_.find({col, row});
        return it == cells_.end() ? std::string() : it->second;
    }
    void SetCell(int col, int row, const std::string& text) override { cells_[{col, row}] = text; }

    void Row(int row, const std::string& x, const std::string& y) {
        SetCell(1, row, x);
        SetCell(2, row, y);
    }

private:
    std::map<std::pair<int, int>, std::string> cells_;
};

class FreeOutline : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
};

TEST_F(FreeOutline, ARowWithOnlyXIsLeftOutAndTheRowsBelowMoveUp) {
    TCells grid;
    grid.Row(1, "0", "0");
    grid.Row(2, "5", "");
    grid.Row(3, "4", "0");
    grid.Row(4, "2", "3");
    Tfree shape;
    FreeGridToOutline(grid, shape);
    ASSERT_EQ(shape.PointCount, 3);
    // Row 2 has no y and is skipped, so row 3 becomes point 1 and row 4 becomes point 2. The slot
    // behind the last point must read as unset.
    EXPECT_DOUBLE_EQ(shape.Outline[1].x, 4.0);
    EXPECT_DOUBLE_EQ(shape.Outline[2].y, 3.0);
    EXPECT_DOUBLE_EQ(shape.Outline[3].x, Tfree::kUnset);
    // An incomplete row is not a fault in itself; three complete rows are enough to pass.
    EXPECT_EQ(CheckFreeOutlineGrid(grid).Result, TFreeOutlineCheck::Passed);
}

TEST_F(FreeOutline, OutOfRangeCellsRevertAndClearedCellsUnset) {
    Tfree shape;
    shape.Outline[0] = TPoint2(1.0, 2.0);
    shape.PointCount = 1;
    TCells grid;
    FreeOutlineToGrid(shape, grid);
    EXPECT_EQ(grid.Cell(1, 1), "1.000");
    // The cell is refused as out of range, and its text is rebuilt from the shape. That is why the
    // stored 1.0 must still be there after the commit.
    grid.SetCell(1, 1, "25000");
    CommitFreeOutlineCell(grid, 1, 1, shape);
    EXPECT_EQ(grid.Cell(1, 1), "1.000");
    EXPECT_DOUBLE_EQ(shape.Outline[0].x, 1.0);
    // The ranges differ by column: y may not be negative, while x goes down to -20000, with the
    // limit itself accepted below.
    grid.SetCell(2, 1, "-1");
    CommitFreeOutlineCell(grid, 2, 1, shape);
    EXPECT_EQ(grid.Cell(2, 1), "2.000");
    grid.SetCell(1, 1, "-20000");
    CommitFreeOutlineCell(grid, 1, 1, shape);
    EXPECT_DOUBLE_EQ(shape.Outline[0].x, -20000.0);
    grid.SetCell(2, 1, "");
    CommitFreeOutlineCell(grid, 2, 1, shape);
    EXPECT_DOUBLE_EQ(shape.Outline[0].y, Tfree::kUnset);
    // The y was unset just before, so falling back to the stored value now means an empty cell,
    // not the earlier 2.000.
    grid.SetCell(2, 1, "abc");
    CommitFreeOutlineCell(grid, 2, 1, shape);
    EXPECT_EQ(grid.Cell(2, 1), "");
}

TEST_F(FreeOutline, TheCheckNamesTheRowsOfNeighboursTooClose) {
    TCells grid;
    grid.Row(1, "0", "0");
    grid.Row(2, "4", "0");
    EXPECT_EQ(CheckFreeOutlineGrid(grid).Result, TFreeOutlineCheck::TooFewPoints);
    // The outline is closed, so the last row is also compared with the first. The result names
    // them in that order, 3 and then 1.
    grid.Row(3, "0", "0");
    TFreeOutlineCheckResult r = CheckFreeOutlineGrid(grid);
    EXPECT_EQ(r.Result, TFreeOutlineCheck::SameCoordinate);
    EXPECT_EQ(r.RowA, 3);
    EXPECT_EQ(r.RowB, 1);
    // Points need not be identical to be refused: with equal x, a distance of 0.019 m is too close
    // and 0.021 m passes.
    grid.Row(3, "2", "0.019");
    grid.Row(2, "2", "0");
    r = CheckFreeOutlineGrid(grid);
    EXPECT_EQ(r.Result, TFreeOutlineCheck::SameCoordinate);
    EXPECT_EQ(r.RowA, 2);
    EXPECT_EQ(r.RowB, 3);
    grid.Row(3, "2", "0.021");
    EXPECT_EQ(CheckFreeOutlineGrid(grid).Result, TFreeOutlineCheck::Passed);
}

TEST_F(FreeOutline, TheFrameSizeFollowsTheWidestPointOrTheTop) {
    EXPECT_DOUBLE_EQ(FitFreeFrameSize(nullptr), 10.0);
    Tfree shape;
    EXPECT_DOUBLE_EQ(FitFreeFrameSize(&shape), 10.0);
    shape.Outline[0] = TPoint2(-4.0, 0.0);
    shape.Outline[1] = TPoint2(4.0, 0.0);
    shape.Outline[2] = TPoint2(0.0, 10.0);
    shape.PointCount = 3;
    // The top at 10 outweighs the full width 2 x 4 = 8, and 10 x 1.5 = 15.
    EXPECT_DOUBLE_EQ(FitFreeFrameSize(&shape), 15.0);
    shape.Outline[2] = TPoint2(-9.0, 1.0);
    // The farthest point counts to both sides, although the other side reaches only 4: 2 x 9 = 18,
    // and 18 x 1.5 = 27.
    EXPECT_DOUBLE_EQ(FitFreeFrameSize(&shape), 27.0);
}

TEST_F(FreeOutline, InsertingMovesTheRowsDownAndDropsTheLast) {
    TCells grid;
    EXPECT_FALSE(FreeOutlineInsertDropsText(grid));
    for (int row = 1; row <= 30; ++row) {
        grid.Row(row, std::to_string(row), "1");
    }
    EXPECT_TRUE(FreeOutlineInsertDropsText(grid));
    // Old row 2 moves to row 3 and old row 29 to row 30; the text "30" is lost, as the question
    // above foretold.
    InsertFreeOutlineRow(grid, 2);
    EXPECT_EQ(grid.Cell(1, 1), "1");
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(2, 2), "");
    EXPECT_EQ(grid.Cell(1, 3), "2");
    EXPECT_EQ(grid.Cell(1, 30), "29");
}

// Any grid of random texts: the stored outline holds exactly the complete
// rows, in order, and shows back as those rows moved up.
TEST_F(FreeOutline, RandomGridsGiveTheCompleteRowsInOrder) {
    // The fixed seed makes each run use the same 200 grids, so a failure can be repeated.
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int trial = 0; trial < 200; ++trial) {
        TCells grid;
        std::vector<std::pair<double, double>> expected;
        for (int row = 1; row <= 30; ++row) {
            // Each cell is blank one time in four, so about 9 rows in 16 are complete, some 17 of
            // the 30.
            const bool hasX = next() % 4 != 0;
            const bool hasY = next() % 4 != 0;
            // The cast to int comes before the subtraction, because an unsigned value below 1000
            // would wrap around. x runs from -100.0 to 100.0 in tenths, which the three decimals
            // of the text keep.
            const double x = static_cast<double>(static_cast<int>(next() % 2001) - 1000) / 10.0;
            const double y = static_cast<double>(next() % 1001) / 10.0;
            grid.Row(row, hasX ? GlobalUnitConverter().LengthToString(x) : "",
                     hasY ? GlobalUnitConverter().LengthToString(y) : "");
            if (hasX && hasY) {
                expected.emplace_back(x, y);
            }
        }
        Tfree shape;
        FreeGridToOutline(grid, shape);
        // This must stop the test on a mismatch, since the loop below indexes the outline by the
        // expected count.
        ASSERT_EQ(shape.PointCount, static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(shape.Outline[i].x, expected[i].first, 1e-9);
            EXPECT_NEAR(shape.Outline[i].y, expected[i].second, 1e-9);
        }
        TCells shown;
        FreeOutlineToGrid(shape, shown);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(shown.Cell(1, row), GlobalUnitConverter().LengthToString(expected[i].first));
        }
        // The row behind the last point must be empty. With 30 points this would be row 31, which
        // TCells also answers with an empty text.
        EXPECT_EQ(shown.Cell(1, static_cast<int>(expected.size()) + 1), "");
    }
}

} // namespace

} // namespace objectdialogs_freeoutline_test_file
