/*
 * Checks the commands that derive a new view window from an old one, and the cycle of module
 * colour modes. Each view command returns the new window; the zoom commands may return nothing
 * instead, which is how they refuse a step. The zoom test therefore feeds each result back in
 * until it meets that refusal.
 */
#include "cadview/viewcommands.h"

#include <gtest/gtest.h>

namespace cadview_viewcommands_test_file {

namespace {

using namespace CadView;

TViewInfo Window(double xMin, double yMin, double xMax, double yMax) {
    TViewInfo view;
    view.SetBounds(xMin, yMin, xMax, yMax);
    return view;
}

const TViewRect kClient{0, 0, 400, 200}; // twice as wide as high

TEST(ViewCommands, ScaleKeepsTheCentreAndFitsTheClientAspect) {
    // The factor acts on the x extent: 20 becomes 10 about the centre 20, which gives 15 to 25.
    // The old y extent of 40 has no influence on the new one.
    const TViewInfo scaled = ScaleView(Window(10, 20, 30, 60), 0.5, kClient);
    EXPECT_DOUBLE_EQ(scaled.GetXMin(), 15);
    EXPECT_DOUBLE_EQ(scaled.GetXMax(), 25);
    // y extent: the new x extent (10) times 200 / 400, about y centre 40.
    EXPECT_DOUBLE_EQ(scaled.GetYMin(), 37.5);
    EXPECT_DOUBLE_EQ(scaled.GetYMax(), 42.5);
}

TEST(ViewCommands, ZoomStepsStopAtTheLimitsAndLeaveTheViewAlone) {
    const struct {
        bool in;
        double factor;
    } cases[] = {{true, kZoomInFactor}, {false, kZoomOutFactor}};
    for (const auto& c : cases) {
        TViewInfo view = Window(-50, -25, 50, 25);
        int steps = 0;
        // Left only through a refused step; the cap on the step count ends the test if none comes.
        for (;;) {
            const double width = view.GetXMax() - view.GetXMin();
            const double height = view.GetYMax() - view.GetYMin();
            const std::optional<TViewInfo> next =
                c.in ? ZoomInView(view, kClient) : ZoomOutView(view, kClient);
            if (!next) {
                // Refused exactly once past the limit.
                if (c.in) {
                    EXPECT_TRUE(width < kMinViewSize || height < kMinViewSize);
                } else {
                    EXPECT_TRUE(width > kMaxViewSize || height > kMaxViewSize);
                }
                break;
            }
            // The limit is judged on the window before the step, so one accepted step may land
            // beyond it and only the next is refused.
            if (c.in) {
                EXPECT_FALSE(width < kMinViewSize || height < kMinViewSize) << steps;
            } else {
                EXPECT_FALSE(width > kMaxViewSize || height > kMaxViewSize) << steps;
            }
            // The tolerance grows with the width, as the rounding error does.
            EXPECT_NEAR(next->GetXMax() - next->GetXMin(), width * c.factor, 1e-9 * width);
            view = *next;
            ASSERT_LT(++steps, 1000);
        }
        EXPECT_GT(steps, 10) << c.in;
    }
}

TEST(ViewCommands, CentreAtOriginKeepsTheExtents) {
    // The extents of 20 and 40 survive unchanged, because no client aspect is involved here.
    const TViewInfo moved = CentreViewAtOrigin(Window(10, 20, 30, 60));
    EXPECT_DOUBLE_EQ(moved.GetXMin(), -10);
    EXPECT_DOUBLE_EQ(moved.GetXMax(), 10);
    EXPECT_DOUBLE_EQ(moved.GetYMin(), -20);
    EXPECT_DOUBLE_EQ(moved.GetYMax(), 20);
}

TEST(ViewCommands, ColourCycle) {
    const struct {
        int (*next)(int);
        int from, to;
    } cases[] = {
        {NextModuleColorMode, 0, 1}, {NextModuleColorMode, 1, 2}, {NextModuleColorMode, 2, 0},
        {NextModuleColorMode, 7, 0}, {NextModuleColorMode, -3, 0},
    };
    // The modes run 0, 1, 2 and back to 0; the values outside that range, 7 and -3, give 0 as
    // well.
    for (const auto& c : cases) {
        EXPECT_EQ(c.next(c.from), c.to) << c.from;
    }
}

} // namespace

}  // namespace cadview_viewcommands_test_file
