/*
 * Checks the conversion between a stored view and the row of values a user edits. WriteRow turns a
 * TViewInfo into a row, and ReadRow applies an edited row to the stored slot, which supplies what
 * the row leaves out or leaves unset. Day limits depend on the month and are applied to the row
 * before it is read back.
 */
#include "sitetools/viewpointrow.h"

#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sitetools_viewpointrow_test_file {

namespace {

using namespace ViewPointRow;

// The window runs from (-10, 0) to (10, 12), so its centre is (0, 6), its width 20 and its height
// 12. It is not square on purpose of the width test, and the odd 17 seconds show whether they
// survive an edit.
TViewInfo StoredView() {
    TViewInfo view;
    view.SetDirection(30);
    view.SetElevation(45);
    view.SetBounds(-10, 0, 10, 12);
    view.SetTime(Ttime(2023, 1, 31, 10, 20, 17));
    return view;
}

TEST(ViewPointRow, UnsetWindowShowsDashesAndTheDate) {
    // No bounds are set, so the number fields come out as NaN and the centre texts as dashes,
    // while the date is still filled in.
    TViewInfo view;
    view.SetTime(Ttime(2021, 3, 9, 14, 5, 0));
    const TRow row = WriteRow(view);
    EXPECT_TRUE(std::isnan(row.Direction));
    EXPECT_TRUE(std::isnan(row.Elevation));
    EXPECT_EQ(row.CenterX, "---");
    EXPECT_EQ(row.CenterY, "---");
    EXPECT_TRUE(std::isnan(row.Width));
    EXPECT_EQ(row.Month, 3);
    EXPECT_EQ(row.Day, 9);
    EXPECT_EQ(row.Hour, 14);
    EXPECT_EQ(row.Minute, 5);
}

TEST(ViewPointRow, WidthEditStoresASquareWindowAndKeepsYearAndSeconds) {
    GlobalUnitConverter().SetMetric();
    const TViewInfo slot = StoredView();
    TRow row = WriteRow(slot);
    EXPECT_EQ(row.CenterX, GlobalUnitConverter().LengthToString(0));
    EXPECT_EQ(row.CenterY, GlobalUnitConverter().LengthToString(6));
    EXPECT_EQ(row.Width, 20);
    row.Width = 8;
    row.Hour = 11.6; // rounded
    // The new width counts for both axes around the old centre: 0 ± 4 gives -4 to 4, and 6 ± 4
    // gives 2 to 10. The old height of 12 is given up.
    const TViewInfo back = ReadRow(row, slot);
    EXPECT_DOUBLE_EQ(back.GetXMin(), -4);
    EXPECT_DOUBLE_EQ(back.GetXMax(), 4);
    EXPECT_DOUBLE_EQ(back.GetYMin(), 2);
    EXPECT_DOUBLE_EQ(back.GetYMax(), 10);
    EXPECT_EQ(back.GetDirection(), 30);
    EXPECT_EQ(back.GetTime().GetYear(), 2023);
    EXPECT_EQ(back.GetTime().GetHour(), 12);
    EXPECT_EQ(back.GetTime().GetSecond(), 17);
    ResetGlobalUnitConverter();
}

TEST(ViewPointRow, CentreTextsFollowTheUserUnit) {
    GlobalUnitConverter().SetImperial();
    TRow row = WriteRow(StoredView());
    EXPECT_EQ(row.CenterY, GlobalUnitConverter().LengthToString(6));
    // Ten feet are 10 * 0.3048 = 3.048 in the stored metres. The width was not edited and has to
    // come back as 20.
    row.CenterX = "10'";
    const TViewInfo back = ReadRow(row, StoredView());
    EXPECT_NEAR(back.GetCenterX(), 3.048, 1e-9);
    EXPECT_NEAR(back.GetWidth(), 20, 1e-9);
    ResetGlobalUnitConverter();
}

TEST(ViewPointRow, AnglesAreFoldedAndClampedAndUnsetOnesIgnored) {
    TRow row = WriteRow(StoredView());
    // 190 folds to 190 - 360 = -170, while an elevation of 95 stops at 90. The NaN further down
    // means no entry, so the slot's 30 stays.
    row.Direction = 190;
    row.Elevation = 95;
    TViewInfo back = ReadRow(row, StoredView());
    EXPECT_DOUBLE_EQ(back.GetDirection(), -170);
    EXPECT_DOUBLE_EQ(back.GetElevation(), 90);
    row.Direction = std::nan("");
    back = ReadRow(row, StoredView());
    EXPECT_DOUBLE_EQ(back.GetDirection(), 30);
}

TEST(ViewPointRow, DayIsClampedToTheMonthBeforeTheDateIsSet) {
    struct Case {
        double month, day, expected;
    };
    // ClampDay is given no year, so February ends at 28 and the 29th is cut as well.
    for (const Case c : {Case{2, 31, 28}, Case{2, 29, 28}, Case{4, 31, 30}, Case{11, 30, 30},
                         Case{12, 31, 31}, Case{1, 5, 5}}) {
        EXPECT_EQ(ClampDay(c.month, c.day), c.expected) << c.month << "/" << c.day;
    }
    EXPECT_EQ(ColumnRange(kColDay, 2).Max, 28);
    EXPECT_EQ(ColumnRange(kColDay, 7).Max, 31);
    TRow row = WriteRow(StoredView()); // 31 January
    row.Month = 2;
    // The month changes first and the day is clamped to it, because 31 February would not be a
    // date. The 31 becomes 28 before ReadRow builds the time.
    row.Day = ClampDay(row.Month, row.Day);
    const TViewInfo back = ReadRow(row, StoredView());
    EXPECT_EQ(back.GetTime().GetMonth(), 2);
    EXPECT_EQ(back.GetTime().GetDay(), 28);
}

} // namespace

} // namespace sitetools_viewpointrow_test_file
