/*
 * Checks the functions that let a text grid serve as the editor of a shape's points. Row 0 holds
 * the headers, column 0 the row numbers, and columns 1 and 2 the X and Y texts. Typed text is
 * normalised cell by cell or in bulk, checked as a closed outline, and converted to and from
 * points. The fixture sets up a fresh grid in metres for each test.
 */
#include "sitetools/shapegrid.h"

#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sitetools_shapegrid_test_file {

namespace {

using namespace Cad::SettingView;

class ShapeGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit converter is global. It is set before the grid is set up, because the headers
        // carry the unit, and TearDown resets it so that no other test inherits the choice.
        GlobalUnitConverter().SetMetric();
        SetupShapeGrid(grid_);
    }
    void TearDown() override { ResetGlobalUnitConverter(); }
    void Row(int row, const char* x, const char* y) {
        grid_.SetCell(1, row, x);
        grid_.SetCell(2, row, y);
    }
    std::string CheckText() const { return CheckShapeGrid(grid_).Message(); }

    // One row more than the points it can take, for the headers in row 0.
    TGridCellStore grid_{3, kShapeGridRows + 1};
};

TEST_F(ShapeGrid, HeadersAndNumbersFollowTheUnit) {
    EXPECT_EQ(grid_.Cell(0, 0), "No.");
    EXPECT_EQ(grid_.Cell(1, 0), "X[m]");
    EXPECT_EQ(grid_.Cell(2, 0), "Y[m]");
    EXPECT_EQ(grid_.Cell(0, 30), "30");
    GlobalUnitConverter().SetImperial();
    SetShapeGridHeaders(grid_);
    EXPECT_EQ(grid_.Cell(1, 0), "X[ft]");
    EXPECT_EQ(grid_.Cell(2, 0), "Y[ft]");
}

TEST_F(ShapeGrid, CellsKeepOnlyLengthsWithinTheLimit) {
    struct TCase {
        const char* typed;
        const char* before;
        const char* kept;
    } cases[] = {
        {"abc", "2.000", "2.000"}, {"20000", "2.000", "2.000"}, {"1.5", "", "1.500"},
        {"", "2.000", ""},         {"10000", "", "10000.000"},  {"-10000.001", "1.000", "1.000"},
        {"-3", "", "-3.000"},
    };
    // The limit itself is allowed: 10000 is kept, while -10000.001 falls back to the earlier text.
    // An emptied cell stays empty instead of getting its old text back.
    for (const TCase& c : cases) {
        grid_.SetCell(1, 7, c.typed);
        NormaliseShapeCellAt(grid_, 1, 7, c.before);
        EXPECT_EQ(grid_.Cell(1, 7), c.kept) << c.typed;
    }
    // A bulk change against its snapshot: each cell falls back to its own text.
    Row(1, "1.000", "2.000");
    // The snapshot must be taken before the rows change. "x" then falls back to 1.000, the valid 7
    // beside it becomes 7.000, and "y" returns to the empty text its cell had.
    const TGridValues before(grid_);
    Row(1, "x", "7");
    Row(2, "y", "");
    NormaliseShapeGrid(grid_, before);
    EXPECT_EQ(grid_.Cell(1, 1), "1.000");
    EXPECT_EQ(grid_.Cell(2, 1), "7.000");
    EXPECT_EQ(grid_.Cell(1, 2), "");
}

TEST_F(ShapeGrid, CheckNamesTheRowsOfCloseNeighbours) {
    // Fewer than three complete rows; a row with X only does not count.
    Row(1, "0", "0");
    Row(2, "5", "0");
    Row(3, "5", "");
    EXPECT_EQ(CheckText(), "3点以上入力してください");

    // Each row names its grid row, so a case can leave gaps. Points 0.019 apart count as the same
    // and points 0.021 apart do not. Empty rows are passed over when neighbours are paired, and
    // the last point is also paired with the first.
    struct TCase {
        std::vector<std::vector<std::string>> rows; // row, x, y
        std::string message;
    } cases[] = {
        {{{"1", "0", "0"}, {"2", "0", "0"}, {"3", "5", "5"}}, "1番目と2番目の座標が同じです"},
        {{{"1", "0", "0"}, {"2", "0.019", "0"}, {"3", "5", "5"}}, "1番目と2番目の座標が同じです"},
        {{{"1", "0", "0"}, {"2", "0.021", "0"}, {"3", "5", "5"}}, ""},
        // Equal points that are not neighbours.
        {{{"1", "0", "0"}, {"2", "5", "0"}, {"3", "0", "0"}, {"4", "0", "5"}}, ""},
        // The last point on the first.
        {{{"1", "0", "0"}, {"2", "5", "0"}, {"3", "5", "5"}, {"4", "0", "0"}},
         "4番目と1番目の座標が同じです"},
        // Rows 3 and 4 empty: rows 1, 2 and 5 keep their numbers.
        {{{"1", "0", "0"}, {"2", "5", "0"}, {"5", "5", "0"}}, "2番目と5番目の座標が同じです"},
        {{{"1", "0", "0"}, {"2", "5", "0"}, {"5", "0", "0"}}, "5番目と1番目の座標が同じです"},
    };
    for (const TCase& c : cases) {
        // Showing no points empties the rows, so a longer case leaves nothing behind for the next
        // one.
        ShowShapePoints(grid_, {});
        for (const auto& r : c.rows) {
            Row(std::stoi(r[0]), r[1].c_str(), r[2].c_str());
        }
        EXPECT_EQ(CheckText(), c.message) << c.message;
    }
}

TEST_F(ShapeGrid, PointsInAndOut) {
    std::vector<TPoint2> points;
    for (int i = 0; i < 35; ++i) {
        points.emplace_back(i, -i);
    }
    // The return value is the number of points that found no row: 35 points less 30 rows gives 5.
    // Row 30 holds point 29.
    EXPECT_EQ(ShowShapePoints(grid_, points), 5);
    EXPECT_EQ(grid_.Cell(1, 30), "29.000");
    EXPECT_EQ(grid_.Cell(2, 30), "-29.000");
    EXPECT_EQ(ShapeGridPoints(grid_).size(), 30u);

    EXPECT_EQ(ShowShapePoints(grid_, {{1.5, 2.0}, {3.0, 4.0}}), 0);
    // Showing a shorter list also clears the rows left from the longer one.
    EXPECT_EQ(grid_.Cell(1, 3), "");
    // Without its Y, row 2 is incomplete and is skipped on reading, which leaves one point.
    grid_.SetCell(2, 2, "");
    const std::vector<TPoint2> read = ShapeGridPoints(grid_);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].x, 1.5);
}

TEST_F(ShapeGrid, InsertMovesRowsDownAndDropsTheLast) {
    Row(1, "1", "1");
    Row(2, "2", "2");
    EXPECT_FALSE(ShapeInsertDropsText(grid_));
    InsertShapeRow(grid_, 1);
    EXPECT_EQ(grid_.Cell(1, 1), "");
    EXPECT_EQ(grid_.Cell(1, 2), "1");
    EXPECT_EQ(grid_.Cell(1, 3), "2");
    // A lone Y in the last row is enough to count as text that an insert would push out.
    Row(30, "", "9");
    EXPECT_TRUE(ShapeInsertDropsText(grid_));
    InsertShapeRow(grid_, 1);
    EXPECT_EQ(grid_.Cell(2, 30), "");
    EXPECT_EQ(grid_.Cell(1, 4), "2");
}

} // namespace

} // namespace sitetools_shapegrid_test_file
