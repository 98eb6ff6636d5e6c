// The threshold grid's rules: cell to field, putting cell texts right, the
// lower-above-upper check.
#include "core/gridtext.h"
#include "core/numformat.h"
#include "electrical/warningthresholdgrid.h"
#include "iv/warningthreshold.h"

#include <gtest/gtest.h>

namespace electrical_warningthresholdgrid_test_file {

namespace G = WarningThresholdGrid;

TEST(WarningThresholdGrid, LowerFirstInTheGridUpperFirstInTheRecord) {
    TWarningThreshold t;
    // The record takes 1 to 8 in its own order, upper before lower, so a swapped column or a
    // shifted row shows up as a wrong number. Row 3 must read 6 as lower and 5 as upper.
    t.CapacityUpper = 1;
    t.CapacityLower = 2;
    t.WorkVoltageUpper = 3;
    t.WorkVoltageLower = 4;
    t.MpptVoltageUpper = 5;
    t.MpptVoltageLower = 6;
    t.MaxDcCurrentUpper = 7;
    t.MaxDcCurrentLower = 8;
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(G::FieldValue(t, 1, r), 2.0 * r) << r;     // lower
        EXPECT_EQ(G::FieldValue(t, 2, r), 2.0 * r - 1) << r; // upper
    }
    // Columns 1 and 2 and rows 1 to 4 have fields; one step outside on each side gives null.
    EXPECT_EQ(G::Field(t, 0, 1), nullptr);
    EXPECT_EQ(G::Field(t, 1, 0), nullptr);
    EXPECT_EQ(G::Field(t, 3, 1), nullptr);
    EXPECT_EQ(G::Field(t, 1, 5), nullptr);

    G::TValues v{};
    for (int r = 0; r < 4; ++r) {
        // The values count rows from 0 and hold lower before upper, so v[3] = {30, 35} belongs to
        // grid row 4.
        v[r] = {10.0 * r, 10.0 * r + 5};
    }
    G::Store(v, t);
    EXPECT_EQ(t.CapacityLower, 0.0);
    EXPECT_EQ(t.CapacityUpper, 5.0);
    EXPECT_EQ(t.MaxDcCurrentLower, 30.0);
    EXPECT_EQ(t.MaxDcCurrentUpper, 35.0);
}

TEST(WarningThresholdGrid, CellTextPutRight) {
    struct Case {
        const char* text;
        const char* result; // fallback 42
    };
    // Both ends of 0 to 10000 are allowed. The limit applies before rounding: 10000.001 is refused
    // although it would print as 10000.00. A refused text becomes the fallback, not the nearest
    // limit.
    const Case cases[] = {
        {"10000", "10000.00"}, {"10000.001", "42.00"}, {"0", "0.00"},     {"-0.01", "42.00"},
        {"abc", "42.00"},      {"", "42.00"},          {"7.456", "7.46"}, {" 12 ", "12.00"},
        {"nan", "42.00"},      {"1e9", "42.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::ValidateText(c.text, 42.0), c.result) << c.text;
    }
    // A comma is the user's thousands separator, when the locale has one.
    SetThousandSeparatorChar(',');
    EXPECT_EQ(G::ValidateText("1,000", 42.0), "1000.00");
    SetThousandSeparatorChar(0);
    EXPECT_EQ(G::ValidateText("1,000", 42.0), "42.00");
    // The separator is shared state, so it is put back for the tests that follow.
    ResetThousandSeparatorChar();
    // There is no fallback here, so text that is not a number reads as 0.
    EXPECT_EQ(G::TextValue("abc"), 0.0);
    EXPECT_EQ(G::TextValue("80.00"), 80.0);
}

TEST(WarningThresholdGrid, APasteIsPutRightAgainstTheRecordAndOkReadsTheCells) {
    TWarningThreshold t;
    // All eight values differ, so a cell that falls back to the wrong field is noticed.
    t.CapacityLower = 11;
    t.CapacityUpper = 12;
    t.WorkVoltageLower = 21;
    t.WorkVoltageUpper = 22;
    t.MpptVoltageLower = 31;
    t.MpptVoltageUpper = 32;
    t.MaxDcCurrentLower = 41;
    t.MaxDcCurrentUpper = 42;
    TGridCellStore grid(G::kCols + 1, G::kRows + 1);
    G::FillGrid(grid, t);
    EXPECT_EQ(grid.Cell(1, 1), "11.00");
    EXPECT_EQ(grid.Cell(2, 4), "42.00");
    grid.SetCell(1, 2, "99"); // typed before the paste, never taken
    // The blank line still uses up row 3, which puts 5.556 in row 4, and the fifth line falls
    // below the grid. In row 2 the -1 is refused and gives the record's 21, not the typed 99.
    PasteGridText(grid, "70,abc\r\n-1,10000\r\n\r\n5.556,10000.01\r\nx,1\r\n", 1, 1);
    G::TakePastedCells(grid, t);
    const char* shown[4][2] = {
        {"70.00", "12.00"}, {"21.00", "10000.00"}, {"31.00", "32.00"}, {"5.56", "42.00"}};
    for (int r = 1; r <= G::kRows; ++r) {
        for (int c = 1; c <= G::kCols; ++c) {
            EXPECT_EQ(grid.Cell(c, r), shown[r - 1][c - 1]) << c << "," << r;
        }
    }
    const G::TValues v = G::GridValues(grid);
    EXPECT_EQ(v[0][0], 70.0);
    EXPECT_EQ(v[0][1], 12.0);
    EXPECT_EQ(v[1][1], 10000.0);
    // The values come from the cell texts, so the rounded 5.56 is read, not the pasted 5.556.
    EXPECT_EQ(v[3][0], 5.56);
}

TEST(WarningThresholdGrid, LowerAboveUpperRefusedEqualAccepted) {
    G::TValues v{};
    for (auto& row : v) {
        row = {80.0, 120.0};
    }
    EXPECT_TRUE(G::LowerNotAboveUpper(v));
    v[3] = {120.0, 120.0};
    EXPECT_TRUE(G::LowerNotAboveUpper(v));
    // One bad row, here the last, is enough to refuse the whole set.
    v[3] = {121.0, 120.0};
    EXPECT_FALSE(G::LowerNotAboveUpper(v));
}

}  // namespace electrical_warningthresholdgrid_test_file
