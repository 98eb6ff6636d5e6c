/*
 * Checks the table in which a check area's polygon is typed, together with the rules for area
 * names and the frame size. TCheckAreaCoordinates remembers the last accepted value of each cell,
 * and a commit either updates it or writes it back over a refused text. GridToCheckArea then reads
 * the cells as they are shown, so the commit has to come first. The checks for names and outlines
 * return a kind, which separate functions turn into text.
 */
#include "objectdialogs/checkareas.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <string>

namespace objectdialogs_checkareas_test_file {

namespace {

using namespace ObjectDialogs;

class CheckAreaGrid : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
};

Thansha_moni Area(const std::string& name) {
    Thansha_moni area;
    area.Name = name;
    return area;
}

TEST_F(CheckAreaGrid, CellsTakeCoordinatesWithin500Metres) {
    TGridCellStore grid(3, 6);
    TCheckAreaCoordinates stored;
    // The limits of 500 are inclusive on both sides, and accepted values are shown to the
    // centimetre, so 12.345 becomes 12.35.
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each typed after a stored 1.5: refused texts get 1.50 back.
    const Case cases[] = {{"500", "500.00"},  {"-500", "-500.00"}, {"500.01", "1.50"},
                          {"-500.01", "1.50"}, {"abc", "1.50"},     {"12.345", "12.35"}};
    for (const Case& c : cases) {
        // Committed anew for each case, because an accepted text from the case before would
        // otherwise be the value given back.
        grid.SetCell(1, 1, "1.5");
        CommitCheckAreaCell(grid, stored, 1, 1);
        ASSERT_EQ(grid.Cell(1, 1), "1.50");
        grid.SetCell(1, 1, c.typed);
        CommitCheckAreaCell(grid, stored, 1, 1);
        EXPECT_EQ(grid.Cell(1, 1), c.shown) << c.typed;
    }
    // Never stored: a refused text empties the cell; an empty cell clears it.
    grid.SetCell(2, 2, "900");
    CommitCheckAreaCell(grid, stored, 2, 2);
    EXPECT_EQ(grid.Cell(2, 2), "");
    grid.SetCell(1, 1, "");
    CommitCheckAreaCell(grid, stored, 1, 1);
    grid.SetCell(1, 1, "x");
    CommitCheckAreaCell(grid, stored, 1, 1);
    EXPECT_EQ(grid.Cell(1, 1), "");
}

// Pasted rows are committed cell by cell as if typed: refused texts give
// the stored coordinate back, the polygon takes the complete rows.
TEST_F(CheckAreaGrid, PastedRowsAreCommittedAsTyped) {
    Thansha_moni area;
    area.CheckOutline = {{0, 0}, {0, 2}, {3, 2}};
    TGridCellStore grid(3, CheckAreaGridRows(area));
    CheckAreaToGrid(area, grid);
    TCheckAreaCoordinates stored;
    // Loaded before the paste overwrites the cells, since these coordinates are what refused texts
    // return to.
    stored.Load(area);
    // In row 2 both texts are refused and (0, 2) comes back. Row 3 loses its x, because an empty
    // text clears the coordinate. The third value in row 4 lies beyond the last column and is
    // dropped.
    PasteGridText(grid, "1.234,5\r\n600,abc\r\n,4\r\n9,9,9\r\n-1,-2\r\n", 1, 1);
    CommitCheckAreaCells(grid, stored);
    const char* const shown[][2] = {
        {"1.23", "5.00"}, {"0.00", "2.00"}, {"", "4.00"}, {"9.00", "9.00"}, {"-1.00", "-2.00"}};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(grid.Cell(1, row), shown[row - 1][0]) << row;
        EXPECT_EQ(grid.Cell(2, row), shown[row - 1][1]) << row;
    }
    GridToCheckArea(grid, area);
    // Row 3 has no x and is left out, so the five pasted rows give four points and the last one,
    // index 3, comes from row 5.
    ASSERT_EQ(area.CheckOutline.size(), 4u);
    EXPECT_EQ(area.CheckOutline[0].x, 1.23) << "as the cell shows it";
    EXPECT_EQ(area.CheckOutline[3].y, -2.0);
}

TEST_F(CheckAreaGrid, PolygonTakesCompleteRowsInOrderAndRoundTrips) {
    Thansha_moni area;
    area.CheckOutline = {{0, 0}, {0, 2}, {3, 2}};
    TGridCellStore grid(3, CheckAreaGridRows(area));
    // Three points get six rows: the heading and five for coordinates, which leaves room to type
    // more.
    EXPECT_EQ(grid.RowCount(), 6);
    CheckAreaToGrid(area, grid);
    EXPECT_EQ(grid.Cell(0, 5), "5");
    EXPECT_EQ(grid.Cell(1, 3), "3.00");
    EXPECT_EQ(grid.Cell(1, 4), "");
    // Rows 1, 2 and 4 complete, row 3 half empty.
    grid.SetCell(2, 3, "");
    grid.SetCell(1, 4, "7");
    grid.SetCell(2, 4, "8");
    GridToCheckArea(grid, area);
    // Row 3 drops out and row 4 moves up to index 2, so a half-empty row neither ends the polygon
    // nor leaves a gap in it.
    ASSERT_EQ(area.CheckOutline.size(), 3u);
    EXPECT_EQ(area.CheckOutline[2].x, 7.0);
    EXPECT_EQ(area.CheckOutline[2].y, 8.0);
}

