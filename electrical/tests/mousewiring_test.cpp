// Wiring by mouse without the window: the drag walks, auto-scroll, clicks,
// the string rows and the growth of the dialog.
#include "electrical/mousewiring.h"
#include "electrical/mousewiringrows.h"
#include "electrical/tests/wiringtestutil.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace electrical_mousewiring_test_file {

using namespace MouseWiring;
using namespace wiring_test;

namespace {

using Cell = std::pair<int, int>; // column, row from the bottom

// One array of columns x rows on one inverter whose strings have the lengths.
TwiringControl Model(std::vector<Tpanel>& arrays, const std::vector<int>& lengths,
                     uint8_t direction) {
    int longest = 0;
    for (int n : lengths) {
        longest = std::max(longest, n);
    }
    TwiringControl w;
    w.SetSize(1, longest, static_cast<int>(lengths.size()));
    w.SetWiringDirection(direction);
    w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        w.SetStringLength(0, static_cast<int>(s), lengths[s]);
    }
    return w;
}

// Map pixels of a grid cell's corners; rows count from the bottom.
TPoint BottomLeft(int rows, int column, int row) {
    return {CellLeft(column) - 2, CellTop(rows - 1 - row) + kCellSize + 2};
}
TPoint TopRight(int rows, int column, int row) {
    return {CellLeft(column) + kCellSize + 2, CellTop(rows - 1 - row) - 2};
}
TPoint TopLeft(int rows, int column, int row) {
    return {CellLeft(column) - 2, CellTop(rows - 1 - row) - 2};
}
TPoint BottomRight(int rows, int column, int row) {
    return {CellLeft(column) + kCellSize + 2, CellTop(rows - 1 - row) + kCellSize + 2};
}
TPoint CentreOf(int rows, int column, int row) {
    return {CellCenterX(column), CellCenterY(rows - 1 - row)};
}

// The grid cells held by a string, in position order; (-1, -1) when free.
std::vector<Cell> Held(const TwiringControl& w, int panel, int string) {
    std::vector<Cell> cells;
    for (int k = 0; k < w.GetStringLength(0, string); ++k) {
        const int m = w.GetEntryModule(0, string, k);
        if (w.GetEntryPanel(0, string, k) != panel || m < 0) {
            cells.emplace_back(-1, -1);
            continue;
        }
        const int rows = w.GetPanelInfo(panel, 1);
        cells.emplace_back(w.GetModuleColumn(panel, m), rows - 1 - w.GetModuleDisplayRow(panel, m));
    }
    return cells;
}

} // namespace

TEST(MouseWiring, CellsAndMap) {
    EXPECT_EQ(CellRect(0, 0), TRect(15, 15, 31, 31));
    EXPECT_EQ(CellRect(2, 1), TRect(55, 35, 71, 51));
    EXPECT_EQ(CellCenterX(2), 63);
    EXPECT_EQ(CellCenterY(1), 43);
    EXPECT_EQ(MapWidth(3), 90);
    EXPECT_EQ(MapHeight(2), 70);
    // Both edges belong to the cell; the 4-pixel gap to none.
    EXPECT_TRUE(CellContains(1, 0, 35, 15));
    EXPECT_TRUE(CellContains(1, 0, 51, 31));
    EXPECT_FALSE(CellContains(1, 0, 52, 20));
    EXPECT_FALSE(CellContains(1, 0, 34, 20));
    std::vector<Tpanel> arrays{MakeArray(3, 2)};
    const TwiringControl w = Model(arrays, {6}, 1);
    EXPECT_EQ(ModulesAt(w, 0, 33, 20), std::vector<int>{});
    // Display row 0 is the top line, model row 1.
    const std::vector<int> top = ModulesAt(w, 0, 40, 20);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], w.FindModuleAt(0, 1, 1));
}

