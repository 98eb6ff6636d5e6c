#include "core/pointgrid.h"

#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class PointGridRules : public ::testing::Test {
protected:
    void TearDown() override { GlobalUnitConverter().SetMetric(); }
};

TEST_F(PointGridRules, HeadersNameTheUnit) {
    using PointGrid::THeaderBrackets;
    TGridCellStore grid(3, 2);
    GlobalUnitConverter().SetMetric();
    PointGrid::SetCoordinateHeaders(grid, THeaderBrackets::Square);
    EXPECT_EQ(grid.Cell(1, 0), "X[m]");
    EXPECT_EQ(grid.Cell(2, 0), "Y[m]");
    PointGrid::SetCoordinateHeaders(grid, THeaderBrackets::Round, true);
    EXPECT_EQ(grid.Cell(1, 0), "X(P)");
    EXPECT_EQ(grid.Cell(2, 0), "Y(P)");
    GlobalUnitConverter().SetImperial();
    PointGrid::SetCoordinateHeaders(grid, THeaderBrackets::Round);
    EXPECT_EQ(grid.Cell(1, 0), "X(ft)");
    PointGrid::SetCoordinateHeaders(grid, THeaderBrackets::Square);
    EXPECT_EQ(grid.Cell(2, 0), "Y[ft]");
    EXPECT_EQ(grid.Cell(0, 0), "") << "the number column's header is the grid's own";
}

TEST_F(PointGridRules, ACellIsReadWholeOrNotAtAll) {
    GlobalUnitConverter().SetMetric();
    const std::string huge(400, '9');
    const struct {
        const char* text;
        bool number; // read as a number of P
        bool length; // read as a length
        double value;
    } cases[] = {
        {"2.5", true, true, 2.5},          {" -1", true, true, -1.0}, {"3 ", true, false, 3.0},
        {"2x", false, false, 0.0},         {"", false, false, 0.0},   {"abc", false, false, 0.0},
        {huge.c_str(), false, false, 0.0},
    };
    for (const auto& c : cases) {
        double number = 7.0;
        EXPECT_EQ(PointGrid::ReadNumber(c.text, number), c.number) << c.text;
        double length = 7.0;
        EXPECT_EQ(PointGrid::ReadLength(c.text, length), c.length) << c.text;
        if (c.number) {
            EXPECT_EQ(number, c.value) << c.text;
        }
        if (c.length) {
            EXPECT_EQ(length, c.value) << c.text;
        }
    }
}

TEST_F(PointGridRules, NumberedRowsAndInsertedRows) {
    GlobalUnitConverter().SetMetric();
    TGridCellStore grid(3, 5);
    const double e = PointGrid::kEmpty;
    PointGrid::FillNumberedRows(grid, {{1.0, 2.0}, {e, 3.0}, {1.82, 0.91}, {e, e}}, true, 0.91);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(1, 1), "1.099");
    EXPECT_EQ(grid.Cell(0, 2), "--");
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(2, 2), "3.297");
    EXPECT_EQ(grid.Cell(0, 3), "2");
    EXPECT_EQ(grid.Cell(1, 3), "2.000");
    EXPECT_EQ(grid.Cell(0, 4), "--");
    EXPECT_EQ(PointGrid::CoordinateText(1.5, false, 0.91), "1.500");

    PointGrid::ShiftRowsDown(grid, 2, 3);
    EXPECT_EQ(grid.Cell(2, 2), "") << "the row inserted is empty";
    EXPECT_EQ(grid.Cell(2, 3), "3.297") << "the row below moves down";
    EXPECT_EQ(grid.Cell(1, 4), "") << "rows past the last stay";
    // Rows outside 1 .. last change nothing, the header least of all.
    PointGrid::SetCoordinateHeaders(grid, PointGrid::THeaderBrackets::Round);
    PointGrid::ShiftRowsDown(grid, 0, 3);
    PointGrid::ShiftRowsDown(grid, 4, 3);
    EXPECT_EQ(grid.Cell(1, 0), "X(m)");
    EXPECT_EQ(grid.Cell(1, 1), "1.099");
}

} // namespace
