/*
 * Checks how a table of typed offsets becomes a building's outline and how mouse clicks build the
 * same outline. Offsets are relative to the building's position and y is stored negated, so with
 * the position at (10, 20) a typed (5, 3) is stored as (15, -23). Text goes from the grid into
 * Tbuild through a whole-grid conversion or a commit per cell, and FillBuildingGrid writes it back
 * as formatted lengths. Clicks gather in TBuildingClicks and pass through a caller's mapping
 * before they reach the same vertices. The expected strings are metric, so the fixture sets the
 * global unit converter before each test.
 */
#include "objectdialogs/buildingoutline.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "model/build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objectdialogs_buildingoutline_test_file {

namespace {

using namespace ObjectDialogs;

class TBuildingTestGrid : public IGridCells {
public:
    TBuildingTestGrid() : cells_(kBuildingGridRows * kBuildingGridColumns) {}
    int ColCount() const override { return kBuildingGridColumns; }
    int RowCount() const override { return kBuildingGridRows; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    std::string Cell(int col, int row) const override {
        return Inside(col, row) ? cells_[Slot(col, row)] : std::string();
    }
    void SetCell(int col, int row, const std::string& text) override {
        if (Inside(col, row)) {
            cells_[Slot(col, row)] = text;
        }
    }
    // Column 0 holds the row numbers, so x goes to column 1 and y to column 2. An empty string
    // leaves that coordinate blank.
    void Row(int row, const char* x, const char* y) {
        SetCell(1, row, x);
        SetCell(2, row, y);
    }

private:
    static bool Inside(int col, int row) {
        return col >= 0 && row >= 0 && col < kBuildingGridColumns && row < kBuildingGridRows;
    }
    // Cells lie row by row. Callers check Inside first, because a negative index would turn into a
    // huge unsigned one.
    static std::size_t Slot(int col, int row) {
        return static_cast<std::size_t>(row * kBuildingGridColumns + col);
    }
    std::vector<std::string> cells_;
};

std::array<bool, 10> AllEdges(bool on) {
    std::array<bool, 10> edges;
    edges.fill(on);
    return edges;
}

// A building at (10, 20) as the user sees it (stored y -20).
Tbuild BuildingAt1020() {
    Tbuild b;
    b.SetPosition(TPoint3(10.0, 20.0, 0.0));
    return b;
}

// The converter is shared by the whole process, so it is put back after each test and no unit
// choice leaks into the next one.
class BuildingOutline : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }
};

TEST_F(BuildingOutline, FilledRowsBecomeVerticesInRowOrderRelativeToThePosition) {
    TBuildingTestGrid grid;
    SetBuildingGridHeaders(grid);
    EXPECT_EQ(grid.Cell(0, 0), "No.");
    EXPECT_EQ(grid.Cell(0, 10), "10");
    EXPECT_EQ(grid.Cell(2, 0), "Y[m]");
    grid.Row(1, "0", "0");
    grid.Row(2, "5", "0");
    // Row 3 has no y and is skipped, so row 4 becomes the third vertex, index 2.
    grid.Row(3, "5", "");
    grid.Row(4, "5", "3");
    std::array<bool, 10> edges = AllEdges(true);
    // Edge boxes count from 0 while grid rows count from 1: index 3 is row 4. The flag has to move
    // with its vertex, ending at EdgeParapet[2] and not staying at 3.
    edges[3] = false;
    Tbuild b = BuildingAt1020();
    BuildingGridToOutline(grid, edges, b);
    ASSERT_EQ(b.VertexCount, 3);
    EXPECT_EQ(b.Vertices[1].x, 15.0);
    EXPECT_EQ(b.Vertices[2].y, -23.0); // 3 m north of y 20, stored negated
    EXPECT_FALSE(b.EdgeParapet[2]);    // the edge box of row 4
    EXPECT_EQ(b.Vertices[3].x, Tbuild::kUnset);

    // Writing the outline back closes the gap: the vertex typed in row 4 now shows in row 3, as 15
    // - 10 = 5 and 23 - 20 = 3, and row 4 is empty.
    TBuildingTestGrid shown;
    FillBuildingGrid(shown, b);
    EXPECT_EQ(shown.Cell(1, 3), "5.000");
    EXPECT_EQ(shown.Cell(2, 3), "3.000");
    EXPECT_EQ(shown.Cell(1, 4), "");
}

