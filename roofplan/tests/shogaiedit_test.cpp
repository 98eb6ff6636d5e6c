#include "roofplan/shogaiedit.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FaceItemFields::TBoxField;
constexpr double kP = 0.91;

// An area of the given turned-frame vertices on a face of width x depth.
TShogai AreaOn(const TYanemen& face, std::vector<TPoint2> points) {
    points.push_back(points.front());
    TShogai area;
    EXPECT_TRUE(area.Place(points, face, true));
    return area;
}

// The grid of the dialog, as many rows as the edit keeps.
TGridCellStore GridOf(const TShogaiEdit& edit) {
    TGridCellStore grid(3, edit.GridRowCount());
    edit.FillGrid(grid);
    return grid;
}

// Types text into a cell and moves to the next cell, as a user does.
void TypeCell(TShogaiEdit& edit, TGridCellStore& grid, int col, int row, const std::string& text) {
    edit.TakeCell(grid, col, row);
    grid.SetCell(col, row, text);
    edit.TakeCell(grid, col == 1 ? 2 : 1, row);
    edit.ApplyGrid();
}

class ShogaiEdit : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { GlobalUnitConverter().SetMetric(); }
    TYanemen face = RoofplanTest::TurnedRectangleFace(4.0, 3.0, 0.5);
};

