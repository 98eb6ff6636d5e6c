/*
 * Exercises the path from grid text to a tree's crown outline: points are written or pasted into
 * cells, read back as numbers, checked, and sorted by height. A small in-memory grid takes the
 * place of the dialog's grid control. Further tests cover the helpers around the outline, namely
 * frame size, validity, removing clicked points and rescaling to a new height. Lengths pass
 * through the global unit converter, so the fixture sets metric units before each test and resets
 * them afterwards.
 */
#include "objectdialogs/treeoutline.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace objectdialogs_treeoutline_test_file {

namespace {

using namespace ObjectDialogs;

// A grid of texts: column 0 and row 0 fixed.
class TTestGrid : public IGridCells {
public:
    // The row count includes the header row, so a grid of 4 rows holds 3 points. The size is fixed
    // from here on and all cells start empty.
    explicit TTestGrid(int rows, int cols = kTreeGridColumns)
        : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}
    int ColCount() const override { return cols_; }
    int RowCount() const override { return rows_; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    // A cell outside the grid reads as empty, and a write there is dropped. Callers must therefore
    // size the grid for their points beforehand.
    std::string Cell(int col, int row) const override {
        return Inside(col, row) ? cells_[Slot(col, row)] : std::string();
    }
    void SetCell(int col, int row, const std::string& text) override {
        if (Inside(col, row)) {
            cells_[Slot(col, row)] = text;
        }
    }

private:
    bool Inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols_ && row < rows_;
    }
    // Cells are stored row by row: with 3 columns, column 1 of row 2 is slot 2 * 3 + 1 = 7. The
    // result is valid only for a cell that passed Inside.
    std::size_t Slot(int col, int row) const { return static_cast<std::size_t>(row * cols_ + col); }
    int rows_;
    int cols_;
    std::vector<std::string> cells_;
};

using TPoints = std::vector<std::pair<double, double>>;

// Turns points into standard pairs, which compare exactly with == and which GoogleTest can print
// on a failure.
TPoints Pairs(const std::vector<TPoint2>& points) {
    TPoints pairs;
    for (const TPoint2& p : points) {
        pairs.emplace_back(p.x, p.y);
    }
    return pairs;
}

class TreeOutline : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    // Runs after a failed assertion too, so a test that switches to imperial units does not leave
    // them to the next one.
    void TearDown() override { ResetGlobalUnitConverter(); }
};

// Point i goes to row i + 1, below the header. Of the heights 5, 2, 8, 2 the two equal ones are in
// rows 2 and 4 and must come out in that order.
TEST_F(TreeOutline, PointsEnteredAtHeights528ComeOutSortedAndEqualHeightsKeepTheirRows) {
    TTestGrid grid(kTreeMinGridRows);
    const TPoints entered{{1, 5}, {2, 2}, {3, 8}, {4, 2}};
    for (std::size_t i = 0; i < entered.size(); ++i) {
        WriteTreeGridPoint(grid, i, entered[i].first, entered[i].second);
    }
    EXPECT_EQ(grid.Cell(1, 1), "1.000");
    EXPECT_EQ(grid.Cell(2, 3), "8.000");
    EXPECT_EQ(Pairs(TreeGridToOutline(grid)), (TPoints{{2, 2}, {4, 2}, {1, 5}, {3, 8}}));

    // A row with one cell empty is no point.
    grid.SetCell(2, 2, "");
    EXPECT_EQ(Pairs(TreeGridToOutline(grid)), (TPoints{{4, 2}, {1, 5}, {3, 8}}));
}

TEST_F(TreeOutline, FillingTheGridWritesHeadersNumbersAndNegativeCoordinatesAsZero) {
    TTestGrid grid(4);
    grid.SetCell(1, 3, "stale");
    // The grid has room for three of the four points. Negative values are written as 0.000, and
    // 1.23456 is rounded to 1.235.
    FillTreeGridFromOutline(grid, {{-1.0, 2.0}, {1.23456, -3.0}, {5, 6}, {7, 8}});
    EXPECT_EQ(grid.Cell(1, 0), "X[m]");
    EXPECT_EQ(grid.Cell(2, 0), "Y[m]");
    EXPECT_EQ(grid.Cell(0, 3), "3");
    EXPECT_EQ(grid.Cell(1, 1), "0.000");
    EXPECT_EQ(grid.Cell(1, 2), "1.235");
    EXPECT_EQ(grid.Cell(2, 2), "0.000");
    EXPECT_EQ(grid.Cell(1, 3), "5.000"); // the row count stays: the fourth point has no row
    GlobalUnitConverter().SetImperial();
    // The headers take their unit from the converter at the time of the call, so they must be set
    // again after a change of units.
    SetTreeGridHeaders(grid);
    EXPECT_EQ(grid.Cell(1, 0), "X[ft]");
}