TEST_F(BuildingOutline, TheCheckWantsThreePointsApartNamingTheRows) {
    // The fields a and b are the grid rows the check should report, or 0 when no pair is to be
    // named.
    struct TCase {
        std::vector<std::tuple<int, const char*, const char*>> rows;
        TBuildingCheck::TKind kind;
        int a;
        int b;
        std::string text;
    };
    // Points 0.01 m apart count as the same, points 0.02 m apart do not. The outline is closed, so
    // the last point is also compared with the first, which is why row 5 is reported before row 1.
    // Blank rows between points are allowed, and the reported numbers are grid rows, not vertex
    // indices.
    const std::vector<TCase> cases = {
        {{{1, "0", "0"}, {2, "5", "0"}},
         TBuildingCheck::TooFewPoints,
         0,
         0,
         "3点以上入力してください"},
        {{{1, "0", "0"}, {2, "5", "0"}, {3, "5.01", "0"}, {4, "5", "5"}},
         TBuildingCheck::SameCoordinate,
         2,
         3,
         "2番目と3番目の座標が同じです"},
        {{{1, "0", "0"}, {2, "5", "0"}, {3, "5", "5"}, {5, "0", "0.005"}},
         TBuildingCheck::SameCoordinate,
         5,
         1,
         "5番目と1番目の座標が同じです"},
        {{{1, "0", "0"}, {2, "5", "0"}, {4, "5", "5"}}, TBuildingCheck::Valid, 0, 0, ""},
        {{{1, "0", "0"}, {2, "0.02", "0"}, {3, "0", "0.02"}}, TBuildingCheck::Valid, 0, 0, ""},
    };
    for (const TCase& c : cases) {
        TBuildingTestGrid grid;
        for (const auto& [row, x, y] : c.rows) {
            grid.Row(row, x, y);
        }
        const TBuildingCheck check = CheckBuildingGrid(grid);
        EXPECT_EQ(check.Kind, c.kind);
        EXPECT_EQ(check.RowA, c.a);
        EXPECT_EQ(check.RowB, c.b);
        EXPECT_EQ(check.Text(), c.text);
    }
}

TEST_F(BuildingOutline, ACellTakesLengthsUpTo1000MetresAndOtherwiseGetsItsValueBack) {
    TBuildingTestGrid grid;
    Tbuild b = BuildingAt1020();
    // The limit applies to the typed offset, not to the stored coordinate: 1000 is accepted and
    // stored as 10 + 1000 = 1010.
    grid.SetCell(1, 1, "1000");
    CommitBuildingGridCell(grid, b, 1, 1);
    EXPECT_EQ(b.Vertices[0].x, 1010.0);
    EXPECT_EQ(grid.Cell(1, 1), "1000.000");
    // One millimetre too much is refused. The vertex stays at 1010 and the cell is rewritten from
    // it, 1010 - 10 = 1000.
    grid.SetCell(1, 1, "1000.001");
    CommitBuildingGridCell(grid, b, 1, 1);
    EXPECT_EQ(b.Vertices[0].x, 1010.0);
    EXPECT_EQ(grid.Cell(1, 1), "1000.000");
    // Negative offsets are accepted; y is stored as -(20 - 2.5) = -17.5.
    grid.SetCell(2, 1, "-2.5");
    CommitBuildingGridCell(grid, b, 2, 1);
    EXPECT_EQ(b.Vertices[0].y, -17.5);
    grid.SetCell(2, 1, "abc");
    CommitBuildingGridCell(grid, b, 2, 1);
    EXPECT_EQ(grid.Cell(2, 1), "-2.500");
    // Emptying a cell is a valid entry that unsets the coordinate, unlike unreadable text, which
    // brings the old value back.
    grid.SetCell(2, 1, "");
    CommitBuildingGridCell(grid, b, 2, 1);
    EXPECT_EQ(b.Vertices[0].y, Tbuild::kUnset);
    // An unset coordinate comes back as an empty cell.
    grid.SetCell(2, 1, "x");
    CommitBuildingGridCell(grid, b, 2, 1);
    EXPECT_EQ(grid.Cell(2, 1), "");
}

