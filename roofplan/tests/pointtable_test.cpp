/*
 * Checks the table in which corner points are typed, either as a polygon of many rows or as a
 * rectangle given by two corners, sizes and an angle. The table holds exact coordinates and the
 * grid only texts, so FillGrid writes the texts and TakeCell or TakeAllCells read them back. Grid
 * row r belongs to Points[r - 1], as row 0 holds the headings. The last test covers the preview
 * box that is fitted around the points and an outline.
 */
#include "roofplan/pointtable.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double E = TPointTable::kEmpty;

// The unit converter is global, so metric units are set before and after each test. Otherwise the
// switch to imperial in one test would leak into the next.
class PointTable : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { GlobalUnitConverter().SetMetric(); }
};

// Types a text into a cell and moves on to the next cell, as the grid does.
void Type(TPointTable& t, TGridCellStore& g, int col, int row, const std::string& text) {
    // The text is committed only when the current cell changes: the first call enters the cell,
    // the second leaves it and stores the value. FillGrid then shows the value as stored, already
    // rounded.
    t.TakeCell(g, col, row);
    g.SetCell(col, row, text);
    t.TakeCell(g, col == 1 ? 2 : 1, row);
    t.FillGrid(g);
}

TEST_F(PointTable, RowsNumbersAndTheCurrentCell) {
    std::vector<TPoint2> forty;
    for (int i = 0; i < 40; ++i) {
        forty.emplace_back(i, 2.0 * i);
    }
    TPointTable t(true, 0.91, false, false, 0.0, false, forty);
    // The 43 rows are the headings, the 40 points, the empty row 41 where typing goes on, and one
    // more blank row.
    EXPECT_EQ(t.GridRowCount(), 43);
    EXPECT_EQ(t.CurrentRow, 41);
    EXPECT_EQ(t.CurrentCol, 1);
    TGridCellStore g(3, t.GridRowCount());
    t.FillGrid(g);
    EXPECT_EQ(g.Cell(0, 0), "No.");
    EXPECT_EQ(g.Cell(1, 0), "X(m)");
    EXPECT_EQ(g.Cell(0, 40), "40");
    EXPECT_EQ(g.Cell(2, 40), "78.000");
    EXPECT_EQ(g.Cell(0, 41), "--");
    EXPECT_EQ(g.Cell(1, 42), "");
    // A short list still has the form's 31 rows.
    TPointTable few(true, 0.91, true, false, 0.0, false, {{0, 0}});
    EXPECT_EQ(few.GridRowCount(), TPointTable::kFormRows);
    TGridCellStore h(3, few.GridRowCount());
    few.FillGrid(h);
    EXPECT_EQ(h.Cell(2, 0), "Y(P)");
    GlobalUnitConverter().SetImperial();
    few.Modules = false;
    few.FillGrid(h);
    EXPECT_EQ(h.Cell(1, 0), "X(ft)");
}

TEST_F(PointTable, TypedValuesFollowTheCommitRules) {
    TPointTable t(true, 0.91, true, false, 0.0, false, {});
    TGridCellStore g(3, t.GridRowCount());
    t.FillGrid(g);
    const struct {
        bool modules;
        const char* typed;
        double stored;
        const char* shown;
    } cases[] = {
        {true, "2", 1.82, "2.000"},        // P times 0.91
        {true, "1.23456", 1.235 * 0.91, "1.235"}, // to the thousandth of P
        {true, "20000", 1.235 * 0.91, "1.235"},   // beyond 10000: kept
        {true, "x", 1.235 * 0.91, "1.235"},       // unreadable P: kept
        {false, "-3.5", -3.5, "-3.500"},
        {false, "12000", -3.5, "-3.500"},  // beyond 10000 m: kept
        {false, "abc", 0.0, "0.000"},      // an unreadable length reads 0
        {false, "2.0004", 2.0, "2.000"},   // to the millimetre
    };
    for (const auto& c : cases) {
        t.Modules = c.modules;
        t.FillGrid(g);
        Type(t, g, 1, 1, c.typed);
        EXPECT_NEAR(t.Points[0].x, c.stored, 1e-12) << c.typed;
        EXPECT_EQ(g.Cell(1, 1), c.shown) << c.typed;
    }
    // A cell passed without typing keeps its exact value.
    t.Points[0].x = 1.23456;
    // The cell shows 1.235. Passing through must not read that rounded text back, or the point
    // would lose its exact 1.23456.
    t.FillGrid(g);
    t.TakeCell(g, 1, 1);
    t.TakeCell(g, 2, 1);
    EXPECT_DOUBLE_EQ(t.Points[0].x, 1.23456);
}

TEST_F(PointTable, AClearedCellRenumbersAndDropsTheVertex) {
    TPointTable t(true, 0.91, false, false, 0.0, false, {{0, 0}, {5, 0}, {5, 3}, {0, 3}});
    TGridCellStore g(3, t.GridRowCount());
    t.FillGrid(g);
    // The vertex stays in Points with its x and an empty y. It loses its number, the rows after it
    // move up by one, and Shape leaves it out.
    Type(t, g, 2, 2, "");
    EXPECT_EQ(t.Points[1].y, E);
    EXPECT_EQ(g.Cell(0, 2), "--");
    EXPECT_EQ(g.Cell(0, 3), "2");
    EXPECT_EQ(g.Cell(0, 4), "3");
    EXPECT_EQ(t.Shape().size(), 3u);
}