TEST_F(TreeOutline, RowCountsFollowThePointsAndThePastedLines) {
    // The expected counts fit a header, the points and one spare row, with 101 as the minimum: 99
    // + 2 = 101 and 100 + 2 = 102. Pasted lines follow the same pattern, 150 + 2 = 152.
    EXPECT_EQ(TreeGridRowCount(0), 101);
    EXPECT_EQ(TreeGridRowCount(99), 101);
    EXPECT_EQ(TreeGridRowCount(100), 102);
    EXPECT_EQ(TreePasteRowCount(3), 101);
    EXPECT_EQ(TreePasteRowCount(150), 152);
}

TEST_F(TreeOutline, PastedLinesBecomePointsAndOutOfRangeFieldsZero) {
    struct TCase {
        const char* text;
        TPoints points;
    };
    // A bad field becomes zero but its row stays a point, while a line with one field gives none.
    // The limit is inclusive as far as -10000 shows: that value is kept and -20000 is not.
    const std::vector<TCase> cases = {
        {"1.5,3\r\n2 4\r\n", {{1.5, 3}, {2, 4}}},
        {"20000 5", {{0, 5}}},
        {"7", {}},
        {"-20000\t-10000\n3,\"4\",9", {{0, -10000}, {3, 4}}},
        {"abc 2", {{0, 2}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Sized from the number of lines before pasting, since this grid does not grow.
        TTestGrid grid(TreePasteRowCount(SplitTextLines(c.text).size()));
        PasteGridText(grid, c.text, 1, 1);
        CheckPastedTreeCells(grid);
        EXPECT_EQ(Pairs(TreeGridToOutline(grid)), c.points);
    }
}

// Cells that reach the grid without the paste check (typed, or left by a
// cell editor that never committed) are checked as they are read.
TEST_F(TreeOutline, EveryCellIsCheckedWhenItIsRead) {
    TTestGrid grid(TreeGridRowCount(0));
    // The second row comes out first: its height 1e308 is read as 0, and sorting uses the checked
    // value, not the text.
    const std::pair<const char*, const char*> rows[] = {
        {"1e308", "2"}, {"3", "1e308"}, {"-20000", "4"}, {"nan", "5"}, {"1.5", "6"}};
    int row = 1;
    for (const auto& [x, y] : rows) {
        grid.SetCell(1, row, x);
        // The row advances only with the second cell, so x and y land in the same row.
        grid.SetCell(2, row++, y);
    }
    EXPECT_EQ(Pairs(TreeGridToOutline(grid)),
              (TPoints{{3, 0}, {0, 2}, {0, 4}, {0, 5}, {1.5, 6}}));
}

TEST_F(TreeOutline, FrameSizeFromTheWidestAndHighestPoints) {
    const std::vector<TPoint2> tall{{3, 2}, {1, 8}};
    const std::vector<TPoint2> wide{{5, 2}, {1, 8}};
    // Reading stops at the point that is out of range: the frame is 8 + 1 = 9 from the first
    // point, and (50, 50) after it has no effect.
    const std::vector<TPoint2> beyond{{3, 8}, {40000, 1}, {50, 50}};
    const std::vector<TPoint2> none;
    EXPECT_EQ(FitTreeFrameSize(nullptr), 10.0);
    EXPECT_EQ(FitTreeFrameSize(&none), 10.0);
    EXPECT_EQ(FitTreeFrameSize(&tall), 9.0);
    // The height is 8 in both outlines, but here the width of 5 asks for more room than the height
    // does, so it decides.
    EXPECT_EQ(FitTreeFrameSize(&wide), 12.0);
    EXPECT_EQ(FitTreeFrameSize(&beyond), 9.0);
    const std::vector<TPoint2> first{{30000, 1}};
    // With an unusable first point nothing is left to measure, and the default of 10 applies as it
    // does for a null or empty outline.
    EXPECT_EQ(FitTreeFrameSize(&first), 10.0);
}

TEST_F(TreeOutline, TheCheckWantsTwoPointsNotAllAtOneHeight) {
    EXPECT_EQ(CheckTreeOutline({}), TOutlineCheck::TooFewPoints);
    EXPECT_EQ(CheckTreeOutline({{1, 2}}), TOutlineCheck::TooFewPoints);
    EXPECT_EQ(CheckTreeOutline({{1, 2}, {3, 2}}), TOutlineCheck::AllAtOneHeight);
    // One point off by 0.001 in height is enough; the check does not ask for a minimum crown
    // height.
    EXPECT_EQ(CheckTreeOutline({{1, 2}, {3, 2}, {1, 2.001}}), TOutlineCheck::Valid);
}

// The outline is replaced by what remains of the clicked points, so the old (9, 9) disappears. The
// number passed in decides, not the size of the list: 0 changes nothing, and 1 empties both lists
// although two points are still there.
TEST_F(TreeOutline, ARightClickRemovesTheLastClickedPointOrClearsASingleOne) {
    std::vector<TPoint2> clicked{{1, 1}, {2, 2}, {3, 3}};
    std::vector<TPoint2> outline{{9, 9}};
    RemoveLastClickedPoint(3, clicked, outline);
    EXPECT_EQ(Pairs(outline), (TPoints{{1, 1}, {2, 2}}));
    EXPECT_EQ(Pairs(clicked), Pairs(outline));

    RemoveLastClickedPoint(0, clicked, outline);
    EXPECT_EQ(clicked.size(), 2u);

    RemoveLastClickedPoint(1, clicked, outline);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(outline.empty());
}

TEST_F(TreeOutline, AHeightChangeRescalesTheCrownTheTrunkAndTheClickedPoints) {
    TTree tree;
    tree.Profile = {{1, 2}, {2, 5}};
    tree.TrunkRadius = 0.3;
    std::vector<TPoint2> clicked = tree.Profile;
    // The highest point is at 5, so a height of 10 doubles everything: (1, 2) becomes (2, 4) and
    // the trunk radius 0.3 becomes 0.6.
    SetTreeHeightWithClicks(tree, 10.0, clicked);
    EXPECT_EQ(Pairs(tree.Profile), (TPoints{{2, 4}, {4, 10}}));
    EXPECT_DOUBLE_EQ(tree.TrunkRadius, 0.6);
    EXPECT_EQ(tree.TreeHeight, 10.0);
    EXPECT_EQ(Pairs(clicked), (TPoints{{2, 4}, {4, 10}}));
    EXPECT_EQ(FitTreeFrameSize(&tree.Profile), 11.0);

    // So a right click then gives back a point of the new scale.
    RemoveLastClickedPoint(2, clicked, tree.Profile);
    EXPECT_EQ(Pairs(tree.Profile), (TPoints{{2, 4}}));

    TTree bare;
    std::vector<TPoint2> none{{1, 1}};
    // A tree without a profile has no height to scale from, so its height and the clicked points
    // stay as they are.
    SetTreeHeightWithClicks(bare, 7.0, none);
    EXPECT_EQ(bare.TreeHeight, 0.0);
    EXPECT_EQ(Pairs(none), (TPoints{{1, 1}}));
}

// The rebuild against a sort of its own: rows with both cells, ordered by
// height and then by row.
TEST_F(TreeOutline, RebuildMatchesAStableOrderingOverRandomGrids) {
    std::mt19937 random(110);
    // Only seven different heights are drawn, so equal ones are frequent and the order among them
    // is really tested.
    std::uniform_int_distribution<int> height(0, 6);
    std::uniform_int_distribution<int> width(0, 300);
    std::uniform_int_distribution<int> blank(0, 5);
    for (int round = 0; round < 200; ++round) {
        // Runs from 2 to 41 point rows; the grid gets one more for the header.
        const int rows = 2 + round % 40;
        TTestGrid grid(rows + 1);
        // The tuple order height, row, x lets a plain std::sort give a stable result: rows are
        // unique, so ties in height are settled before x is compared.
        std::vector<std::tuple<double, int, double>> oracle;
        for (int row = 1; row <= rows; ++row) {
            // Hundredths survive the three-decimal text unchanged, so the results can be compared
            // exactly.
            const double x = width(random) / 100.0;
            const double y = height(random) / 2.0;
            // Each cell is blank in about one case of six, independently, so rows with x only, y
            // only or neither all turn up.
            const bool emptyX = blank(random) == 0;
            const bool emptyY = blank(random) == 0;
            grid.SetCell(1, row, emptyX ? "" : GlobalUnitConverter().LengthToString(x));
            grid.SetCell(2, row, emptyY ? "" : GlobalUnitConverter().LengthToString(y));
            if (!emptyX && !emptyY) {
                oracle.emplace_back(y, row, x);
            }
        }
        std::sort(oracle.begin(), oracle.end());
        TPoints expected;
        for (const auto& [y, row, x] : oracle) {
            expected.emplace_back(x, y);
        }
        ASSERT_EQ(Pairs(TreeGridToOutline(grid)), expected) << "round " << round;
    }
}

} // namespace

} // namespace objectdialogs_treeoutline_test_file