TEST_F(ShogaiEdit, RowsAndGridOfTheArea) {
    // 40 vertices on a circle: the grid is made 3 rows longer than them.
    std::vector<TPoint2> circle;
    for (int i = 0; i < 40; ++i) {
        const double a = -2.0 * M_PI * i / 40.0;
        circle.push_back({2.0 + 1.2 * std::cos(a), 1.5 + 1.2 * std::sin(a)});
    }
    const TShogai round = AreaOn(face, circle);
    ASSERT_EQ(round.Area.GetPointCount(), 40);
    const TShogaiEdit many(round, face, kP);
    EXPECT_EQ(many.GridRowCount(), 43);
    EXPECT_EQ(many.Rows().size(), 42u);
    EXPECT_EQ(many.Rows()[40].x, TShogaiEdit::kEmpty);

    const TShogai box = AreaOn(face, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    TShogaiEdit edit(box, face, kP);
    EXPECT_EQ(edit.GridRowCount(), TShogaiEdit::kFormRows);
    TGridCellStore grid = GridOf(edit);
    EXPECT_EQ(grid.Cell(0, 0), "No.");
    EXPECT_EQ(grid.Cell(1, 0), "X(m)");
    EXPECT_EQ(grid.Cell(1, 1), "1.000");
    EXPECT_EQ(grid.Cell(0, 4), "4");
    EXPECT_EQ(grid.Cell(0, 5), "--");
    EXPECT_EQ(grid.Cell(1, 5), "");
    edit.Modules = true;
    edit.FillGrid(grid);
    EXPECT_EQ(grid.Cell(2, 0), "Y(P)");
    EXPECT_EQ(grid.Cell(1, 1), "1.099");
    GlobalUnitConverter().SetImperial();
    edit.Modules = false;
    edit.FillGrid(grid);
    EXPECT_EQ(grid.Cell(1, 0), "X(ft)");
}

TEST_F(ShogaiEdit, TypedCellsAreTakenWithinTheFace) {
    const TShogai box = AreaOn(face, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    TShogaiEdit edit(box, face, kP);
    TGridCellStore grid = GridOf(edit);
    const double x = edit.Rows()[0].x;
    // A number too large for a double: no value, as any other text.
    const std::string huge(400, '9');
    struct TCase {
        bool modules;
        std::string text;
        double stored; // the old X when refused
        const char* shown;
    } cases[] = {
        {false, "-1", x, "1.000"},     // off the face
        {false, "4.5", x, "1.000"},    // beyond FaceWidth
        {false, "abc", x, "1.000"},    // no length
        {false, "4", 4.0, "4.000"},    // the face's edge
        {false, "0.5", 0.5, "0.500"},
        {true, "1.23456", 1.235 * kP, "1.235"},
        {true, "-1", 1.235 * kP, "1.235"},
        {true, "2x", 1.235 * kP, "1.235"}, // no number
        {true, "5", 1.235 * kP, "1.235"},  // 4.55 m, beyond the face
        {true, huge, 1.235 * kP, "1.235"},
        {false, "1", 1.0, "1.000"},
        {false, huge, 1.0, "1.000"},
    };
    for (const TCase& c : cases) {
        edit.Modules = c.modules;
        TypeCell(edit, grid, 1, 1, c.text);
        EXPECT_NEAR(edit.Rows()[0].x, c.stored, 1e-12) << c.text;
        EXPECT_EQ(grid.Cell(1, 1), c.shown) << c.text;
    }
    // A cell passed without typing keeps its coordinate exactly, in P too.
    edit.Modules = true;
    edit.Rows()[1].x = 1.0;
    edit.FillGrid(grid);
    ASSERT_EQ(grid.Cell(1, 2), "1.099");
    edit.TakeCell(grid, 1, 2);
    edit.TakeCell(grid, 2, 2);
    EXPECT_EQ(edit.Rows()[1].x, 1.0);
    edit.Modules = false;
    // An empty cell empties the coordinate: the row no longer counts.
    TypeCell(edit, grid, 1, 1, "");
    EXPECT_EQ(edit.Rows()[0].x, TShogaiEdit::kEmpty);
    EXPECT_EQ(edit.Copy().Area.GetPointCount(), 3);
    edit.FillGrid(grid);
    EXPECT_EQ(grid.Cell(0, 1), "--");
    EXPECT_EQ(grid.Cell(0, 2), "1");
}

TEST_F(ShogaiEdit, PasteInsertAndDeleteOfRows) {
    const TShogai box = AreaOn(face, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    TShogaiEdit edit(box, face, kP);
    TGridCellStore grid = GridOf(edit);
    PasteGridText(grid, "1,2\r\n3 4\r\n", 1, 1);
    edit.TakeAllCells(grid);
    EXPECT_NEAR(edit.Rows()[0].x, 1.0, 1e-12);
    EXPECT_NEAR(edit.Rows()[0].y, 2.0, 1e-12);
    EXPECT_NEAR(edit.Rows()[1].x, 3.0, 1e-12);
    EXPECT_NEAR(edit.Rows()[1].y, 2.0, 1e-12) << "4 lies beyond FaceDepth 3";
    EXPECT_EQ(grid.Cell(2, 2), "2.000");

    // 30 full rows: inserting at row 3 needs row 31 and moves rows 3..30 down.
    TShogaiEdit full(box, face, kP);
    for (std::size_t i = 0; i < full.Rows().size(); ++i) {
        full.Rows()[i] = {0.1 * static_cast<double>(i), 1.0};
    }
    ASSERT_EQ(full.Rows().size(), 30u);
    EXPECT_TRUE(full.InsertNeedsRow());
    full.AddEmptyRow();
    TGridCellStore grown = GridOf(full);
    EXPECT_EQ(grown.RowCount(), 32);
    TShogaiEdit::ShiftCellsDown(grown, 3);
    full.TakeAllCells(grown);
    EXPECT_EQ(full.Rows()[2].x, TShogaiEdit::kEmpty);
    EXPECT_NEAR(full.Rows()[3].x, 0.2, 1e-12);
    EXPECT_NEAR(full.Rows()[30].x, 2.9, 1e-12);
    EXPECT_FALSE(TShogaiEdit(box, face, kP).InsertNeedsRow()) << "the last row is free";

    DeleteGridRowCells(grown, 1);
    full.TakeAllCells(grown);
    EXPECT_NEAR(full.Rows()[0].x, 0.1, 1e-12);
    EXPECT_EQ(full.Rows()[30].x, TShogaiEdit::kEmpty);
}

TEST_F(ShogaiEdit, ClearancesMoveEveryVertex) {
    // 3 m wide on a 4 m face: the left clearance can be 1 at most.
    const TShogai box = AreaOn(face, {{0.5, 1}, {0.5, 2}, {3.5, 2}, {3.5, 1}});
    TShogaiEdit edit(box, face, kP);
    EXPECT_NEAR(edit.FieldValue(TBoxField::Width), 3.0, 1e-12);
    EXPECT_TRUE(edit.ClearanceRange(TBoxField::Left).Holds(1.0));
    EXPECT_FALSE(edit.ClearanceRange(TBoxField::Left).Holds(1.01));
    edit.ApplyClearance(TBoxField::Left, 2.0);
    EXPECT_NEAR(edit.Copy().LeftClearance, 1.0, 1e-12);
    EXPECT_NEAR(edit.Copy().Area.GetMinX(), 1.0, 1e-12);
    EXPECT_NEAR(edit.Copy().Width, 3.0, 1e-12);
    // A larger right clearance moves the area towards x = 0.
    edit.ApplyClearance(TBoxField::Right, 0.75);
    EXPECT_NEAR(edit.Copy().Area.GetMinX(), 0.25, 1e-12);
    edit.ApplyClearance(TBoxField::Eaves, -3.0);
    EXPECT_NEAR(edit.Copy().EavesClearance, 0.0, 1e-12);
    edit.ApplyClearance(TBoxField::Ridge, 0.5);
    EXPECT_NEAR(edit.Copy().Area.GetMaxY(), 2.5, 1e-12);
    EXPECT_NEAR(edit.Copy().Depth, 1.0, 1e-12);
}

TEST_F(ShogaiEdit, OkKeepsTheVerticesOnTheFace) {
    const TShogai box = AreaOn(face, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    TShogaiEdit edit(box, face, kP);
    // Counter-clockwise, with a point on a straight edge and one off the face.
    edit.Rows()[0] = {1, 1};
    edit.Rows()[1] = {3, 1};
    edit.Rows()[2] = {3, 2.5};
    edit.Rows()[3] = {2, 2.5};
    edit.Rows()[4] = {1, 2.5};
    edit.Rows()[5] = {5, 5};
    ASSERT_TRUE(edit.Commit());
    const Tplate& area = edit.Copy().Area;
    EXPECT_EQ(area.GetPointCount(), 4);
    EXPECT_TRUE(area.IsClockwise(false));
    EXPECT_NEAR(edit.Copy().Width, 2.0, 1e-12);
    EXPECT_NEAR(area.points[0].x, area.GetViewPoint(0).x, 0.0);

    // All but two vertices off the face: refused, the copy as it was.
    TShogaiEdit off(box, face, kP);
    off.Rows()[0] = {5, 1};
    off.Rows()[1] = {5, 2};
    EXPECT_FALSE(off.Commit());
    EXPECT_EQ(off.Copy().Area.GetPointCount(), 4);
    EXPECT_EQ(off.Copy().RoofNumber, 0);
    EXPECT_NEAR(off.Copy().Width, 1.0, 1e-12);

    // An outline that crosses itself (a bow tie): refused, the copy as it was.
    TShogaiEdit crossed(box, face, kP);
    crossed.Rows()[0] = {1, 1};
    crossed.Rows()[1] = {3, 2};
    crossed.Rows()[2] = {3, 1};
    crossed.Rows()[3] = {1, 2};
    EXPECT_FALSE(crossed.Commit());
    EXPECT_EQ(crossed.Copy().Area.GetPointCount(), 4);
    EXPECT_NEAR(crossed.Copy().Width, 1.0, 1e-12);
}

} // namespace
