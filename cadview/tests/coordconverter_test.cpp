/*
 * Checks the linear mapping between a world rectangle, where y runs up, and a pixel area, where y
 * runs down, in both directions.
 */
#include "cadview/coordconverter.h"

#include <gtest/gtest.h>

namespace cadview_coordconverter_test_file {

namespace {

// 720 pixels for 360 units and 180 for 90 give 2 pixels per unit on both axes, which keeps the
// expected values easy to work out.
TCoordConverter Diagram() {
    TCoordConverter c;
    c.SetWorldRect(0, 0, 360, 90);
    c.width = 720;
    c.height = 180;
    return c;
}

TEST(CoordConverter, DefaultIsZeroAndWorldRectKeepsPixelSize) {
    TCoordConverter c;
    EXPECT_EQ(c.x0, 0.0);
    EXPECT_EQ(c.y1, 0.0);
    EXPECT_EQ(c.width, 0);
    // Set before the world rectangle, so that a reset of the pixel size would show.
    c.width = 10;
    c.height = 20;
    c.SetWorldRect(-5, 2, 15, 12);
    EXPECT_EQ(c.width, 10);
    EXPECT_EQ(c.height, 20);
    EXPECT_DOUBLE_EQ(c.GetWidth(), 20);
    EXPECT_DOUBLE_EQ(c.GetHeight(), 10);
}

TEST(CoordConverter, WorldToPixelTruncatesTowardZeroWithYDownwards) {
    const TCoordConverter c = Diagram();
    // The last three cases tell truncation from rounding: 10.9 becomes 10, and -0.5 becomes 0
    // where rounding down would give -1.
    const struct {
        double x, y;
        int px, py;
    } cases[] = {
        {180, 45, 360, 90}, // centre
        {0, 0, 0, 180},     // lower-left corner at the bottom row
        {360, 90, 720, 0},  // upper-right corner at the top row
        {5.45, 90, 10, 0},  // 10.9 pixels
        {-0.25, 90, 0, 0},  // -0.5 pixels
        {0, 89.8, 0, 0},    // 0.4 pixels down
    };
    for (const auto& k : cases) {
        const TPoint p = c.WorldToPixel({k.x, k.y});
        EXPECT_EQ(p.x, k.px) << k.x << "," << k.y;
        EXPECT_EQ(p.y, k.py) << k.x << "," << k.y;
    }
}

TEST(CoordConverter, PixelToWorldIsTheInverse) {
    const TCoordConverter c = Diagram();
    const TPoint2 w = c.PixelToWorld({360, 90});
    EXPECT_DOUBLE_EQ(w.x, 180);
    EXPECT_DOUBLE_EQ(w.y, 45);
    const TPoint2 corner = c.PixelToWorld({0, 180});
    EXPECT_DOUBLE_EQ(corner.x, 0);
    EXPECT_DOUBLE_EQ(corner.y, 0);
    // Odd pixels map to fractions, not to whole world steps.
    const TPoint2 odd = c.PixelToWorld({1, 1});
    // Pixel 1 lies 1 / 2 = 0.5 units from the left and 90 - 0.5 = 89.5 units up.
    EXPECT_DOUBLE_EQ(odd.x, 0.5);
    EXPECT_DOUBLE_EQ(odd.y, 89.5);
}

} // namespace

}  // namespace cadview_coordconverter_test_file