TEST_F(PointTable, HorizontalAndVerticalCheck) {
    // IsBadRow counts from 0. The edges (5, 3) to (1, 4) and (1, 4) back to (0, 0) are slanted, so
    // their three end points are bad, and only (5, 0) lies between two straight edges.
    TPointTable bad(true, 0.91, false, true, 0.0, false, {{0, 0}, {5, 0}, {5, 3}, {1, 4}});
    EXPECT_FALSE(bad.IsBadRow(1));
    for (int row : {0, 2, 3}) {
        EXPECT_TRUE(bad.IsBadRow(row)) << row + 1;
    }
    EXPECT_FALSE(bad.CanConfirm());
    bad.Choko = false;
    // The result of the check is stored, so it has to be worked out again after Choko is changed.
    bad.Refresh();
    EXPECT_TRUE(bad.CanConfirm());
    TPointTable good(true, 0.91, false, true, 0.0, false, {{0, 0}, {5, 0}, {5, 3}, {0, 3}});
    EXPECT_TRUE(good.CanConfirm());
    // Within 0.0004 m counts as straight.
    TPointTable nearly(true, 0.91, false, true, 0.0, false, {{0, 0}, {5, 0.0003}, {5, 3}});
    EXPECT_EQ(nearly.EdgeOutBad[0], 0);
    EXPECT_EQ(nearly.EdgeInBad[1], 0);
    // Out is the edge that leaves a point and In the one that arrives, so one slanted edge marks
    // both its ends: here Out of point 2 and In of point 0.
    EXPECT_EQ(nearly.EdgeOutBad[2], 1) << "(5, 3) back to (0, 0)";
    EXPECT_EQ(nearly.EdgeInBad[0], 1);
    // The option belongs to the polygon layout only.
    TPointTable corners(false, 0.91, false, true, 0.0, false, {{0, 0}});
    EXPECT_FALSE(corners.Choko);
}

TEST_F(PointTable, PasteInsertAndDeleteRows) {
    TPointTable t(true, 1.0, false, false, 0.0, false, {});
    TGridCellStore g(3, t.GridRowCount());
    t.FillGrid(g);
    PasteGridText(g, "1,2\r\n3,4\r\n", 1, 1);
    t.TakeAllCells(g);
    EXPECT_EQ(t.Points[0], TPoint2(1, 2));
    EXPECT_EQ(t.Points[1], TPoint2(3, 4));
    TPointTable u(true, 1.0, false, false, 0.0, false, {});
    TGridCellStore h(3, u.GridRowCount());
    u.FillGrid(h);
    // Pasting from the Y column puts the first number of each line into Y. The second has no
    // column left and is dropped, so X stays empty.
    PasteGridText(h, "1,2\r\n3,4\r\n", 2, 1);
    u.TakeAllCells(h);
    EXPECT_EQ(u.Points[0], TPoint2(E, 1));
    EXPECT_EQ(u.Points[1], TPoint2(E, 3));

    // A last row with only a Y asks for one more row before the insert.
    TPointTable v(true, 1.0, false, false, 0.0, false, {});
    v.Points.back().y = 7.0;
    ASSERT_TRUE(v.InsertNeedsRow());
    v.AddEmptyRow();
    // The grid is sized after AddEmptyRow, so the last row has somewhere to go when the texts are
    // shifted down.
    TGridCellStore k(3, v.GridRowCount());
    v.FillGrid(k);
    TPointTable::ShiftCellsDown(k, 1);
    v.TakeAllCells(k);
    EXPECT_EQ(v.Points[v.Points.size() - 1].y, 7.0) << "the value stays in the table";
    TPointTable w(true, 1.0, false, false, 0.0, false, {});
    EXPECT_FALSE(w.InsertNeedsRow());
}

