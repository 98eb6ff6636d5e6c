#include "objectdialogs/outlinegrid.h"

#include "core/unitconverter.h"
#include "model/build.h"
#include "model/free.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/freeoutline.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace objectdialogs_outlinegrid_test_file {

namespace {

using namespace ObjectDialogs;

class TGrid : public IGridCells {
public:
    explicit TGrid(int rows) : rows_(rows) {}
    int ColCount() const override { return 3; }
    int RowCount() const override { return rows_ + 1; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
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
    int rows_;
    std::map<std::pair<int, int>, std::string> cells_;
};

// The two dialogs' grids, each with the real store of its object.
struct TEditorCase {
    const char* name;
    TOutlineGridConfig config;
};

class OutlineGridEditor : public ::testing::TestWithParam<TEditorCase> {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Commits text into cell (col, 2) over a stored coordinate (none: unset)
    // and gives what the cell shows and what is stored then.
    std::pair<std::string, std::optional<double>> Commit(int col, const std::string& text,
                                                         std::optional<double> stored) {
        const bool building = std::string(GetParam().name) == "building";
        Tbuild b;
        b.BasePoint = TPoint2(5.0, -7.0);
        Tfree f;
        const TOutlineVertexStore store = building ? BuildingVertexStore(b) : FreeVertexStore(f);
        if (stored) {
            store.Set(1, col, *stored);
        } else {
            store.Unset(1, col);
        }
        TGrid grid(GetParam().config.Rows);
        grid.SetCell(col, 2, text);
        CommitOutlineCell(grid, GetParam().config, store, col, 2);
        std::optional<double> after;
        if (store.IsSet(1, col)) {
            after = store.Get(1, col);
        }
        return {grid.Cell(col, 2), after};
    }
};

// One table of cell rules for both grids; only the accepted ranges differ
// (building +/-1000 m both ways, free shape x +/-20000 m and y 0..20000 m).
TEST_P(OutlineGridEditor, CellsCommitByOneRule) {
    const bool building = std::string(GetParam().name) == "building";
    struct TRule {
        int col;
        const char* text;
        std::optional<double> stored;
        std::string shown;
        std::optional<double> after;
    };
    const std::optional<double> none;
    const TRule rules[] = {
        {1, "1.23456", 2.0, "1.235", 1.23456}, // shown to the millimetre, kept as typed
        {2, "3", none, "3.000", 3.0},
        {1, "", 2.0, "", none},        // empty unsets
        {1, "abc", 2.0, "2.000", 2.0}, // not a length: the stored value again
        {2, "12x", none, "", none},    // ... empty when unset
        {1, "-999", none, "-999.000", -999.0},
        {1, "1500", 4.0, building ? "4.000" : "1500.000", building ? 4.0 : 1500.0},
        {1, "-25000", 4.0, "4.000", 4.0},
        {2, "-5", 1.0, building ? "-5.000" : "1.000", building ? -5.0 : 1.0},
        {2, "15000", none, building ? "" : "15000.000", building ? none : std::optional(15000.0)},
    };
    for (const TRule& r : rules) {
        SCOPED_TRACE(std::string(r.text) + " in column " + std::to_string(r.col));
        const auto [shown, after] = Commit(r.col, r.text, r.stored);
        EXPECT_EQ(shown, r.shown);
        ASSERT_EQ(after.has_value(), r.after.has_value());
        if (after) {
            EXPECT_NEAR(*after, *r.after, 1e-9);
        }
    }
}

// A text that was never committed is read only when it is a length: a row
// with such a text is no point, for the check and for the outline alike.
TEST_P(OutlineGridEditor, ACellNeverCommittedIsStillChecked) {
    const TOutlineGridConfig& config = GetParam().config;
    TGrid grid(config.Rows);
    grid.Row(1, "0.000", "0.000");
    grid.Row(2, "abc", "4.000");
    grid.Row(3, "4.000", "4.000");
    grid.Row(4, "8.000", "1.2.3");
    EXPECT_EQ(CheckOutlineGrid(grid, config).Kind, TOutlineGridCheck::TooFewPoints);
    const auto points = CompleteOutlineRows(grid, config);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].row, 1);
    EXPECT_EQ(points[1].row, 3);
    grid.Row(2, "4.000", "0.000");
    EXPECT_EQ(CheckOutlineGrid(grid, config).Kind, TOutlineGridCheck::Valid);
    grid.Row(3, "4.010", "0.010");
    const TOutlineGridCheck same = CheckOutlineGrid(grid, config);
    EXPECT_EQ(same.Kind, TOutlineGridCheck::SameCoordinate);
    EXPECT_EQ(same.RowA, 2);
    EXPECT_EQ(same.RowB, 3);
}

TEST_P(OutlineGridEditor, AClickedOutlineIsStoredFromTheFirstNewPoint) {
    const int rows = GetParam().config.Rows;
    TOutlineClicks clicks;
    int stored = 0;
    for (int i = 0; i < rows; ++i) {
        OutlineLeftClick(clicks, TPoint{i, 1}, false, rows, stored);
    }
    ASSERT_EQ(clicks.Points.size(), static_cast<std::size_t>(rows));
    std::vector<int> set, unset;
    OutlineClicksToStore(
        clicks, rows, stored, [&](int i, const TPoint&) { set.push_back(i); },
        [&](int i) { unset.push_back(i); });
    EXPECT_EQ(stored, rows);
    EXPECT_EQ(static_cast<int>(set.size()), rows);
    EXPECT_TRUE(unset.empty());
    // Every point drawn: the next click starts anew and forgets the stored ones.
    OutlineLeftClick(clicks, TPoint{50, 50}, false, rows, stored);
    EXPECT_EQ(clicks.Points.size(), 1u);
    EXPECT_EQ(stored, 0);
    OutlineLeftClick(clicks, TPoint{60, 50}, false, rows, stored);
    OutlineLeftClick(clicks, TPoint{50, 51}, true, rows, stored);
    EXPECT_TRUE(clicks.Closed);
    stored = 2;
    OutlineRightClick(clicks, stored); // reopens
    EXPECT_FALSE(clicks.Closed);
    OutlineRightClick(clicks, stored); // drops the last point
    EXPECT_EQ(clicks.Points.size(), 1u);
    EXPECT_EQ(stored, 1);
    OutlineRightClick(clicks, stored);
    EXPECT_TRUE(clicks.Points.empty());
    EXPECT_EQ(stored, 0);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, OutlineGridEditor,
                         ::testing::Values(TEditorCase{"building", kBuildingOutlineGrid},
                                           TEditorCase{"free", kFreeOutlineGrid}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace objectdialogs_outlinegrid_test_file