TEST(MouseWiring, WalkTable) {
    struct Case {
        int direction;
        bool rightwards, upwards;
        TDragWalk walk;
    };
    // 3 columns, 2 rows: the last column is 2, the last row 1.
    const Case cases[] = {
        {1, true, true, {0, 0, 1, 0, 0, 1}},     {1, false, true, {2, 0, -1, 0, 0, 1}},
        {1, false, false, {2, 1, -1, 0, 0, -1}}, {1, true, false, {0, 1, 1, 0, 0, -1}},
        {0, true, true, {0, 0, 0, 1, 1, 0}},     {0, false, true, {2, 0, 0, 1, -1, 0}},
        {0, false, false, {2, 1, 0, -1, -1, 0}}, {0, true, false, {0, 1, 0, -1, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragWalkOf(c.direction, c.rightwards, c.upwards, 3, 2), c.walk)
            << c.direction << c.rightwards << c.upwards;
    }
    // Any direction but 1 walks up and down.
    EXPECT_EQ(DragWalkOf(5, true, true, 3, 2), cases[4].walk);
}

TEST(MouseWiring, DragWalks) {
    struct Case {
        const char* name;
        int columns, rows;
        uint8_t direction;
        TPoint press, current;
        std::vector<Cell> wired; // string 0 in position order
    };
    const Case cases[] = {
        {"left-right, from bottom-left to top-right",
         3,
         2,
         1,
         BottomLeft(2, 0, 0),
         TopRight(2, 2, 1),
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {"up-down, the same drag",
         3,
         2,
         0,
         BottomLeft(2, 0, 0),
         TopRight(2, 2, 1),
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}}},
        {"left-right, rightwards and down over the top line",
         3,
         2,
         1,
         TopLeft(2, 0, 1),
         BottomRight(2, 2, 1),
         {{0, 1}, {1, 1}, {2, 1}, {-1, -1}, {-1, -1}, {-1, -1}}},
        {"left-right, from top-right to bottom-left",
         3,
         2,
         1,
         TopRight(2, 2, 1),
         BottomLeft(2, 0, 0),
         {{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {"up-down, leftwards and up",
         3,
         2,
         0,
         BottomRight(2, 2, 0),
         TopLeft(2, 0, 1),
         {{2, 0}, {2, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        // The bottom line wires nothing, so the walk does not turn after it.
        {"3 x 3 over the middle and top lines",
         3,
         3,
         1,
         BottomLeft(3, 0, 1),
         TopRight(3, 2, 2),
         {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}},
        {"a rectangle over no cell centre",
         3,
         2,
         1,
         {16, 16},
         {22, 30},
         {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        std::vector<Tpanel> arrays{MakeArray(c.columns, c.rows)};
        TwiringControl w = Model(arrays, {6}, c.direction);
        const int wired = WireModulesInRect(w, 0, c.press, c.current);
        EXPECT_EQ(Held(w, 0, 0), c.wired) << c.name;
        int expected = 0;
        for (const Cell& cell : c.wired) {
            expected += cell.first >= 0 ? 1 : 0;
        }
        EXPECT_EQ(wired, expected) << c.name;
        EXPECT_EQ(CheckInvariants(w), "") << c.name;
    }
}

TEST(MouseWiring, AnAlreadyWiredLineKeepsTheWalksDirection) {
    // 3 x 3 whose middle line (cells 3, 4, 5) is wired to string 0, which is
    // no longer a target; string 1 receives the drag.
    std::vector<Tpanel> arrays{MakeArray(3, 3)};
    for (int k = 0; k < 3; ++k) {
        WireCell(arrays[0], 3 + k, 0, 0, k);
    }
    TwiringControl w = Model(arrays, {3, 6}, 1);
    w.SetStringTarget(0, 0, false);
    EXPECT_EQ(WireModulesInRect(w, 0, BottomLeft(3, 0, 0), TopRight(3, 2, 2)), 6);
    EXPECT_EQ(Held(w, 0, 1), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(Held(w, 0, 0), (std::vector<Cell>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(MouseWiring, TheWalkEndsWhenThePositionsRunOut) {
    std::vector<Tpanel> arrays{MakeArray(3, 2)};
    TwiringControl w = Model(arrays, {2, 3}, 1);
    EXPECT_EQ(WireModulesInRect(w, 0, BottomLeft(2, 0, 0), TopRight(2, 2, 1)), 5);
    EXPECT_EQ(Held(w, 0, 0), (std::vector<Cell>{{0, 0}, {1, 0}}));
    EXPECT_EQ(Held(w, 0, 1), (std::vector<Cell>{{2, 0}, {2, 1}, {1, 1}}));
    EXPECT_EQ(w.GetModuleWiringState(0, w.FindModuleAt(0, 0, 1)), 0);
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(MouseWiring, DummiesAndWiredModulesAreSkipped) {
    std::vector<Tpanel> arrays{MakeArray(3, 2)};
    WireCell(arrays[0], 2, 0, 0, 0); // (2, 0) in string 0 of length 1
    TwiringControl w = Model(arrays, {1, 6}, 1);
    w.SetModuleDummy(0, w.FindModuleAt(0, 1, 0), true);
    EXPECT_EQ(WireModulesInRect(w, 0, BottomLeft(2, 0, 0), TopRight(2, 2, 1)), 4);
    EXPECT_EQ(Held(w, 0, 1),
              (std::vector<Cell>{{0, 0}, {2, 1}, {1, 1}, {0, 1}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(Held(w, 0, 0), (std::vector<Cell>{{2, 0}}));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(MouseWiring, NoTargetWithAFreePositionWiresNothing) {
    std::vector<Tpanel> arrays{MakeArray(3, 2)};
    TwiringControl w = Model(arrays, {6}, 1);
    w.SetStringTarget(0, 0, false);
    EXPECT_EQ(WireModulesInRect(w, 0, BottomLeft(2, 0, 0), TopRight(2, 2, 1)), 0);
    EXPECT_EQ(w.GetWiredModuleCount(0, 0), 0);
    // A panel the model does not have wires nothing either.
    w.SetStringTarget(0, 0, true);
    EXPECT_EQ(WireModulesInRect(w, 3, BottomLeft(2, 0, 0), TopRight(2, 2, 1)), 0);
}

TEST(MouseWiring, AutoScroll) {
    struct Case {
        int position, extent, x, currentX, scrolled;
    };
    const Case cases[] = {
        {0, 100, 110, 100, 0},                      // 10 pixels beyond: 0.5, truncated
        {0, 100, 140, 100, 2},                      // 40 pixels beyond
        {30, 100, 170, 129, 32}, {5, 100, 4, 6, 4}, // 1 pixel before the left edge: back by 1
        {0, 100, -1, 1, 0},                         // not below 0
        {5, 100, 140, 150, 5},                      // moving back toward the map
        {5, 100, 50, 40, 5},                        // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoScrollPosition(c.position, c.extent, c.x, c.currentX), c.scrolled)
            << c.position << " " << c.x;
    }
    EXPECT_EQ(ClampToVisible(140, 2, 100), 101);
    EXPECT_EQ(ClampToVisible(1, 4, 100), 5);
    EXPECT_EQ(ClampToVisible(50, 4, 100), 50);
}

TEST(MouseWiring, DummyClicks) {
    std::vector<Tpanel> arrays{MakeArray(3, 2)};
    TwiringControl w = Model(arrays, {6}, 1);
    WireModulesInRect(w, 0, BottomLeft(2, 0, 0), TopRight(2, 2, 1));
    const int m = w.FindModuleAt(0, 1, 0);
    const TPoint at = CentreOf(2, 1, 0);
    EXPECT_FALSE(ToggleDummyAt(w, 0, at.x + 10, at.y)); // in the gap
    // A wired module made dummy leaves its string, which closes up.
    EXPECT_TRUE(ToggleDummyAt(w, 0, at.x, at.y));
    bool dummy = false;
    w.GetModuleDummy(0, m, dummy);
    EXPECT_TRUE(dummy);
    EXPECT_EQ(w.GetModuleWiringState(0, m), 0);
    EXPECT_EQ(Held(w, 0, 0), (std::vector<Cell>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {-1, -1}}));
    // A right click in wiring input leaves a dummy alone; in dummy
    // selection it unmarks it.
    EXPECT_FALSE(RemoveAt(w, 0, at.x, at.y, false));
    EXPECT_TRUE(RemoveAt(w, 0, at.x, at.y, true));
    w.GetModuleDummy(0, m, dummy);
    EXPECT_FALSE(dummy);
    EXPECT_FALSE(RemoveAt(w, 0, at.x, at.y, true));
    // A second left click toggles the dummy back; the button clears them all.
    ToggleDummyAt(w, 0, at.x, at.y);
    ToggleDummyAt(w, 0, at.x, at.y);
    ToggleDummyAt(w, 0, at.x, at.y);
    const TPoint other = CentreOf(2, 0, 0);
    ToggleDummyAt(w, 0, other.x, other.y);
    EXPECT_EQ(w.GetDummyModuleCount(), 2);
    ClearDummies(w, 0);
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(MouseWiring, RightClickTakesThisArraysShareOutOfTheString) {
    // Two arrays of 2 x 1 share string 0; the second array's modules stay.
    std::vector<Tpanel> arrays{MakeArray(2, 1, "A"), MakeArray(2, 1, "B")};
    WireCell(arrays[0], 0, 0, 0, 0);
    WireCell(arrays[1], 0, 0, 0, 1);
    WireCell(arrays[0], 1, 0, 0, 2);
    WireCell(arrays[1], 1, 0, 0, 3);
    TwiringControl w = Model(arrays, {4, 2}, 1);
    const TPoint at = CentreOf(1, 1, 0);
    EXPECT_TRUE(RemoveAt(w, 0, at.x, at.y, false));
    EXPECT_EQ(StringContents(w, 0, 0),
              (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(w.CountPanelModulesInState(0, 0), 2);
    // An unwired module changes nothing.
    EXPECT_FALSE(RemoveAt(w, 0, at.x, at.y, false));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(MouseWiring, LegendListsTheInvertersOfThisArray) {
    std::vector<Tpanel> arrays{MakeArray(3, 1, "A"), MakeArray(1, 1, "B")};
    WireCell(arrays[0], 0, 2, 0, 0);
    WireCell(arrays[0], 1, 0, 0, 0);
    WireCell(arrays[0], 2, 2, 1, 0);
    WireCell(arrays[1], 0, 1, 0, 1);
    TwiringControl w;
    w.SetSize(3, 2, 2);
    w.LoadFromPanels(arrays.data(), 2);
    EXPECT_EQ(LegendInverters(w, 0), (std::vector<int>{0, 2}));
    EXPECT_EQ(LegendInverters(w, 1), (std::vector<int>{1}));
    EXPECT_TRUE(LegendInverters(w, 5).empty());
}

TEST(MouseWiring, OrderArrow) {
    // Left-right: legs (80, -16), (-80, -16), (80, -16) from 0.1 of the drag.
    const std::vector<TArrowStroke> lr = OrderArrow({0, 0}, {100, -60}, 0);
    ASSERT_EQ(lr.size(), 7u);
    EXPECT_EQ(lr[0], (TArrowStroke{true, {10, -6}}));
    EXPECT_EQ(lr[1], (TArrowStroke{false, {90, -22}}));
    EXPECT_EQ(lr[2], (TArrowStroke{false, {10, -38}}));
    EXPECT_EQ(lr[3], (TArrowStroke{false, {90, -54}}));
    EXPECT_EQ(lr[5], (TArrowStroke{true, {90, -54}}));
    // The barbs point back along the last leg, one to each side of it.
    for (int k : {4, 6}) {
        EXPECT_FALSE(lr[static_cast<std::size_t>(k)].Move);
        EXPECT_LT(lr[static_cast<std::size_t>(k)].To.x, 90);
    }
    EXPECT_GT(lr[4].To.y, lr[6].To.y);
    // Up-down: legs (8, 48), (8, -48), (8, 48); truncated toward zero.
    const std::vector<TArrowStroke> ud = OrderArrow({10, 10}, {40, 70}, 1);
    EXPECT_EQ(ud[0], (TArrowStroke{true, {13, 16}}));
    EXPECT_EQ(ud[1], (TArrowStroke{false, {21, 64}}));
    EXPECT_EQ(ud[2], (TArrowStroke{false, {29, 16}}));
    EXPECT_EQ(ud[3], (TArrowStroke{false, {37, 64}}));
}

TEST(MouseWiringRows, RowsStatesAndToggles) {
    std::vector<Tpanel> arrays{MakeArray(2, 1)};
    TwiringControl w;
    w.SetSize(2, 3, 3);
    w.LoadFromPanels(arrays.data(), 1);
    const int lengths[2][3] = {{2, 0, 3}, {0, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            w.SetStringLength(i, j, lengths[i][j]);
        }
    }
    int place[3] = {1, 1, 0};
    w.PlaceModule(0, 0, place[0], place[1], place[2]); // fills (1, 1)
    TStringRows rows;
    rows.Build(w);
    rows.Refresh(w);
    ASSERT_EQ(rows.Size(), 3);
    EXPECT_EQ(rows.Entry(0), (std::pair{0, 0}));
    EXPECT_EQ(rows.Entry(1), (std::pair{0, 2}));
    EXPECT_EQ(rows.Entry(2), (std::pair{1, 1}));
    EXPECT_EQ(rows.Length(0, 2), 3);
    EXPECT_EQ(rows.Length(0, 1), 0);
    EXPECT_EQ(rows.Length(5, 0), -1);
    EXPECT_EQ(rows.Wired(1, 1), 1);
    EXPECT_EQ(rows.Free(1, 1), 0);
    EXPECT_EQ(TStringRows::RowLabel("PCS", 1, 1), "PCS2-2");
    EXPECT_EQ(rows.State(w, 2), TStringRows::kDone);
    EXPECT_EQ(rows.State(w, 0), TStringRows::kTarget);

    const int gridRows = 1 + w.GetDefinedStringCount(0) + w.GetDefinedStringCount(1);
    EXPECT_EQ(gridRows, 4);
    bool target = true;
    EXPECT_TRUE(rows.Toggle(w, 1, gridRows, target));
    EXPECT_FALSE(target);
    EXPECT_EQ(rows.State(w, 0), TStringRows::kHold);
    EXPECT_TRUE(rows.Toggle(w, 1, gridRows, target));
    EXPECT_TRUE(target);
    EXPECT_FALSE(rows.Toggle(w, 3, gridRows, target)); // a full string
    EXPECT_TRUE(w.IsStringTarget(1, 1));
    EXPECT_FALSE(rows.Toggle(w, 0, gridRows, target));
    EXPECT_FALSE(rows.Toggle(w, 4, gridRows, target));
    EXPECT_FALSE(rows.Toggle(w, 2, 2, target)); // not below the grid's row count

    // Every string with a length, also one behind a string of length 0.
    UnsetAllTargets(w);
    EXPECT_FALSE(w.IsStringTarget(0, 2));
    SetAllTargets(w);
    EXPECT_TRUE(w.IsStringTarget(0, 0));
    EXPECT_FALSE(w.IsStringTarget(0, 1));
    EXPECT_TRUE(w.IsStringTarget(0, 2));
    EXPECT_TRUE(w.IsStringTarget(1, 1));
    EXPECT_FALSE(w.IsStringTarget(1, 0));
}

TEST(MouseWiringRows, GrowthOfShowing) {
    TLayoutInput in;
    in.MinWidth = 610;
    in.MinHeight = 266;
    in.ClientHeight = 266;
    in.GridHeight = 46;
    in.TargetGroupHeight = 143;
    in.MapBoxHeight = 71;
    in.ScrollArrow = 17;
    // 3 x 2 and one string: nothing grows but the map box.
    in.GridRows = 2;
    in.Columns = 3;
    in.Rows = 2;
    TLayout out = GrowLayout(in);
    EXPECT_EQ(out.FullGridHeight, 46);
    EXPECT_EQ(out.MapWidth, 90);
    EXPECT_EQ(out.MapHeight, 70);
    EXPECT_EQ(out.MapBoxMaxWidth, 111);
    EXPECT_EQ(out.FullMapBoxHeight, 91);
    EXPECT_EQ(out.Widen, 40);
    EXPECT_EQ(out.Grow, 0);
    EXPECT_EQ(out.MapBoxHeight, 91);
    EXPECT_EQ(out.MaxWidth, 650);
    EXPECT_EQ(out.MaxHeight, 266);
    // 20 strings: the grid and its group grow by 19 rows of 21 pixels.
    in.GridRows = 21;
    out = GrowLayout(in);
    EXPECT_EQ(out.FullGridHeight, 21 * 20 + 22 + 3);
    EXPECT_EQ(out.FullTargetGroupHeight, 143 + 445 - 46);
    EXPECT_EQ(out.Grow, 445 - 46 + 143 - 266 + 8);
    EXPECT_EQ(out.TargetGroupHeight, out.FullTargetGroupHeight);
    // A 60 x 50 array: the form grows up to 1024 x 768 at most.
    in.GridRows = 2;
    in.Columns = 60;
    in.Rows = 50;
    out = GrowLayout(in);
    EXPECT_EQ(out.Widen, 1024 - 610);
    EXPECT_EQ(out.Grow, 768 - 266);
    EXPECT_EQ(out.MaxWidth, 610 + 20 * 59);
    EXPECT_EQ(out.MaxHeight, 266 + 20 * 49 + 71 - 266 + 15);
    EXPECT_EQ(out.MapBoxHeight, 768 - 15);
    // No panel: laid out as one module, never narrower than designed.
    in.Columns = -1;
    in.Rows = -1;
    out = GrowLayout(in);
    EXPECT_EQ(out.Widen, 0);
    EXPECT_EQ(out.MapBoxHeight, 71);
}

}  // namespace electrical_mousewiring_test_file