TEST_F(CheckAreaGrid, CheckNeedsThreePointsApartFromTheirNeighbours) {
    TGridCellStore grid(3, 8);
    grid.SetCell(1, 1, "0");
    grid.SetCell(2, 1, "0");
    grid.SetCell(1, 2, "4");
    grid.SetCell(2, 2, "0");
    EXPECT_EQ(CheckCheckAreaGrid(grid).Kind, TOutlineGridCheck::TooFewPoints);
    // Point 3 within 0.02 m of point 1: rows 3 and 1, in that order.
    grid.SetCell(1, 3, "0.01");
    grid.SetCell(2, 3, "0.01");
    const TOutlineGridCheck same = CheckCheckAreaGrid(grid);
    EXPECT_EQ(same.Kind, TOutlineGridCheck::SameCoordinate);
    EXPECT_EQ(same.RowA, 3);
    EXPECT_EQ(same.RowB, 1);
    EXPECT_NE(OutlineCheckText(same).find('3'), std::string::npos);
    // Moved to (0.02, 3), the point is well away from both neighbours, (4, 0) and, across the
    // closing edge, (0, 0).
    grid.SetCell(1, 3, "0.02");
    grid.SetCell(2, 3, "3");
    EXPECT_EQ(CheckCheckAreaGrid(grid).Kind, TOutlineGridCheck::Valid);
}

TEST(CheckAreaNames, EmptyLongAndTakenNamesFail) {
    TCheckAreas areas{Area("north"), Area("south")};
    // An index of -1 means that no area is being renamed, so the name is compared with all of
    // them. A length of exactly 100 still passes.
    EXPECT_EQ(CheckCheckAreaName(areas, std::string(100, 'a'), -1), TCheckAreaName::Passed);
    EXPECT_EQ(CheckCheckAreaName(areas, std::string(101, 'a'), -1), TCheckAreaName::TooLong);
    // Blanks and tabs alone count as an empty name.
    EXPECT_EQ(CheckCheckAreaName(areas, " \t ", -1), TCheckAreaName::Empty);
    EXPECT_EQ(CheckCheckAreaName(areas, "south", -1), TCheckAreaName::Taken);
    // Change ignores the area renamed, not the others.
    EXPECT_EQ(CheckCheckAreaName(areas, "south", 1), TCheckAreaName::Passed);
    EXPECT_EQ(CheckCheckAreaName(areas, "south", 0), TCheckAreaName::Taken);
    EXPECT_FALSE(CheckAreaNameText(TCheckAreaName::TooLong).empty());
    EXPECT_TRUE(CheckAreaNameText(TCheckAreaName::Passed).empty());
}

TEST(CheckAreaNames, CopyProposesTheFirstFreeNumber) {
    TCheckAreas areas{Area("wall")};
    EXPECT_EQ(ProposeCheckAreaCopyName(areas, "wall"), "wall-001");
    areas.push_back(Area("wall-001"));
    areas.push_back(Area("wall-003"));
    // The gap at 002 is used although 003 is taken: the search goes up from 001 and does not
    // continue from the highest number.
    EXPECT_EQ(ProposeCheckAreaCopyName(areas, "wall"), "wall-002");
    // With w-001 to w-100 all in use the search stops at 100 and proposes that name anyway, so a
    // proposal is not proof that a name is free.
    TCheckAreas full;
    for (int n = 1; n <= 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "w-%03d", n);
        full.push_back(Area(name));
    }
    EXPECT_EQ(ProposeCheckAreaCopyName(full, "w"), "w-100");
}

TEST(CheckAreaFrame, StartIndexAndFrameSize) {
    // An index below 0 or at the count falls back to the first area.
    EXPECT_EQ(CheckAreaStartIndex(-1, 3), 0);
    EXPECT_EQ(CheckAreaStartIndex(3, 3), 0);
    EXPECT_EQ(CheckAreaStartIndex(2, 3), 2);
    EXPECT_EQ(FitCheckAreaFrameSize(nullptr), 10.0);
    Thansha_moni area;
    EXPECT_EQ(FitCheckAreaFrameSize(&area), 10.0);
    // The vertex at x 40000 does not count towards the size. The largest coordinate left is 6, and
    // 9 is one and a half times that.
    area.FaceOutline = {{0, 0}, {6, 0}, {6, 4}, {40000, 99}};
    EXPECT_DOUBLE_EQ(FitCheckAreaFrameSize(&area), 9.0);
}

} // namespace

} // namespace objectdialogs_checkareas_test_file