TEST_F(PointTable, RectangleCornersSizeAndAngle) {
    TPointTable t(false, 0.91, false, false, 90.0, false, {{0, 0}});
    EXPECT_EQ(t.Points.size(), 2u);
    EXPECT_EQ(t.Points[1], TPoint2(0, 0)) << "corner 3 starts on corner 1";
    EXPECT_EQ(t.CurrentRow, 2);
    // The size fields are 0 and 1 for the width in metres and P, 2 and 3 for the depth. With P =
    // 0.91 a depth of 2 m shows as 2.198.
    ASSERT_TRUE(t.SetSize(0, "4"));
    ASSERT_TRUE(t.SetSize(2, "2"));
    EXPECT_NEAR(t.Points[1].x, 2.0, 1e-12);
    // At 90 degrees clockwise the width of 4 runs to (0, -4) and the depth of 2 to (2, 0), which
    // puts corner 3 at (2, -4).
    EXPECT_NEAR(t.Points[1].y, -4.0, 1e-12);
    EXPECT_EQ(t.SizeText(0), "4.000");
    EXPECT_EQ(t.SizeText(3), "2.198");
    EXPECT_FALSE(t.SetSize(1, "x")) << "an unreadable P changes nothing";
    EXPECT_FALSE(t.SetSize(0, "20000"));
    EXPECT_NEAR(t.RectSize.x, 4.0, 1e-12);
    ASSERT_TRUE(t.SetSize(1, "2"));
    EXPECT_NEAR(t.RectSize.x, 1.82, 1e-12);
    TGridCellStore g(3, 3);
    t.FillGrid(g);
    EXPECT_EQ(g.Cell(0, 1), "1");
    EXPECT_EQ(g.Cell(0, 2), "3");
    // An emptied corner coordinate takes the other corner's.
    Type(t, g, 1, 2, "");
    EXPECT_DOUBLE_EQ(t.Points[1].x, t.Points[0].x);

    // The angle: 0 .. 90, or (-180, 180] for racks.
    EXPECT_EQ(t.AngleLeft("120"), "90.00");
    EXPECT_FALSE(t.AngleTyped("120"));
    EXPECT_DOUBLE_EQ(t.Muki, 90.0);
    EXPECT_TRUE(t.AngleTyped("45.5"));
    EXPECT_DOUBLE_EQ(t.Muki, 45.5);
    // The key adds its step to the typed text, 88 + 5 = 93, which is limited to 90.
    EXPECT_EQ(t.AngleKey(5, "88"), "90.00");
    EXPECT_EQ(t.AngleKey(1, ""), "");
    EXPECT_EQ(t.AngleLeft("abc"), "90.00") << "unreadable keeps the angle";
    TPointTable racks(false, 0.91, false, false, 0.0, true, {});
    // For racks the angle wraps round instead of stopping: 200 - 360 = -160, and below 178 + 5 =
    // 183 becomes -177.
    EXPECT_EQ(racks.AngleLeft("200"), "-160.00");
    EXPECT_DOUBLE_EQ(racks.Muki, -160.0);
    EXPECT_EQ(racks.AngleKey(5, "178"), "-177.00");
    EXPECT_DOUBLE_EQ(racks.Muki, -160.0) << "outside 0 .. 90 the typing check stores nothing";
}

// Random corners, angles and sizes: the four corners are a rectangle of the
// given sides, turned clockwise by the angle from corner 1.
TEST_F(PointTable, RectangleCornersProperty) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_real_distribution<double> side(0.0, 30.0);
    std::uniform_real_distribution<double> angle(-179.0, 180.0);
    for (int i = 0; i < 500; ++i) {
        const double turn = angle(random); // drawn before the point, in a statement of its own
        TPointTable t(false, 1.0, false, false, turn, true, {{coord(random), coord(random)}});
        const double w = side(random);
        const double d = side(random);
        ASSERT_TRUE(t.SetSize(0, std::to_string(w)));
        ASSERT_TRUE(t.SetSize(2, std::to_string(d)));
        // Read back from the table because the typed sizes are rounded when stored, so w and d
        // would not match to 1e-9.
        const double wr = t.RectSize.x;
        const double dr = t.RectSize.y;
        const std::vector<TPoint2> c = t.Shape();
        ASSERT_EQ(c.size(), 4u);
        const auto dist = [](TPoint2 a, TPoint2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
        EXPECT_NEAR(dist(c[0], c[3]), wr, 1e-9);
        EXPECT_NEAR(dist(c[0], c[1]), dr, 1e-9);
        EXPECT_NEAR(dist(c[1], c[2]), wr, 1e-9);
        // The sides alone would also fit a slanted parallelogram. The diagonal proves the right
        // angle.
        EXPECT_NEAR(dist(c[0], c[2]), std::hypot(wr, dr), 1e-9);
        // Side 1-4 points along the angle, clockwise from the x axis.
        if (wr > 1e-6) {
            // The angle runs clockwise while cos and sin count anticlockwise, hence the minus.
            const double a = -t.Muki * std::numbers::pi / 180.0;
            EXPECT_NEAR((c[3].x - c[0].x) / wr, std::cos(a), 1e-9);
            EXPECT_NEAR((c[3].y - c[0].y) / wr, std::sin(a), 1e-9);
        }
    }
}

TEST_F(PointTable, PreviewBoxWithAndWithoutOutline) {
    std::vector<TPoint2> shape = {{2, 3}, {6, 3}, {6, 5}};
    std::vector<TPoint2> outline = {{1, 1}, {8, 1}, {8, 4}};
    TPoint2 size(9, 9);
    FitPointPreview(shape, outline, size);
    // The box covers both lists, x from 1 to 8 and y from 1 to 5, so it is 7 by 4. Both lists are
    // then moved by (-1, -1) to start at its corner.
    EXPECT_EQ(size, TPoint2(7, 4));
    EXPECT_EQ(shape[0], TPoint2(1, 2));
    EXPECT_EQ(outline[0], TPoint2(0, 0));
    std::vector<TPoint2> none;
    std::vector<TPoint2> nothing;
    FitPointPreview(none, nothing, size);
    EXPECT_EQ(size, TPoint2(7, 4)) << "the previous box stays";
}

} // namespace