TEST_F(BuildingOutline, APastedGridIsCommittedCellByCellAndTakenAsTheOutline) {
    TBuildingTestGrid grid;
    Tbuild b = BuildingAt1020();
    b.VertexCount = 1;
    // Stored (12, -21) shows as the offset (2, 1), the value that row 1 falls back to when its
    // pasted texts are refused.
    b.Vertices[0] = TPoint2(12.0, -21.0);
    FillBuildingGrid(grid, b);
    // The paste only replaces cell texts, starting at column 1, row 1. The outline changes when
    // RecommitBuildingGrid runs afterwards, with the old vertex still at hand for refused cells.
    PasteGridText(grid, "1000.001,x\r\n4,\r\n4,-3\r\n0,-3\r\n-1000,1000\r\n", 1, 1);
    std::array<bool, 10> edges = AllEdges(true);
    edges[2] = false;
    RecommitBuildingGrid(grid, edges, b);
    // Row 1 keeps its vertex (2, 1); row 2 has no y and is left out.
    EXPECT_EQ(grid.Cell(1, 1), "2.000");
    EXPECT_EQ(grid.Cell(2, 1), "1.000");
    EXPECT_EQ(grid.Cell(2, 2), "");
    // Rows 1, 3, 4 and 5 are complete. Row 3 (4, -3) becomes vertex 1 at (14, -17), and row 5
    // (-1000, 1000), just on the limits, becomes vertex 3 at (-990, -1020).
    ASSERT_EQ(b.VertexCount, 4);
    EXPECT_EQ(b.Vertices[0].x, 12.0);
    EXPECT_EQ(b.Vertices[0].y, -21.0);
    EXPECT_EQ(b.Vertices[1].x, 14.0);
    EXPECT_EQ(b.Vertices[1].y, -17.0);
    EXPECT_FALSE(b.EdgeParapet[1]); // the edge box of row 3
    EXPECT_EQ(b.Vertices[3].x, -990.0);
    EXPECT_EQ(b.Vertices[3].y, -1020.0);
    EXPECT_EQ(b.Vertices[4].x, Tbuild::kUnset);
}

TEST_F(BuildingOutline, ANewBuildingIs20MetresHighWithEveryEdgeChecked) {
    Tbuild b;
    // Cleared first, so the final comparison passes only if ResetNewBuilding itself sets the
    // flags.
    b.EdgeParapet.fill(false);
    ResetNewBuilding(b);
    EXPECT_EQ(b.Height, 20.0);
    EXPECT_EQ(b.GetPosition().x, 0.0);
    EXPECT_EQ(b.GetPosition().y, 0.0);
    EXPECT_EQ(b.GetBaseHeight(), 0.0);
    EXPECT_EQ(b.EdgeParapet, AllEdges(true));
}

TEST_F(BuildingOutline, TheMouseFrameFitsTheWidestReachAndFloorsTypedSizes) {
    // Without a building, or with one that has no vertices yet, the size falls back to 50.
    EXPECT_EQ(FitBuildingFrameSize(nullptr), 50.0);
    Tbuild b = BuildingAt1020();
    EXPECT_EQ(FitBuildingFrameSize(&b), 50.0);
    TBuildingTestGrid grid;
    grid.Row(1, "-5", "-3");
    grid.Row(2, "5", "-3");
    grid.Row(3, "5", "3");
    grid.Row(4, "-5", "3");
    BuildingGridToOutline(grid, AllEdges(true), b);
    // The widest offset is 5, along x, and gives 15; widening one corner to 10 gives 30. The size
    // is thus three times the widest offset, measured from the position and not from the
    // coordinate origin.
    EXPECT_DOUBLE_EQ(FitBuildingFrameSize(&b), 15.0);
    grid.Row(3, "10", "3");
    BuildingGridToOutline(grid, AllEdges(true), b);
    EXPECT_DOUBLE_EQ(FitBuildingFrameSize(&b), 30.0);

    // Sizes are cut down to whole hundredths, not rounded, so half of one still prints exactly in
    // three decimals: 12.34 / 2 = 6.170. A size already in hundredths, such as 12.35, must not
    // lose a step.
    EXPECT_DOUBLE_EQ(FloorBuildingFrameSize(12.345), 12.34);
    EXPECT_EQ(GlobalUnitConverter().LengthToString(FloorBuildingFrameSize(12.345) / 2.0), "6.170");
    EXPECT_DOUBLE_EQ(FloorBuildingFrameSize(12.35), 12.35);
    // Both ends, 0.1 and 1000, belong to the accepted range.
    EXPECT_TRUE(IsBuildingFrameSize(0.1));
    EXPECT_TRUE(IsBuildingFrameSize(1000.0));
    EXPECT_FALSE(IsBuildingFrameSize(0.09));
    EXPECT_FALSE(IsBuildingFrameSize(1000.01));
}

TEST_F(BuildingOutline, ClicksAddCloseAndStartAnewAndRightClicksReopenOrRemove) {
    Tbuild b = BuildingAt1020();
    TBuildingClicks clicks;
    // The two axes have different scales, so a mix-up of x and y would show in the results.
    const auto toModel = [](const TPoint& p) { return TPoint2(p.x * 0.5, p.y * 0.25); };
    for (int i = 0; i < 3; ++i) {
        BuildingLeftClick(clicks, TPoint{10 * i, 40}, false, b);
        BuildingClicksToOutline(clicks, toModel, b);
    }
    EXPECT_EQ(b.VertexCount, 3);
    EXPECT_EQ(b.Vertices[2].x, 20.0);  // 10 + 20 * 0.5
    EXPECT_EQ(b.Vertices[2].y, -30.0); // stored -(20 + 40 * 0.25)
    // A closing click only sets Closed; its own position is not added, so three points remain.
    BuildingLeftClick(clicks, TPoint{1, 41}, true, b);
    EXPECT_TRUE(clicks.Closed);
    EXPECT_EQ(clicks.Points.size(), 3u);
    // The next left click starts a new outline with that click.
    BuildingLeftClick(clicks, TPoint{7, 7}, false, b);
    BuildingClicksToOutline(clicks, toModel, b);
    EXPECT_FALSE(clicks.Closed);
    EXPECT_EQ(b.VertexCount, 1);
    // The new outline's first vertex comes from the click at x 7: 10 + 7 * 0.5 = 13.5.
    EXPECT_EQ(b.Vertices[0].x, 13.5);

    // Nine more clicks fill the outline to its limit of ten points.
    for (int i = 1; i < 10; ++i) {
        BuildingLeftClick(clicks, TPoint{7 + i, 50}, false, b);
    }
    EXPECT_EQ(clicks.Points.size(), 10u);
    BuildingLeftClick(clicks, TPoint{100, 100}, false, b); // the 11th starts anew
    EXPECT_EQ(clicks.Points.size(), 1u);
    EXPECT_EQ(clicks.Points[0].x, 100);

    for (int i = 1; i < 4; ++i) {
        BuildingLeftClick(clicks, TPoint{100 + 20 * i, 100}, false, b);
    }
    // Closed is set directly here, with four points at x 100, 120, 140 and 160. The first right
    // click only reopens the outline; the second removes the point at 160 and moves LastPoint back
    // to 140.
    clicks.Closed = true;
    BuildingRightClick(clicks);
    EXPECT_FALSE(clicks.Closed);
    EXPECT_EQ(clicks.Points.size(), 4u);
    BuildingRightClick(clicks);
    EXPECT_EQ(clicks.Points.size(), 3u);
    EXPECT_EQ(clicks.LastPoint.x, 140);
    clicks.Points.resize(1);
    BuildingRightClick(clicks);
    EXPECT_TRUE(clicks.Points.empty());
    // A right click on an empty list changes nothing.
    BuildingRightClick(clicks);
    EXPECT_TRUE(clicks.Points.empty());
}

// Typed vertices keep their exact values when more are drawn.
TEST_F(BuildingOutline, DrawnPointsAfterTypedOnesLeaveTheTypedValues) {
    Tbuild b = BuildingAt1020();
    TBuildingTestGrid grid;
    grid.Row(1, "1.234", "2.345");
    BuildingGridToOutline(grid, AllEdges(true), b);
    TBuildingClicks clicks;
    // Points and vertices correspond by index, so the list starts with one point for the typed
    // vertex and the new click becomes vertex 1. Mapping the point (3, 3) would give x 13, but
    // vertex 0 has to stay at 10 + 1.234.
    clicks.Points = {TPoint{3, 3}}; // the typed vertex as the frame shows it
    BuildingLeftClick(clicks, TPoint{50, 60}, false, b);
    BuildingClicksToOutline(
        clicks, [](const TPoint& p) { return TPoint2(p.x, p.y); }, b);
    ASSERT_EQ(b.VertexCount, 2);
    EXPECT_EQ(b.Vertices[0].x, 11.234);
    EXPECT_EQ(b.Vertices[1].x, 60.0);
    EXPECT_EQ(b.Vertices[1].y, -80.0);
}

} // namespace

} // namespace objectdialogs_buildingoutline_test_file
